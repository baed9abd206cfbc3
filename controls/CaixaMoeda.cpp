/*
 * Currency box: it shows a value as R$ followed by the standard-formatted number, and strips R$
 * again before the base box reads the number.
 */
#include "CaixaMoeda.h"

#include "Formatos.h"
#include "LeitorNumeros.h"

namespace {
const QString kSimbolo = QStringLiteral("R$");
}

// Thirteen integer digits stay inside the currency type's range with room to spare.
CaixaMoeda::CaixaMoeda(QWidget* pai) : CaixaNumero(CasasDaCaixa::Valor, 13, pai) {
    reescrever(textoExibido(0));
}

// The minus sign goes before the symbol, so a negative value reads "-R$" and then its digits.
QString CaixaMoeda::formaExibida(double valor) const {
    const QString numero = formatar(valor, QStringLiteral("standard"));
    if (numero.startsWith(u'-'))
        return QString(u'-' + kSimbolo + numero.mid(1));
    return QString(kSimbolo + numero);
}

// Only the symbol and the outer spaces are removed; the base box parses the rest.
QString CaixaMoeda::numeroDoTexto(const QString& texto) const {
    QString numero = texto;
    numero.remove(kSimbolo);
    return numero.trimmed();
}
