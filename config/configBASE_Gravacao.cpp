// The writers of the configuration record and the small helpers of its loading.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "DataOle.h"
#include "MapaErros.h"
#include "configBASE.h"
#include "configBASE_Valores.h"
#include "mod_Cust_Modulo.h"

#include <QLocale>

// Opens the record and puts its current row into edit mode; each caller below sets its columns,
// then must call Update and fecharConfig itself, in that order.
Registros& configBASE::editarPrimeiraLinha() {
    pAbrirConfig();
    m_config->Edit(); // an empty table fails here: these writers never add the row
    return *m_config;
}

void configBASE::GravacaoGeral() {
    pAbrirConfig();
    Registros& rs = *m_config;
    // Only GravacaoGeral creates the row when the table is empty, so it can run on a fresh
    // database where the single-column writers below would fail.
    if (rs.EOF_())
        rs.AddNew();
    else
        rs.Edit();
    // Columns whose naGravacaoGeral is false keep what the row already holds; valorParaGravar
    // supplies the typed value, trimming, cutting or replacing text as the column asks.
    for (const ColunaConfig& c : colunasConfig())
        if (c.naGravacaoGeral)
            rs.definir(QLatin1String(c.coluna), valorParaGravar(*this, c));
    // Of each rate/value pair only the one the calculation kind uses is kept.
    for (const ParCalculo& p : paresCalculo()) {
        // The kind is compared exactly, so "p" or " P" counts as by value and stores 0 in the rate
        // column.
        const bool porPercentual = this->*p.calculo == u"P";
        rs.definir(QLatin1String(p.colunaAliquota), porPercentual ? (this->*p.aliquota).paraDouble() : 0.0);
        rs.definir(QLatin1String(p.colunaValor), porPercentual ? 0.0 : (this->*p.valor).paraDouble());
    }
    rs.Update();
    fecharConfig();
    // The yes/no settings are not columns: after the row is stored and closed, each one goes to
    // fPermissao with its code and its current value.
    for (const AjusteSimNao& a : ajustesSimNao())
        fPermissao(a.codigo, 0, true, this->*a.membro);
}

void configBASE::GravacaoBackup() {
    Registros& rs = editarPrimeiraLinha();
    rs.definir(QStringLiteral("BACKUP_QuandoFoiUltimo"), BACKUP_QuandoFoiUltimo);
    rs.definir(QStringLiteral("BACKUP_Onde"), BACKUP_Onde);
    rs.Update();
    fecharConfig();
}

void configBASE::GravacaoUltimoCodigoProduto() {
    Registros& rs = editarPrimeiraLinha();
    rs.definir(QStringLiteral("UltimoCodPro"), UltimoCodigoProduto);
    rs.Update();
    fecharConfig();
}

void configBASE::SalvarTamanhoDataAviso() {
    Registros& rs = editarPrimeiraLinha();
    rs.definir(QStringLiteral("TAMANHO_DataAviso"), TAMANHO_DataAviso);
    rs.Update();
    fecharConfig();
}

void configBASE::Gravacao_Horario_Verao() {
    Registros& rs = editarPrimeiraLinha();
    rs.definir(QStringLiteral("Hvinicio"), Hvinicio);
    rs.definir(QStringLiteral("Hvfinal"), Hvfinal);
    rs.Update();
    fecharConfig();
    // Recomputed from the dates just stored, so Estou_em_HV follows the new window without a
    // reload.
    Estou_em_HV = Func_Estou_Agora_Em_Horario_Verao();
}

void configBASE::Sub_Grava_Contingencia(bool Temp_Contingencia_FS_DA) {
    Contingencia_FS_DA = Temp_Contingencia_FS_DA;
    fPermissao(9131, 0, true, Contingencia_FS_DA);
}

bool configBASE::Func_Estou_Agora_Em_Horario_Verao() {
    static const QStringList kEstadosComHorarioVerao = {
        QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("PR"), QStringLiteral("SP"),
        QStringLiteral("RJ"), QStringLiteral("ES"), QStringLiteral("MG"), QStringLiteral("GO"),
        QStringLiteral("DF"), QStringLiteral("MS"), QStringLiteral("MT")};
    // An empty or unreadable start or end date means no summer time at all.
    const auto inicio = lerDataTexto(Hvinicio);
    const auto fim = lerDataTexto(Hvfinal);
    if (!inicio || !fim)
        return false;
    // Only the day counts, not the hour; UFLocal must equal one of the listed codes exactly, so
    // "sp" does not match.
    const QDate hoje = Agora().date();
    // The start day is in summer time, the end day is not.
    return hoje >= inicio->date() && hoje < fim->date() && kEstadosComHorarioVerao.contains(UFLocal);
}

// Returns the text in upper case with accented letters and a few signs replaced one for one by
// their index in kDe and kPara: "ação" gives "ACAO" and "nº" gives "No".
QString configBASE::SemAcentos(const QString& vTexto) {
    static const QString kDe = QStringLiteral("ÁÃÂÀÉÊÈÍÌÎÓÔÕÒÚÙÛÇºª§´");
    static const QString kPara = QStringLiteral("AAAAEEEIIIOOOOUUUCoaP'");
    QString texto;
    texto.reserve(vTexto.size());
    for (const QChar c : vTexto) {
        // One character for one: the length stays (ß keeps its form).
        const QChar maiuscula = c.toUpper();
        // Only upper-case forms are looked up, which is why kDe holds no small letters; a
        // character missing from kDe is kept in its upper-case form.
        const qsizetype i = kDe.indexOf(maiuscula);
        texto.append(i >= 0 ? kPara.at(i) : maiuscula);
    }
    return texto;
}

void configBASE::Sub_Ajusta_CRT() {
    // Simples Nacional holds only while the flag is set and the sublimit is not exceeded.
    SimplesNacional = FlagSimplesNacional && !ExcessoSublimite;
}

void configBASE::Sub_Carregar_Data_Ultima_Nota() {
    int tempo = 270;
    auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
        QStringLiteral("SELECT MAX(dia) AS DataMax FROM Tabela_Nota1 "), false, true, tempo);
    // A missing row set is reported as ObjetoInvalido.
    if (!rs)
        throw erroNumerado(NumeroErro::ObjetoInvalido);
    const QDate hoje = Agora().date();
    QDate data = hoje;
    // A table without notes gives one row holding a null: that is today as well.
    if (!rs->EOF_()) {
        const QVariant v = rs->campo(QStringLiteral("DataMax"));
        // The day comes typed, as text or as a day number; text that lerDataTexto cannot read
        // becomes an invalid date and ends in TipoIncompativel below.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            data = v.toDate();
        else if (v.typeId() == QMetaType::QString)
            data = lerDataTexto(v.toString()).value_or(QDateTime()).date();
        else if (!v.isNull())
            data = deDataOle(v.toDouble()).date(); // MAX() has no declared type: the day number
        if (!data.isValid()) {
            rs->Close();
            throw erroNumerado(NumeroErro::TipoIncompativel);
        }
    }
    rs->Close();
    // A last note older than today shows today in the locale's short form; a note dated today or
    // later, or no note at all, shows that date as dd/MM/yyyy.
    DataUltimaVenda = data < hoje ? QLocale().toString(hoje, QLocale::ShortFormat)
                                  : data.toString(QStringLiteral("dd/MM/yyyy"));
}
