/*
 * Declares the dialect of the embedded file engine as a final Dialeto. It overrides the base's
 * builders that turn the suite's expression words into this engine's SQL text. It also overrides
 * the schema-change steps and which of their failures are tolerated. The remaining overrides sort
 * an engine error number into the busy, duplicate-key, deadlock and lost-connection classes.
 * Callers reach it only through the Dialeto interface, so each override must keep the base's
 * contract for its arguments.
 */
#pragma once

#include "Dialeto.h"

// The embedded file's dialect: SQLite with the suite's own functions (FuncoesJet.cpp) registered,
// so most pieces keep the suite's own words (IIF, FORMAT, DATEDIFF...).
class DialetoArquivo final : public Dialeto {
public:
    int tipo() const override;
    bool noServidor() const override;
    QString nomeMotor() const override;
    QString iif(const QString& expressao, const QString& verdadeira, const QString& falsa,
                bool naoFinalizar) const override;
    QString dataHora(const QString& expressao, bool comHora, bool comFormatacao, bool comApostrofe,
                     bool soHora) const override;
    QString isDate(const QString& expressao) const override;
    QString valor(const QString& numero, bool divisao) const override;
    QString inteiro(const QString& expressao) const override;
    QString val(const QString& expressao) const override;
    QString mid(const QString& expressao, const QString& inicio, const QString& tamanho) const override;
    QString inStr(const QString& expressao, const QString& procurado, int inicio) const override;
    QString isNumeric(const QString& expressao, bool numerico) const override;
    QString asc(const QString& expressao) const override;
    QString dateDiff(int tipoDiferenca, const QString& data1, const QString& data2) const override;
    QString dateAdd(int tipoDiferenca, const QString& quantidade, const QString& data) const override;
    QString agora() const override;
    QString format(const QString& expressao, int tipoFormatacao) const override;
    QString formatZero(const QString& expressao, int zeros) const override;
    QString formatCasasDecimais(const QString& expressao, int casas) const override;
    QString formatTextoEmValor(const QString& expressao, bool monetario, int divisor) const override;
    QString trim(const QString& expressao) const override;
    QString ucase(const QString& expressao) const override;
    QString str(const QString& expressao) const override;
    QString len(const QString& expressao) const override;
    QString money(const QString& expressao) const override;
    QString isNull(const QString& expressao, bool negar) const override;
    QString negacao(const QString& campo) const override;
    QString bloqueioLinhas(const QString& tabela, const QString& condicao) const override;
    bool identidadeExplicita() const override;
    int colunasChaveMaximas() const override;
    QString trocarTipoCampo(const QString& campo) const override;
    // Gives the steps one schema change takes here. Where the engine has no statement for a
    // change, a step is a catalogue operation the layer performs instead of SQL. citar quotes a
    // text column's default value.
    QList<EstruturaSQL::Passo> passos(const Camada_BaseDados_Estrutura& registro,
                                      EstruturaSQL::Mudanca mudanca,
                                      const EstruturaSQL::Citar& citar) const override;
    // Says whether failure numero, met while running a step of this change, is accepted instead of
    // failing the change.
    bool tolerado(EstruturaSQL::Mudanca mudanca, long numero) const override;
    bool indicesDeNomeUnico() const override;
    bool substituiChavePrimaria(long numero) const override;
    const ErroMotor* erroDoMotor(const ErroBanco& erro) const override;
    // The failure-class tests expect the file dialect to count both the database lock and a record
    // lock as busy. Only the file's own duplicate-key number counts as a duplicate, and no number
    // as a deadlock or a lost connection.
    bool bancoBloqueado(long numero) const override;
    bool chaveDuplicada(long numero) const override;
    bool vitimaDeadlock(long numero) const override;
    bool conexaoPerdida(long numero) const override;
    bool bancoCheio(const ErroBanco& erro) const override;

protected:
    QString comoData(const QString& expressao) const override;
};
