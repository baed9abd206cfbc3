// SQL dialect expressions (placeholder until the dialect fragments land).

#include "Camada_BaseDados.h"

QString Camada_BaseDados::Con_Boolean(bool vTrue) const {
    return {};
}

QString Camada_BaseDados::Con_IIf(const QString& vExpressao, const QString& vParteVerdadeira,
                                  const QString& vParteFalsa, bool vNaoFinalizar) const {
    return {};
}

QString Camada_BaseDados::Con_Data(const QString& vExpressao, const QString& vAlias) const {
    return {};
}

QString Camada_BaseDados::Con_DataHora(const QString& vExpressao, bool vComHora, bool vComFormatacao,
                                       bool vComApostrofe, bool vSoHora) const {
    return {};
}

QString Camada_BaseDados::Con_IsDate(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Valor(QString& vValor, bool vDivisao) const {
    return {};
}

QString Camada_BaseDados::Con_Texto(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Inteiro(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Val(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Mid(const QString& vExpressao, const QString& vStart,
                                  const QString& vLength) const {
    return {};
}

QString Camada_BaseDados::Con_InStr(const QString& vExpressao, const QString& vProcurarPor,
                                    int vStart) const {
    return {};
}

QString Camada_BaseDados::Con_IsNumeric(const QString& vExpressao, bool vNumerico) const {
    return {};
}

QString Camada_BaseDados::Con_ASC(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_DateDiff(int vTipoDiferenca, const QString& vData1,
                                       const QString& vData2) const {
    return {};
}

QString Camada_BaseDados::Con_DateAdd(int vTipoDiferenca, const QString& vData1,
                                      const QString& vData2) const {
    return {};
}

QString Camada_BaseDados::Con_Now() const {
    return {};
}

QString Camada_BaseDados::Con_Idioma() const {
    return {};
}

QString Camada_BaseDados::Con_Format(const QString& vExpressao, int vTipoFormatacao) const {
    return {};
}

QString Camada_BaseDados::Con_FormatZero(const QString& vExpressao, int vQtdZeros) const {
    return {};
}

QString Camada_BaseDados::Con_FormatCasasDecimais(const QString& vExpressao, int vQtdCasas) const {
    return {};
}

QString Camada_BaseDados::Con_FormatTextoEmValor(const QString& vExpressao, bool vMonetario,
                                                 int vDivisor) const {
    return {};
}

QString Camada_BaseDados::Con_Trim(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Ucase(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Str(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_Money(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_CaracterEspecial(const QString& vExpressao) const {
    return {};
}

QString Camada_BaseDados::Con_IsNull(const QString& vExpressao, bool vNot) const {
    return {};
}

QString Camada_BaseDados::Con_Not(const QString& vCampo) const {
    return {};
}
