/*
 * Builds ErroExecucao exceptions from the suite's error numbers and turns field values into
 * numbers, throwing the suite's errors for null values, texts that are not numbers and division by
 * zero. lancarErroExecucao is the single place where a number gets its text, so numero,
 * numeroDeTexto and dividir all raise through it.
 */
#include "ErroExecucao.h"

#include "LeitorNumeros.h"

ErroExecucao::ErroExecucao(long n, const QString& d)
    : std::runtime_error(d.toStdString()), numero(n), descricao(d) {}

QString textoErroExecucao(long n) {
    switch (n) {
    case NumeroExecucao::Estouro:
        return QStringLiteral("Estouro");
    case NumeroExecucao::DivisaoPorZero:
        return QStringLiteral("Divisão por zero");
    case NumeroExecucao::TiposIncompativeis:
        return QStringLiteral("Tipos incompatíveis");
    case NumeroExecucao::ObjetoNaoDefinido:
        return QStringLiteral("Variável de objeto ou variável do bloco With não definida");
    case NumeroExecucao::UsoInvalidoDeNulo:
        return QStringLiteral("Uso inválido de Null");
    default:
        return {};
    }
}

void lancarErroExecucao(long n) {
    const QString texto = textoErroExecucao(n);
    // Numbers textoErroExecucao does not know get the generic text instead of an empty one.
    throw ErroExecucao(n, texto.isEmpty() ? QStringLiteral("Erro definido pelo aplicativo ou pelo objeto")
                                          : texto);
}

double numero(const QVariant& valor) {
    // Null is checked first, so a null field is UsoInvalidoDeNulo, not a type mismatch.
    if (valor.isNull())
        lancarErroExecucao(NumeroExecucao::UsoInvalidoDeNulo);
    // Strings are read in the Brazilian form by numeroDeTexto, so a decimal comma is understood.
    if (valor.typeId() == QMetaType::QString)
        return numeroDeTexto(valor.toString());
    bool ok = false;
    const double v = valor.toDouble(&ok);
    if (!ok)
        lancarErroExecucao(NumeroExecucao::TiposIncompativeis);
    return v;
}

double numeroDeTexto(const QString& texto) {
    const auto v = lerNumero(texto, FormaNumero::Brasileira);
    if (!v)
        lancarErroExecucao(NumeroExecucao::TiposIncompativeis);
    return *v;
}

double dividir(double a, double b) {
    // Also true for -0.0. 0 / 0 raises Estouro (6), any other value over zero DivisaoPorZero (11).
    if (b == 0)
        lancarErroExecucao(a == 0 ? NumeroExecucao::Estouro : NumeroExecucao::DivisaoPorZero);
    return a / b;
}
