#include "Dialeto.h"

#include "DialetoArquivo.h"
#include "DialetoServidor.h"
#include "MapaErros.h"

const Dialeto& Dialeto::doTipo(int tipo) {
    static const DialetoArquivo arquivo;
    static const DialetoServidor servidor;
    if (tipo == Access)
        return arquivo;
    return servidor;
}

QString Dialeto::logico(bool verdadeiro) const {
    return verdadeiro ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
}

QString Dialeto::data(const QString& expressao, const QString& alias) const {
    QString y = expressao;
    if (y.size() <= 10 && y.contains(u'/'))
        y = dataHora(y, false, true, true, false);
    QString r = comoData(y.trimmed());
    if (!alias.isEmpty())
        r += QStringLiteral(" AS ") + alias;
    return r;
}

QString Dialeto::texto(const QString& expressao) const {
    return QStringLiteral(" '") + dobrarApostrofos(expressao) + QStringLiteral("' ");
}

// The server reads the year-first dates that dataHora writes whatever its session's date style, so
// nothing needs setting before a batch. A statement here would also cost the batch its rows: the
// server driver hands back the first statement's result only.
QString Dialeto::idioma() const {
    return {};
}

// The suite writes LIKE patterns with * and ?; both engines take % and _.
QString Dialeto::caracterEspecial(const QString& expressao) const {
    return QString(expressao).replace(u'*', u'%').replace(u'?', u'_');
}

const ErroMotor* Dialeto::erroDecisivo(const ErroBanco& erro) const {
    return erro.numero == NumeroErro::FalhaChamadaOdbc ? erroDoMotor(erro) : nullptr;
}

QString Dialeto::dobrarApostrofos(QString texto) {
    return texto.replace(u'\'', QStringLiteral("''"));
}

QString Dialeto::preencher(const char* modelo, const QString& x, const QString& y) {
    const QString m = QString::fromUtf8(modelo);
    QString r;
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m.at(i) == u'{' && i + 2 < m.size() && m.at(i + 2) == u'}' &&
            (m.at(i + 1) == u'x' || m.at(i + 1) == u'y')) {
            r += m.at(i + 1) == u'x' ? x : y;
            i += 2;
        } else {
            r += m.at(i);
        }
    }
    return r;
}
