/*
 * Tests fVerificarSenha, fSenhaMestreConfere and the recording of a successful login. The fixture
 * stores the enciphered master password in TABELA_CONFIG and five employees in TABELA_FUN, each
 * with a password, an optional auxiliary password and role flags. HifenTeste reuses the fixture
 * with a table of cases, adding employee 8 with each case's stored password.
 */
#include "CenarioAcesso.h"
#include "mod_Cust_Modulo.h"

#include <ostream>

namespace {

struct Funcionario {
    int codigo;
    QString nome;
    QString senha; // in clear; stored enciphered
    QString auxiliar;
    bool gerente = false;
    bool administrativo = false;
    bool vendedor = false;
};

class VerificarSenhaTeste : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        criarTabelas({"TABELA_FUN", "TABELA_CONFIG"});
        // The master password is kept in the same enciphered form the checks compare against.
        inserir("TABELA_CONFIG",
                {{"MINHA_UN", 1}, {"Versao", "10.00.000"}, {"Senha", fCodificarSenha("mestre", true)}});
        for (const Funcionario& f : {Funcionario{1, "ADMINISTRADOR", "admin", {}, false, true, false},
                                     Funcionario{2, "GERENTE", "gerente", "x9", true, false, true},
                                     Funcionario{3, "VENDEDOR", "vendedor", {}, false, false, true},
                                     Funcionario{4, "ASPAS", "a#b", {}, false, true, false},
                                     Funcionario{5, "OUTRO ADMIN", "admin2", {}, false, true, false}})
            cadastrar(f);
        abrirCamada();
    }

    // The three flags become the GERENTE, ADMINISTRATIVO and VENDEDOR columns.
    void cadastrar(const Funcionario& f) {
        cadastrarFuncionario(
            f.codigo, f.nome, f.senha, f.auxiliar,
            {{"GERENTE", f.gerente}, {"ADMINISTRATIVO", f.administrativo}, {"VENDEDOR", f.vendedor}});
    }
};

TEST_F(VerificarSenhaTeste, SenhaCertaSemDistinguirMaiusculas) {
    // The typed text is compared without regard to case. A plain match sets neither SenhaAuxiliar
    // nor ComHifen.
    for (const QString& digitada : QStringList{"admin", "ADMIN", "AdMiN"}) {
        const ResultadoLogin r = fVerificarSenha(1, digitada);
        EXPECT_TRUE(r.Encontrado) << digitada.toStdString();
        EXPECT_EQ(r.Codigo, 1);
        EXPECT_EQ(r.Nome, "ADMINISTRADOR");
        EXPECT_FALSE(r.Gerente);
        EXPECT_FALSE(r.Vendedor);
        EXPECT_FALSE(r.SenhaAuxiliar);
        EXPECT_FALSE(r.ComHifen);
    }
    const ResultadoLogin g = fVerificarSenha(2, "gerente");
    EXPECT_TRUE(g.Gerente);
    EXPECT_TRUE(g.Vendedor);
}

TEST_F(VerificarSenhaTeste, RecusaDevolveORegistroVazio) {
    // The refusals cover a wrong password, another employee's password, an employee who is only a
    // salesman, an unknown code, empty text, a lone hyphen and a prefix of the right password.
    for (const auto& [codigo, digitada] : std::initializer_list<std::pair<int, QString>>{
             {1, "errada"}, {1, "gerente"}, {3, "vendedor"}, {99, "admin"}, {1, ""}, {1, "-"}, {1, "admi"}}) {
        const ResultadoLogin r = fVerificarSenha(codigo, digitada);
        EXPECT_FALSE(r.Encontrado) << codigo << " " << digitada.toStdString();
        EXPECT_EQ(r.Codigo, 0);
        EXPECT_EQ(r.Nome, QString());
    }
}

