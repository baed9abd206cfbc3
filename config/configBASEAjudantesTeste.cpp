/*
 * Tests configBASE when it is created with no database open, where loading is expected to fail
 * silently and leave replacement values. SetUp and TearDown discard the singletons of the data
 * layer, the permissions and the record, so each test's first instancia() call builds a fresh
 * record. Writers are expected to throw ErroBanco. The helpers that need no database are checked
 * through parameterized cases: the summer-time check, accent stripping and the CRT adjustment.
 */
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "ClassPermissoes.h"
#include "configBASE.h"

namespace {

// The helpers of the record, on a record created with no database open: its loading fails step
// by step, silently, and leaves the replacement values.
class configBASEAjudantesTeste : public Cenario {
protected:
    // The data layer is discarded along with the record, so no database is open when the record
    // loads; without this, a record or connection from an earlier test would be reused.
    void SetUp() override {
        Cenario::SetUp();
        Camada_BaseDados::descartarInstancia();
        ClassPermissoes::descartarInstancia();
        configBASE::descartarInstancia();
    }
    // Discards in the reverse order of SetUp, the record first and the data layer last, so the
    // next test starts with no singleton alive.
    void TearDown() override {
        configBASE::descartarInstancia();
        ClassPermissoes::descartarInstancia();
        Camada_BaseDados::descartarInstancia();
        Cenario::TearDown();
    }
};

// Loading with no database is expected to write no message and not end the program, and MinhaUN to
// fall back to 1 rather than 0, which would end the program.
TEST_F(configBASEAjudantesTeste, SemBancoAbertoCarregaSemMensagemEAUnidadeViraUm) {
    configBASE& c = configBASE::instancia();
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(ambienteTeste.encerrado().has_value());
    EXPECT_EQ(c.MinhaUN, 1);
    EXPECT_EQ(c.MinhaUNPadrao, 1);
    EXPECT_EQ(c.Versao, QString()) << "a missing column is not a null one";
    EXPECT_EQ(c.DescricaoAplicacao, u"Aplicação"_qs);
    EXPECT_EQ(c.NomeGerente, "Gerente");
    EXPECT_EQ(c.AgrupamentoPDO, "Ambientes");
    EXPECT_EQ(c.SerieNFE, QString());
    EXPECT_EQ(c.Mascara_Preco, "###,###,##0.00");
    EXPECT_EQ(c.LegendaTicket, u"Depósito"_qs);
    EXPECT_EQ(c.COLETOR_Separador, ",");
    EXPECT_FALSE(c.Crediario) << "a setting that cannot be read stays false";
    // A second instancia() call must hand back the same object, not load again.
    EXPECT_EQ(&configBASE::instancia(), &c) << "created once";
}

// The writers do not fail silently as loading does: each is expected to throw ErroBanco to its
// caller.
TEST_F(configBASEAjudantesTeste, EscritoresSemBancoFalhamParaQuemChama) {
    configBASE& c = configBASE::instancia();
    EXPECT_THROW(c.GravacaoBackup(), ErroBanco);
    EXPECT_THROW(c.GravacaoGeral(), ErroBanco);
    EXPECT_THROW(c.Sub_Carregar_Data_Ultima_Nota(), ErroBanco);
}

// One case: window start and end as dd/MM/yyyy text, the state code, the day used as today, and
// the expected answer.
struct CasoVerao {
    const char* nome;
    QString inicio, fim, uf;
    QDate hoje;
    bool emVerao;
};

class HorarioVeraoTeste : public configBASEAjudantesTeste, public ::testing::WithParamInterface<CasoVerao> {};

// The clock is set to 23:30 on the case's day before the record exists, and the window fields are
// written straight into the record, so no load takes part in the check.
TEST_P(HorarioVeraoTeste, JanelaMeioAberta) {
    const CasoVerao& v = GetParam();
    ambienteTeste.definirAgora(QDateTime(v.hoje, QTime(23, 30)));
    configBASE& c = configBASE::instancia();
    c.Hvinicio = v.inicio;
    c.Hvfinal = v.fim;
    c.UFLocal = v.uf;
    EXPECT_EQ(c.Func_Estou_Agora_Em_Horario_Verao(), v.emVerao);
}

// The cases show a half-open window: with 15/10/2017 to 18/02/2018, the start day is in and the
// end day is out. The state must match exactly in upper case ("sp" is false). A blank start or an
// end that does not parse gives false.
INSTANTIATE_TEST_SUITE_P(
    Casos, HorarioVeraoTeste,
    ::testing::Values(
        CasoVerao{"diaDoInicioEntra", "15/10/2017", "18/02/2018", "SP", QDate(2017, 10, 15), true},
        CasoVerao{"vesperaDoInicioNao", "15/10/2017", "18/02/2018", "SP", QDate(2017, 10, 14), false},
        CasoVerao{"vesperaDoFimEntra", "15/10/2017", "18/02/2018", "SP", QDate(2018, 2, 17), true},
        CasoVerao{"diaDoFimNao", "15/10/2017", "18/02/2018", "SP", QDate(2018, 2, 18), false},
        CasoVerao{"estadoSemHorarioDeVerao", "15/10/2017", "18/02/2018", "BA", QDate(2017, 12, 1), false},
        CasoVerao{"estadoEmMinusculas", "15/10/2017", "18/02/2018", "sp", QDate(2017, 12, 1), false},
        CasoVerao{"estadoEmBranco", "15/10/2017", "18/02/2018", "", QDate(2017, 12, 1), false},
        CasoVerao{"ultimoDosOnzeEstados", "15/10/2017", "18/02/2018", "MT", QDate(2017, 12, 1), true},
        CasoVerao{"inicioEmBranco", "", "18/02/2018", "SP", QDate(2017, 12, 1), false},
        CasoVerao{"fimQueNaoEData", "15/10/2017", "logo", "SP", QDate(2017, 12, 1), false}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoAcentos {
    const char* nome;
    QString texto;
    QString esperado;
};

class SemAcentosTeste : public ::testing::TestWithParam<CasoAcentos> {};

// The size check shows that each character maps to exactly one character.
TEST_P(SemAcentosTeste, MaiusculasSemAcentos) {
    const QString r = configBASE::SemAcentos(GetParam().texto);
    EXPECT_EQ(r, GetParam().esperado);
    EXPECT_EQ(r.size(), GetParam().texto.size());
}

// Traced: "ação nº 5" becomes "ACAO No 5", where º turns into a lower-case o. ª becomes a, §
// becomes P, and ´ becomes an apostrophe. Letters with a diaeresis and Ñ are only upper-cased. ß
// stays as it is, because upper-casing it to SS would change the length.
INSTANTIATE_TEST_SUITE_P(
    Casos, SemAcentosTeste,
    ::testing::Values(CasoAcentos{"ordinalMasculinoFicaMinusculo", u"ação nº 5"_qs, "ACAO No 5"},
                      CasoAcentos{"enheETremaFicam", u"Ñandú"_qs, u"ÑANDU"_qs},
                      CasoAcentos{"todasAsVogais", u"áãâàéêèíìîóôõòúùûç"_qs, "AAAAEEEIIIOOOOUUUC"},
                      CasoAcentos{"tremasNaoSaoTrocados", u"äëïöü"_qs, u"ÄËÏÖÜ"_qs},
                      CasoAcentos{"sinaisDaPagina", u"1ª §2 d´água"_qs, "1a P2 D'AGUA"},
                      CasoAcentos{"esseAgudoNaoMudaOTamanho", u"rua ß"_qs, u"RUA ß"_qs},
                      CasoAcentos{"familia", u"família"_qs, "FAMILIA"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Walks all four combinations: SimplesNacional is expected true only when FlagSimplesNacional is
// true and ExcessoSublimite is false.
TEST_F(configBASEAjudantesTeste, SimplesNacionalSoSemExcessoDeSublimite) {
    configBASE& c = configBASE::instancia();
    for (const bool flag : {false, true})
        for (const bool excesso : {false, true}) {
            c.FlagSimplesNacional = flag;
            c.ExcessoSublimite = excesso;
            c.Sub_Ajusta_CRT();
            EXPECT_EQ(c.SimplesNacional, flag && !excesso);
        }
}

} // namespace
