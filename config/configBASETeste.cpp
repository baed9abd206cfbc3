/*
 * Tests configBASE against a database with every table created: loading from TABELA_CONFIG and
 * TABELA_HABILITA, and the replacement values for null, blank, missing or unconvertible columns.
 * It also covers flags derived from other tables, ending the program when the unit is zero, and
 * the writers. The fixture's helpers insert the config row with default columns, store a setting
 * in advance, read back a stored column, and reload the record the way a new process would. Each
 * test prepares its rows before the first instancia() call, because that call is what loads.
 */
#include "CenarioAcesso.h"
#include "configBASE.h"
#include "configBASE_Campos.h"
#include "mod_Cust_Modulo.h"

#include <ostream>

namespace {

// Every test starts from all tables created and the data layer open, with no config row until the
// test inserts one.
class configBASETeste : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        BaseSuite::criarTodasAsTabelas(motor);
        abrirCamada();
    }

    // Discards the record before the base scenario restarts, so a restart loads a new record.
    void recomecar() override {
        configBASE::descartarInstancia();
        CenarioAcesso::recomecar();
    }

    // Builds the config row from mais, adding MINHA_UN 1 and Versao "10.00.000" only for whichever
    // of the two mais does not name. For example, {{"MINHA_UN", 4}} gives MINHA_UN 4 and Versao
    // "10.00.000", and {{"Senha", null}} gets both defaults.
    void linhaConfig(const BaseSuite::Valores& mais = {}) {
        BaseSuite::Valores v = mais;
        for (const auto& [coluna, valor] : BaseSuite::Valores{{"MINHA_UN", 1}, {"Versao", "10.00.000"}})
            if (std::none_of(mais.cbegin(), mais.cend(), [&](const auto& p) { return p.first == coluna; }))
                v.append({coluna, valor});
        inserir("TABELA_CONFIG", v);
    }

    // Stores a setting for FUNCIONARIO 0 before the load, so the load reads it instead of
    // inserting the default.
    void ajustePrevio(int codigo, bool valor) {
        inserir("TABELA_HABILITA", {{"CODIGO", codigo}, {"FUNCIONARIO", 0}, {"HABILITADO", valor}});
    }

    // Returns the HABILITADO of one setting, or an empty QVariant when no row matches, which
    // compares unequal to true and to false.
    QVariant ajusteGuardado(int codigo) {
        return coluna("TABELA_HABILITA", "HABILITADO",
                      QStringLiteral("FUNCIONARIO = 0 AND CODIGO = %1").arg(codigo))
            .value(0);
    }

    // Reads the column of the first row; these tests keep at most one config row.
    QVariant colunaConfig(const QString& nome) { return coluna("TABELA_CONFIG", nome).value(0); }

    // A new process loads the record again.
    configBASE& recarregar() {
        // Both the record and the permissions singletons are discarded, so the next instancia()
        // call rebuilds from what is now in the database.
        configBASE::descartarInstancia();
        ClassPermissoes::descartarInstancia();
        return configBASE::instancia();
    }

    // Expects instancia() to throw ProgramaEncerrado, the environment to record the end, and
    // exactly one critical message with the zero-unit text.
    void esperarFimPorUnidadeZero() {
        EXPECT_THROW(configBASE::instancia(), ProgramaEncerrado);
        ASSERT_TRUE(ambienteTeste.encerrado().has_value());
        ASSERT_EQ(gravador.mensagens().size(), 1);
        EXPECT_EQ(gravador.ultimoTexto(),
                  u"A unidade de negócio está com valor zero, não é possível prosseguir!"_qs);
        EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
    }
};

// The first load inserts one row per setting, all with FUNCIONARIO 0. After a reload, no write at
// all reaches TABELA_HABILITA, because every code already exists.
TEST_F(configBASETeste, PrimeiraCargaInsereOsAjustesUmaVezESegundaNenhum) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    EXPECT_EQ(contar("TABELA_HABILITA", "FUNCIONARIO = 0"), 220);
    EXPECT_EQ(contar("TABELA_HABILITA"), 220);
    EXPECT_TRUE(c.Crediario);
    EXPECT_FALSE(c.GeraCodigoAutomatico);
    EXPECT_EQ(ajusteGuardado(9002), true);
    EXPECT_EQ(ajusteGuardado(9003), false);
    EXPECT_TRUE(gravador.mensagens().isEmpty());

    // Counting starts only after the first load, so the count covers the reload alone.
    contarEscritas("TABELA_HABILITA");
    recarregar();
    EXPECT_EQ(escritas("TABELA_HABILITA"), 0);
    EXPECT_EQ(contar("TABELA_HABILITA"), 220);
}

