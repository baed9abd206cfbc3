// SQL dialect expressions: the pieces of SQL that differ between the embedded file and the database
// server, each written by the dialect of TipoBancoDados (DialetoArquivo, DialetoServidor).
// Application code joins them into one SQL text.

#include "Camada_BaseDados.h"

// Every Con_ method resolves the dialect here on each call. A change to TipoBancoDados therefore
// takes effect on the next call, with nothing else to reset.
const Dialeto& Camada_BaseDados::dialeto() const {
    return Dialeto::doTipo(TipoBancoDados);
}

QString Camada_BaseDados::Con_Boolean(bool vTrue) const {
    return dialeto().logico(vTrue);
}

// All four arguments go to the dialect unchanged.
QString Camada_BaseDados::Con_IIf(const QString& vExpressao, const QString& vParteVerdadeira,
                                  const QString& vParteFalsa, bool vNaoFinalizar) const {
    return dialeto().iif(vExpressao, vParteVerdadeira, vParteFalsa, vNaoFinalizar);
}

QString Camada_BaseDados::Con_Data(const QString& vExpressao, const QString& vAlias) const {
    return dialeto().data(vExpressao, vAlias);
}

// On the file, a date alone with formatting and apostrophe gives " CDBL(CVDATE('dd/mm/yyyy')) ",
// as the command tests expect.
QString Camada_BaseDados::Con_DataHora(const QString& vExpressao, bool vComHora, bool vComFormatacao,
                                       bool vComApostrofe, bool vSoHora) const {
    return dialeto().dataHora(vExpressao, vComHora, vComFormatacao, vComApostrofe, vSoHora);
}

QString Camada_BaseDados::Con_IsDate(const QString& vExpressao) const {
    return dialeto().isDate(vExpressao);
}

// Thousands points go (in the caller's value too) when the value also has a decimal comma; the
// comma then becomes the SQL decimal point.
QString Camada_BaseDados::Con_Valor(QString& vValor, bool vDivisao) const {
    // Points are removed only when a comma is also present. For example, "1.234,56" leaves the
    // caller holding "1234,56", and the dialect gets "1234.56". "10.5" and "10,50" keep every
    // character and reach the dialect as "10.5" and "10.50".
    if (vValor.contains(u',') && vValor.contains(u'.'))
        vValor.remove(u'.');
    // The comma is swapped for a point only in a copy, so the caller's value keeps its comma.
    return dialeto().valor(QString(vValor).replace(u',', u'.'), vDivisao);
}

QString Camada_BaseDados::Con_Texto(const QString& vExpressao) const {
    return dialeto().texto(vExpressao);
}

QString Camada_BaseDados::Con_Inteiro(const QString& vExpressao) const {
    return dialeto().inteiro(vExpressao);
}

QString Camada_BaseDados::Con_Val(const QString& vExpressao) const {
    return dialeto().val(vExpressao);
}

QString Camada_BaseDados::Con_Mid(const QString& vExpressao, const QString& vStart,
                                  const QString& vLength) const {
    return dialeto().mid(vExpressao, vStart, vLength);
}

QString Camada_BaseDados::Con_InStr(const QString& vExpressao, const QString& vProcurarPor,
                                    int vStart) const {
    return dialeto().inStr(vExpressao, vProcurarPor, vStart);
}

QString Camada_BaseDados::Con_IsNumeric(const QString& vExpressao, bool vNumerico) const {
    return dialeto().isNumeric(vExpressao, vNumerico);
}

QString Camada_BaseDados::Con_ASC(const QString& vExpressao) const {
    return dialeto().asc(vExpressao);
}

// vTipoDiferenca is passed through as is, and each dialect maps it to its own unit.
QString Camada_BaseDados::Con_DateDiff(int vTipoDiferenca, const QString& vData1,
                                       const QString& vData2) const {
    return dialeto().dateDiff(vTipoDiferenca, vData1, vData2);
}

// The same unit code as Con_DateDiff, passed through as is.
QString Camada_BaseDados::Con_DateAdd(int vTipoDiferenca, const QString& vData1,
                                      const QString& vData2) const {
    return dialeto().dateAdd(vTipoDiferenca, vData1, vData2);
}

QString Camada_BaseDados::Con_Now() const {
    return dialeto().agora();
}

// executarComando puts this text, followed by a line break, before a server batch only when it is
// not blank after trimming.
QString Camada_BaseDados::Con_Idioma() const {
    return dialeto().idioma();
}

// vTipoFormatacao goes to the dialect unchanged.
QString Camada_BaseDados::Con_Format(const QString& vExpressao, int vTipoFormatacao) const {
    return dialeto().format(vExpressao, vTipoFormatacao);
}

QString Camada_BaseDados::Con_FormatZero(const QString& vExpressao, int vQtdZeros) const {
    return dialeto().formatZero(vExpressao, vQtdZeros);
}

QString Camada_BaseDados::Con_FormatCasasDecimais(const QString& vExpressao, int vQtdCasas) const {
    return dialeto().formatCasasDecimais(vExpressao, vQtdCasas);
}

QString Camada_BaseDados::Con_FormatTextoEmValor(const QString& vExpressao, bool vMonetario,
                                                 int vDivisor) const {
    // vMonetario and vDivisor go to the dialect unchanged.
    return dialeto().formatTextoEmValor(vExpressao, vMonetario, vDivisor);
}

QString Camada_BaseDados::Con_Trim(const QString& vExpressao) const {
    return dialeto().trim(vExpressao);
}

QString Camada_BaseDados::Con_Ucase(const QString& vExpressao) const {
    return dialeto().ucase(vExpressao);
}

QString Camada_BaseDados::Con_Str(const QString& vExpressao) const {
    return dialeto().str(vExpressao);
}

QString Camada_BaseDados::Con_Len(const QString& vExpressao) const {
    return dialeto().len(vExpressao);
}

QString Camada_BaseDados::Con_Money(const QString& vExpressao) const {
    return dialeto().money(vExpressao);
}

QString Camada_BaseDados::Con_CaracterEspecial(const QString& vExpressao) const {
    return dialeto().caracterEspecial(vExpressao);
}

// vNot goes to the dialect unchanged.
QString Camada_BaseDados::Con_IsNull(const QString& vExpressao, bool vNot) const {
    return dialeto().isNull(vExpressao, vNot);
}

// Built by the dialect's negacao, so the form of a negated field can differ between the file and
// the server.
QString Camada_BaseDados::Con_Not(const QString& vCampo) const {
    return dialeto().negacao(vCampo);
}
