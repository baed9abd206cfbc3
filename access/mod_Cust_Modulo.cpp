// Helpers every customization of the suite shares.

#include "mod_Cust_Modulo.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "Modulo.h"
#include "mod_TratamentoErro.h"

// Builds each unit's permission code from the unit and the kind of permission, and only appends to
// the caller's lista and quantidade without clearing them. Writing is off and the default is true,
// so a missing flag counts as allowed.
void pUnidadesPermitidas(QString& lista, qint16& quantidade, qint16 vTipoPermissao) {
    int tempo = 270;
    auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
        QStringLiteral("SELECT CODIGO FROM TABELA_UNIDADE_NEGOCIO"), false, false, tempo);
    if (!rs)
        return; // the layer has reported the failure
    for (; !rs->EOF_(); rs->MoveNext()) {
        const qint32 unidade = rs->campo(0).toInt();
        // For example, unit 3 with permission kind 2 gives 7000000 + 3 + 20000 = 7020003.
        const qint32 codigo = 7000000 + unidade + qint32(vTipoPermissao) * 10000;
        if (fPermissao(codigo, UsuarioLogado().Codigo, false, true)) {
            // A comma goes in only when lista already holds non-blank text, so the first unit
            // added to an empty list has no leading separator.
            if (!lista.trimmed().isEmpty())
                lista += u',';
            lista += QString::number(unidade);
            ++quantidade;
        }
    }
    rs->Close();
}

QString Func_Nome_Apelido_Func(Camada_BaseDados* camada, const QString& tabela,
                               const QString& expressaoAlternativa) {
    Camada_BaseDados& c = camada ? *camada : Camada_BaseDados::instancia();
    const QString t = tabela.trimmed().isEmpty() ? QStringLiteral("Tabela_Fun") : tabela;
    // The length through the layer: the server has no Len.
    QString e = c.Con_IIf(c.Con_Len(t + QStringLiteral(".Apelido")) + QStringLiteral(" > 0"),
                          t + QStringLiteral(".Apelido"), t + QStringLiteral(".Nome"), false);
    // The fallback wraps the whole nickname-or-name expression, so it is used only when that
    // expression's length is not above zero.
    if (!expressaoAlternativa.trimmed().isEmpty())
        e = c.Con_IIf(c.Con_Len(e) + QStringLiteral(" > 0"), e, expressaoAlternativa, false);
    return e;
}

bool fDiaSemanaPromoValido(QVariant& mascara) {
    const QString dada = mascara.isNull() ? QString() : mascara.toString();
    // Padding then cutting keeps exactly seven characters: "101" becomes "1011111", and "11111110"
    // loses its eighth character.
    const QString completa = QString(dada + QStringLiteral("1111111")).left(7); // missing days are allowed
    mascara = completa;
    // Qt counts Monday 1 to Sunday 7, so Sunday 7 becomes 0 + 1 = 1, Monday becomes 2 and Saturday
    // 6 becomes 7.
    const int diaSemana = Agora().date().dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    return completa.at(diaSemana - 1) == u'1';
}

QByteArray fTextoUTF8(const QString& texto, bool comBOM) {
    static const QString kAcentuadas = QStringLiteral("áéíóúÁÉÍÓÚãõÃÕçÇâêôÂÊÔàÀüÜ");
    QByteArray saida;
    if (comBOM)
        saida = QByteArrayLiteral("\xEF\xBB\xBF");
    // Two bytes per character covers the accented letters, which each take two bytes in UTF-8.
    saida.reserve(saida.size() + texto.size() * 2);
    for (const QChar c : texto) {
        if (c == u'\r' || c == u'\n')
            continue;
        if (kAcentuadas.contains(c))
            saida += QString(c).toUtf8();
        else
            saida += paraWindows1252(QString(c));
    }
    return saida;
}