// With every setting new, the settings that others follow take their own defaults first. So
// PermiteTickets false makes PermiteDepositoPagamento true, and FlagSimplesNacional false makes
// Geral true and Soma_Diff_ICMS_FE false. LegendaTicket and the two-decimal price mask also follow
// settings, as the next test shows.
TEST_F(configBASETeste, AjustesQueSeguemOutroAjusteLidoAntes) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    // Defaults of the defaults.
    EXPECT_TRUE(c.PermiteDepositoPagamento) << "not PermiteTickets";
    EXPECT_TRUE(c.Geral) << "not FlagSimplesNacional";
    EXPECT_FALSE(c.Soma_Diff_ICMS_FE) << "FlagSimplesNacional";
    EXPECT_TRUE(c.MostrarUnidadeF3F4_PDV) << "MostrarUnidadeF3F4";
    EXPECT_FALSE(c.MostrarObsF3F4_PDV) << "MostrarObsF3F4";
    EXPECT_TRUE(c.MostrarCustoMargemF3F4_PDV) << "a default of its own";
    EXPECT_EQ(c.LegendaTicket, u"Depósito"_qs);
    EXPECT_FALSE(c.SimplesNacional);
    EXPECT_EQ(c.Mascara_Preco, "###,###,##0.00");
}

// Traced: stored PermiteTickets true makes PermiteDepositoPagamento false, stores 9221 as false,
// and sets LegendaTicket to "Ticket". FlagSimplesNacional true flips Geral and Soma_Diff_ICMS_FE
// and, with ExcessoSublimite false, sets SimplesNacional. MostrarUnidadeF3F4 false carries to its
// PDV twin and is stored. PDV_CancelarUltimoCupom true sets PDV_CancelarNotaAnterior, and
// TrabalharPreco4Casas switches the mask to four decimals.
TEST_F(configBASETeste, AjustesGuardadosMudamOsPadroesQueOsSeguem) {
    linhaConfig();
    ajustePrevio(9004, true);  // PermiteTickets
    ajustePrevio(9072, true);  // FlagSimplesNacional
    ajustePrevio(9089, false); // MostrarUnidadeF3F4
    ajustePrevio(9211, true);  // MostrarFornecedorUltimaCompraF3F4
    ajustePrevio(9037, true);  // PDV_CancelarUltimoCupom
    ajustePrevio(9195, true);  // TrabalharPreco4Casas
    configBASE& c = configBASE::instancia();
    EXPECT_FALSE(c.PermiteDepositoPagamento);
    EXPECT_EQ(ajusteGuardado(9221), false);
    EXPECT_FALSE(c.Geral);
    EXPECT_TRUE(c.Soma_Diff_ICMS_FE);
    EXPECT_FALSE(c.MostrarUnidadeF3F4_PDV);
    EXPECT_EQ(ajusteGuardado(9171), false);
    EXPECT_TRUE(c.MostrarFornecedorUltimaCompraF3F4_PDV);
    EXPECT_TRUE(c.PDV_CancelarNotaAnterior);
    EXPECT_TRUE(c.SimplesNacional);
    EXPECT_EQ(c.LegendaTicket, "Ticket");
    EXPECT_EQ(c.Mascara_Preco, "###,###,##0.0000");
}