TEST_F(VerificarSenhaTeste, CodigoZeroOuNegativoProcuraEntreTodos) {
    // Codes of 0 or below, other than -1, search every manager or administrative employee.
    // Salesman 3 is never found this way.
    const ResultadoLogin r = fVerificarSenha(0, "admin2");
    EXPECT_TRUE(r.Encontrado);
    EXPECT_EQ(r.Codigo, 5);
    EXPECT_EQ(fVerificarSenha(-7, "gerente").Codigo, 2);
    EXPECT_FALSE(fVerificarSenha(0, "vendedor").Encontrado) << "neither manager nor administrative";
}

// A password with thousands of trailing "-" took minutes to refuse (each "-" enciphered the whole
// text again and ran one query). The check takes what the login's box takes: ten characters.
TEST_F(VerificarSenhaTeste, SoOsDezCaracteresDaCaixaContam) {
    cadastrar(Funcionario{20, "DEZ LETRAS", "abcdefghij", {}, false, true, false});
    // Only the first ten characters count, so the z's are ignored while nine letters are too few.
    // admin followed by hyphens is cut to admin----- and matches once those hyphens are dropped.
    // mestre followed by x's becomes mestrexxxx, which is not the master password.
    EXPECT_EQ(fVerificarSenha(20, "abcdefghij" + QString(5000, u'z')).Codigo, 20);
    EXPECT_FALSE(fVerificarSenha(20, "abcdefghi").Encontrado);
    const ResultadoLogin r = fVerificarSenha(1, "admin" + QString(50000, u'-'));
    EXPECT_TRUE(r.Encontrado) << "as the box takes it: admin-----";
    EXPECT_TRUE(r.ComHifen);
    EXPECT_FALSE(fVerificarSenha(1, "errada" + QString(50000, u'-')).Encontrado);
    EXPECT_FALSE(fVerificarSenha(-1, "mestre" + QString(50000, u'x')).Encontrado) << "mestrexxxx";
    EXPECT_TRUE(fVerificarSenha(-1, "mestre").Encontrado);
}

TEST_F(VerificarSenhaTeste, HifensNoFimSaoTiradosUmAUm) {
    // The three trailing hyphens are dropped one per pass until admin matches, and the match
    // reports ComHifen.
    const ResultadoLogin r = fVerificarSenha(1, "admin---");
    EXPECT_TRUE(r.Encontrado);
    EXPECT_TRUE(r.ComHifen);
    EXPECT_FALSE(r.SenhaAuxiliar);
    EXPECT_FALSE(fVerificarSenha(1, "errada--").Encontrado);
    EXPECT_FALSE(fVerificarSenha(1, "adm-in").Encontrado) << "only trailing ones";
    // gerentex9- matches after its hyphen is dropped, yet SenhaAuxiliar stays false because that
    // flag is set only on the first pass.
    EXPECT_FALSE(fVerificarSenha(2, "gerentex9-").SenhaAuxiliar) << "not on a retry pass";
    EXPECT_TRUE(fVerificarSenha(2, "gerentex9-").ComHifen);

    // pGravarUsuarioLogado stores SemHifen as the opposite of ComHifen, so a match found by
    // dropping hyphens gives false.
    pGravarUsuarioLogado(r);
    EXPECT_EQ(UsuarioLogado().Codigo, 1);
    EXPECT_FALSE(UsuarioLogado().SemHifen);
}

// Each retry pass drops one trailing "-": a stored password that itself ends in "-" is reached
// by the pass that leaves its own.
struct CasoHifen {
    const char* nome;
    QString guardada;
    QString digitada;
    bool encontrado;
    bool comHifen;
};

// Lets GoogleTest print each case by its name rather than by its raw contents.
void PrintTo(const CasoHifen& c, std::ostream* saida) {
    *saida << c.nome;
}

class HifenTeste : public VerificarSenhaTeste, public ::testing::WithParamInterface<CasoHifen> {};

TEST_P(HifenTeste, UmHifenPorPassada) {
    const CasoHifen& c = GetParam();
    // Employee 8 is administrative, so the check is allowed to find him.
    cadastrar(Funcionario{8, "HIFEN", c.guardada, {}, false, true, false});
    const ResultadoLogin r = fVerificarSenha(8, c.digitada);
    EXPECT_EQ(r.Encontrado, c.encontrado);
    EXPECT_EQ(r.Codigo, c.encontrado ? 8 : 0);
    EXPECT_EQ(r.ComHifen, c.comHifen);
    EXPECT_FALSE(r.SenhaAuxiliar);
}

// abc-- and abc---- reach the stored abc- after one and three passes, while a typed abc can never
// gain a hyphen. A match on the first pass leaves ComHifen false.
INSTANTIATE_TEST_SUITE_P(
    Casos, HifenTeste,
    ::testing::Values(CasoHifen{"guardadaComHifenDigitadaIgual", "abc-", "abc-", true, false},
                      CasoHifen{"guardadaComHifenEUmAMais", "abc-", "abc--", true, true},
                      CasoHifen{"guardadaComHifenETresAMais", "abc-", "abc----", true, true},
                      CasoHifen{"guardadaComDoisHifensEUmAMais", "ab--", "ab---", true, true},
                      CasoHifen{"guardadaComHifenSemOHifen", "abc-", "abc", false, false},
                      CasoHifen{"guardadaSemHifenEUmAMais", "abc", "abc-", true, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(VerificarSenhaTeste, SenhaSeguidaDaAuxiliar) {
    // The main password followed directly by the auxiliary one, in any case, sets SenhaAuxiliar.
    // The auxiliary password alone does not log in.
    const ResultadoLogin r = fVerificarSenha(2, "GERENTEx9");
    EXPECT_TRUE(r.Encontrado);
    EXPECT_TRUE(r.SenhaAuxiliar);
    EXPECT_FALSE(r.ComHifen);
    EXPECT_FALSE(fVerificarSenha(2, "gerente").SenhaAuxiliar);
    EXPECT_FALSE(fVerificarSenha(2, "x9").Encontrado);

    // No hyphen was dropped, so SemHifen becomes true.
    pGravarUsuarioLogado(r);
    EXPECT_EQ(UsuarioLogado().Nome, "GERENTE");
    EXPECT_TRUE(UsuarioLogado().SenhaAuxiliar);
    EXPECT_TRUE(UsuarioLogado().SemHifen);
}

TEST_F(VerificarSenhaTeste, SenhaCifradaComAspaConfere) {
    // The ASSERT secures the premise that the stored enciphered text contains a quote, without
    // which the check below would not exercise quoting.
    ASSERT_TRUE(fCodificarSenha("a#b", true).contains(u'\''));
    EXPECT_EQ(fVerificarSenha(4, "A#B").Codigo, 4);
}

// Typed texts that encipher to SQL: none breaks the query or lets anyone in.
TEST_F(VerificarSenhaTeste, TextoQueViraSQLNaoMudaAConsulta) {
    for (const QString& ataque : QStringList{"' OR '1'='1", "') OR 1=1 OR ('", "'; DROP TABLE TABELA_FUN; --",
                                             "%", "' OR SENHA LIKE '%"}) {
        // fCodificarSenha with false acts as the inverse, so the typed text enciphers back into
        // each SQL fragment. The ASSERT confirms that round trip before the checks run.
        const QString digitada = fCodificarSenha(ataque, false);
        ASSERT_EQ(fCodificarSenha(digitada, true), ataque) << "the typed text enciphers to the attack";
        EXPECT_FALSE(fVerificarSenha(0, digitada).Encontrado) << ataque.toStdString();
        EXPECT_FALSE(fVerificarSenha(1, digitada + "-").Encontrado) << ataque.toStdString();
        EXPECT_FALSE(fVerificarSenha(1, ataque).Encontrado) << ataque.toStdString();
    }
    // Five rows and an empty message log show that no fragment changed the table or broke a query.
    EXPECT_EQ(contar("TABELA_FUN"), 5);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// A character whose shifted code leaves the code page must not wrap round into another one.
TEST_F(VerificarSenhaTeste, CaractereForaDaPaginaNaoConfereComNenhumaSenha) {
    ajustes("[cifra]\ndeslocamento1=100\ndeslocamento2=100\n");
    // Ã (195) + 100 wraps round to 39, the quote: store that as a password.
    inserir("TABELA_FUN", {{"CODIGO", 6}, {"NOME", "ENVOLTO"}, {"SENHA", "'"}, {"ADMINISTRATIVO", true}});
    // Neither the direct check nor a search of all employees after dropping hyphens may match the
    // stored quote.
    EXPECT_FALSE(fVerificarSenha(6, u"Ã"_qs).Encontrado);
    EXPECT_FALSE(fVerificarSenha(0, u"Ã--"_qs).Encontrado);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(VerificarSenhaTeste, SenhaVaziaNaoEncontraQuemTemSenhaVazia) {
    inserir("TABELA_FUN", {{"CODIGO", 7}, {"NOME", "SEM SENHA"}, {"SENHA", ""}, {"GERENTE", true}});
    // An empty stored password is never matched, even when dropping hyphens reduces the typed text
    // to nothing.
    for (const QString& digitada : QStringList{"", "-", "---"})
        EXPECT_FALSE(fVerificarSenha(7, digitada).Encontrado) << digitada.toStdString();
}

TEST_F(VerificarSenhaTeste, SenhaMestre) {
    // The master password also ignores case, and it yields code -1 named MESTRE with both the
    // manager and salesman flags set.
    const ResultadoLogin r = fVerificarSenha(-1, "Mestre");
    EXPECT_TRUE(r.Encontrado);
    EXPECT_EQ(r.Codigo, -1);
    EXPECT_EQ(r.Nome, "MESTRE");
    EXPECT_TRUE(r.Gerente);
    EXPECT_TRUE(r.Vendedor);
    EXPECT_FALSE(fVerificarSenha(-1, "admin").Encontrado);
    EXPECT_FALSE(fVerificarSenha(-1, "mestre-").Encontrado) << "no retries for the master";

    QString texto = "mestre";
    // fSenhaMestreConfere replaces its argument with the enciphered upper-case text it compared.
    EXPECT_TRUE(fSenhaMestreConfere(texto));
    EXPECT_EQ(texto, fCodificarSenha("MESTRE", true)) << "the caller gets the enciphered text";
}

TEST_F(VerificarSenhaTeste, SenhaMestreGuardadaEmMinusculasConfere) {
    // lower() alters the stored enciphered text itself, so the comparison has to ignore case on
    // the stored side as well.
    motor.executar("UPDATE TABELA_CONFIG SET Senha = lower(Senha)");
    QString texto = "MESTRE";
    EXPECT_TRUE(fSenhaMestreConfere(texto));
}

TEST_F(VerificarSenhaTeste, SemRegistroDeConfiguracaoOMestreFalhaComMensagem) {
    // With no config row the check fails with one critical message, and fSenhaConfiguracao returns
    // an empty string.
    motor.executar("DELETE FROM TABELA_CONFIG");
    QString texto = "mestre";
    EXPECT_FALSE(fSenhaMestreConfere(texto));
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), u"Não encontrado o registro de configuração."_qs);
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
    EXPECT_EQ(fSenhaConfiguracao(), QString());
}

TEST_F(VerificarSenhaTeste, CodigoDoDiaValeComoMestre) {
    ajustes("[mestre]\nsegredo_do_dia=segredo-de-teste\n");
    // Once the secret is configured, the day's code is accepted for the master login and for no
    // one else.
    EXPECT_TRUE(fVerificarSenha(-1, fCodigoMestreDoDia()).Encontrado);
    EXPECT_FALSE(fVerificarSenha(1, fCodigoMestreDoDia()).Encontrado) << "only for the master login";
}

TEST_F(VerificarSenhaTeste, FalhaDoBancoChegaAQuemChama) {
    // Missing tables make both checks throw ErroBanco, unlike a missing config row, which gives a
    // message and false.
    motor.executar("DROP TABLE TABELA_FUN");
    EXPECT_THROW(fVerificarSenha(1, "admin"), ErroBanco);
    motor.executar("DROP TABLE TABELA_CONFIG");
    QString texto = "mestre";
    EXPECT_THROW(fSenhaMestreConfere(texto), ErroBanco);
}

} // namespace