// With TABELA_CONFIG empty, the load inserts a default row whose MINHA_UN is 0, so the same load
// then ends the program. The new row takes its Senha from senha_padrao in the [mestre] section of
// the settings, stored exactly as written there.
TEST_F(configBASETeste, TabelaVaziaGanhaALinhaPadraoEAUnidadeZeroEncerra) {
    ajustes("[mestre]\nsenha_padrao=" + fCodificarSenha("troca", true) + "\n");
    esperarFimPorUnidadeZero();
    ASSERT_EQ(contar("TABELA_CONFIG"), 1);
    EXPECT_EQ(colunaConfig("Versao"), "9.00.");
    EXPECT_EQ(colunaConfig("UF"), "RS");
    EXPECT_EQ(colunaConfig("MINHA_UN"), 0);
    EXPECT_EQ(colunaConfig("Senha"), fCodificarSenha("troca", true));
    EXPECT_EQ(colunaConfig("MargemLucro"), 60.0);
    EXPECT_EQ(colunaConfig("Aliquota_ICM_Saida_NE"), 17.0);
    EXPECT_EQ(colunaConfig("Situacao_Tributaria_ICM_Saida_NE"), 0);
    EXPECT_EQ(colunaConfig("DigitosPreco"), 7);
    EXPECT_EQ(colunaConfig("Coletor_Codigo"), 14);
    EXPECT_EQ(colunaConfig("Coletor_Quantidade"), 6);
    EXPECT_EQ(colunaConfig("DescricaoAplicacao"), u"Aplicação"_qs);
    EXPECT_EQ(colunaConfig("BACKUP_Onde"), "");

    // Once the unit is set, the row loads: its version is refused by the start-up check.
    motor.executar("UPDATE TABELA_CONFIG SET MINHA_UN = 2");
    // Clears the message of the first load, so the empty check covers only the reload.
    gravador.limpar();
    const configBASE& c = recarregar();
    EXPECT_EQ(c.Versao, "9.00.");
    EXPECT_EQ(c.MinhaUN, 2);
    EXPECT_EQ(c.COLETOR_CaracteresCodigo, 14);
    EXPECT_EQ(c.MargemLucroPadrao, Moeda::deDouble(60));
    EXPECT_EQ(contar("TABELA_CONFIG"), 1);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// Without senha_padrao the new row stores an empty password, and the master-password check rejects
// an arbitrary text.
TEST_F(configBASETeste, SemSenhaPadraoNosAjustesALinhaNovaTemSenhaVazia) {
    esperarFimPorUnidadeZero();
    EXPECT_EQ(colunaConfig("Senha"), "");
    QString texto = "qualquer";
    EXPECT_FALSE(fSenhaMestreConfere(texto));
}

// A null Senha is filled from the settings: the quoted "AB'CD" is stored without its quotes and
// with the apostrophe kept.
TEST_F(configBASETeste, SenhaNulaRecebeAPadraoCifradaDosAjustes) {
    ajustes("[mestre]\nsenha_padrao=\"AB'CD\"\n");
    linhaConfig({{"Senha", QVariant()}});
    configBASE::instancia();
    EXPECT_EQ(colunaConfig("Senha"), "AB'CD");
}

struct CasoUnidade {
    const char* nome;
    QVariant minhaUn;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoUnidade& c, std::ostream* saida) {
    *saida << c.nome;
}

class UnidadeZeroTeste : public configBASETeste, public ::testing::WithParamInterface<CasoUnidade> {};

// A zero unit, a null one and a text that is not a number all end the program in the same way.
TEST_P(UnidadeZeroTeste, EncerraOProgramaComAMensagem) {
    inserir("TABELA_CONFIG", {{"Versao", "10.00.000"}, {"MINHA_UN", GetParam().minhaUn}});
    esperarFimPorUnidadeZero();
}

INSTANTIATE_TEST_SUITE_P(Casos, UnidadeZeroTeste,
                         ::testing::Values(CasoUnidade{"zero", 0}, CasoUnidade{"nula", QVariant()},
                                           CasoUnidade{"texto", "nenhuma"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Every loaded column except MINHA_UN is set to NULL; MINHA_UN keeps its value so the load does
// not end. The expectations separate the columns that have a replacement from those that read 0 or
// empty.
TEST_F(configBASETeste, ColunasNulasLeemOsValoresDeSubstituicao) {
    linhaConfig();
    QStringList nulas;
    for (const ColunaConfig& c : colunasConfig())
        if (QLatin1String(c.coluna) != QLatin1String("MINHA_UN"))
            nulas << QLatin1String(c.coluna) + QStringLiteral(" = NULL");
    motor.executar("UPDATE TABELA_CONFIG SET " + nulas.join(", "));
    const configBASE& c = configBASE::instancia();
    EXPECT_EQ(c.Versao, "7.00");
    EXPECT_EQ(c.UFLocal, "RS");
    EXPECT_EQ(c.TamanhoCodigo, 4);
    EXPECT_EQ(c.DigitoInicial, 2);
    EXPECT_EQ(c.ImpostoGeral, "0");
    EXPECT_EQ(c.CalculoPadraoIPISaida, "0");
    EXPECT_EQ(c.CalculoPadraoCOFINSEntrada, "0");
    EXPECT_EQ(c.PadraoPro_CSOSN_Simples_Entrada, 102);
    EXPECT_EQ(c.PadraoPro_CSOSN_Simples_FE, 102);
    EXPECT_EQ(c.PadraoPro_CSOSN_Geral_NE, 101);
    EXPECT_EQ(c.PadraoPro_CSOSN_Geral_FE, 101);
    EXPECT_EQ(c.DescricaoAplicacao, u"Aplicação"_qs);
    EXPECT_EQ(c.NomeGerente, "Gerente");
    EXPECT_EQ(c.AgrupamentoPDO, "Ambientes");
    EXPECT_EQ(c.COLETOR_NomeArquivo, "Produto");
    EXPECT_EQ(c.COLETOR_CaracteresCodigo, 16);
    EXPECT_EQ(c.COLETOR_CaracteresQtd, 4);
    EXPECT_EQ(c.SerieNFE, "0");
    EXPECT_EQ(c.DiasVenceCertificado, 10);
    // The plain columns read 0 or the empty text.
    EXPECT_EQ(c.MargemLucroPadrao, Moeda());
    EXPECT_EQ(c.UltimoCodigoProduto, 0);
    EXPECT_EQ(c.Men_CupomTroca, QString());
    EXPECT_EQ(c.TAMANHO_Maximo, 0);
    EXPECT_FALSE(c.UtilizaCFE);
    EXPECT_FALSE(c.Estou_em_HV);
}

// Texts of spaces only get their replacements, while a text with other characters is kept
// untrimmed. An empty SerieNFE becomes "0", a DiasVenceCertificado of 0 becomes 10, and Versao is
// read as stored.
TEST_F(configBASETeste, TextosEmBrancoEValoresVazios) {
    linhaConfig({{"Legenda_Gerente", "   "},
                 {"Legenda_Agrupamento", "  Salas "},
                 {"DescricaoAplicacao", " "},
                 {"SerieNFE", ""},
                 {"DiasVenceCertificado", 0},
                 {"Versao", "10.01.002"}});
    const configBASE& c = configBASE::instancia();
    EXPECT_EQ(c.NomeGerente, "Gerente");
    EXPECT_EQ(c.AgrupamentoPDO, "  Salas ") << "a non-blank value is used as it stands";
    EXPECT_EQ(c.DescricaoAplicacao, u"Aplicação"_qs);
    EXPECT_EQ(c.SerieNFE, "0");
    EXPECT_EQ(c.DiasVenceCertificado, 10);
    EXPECT_EQ(c.Versao, "10.01.002");
}

// A missing column reads 0 or the empty text, and so does "abc" in a number column, unlike a null,
// which reads 4. Legenda_Gerente is replaced even when missing. The load goes on after each
// failure and writes no message.
TEST_F(configBASETeste, ColunaQueFaltaOuNaoConverteFicaEmZero) {
    linhaConfig({{"Tamanho_codigo", "abc"}, {"UF", "SC"}});
    motor.executar("ALTER TABLE TABELA_CONFIG DROP COLUMN Legenda_Gerente");
    motor.executar("ALTER TABLE TABELA_CONFIG DROP COLUMN Versao");
    motor.executar("ALTER TABLE TABELA_CONFIG DROP COLUMN Coletor_Codigo");
    const configBASE& c = configBASE::instancia();
    EXPECT_EQ(c.TamanhoCodigo, 0) << "not the replacement of a null";
    EXPECT_EQ(c.Versao, QString());
    EXPECT_EQ(c.COLETOR_CaracteresCodigo, 0);
    EXPECT_EQ(c.NomeGerente, "Gerente") << "this one is replaced when missing";
    EXPECT_EQ(c.UFLocal, "SC") << "the next steps go on";
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// MinhaUNPadrao copies MinhaUN, unless UNPadraoTodas (9073) is set, in which case it is -1. For
// example, unit 4 gives 4, and after 9073 is stored as 1 it gives -1 while MinhaUN stays 4.
TEST_F(configBASETeste, UnidadePadrao) {
    linhaConfig({{"MINHA_UN", 4}});
    EXPECT_EQ(configBASE::instancia().MinhaUNPadrao, 4);
    // The update finds a row because the first load already inserted setting 9073.
    motor.executar("UPDATE TABELA_HABILITA SET HABILITADO = 1 WHERE CODIGO = 9073"); // UNPadraoTodas
    EXPECT_EQ(recarregar().MinhaUNPadrao, -1);
    EXPECT_EQ(configBASE::instancia().MinhaUN, 4);
}

struct CasoFamilia {
    const char* nome;
    QString descricao;
    bool familia;
};

void PrintTo(const CasoFamilia& c, std::ostream* saida) {
    *saida << c.nome;
}

class FamiliaTeste : public configBASETeste, public ::testing::WithParamInterface<CasoFamilia> {};

// The cases show that bAplicacao_Familia is true for the word alone in any case, with or without
// accents, and false once other text follows it.
TEST_P(FamiliaTeste, AplicacaoFamilia) {
    linhaConfig({{"DescricaoAplicacao", GetParam().descricao}});
    EXPECT_EQ(configBASE::instancia().bAplicacao_Familia, GetParam().familia);
}

INSTANTIATE_TEST_SUITE_P(Casos, FamiliaTeste,
                         ::testing::Values(CasoFamilia{"acentuada", u"Família"_qs, true},
                                           CasoFamilia{"minusculas", u"família"_qs, true},
                                           CasoFamilia{"maiusculas", "FAMILIA", true},
                                           CasoFamilia{"comMaisTexto", "Familia Ltda", false},
                                           CasoFamilia{"padrao", u"Aplicação"_qs, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Four flags come from the database: a row in TABELA_GRADE, the table TABELA_SPED_CONTABILISTA,
// the column NUMERONF in TABELA_OS, and a non-blank Token. The second half removes each of them
// and reloads; a Token of spaces counts as blank.
TEST_F(configBASETeste, PropriedadesQueDependemDoBanco) {
    linhaConfig({{"IDToken", "123456"}, {"Token", "abc"}});
    inserir("TABELA_GRADE", {{"CODIGO", "P1"}});
    const configBASE& c = configBASE::instancia();
    EXPECT_TRUE(c.TemProduto_Grade);
    EXPECT_TRUE(c.UtilizaSPED);
    EXPECT_TRUE(c.TemBaseOS);
    EXPECT_TRUE(c.UtilizaCFE);
    EXPECT_FALSE(c.SoClientesDaMinhaUN);

    motor.executar("DROP TABLE TABELA_SPED_CONTABILISTA");
    motor.executar("ALTER TABLE TABELA_OS DROP COLUMN NUMERONF");
    motor.executar("DELETE FROM TABELA_GRADE");
    motor.executar("UPDATE TABELA_CONFIG SET Token = '  '");
    const configBASE& d = recarregar();
    EXPECT_FALSE(d.TemProduto_Grade);
    EXPECT_FALSE(d.UtilizaSPED);
    EXPECT_FALSE(d.TemBaseOS);
    EXPECT_FALSE(d.UtilizaCFE);
}

// The window is checked at load time: PR on 01/12/2017, inside 15/10/2017 to 18/02/2018, gives
// Estou_em_HV true.
TEST_F(configBASETeste, HorarioDeVeraoCalculadoNaCarga) {
    ambienteTeste.definirAgora(QDateTime(QDate(2017, 12, 1), QTime(9, 0)));
    linhaConfig({{"Hvinicio", "15/10/2017"}, {"Hvfinal", "18/02/2018"}, {"UF", "PR"}});
    EXPECT_TRUE(configBASE::instancia().Estou_em_HV);
}

struct CasoNota {
    const char* nome;
    QVariant dia; // invalid: no note
    QString esperado;
};

void PrintTo(const CasoNota& c, std::ostream* saida) {
    *saida << c.nome;
}

class DataUltimaNotaTeste : public configBASETeste, public ::testing::WithParamInterface<CasoNota> {};

// DataUltimaVenda is the later of the newest DIA in Tabela_Nota1 and today, as dd/MM/yyyy. With
// today 17/05/2024, a note of 18/05 gives "18/05/2024", while 16/05 at 18:00 gives today. The 2020
// note is always present, so older notes never win.
TEST_P(DataUltimaNotaTeste, MaisTardeEntreANotaEHoje) {
    ambienteTeste.definirAgora(QDateTime(QDate(2024, 5, 17), QTime(15, 0)));
    linhaConfig();
    if (GetParam().dia.isValid())
        inserir("Tabela_Nota1", {{"CODIGO", 1}, {"DIA", GetParam().dia}});
    inserir("Tabela_Nota1", {{"CODIGO", 2}, {"DIA", QDateTime(QDate(2020, 1, 1), QTime())}});
    EXPECT_EQ(configBASE::instancia().DataUltimaVenda, GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DataUltimaNotaTeste,
    ::testing::Values(CasoNota{"ontemDaHoje", QDateTime(QDate(2024, 5, 16), QTime(18, 0)), "17/05/2024"},
                      CasoNota{"amanhaFicaAmanha", QDateTime(QDate(2024, 5, 18), QTime()), "18/05/2024"},
                      CasoNota{"hoje", QDateTime(QDate(2024, 5, 17), QTime(8, 0)), "17/05/2024"},
                      CasoNota{"soNotasAntigas", QVariant(), "17/05/2024"}),
    [](const auto& info) { return std::string(info.param.nome); });

// With no note rows, the expected text is the date the test environment reports as today.
TEST_F(configBASETeste, SemNotasADataEHoje) {
    linhaConfig();
    EXPECT_EQ(configBASE::instancia().DataUltimaVenda, "17/05/2024");
}

// --- Writers ---------------------------------------------------------------------------------------

struct CasoPar {
    // The calculation mode sent in, and the aliquot and value expected in the stored columns.
    const char* nome;
    QString calculo;
    double aliquota;
    double valor;
};

void PrintTo(const CasoPar& c, std::ostream* saida) {
    *saida << c.nome;
}

class ParCalculoTeste : public configBASETeste, public ::testing::WithParamInterface<CasoPar> {};

// Only one column of each pair is kept. "P" stores the aliquot with a value of 0; any other mode,
// even a lower-case "p", stores the value with an aliquot of 0. For example, "V" stores
// Aliquota_PIS 0, Valor_PIS 0.5, Aliquota_IPI_Saida 0 and Valor_IPI 2.
TEST_P(ParCalculoTeste, SoUmDosDoisEGuardado) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    c.CalculoPadraoPISSaida = GetParam().calculo;
    c.AliquotaPadraoPISSaida = Moeda::deDouble(1.65);
    c.ValorPadraoPISSaida = Moeda::deDouble(0.5);
    c.CalculoPadraoIPISaida = GetParam().calculo;
    c.AliquotaPadraoIPISaida = Moeda::deDouble(10);
    c.ValorPadraoIPISaida = Moeda::deDouble(2);
    c.GravacaoGeral();
    EXPECT_EQ(colunaConfig("Calculo_PIS"), GetParam().calculo);
    EXPECT_EQ(colunaConfig("Aliquota_PIS"), GetParam().aliquota);
    EXPECT_EQ(colunaConfig("Valor_PIS"), GetParam().valor);
    EXPECT_EQ(colunaConfig("Aliquota_IPI_Saida"), GetParam().aliquota == 0 ? 0.0 : 10.0);
    EXPECT_EQ(colunaConfig("Valor_IPI"), GetParam().valor == 0 ? 0.0 : 2.0);
}

INSTANTIATE_TEST_SUITE_P(Casos, ParCalculoTeste,
                         ::testing::Values(CasoPar{"percentual", "P", 1.65, 0}, CasoPar{"valor", "V", 0, 0.5},
                                           CasoPar{"pMinusculoNaoEPercentual", "p", 0, 0.5}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The general save replaces blank texts with their defaults and shortens long ones. Token goes
// from 40 to 36 characters, " 12345" is stored as "123", and " 1234567 " as "123456". Only the
// stored row changes, not the fields in memory.
TEST_F(configBASETeste, GravacaoGeralTrocaBrancosECortaTextos) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    c.NomeGerente = "  ";
    c.DescricaoAplicacao = "";
    c.AgrupamentoPDO = " ";
    c.Token = QString(40, u'x');
    c.SerieNFE = " 12345";
    c.IDToken = " 1234567 ";
    c.GravacaoGeral();
    EXPECT_EQ(colunaConfig("Legenda_Gerente"), "Gerente");
    EXPECT_EQ(colunaConfig("DescricaoAplicacao"), u"Aplicação"_qs);
    EXPECT_EQ(colunaConfig("Legenda_Agrupamento"), "Ambientes");
    EXPECT_EQ(colunaConfig("Token"), QString(36, u'x'));
    EXPECT_EQ(colunaConfig("SerieNFE"), "123");
    EXPECT_EQ(colunaConfig("IDToken"), "123456");
    EXPECT_EQ(c.NomeGerente, "  ") << "the record is not reloaded";
}

// Every column the record loads is written back by the general save and read again, except the
// summer-time window and the backup columns, which have writers of their own.
TEST_F(configBASETeste, GravacaoGeralGuardaTodasAsColunas) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    // Reads a member through the pointer in the variant; Moeda is compared by its raw integer, so
    // no rounding through double takes part.
    const auto valorDe = [](const configBASE& r, const ColunaConfig& col) {
        return std::visit(
            [&](auto m) -> QVariant {
                using T = std::remove_cvref_t<decltype(r.*m)>;
                if constexpr (std::is_same_v<T, Moeda>)
                    return qlonglong((r.*m).bruto());
                else
                    return QVariant::fromValue(r.*m);
            },
            col.membro);
    };
    // Gives each column a value of its own, numbered by position: a text "n", a Moeda of n*10001
    // ten-thousandths (n = 3 gives 30003), and otherwise T(n + 1). Since n starts at 1, every bool
    // becomes true.
    int n = 0;
    for (const ColunaConfig& col : colunasConfig()) {
        ++n;
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(c.*m)>;
                if constexpr (std::is_same_v<T, QString>)
                    c.*m = QString::number(n);
                else if constexpr (std::is_same_v<T, Moeda>)
                    c.*m = Moeda::deDecimosMilesimos(n * 10001);
                else
                    c.*m = T(n + 1);
            },
            col.membro);
    }
    // Each calculation pair is set to "P" with a zero value, so the values expected here match
    // what the save stores for the pair.
    for (const ParCalculo& p : paresCalculo()) {
        c.*p.calculo = "P";
        c.*p.valor = Moeda(); // with "P" the value column is stored as 0
    }
    QVariantList esperado;
    for (const ColunaConfig& col : colunasConfig())
        esperado << valorDe(c, col);

    // After saving and reloading, the columns in the general save must come back unchanged. Those
    // outside it must differ, which shows the save left them alone.
    c.GravacaoGeral();
    const configBASE& d = recarregar();
    int i = 0;
    for (const ColunaConfig& col : colunasConfig()) {
        if (col.naGravacaoGeral)
            EXPECT_EQ(valorDe(d, col), esperado[i]) << col.coluna;
        else
            EXPECT_NE(valorDe(d, col), esperado[i]) << col.coluna << " has a writer of its own";
        ++i;
    }
}

// When the row is gone, the general save adds a new one from the record, here with MINHA_UN 3 and
// the loaded Versao.
TEST_F(configBASETeste, GravacaoGeralEmTabelaVaziaAcrescentaALinha) {
    linhaConfig({{"MINHA_UN", 3}});
    configBASE& c = configBASE::instancia();
    motor.executar("DELETE FROM TABELA_CONFIG");
    c.GravacaoGeral();
    EXPECT_EQ(contar("TABELA_CONFIG"), 1);
    EXPECT_EQ(colunaConfig("MINHA_UN"), 3);
    EXPECT_EQ(colunaConfig("Versao"), "10.00.000");
}

// Only settings whose value changed are written: two UPDATEs and no INSERT.
TEST_F(configBASETeste, GravacaoGeralSoGravaOsAjustesQueMudaram) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    contarEscritas("TABELA_HABILITA");
    c.Crediario = false;
    c.ROT_ST = true;
    c.GravacaoGeral();
    EXPECT_EQ(escritas("TABELA_HABILITA", "UPDATE"), 2);
    EXPECT_EQ(escritas("TABELA_HABILITA", "INSERT"), 0);
    EXPECT_EQ(ajusteGuardado(9002), false);
    EXPECT_EQ(ajusteGuardado(9207), true);
}

// The general save leaves Hvinicio and BACKUP_Onde as stored, even though both were changed in
// memory.
TEST_F(configBASETeste, GravacaoGeralNaoGuardaHorarioDeVeraoNemBackup) {
    linhaConfig({{"Hvinicio", "01/01/2020"}, {"BACKUP_Onde", "/backup"}});
    configBASE& c = configBASE::instancia();
    c.Hvinicio = "02/02/2022";
    c.BACKUP_Onde = "/outro";
    c.GravacaoGeral();
    EXPECT_EQ(colunaConfig("Hvinicio"), "01/01/2020");
    EXPECT_EQ(colunaConfig("BACKUP_Onde"), "/backup");
}

// Each writer stores only its own columns; Versao, changed only in memory, keeps its stored value.
TEST_F(configBASETeste, EscritoresDeUmaColunaSo) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    c.BACKUP_QuandoFoiUltimo = "17/05/2024 10:00";
    c.BACKUP_Onde = "/mnt/backup";
    c.UltimoCodigoProduto = 123456;
    c.TAMANHO_DataAviso = 45000;
    c.Versao = "nao gravada";
    c.GravacaoBackup();
    c.GravacaoUltimoCodigoProduto();
    c.SalvarTamanhoDataAviso();
    EXPECT_EQ(colunaConfig("BACKUP_QuandoFoiUltimo"), "17/05/2024 10:00");
    EXPECT_EQ(colunaConfig("BACKUP_Onde"), "/mnt/backup");
    EXPECT_EQ(colunaConfig("UltimoCodPro"), 123456);
    EXPECT_EQ(colunaConfig("TAMANHO_DataAviso"), 45000);
    EXPECT_EQ(colunaConfig("Versao"), "10.00.000");
}

// With no config row, these writers throw ErroBanco and add no row, unlike the general save.
TEST_F(configBASETeste, EscritoresDeUmaColunaNaoAcrescentamLinha) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    motor.executar("DELETE FROM TABELA_CONFIG");
    EXPECT_THROW(c.GravacaoBackup(), ErroBanco);
    EXPECT_THROW(c.Gravacao_Horario_Verao(), ErroBanco);
    EXPECT_EQ(contar("TABELA_CONFIG"), 0);
}

// Writing the window also recomputes Estou_em_HV: RS on 01/12/2017 turns from false to true once
// the window is saved.
TEST_F(configBASETeste, GravacaoDoHorarioDeVeraoRecalcula) {
    ambienteTeste.definirAgora(QDateTime(QDate(2017, 12, 1), QTime(9, 0)));
    linhaConfig({{"UF", "RS"}});
    configBASE& c = configBASE::instancia();
    EXPECT_FALSE(c.Estou_em_HV);
    c.Hvinicio = "15/10/2017";
    c.Hvfinal = "18/02/2018";
    c.Gravacao_Horario_Verao();
    EXPECT_TRUE(c.Estou_em_HV);
    EXPECT_EQ(colunaConfig("Hvinicio"), "15/10/2017");
    EXPECT_EQ(colunaConfig("Hvfinal"), "18/02/2018");
}

// Sub_Grava_Contingencia sets Contingencia_FS_DA and stores it as setting 9131, both when turning
// it on and when turning it off.
TEST_F(configBASETeste, ContingenciaGuardadaComoAjuste) {
    linhaConfig();
    configBASE& c = configBASE::instancia();
    c.Sub_Grava_Contingencia(true);
    EXPECT_TRUE(c.Contingencia_FS_DA);
    EXPECT_EQ(ajusteGuardado(9131), true);
    c.Sub_Grava_Contingencia(false);
    EXPECT_EQ(ajusteGuardado(9131), false);
}

} // namespace
