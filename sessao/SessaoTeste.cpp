/*
 * Tests of Sessao against the demo database built in a scratch folder. SetUp points the settings'
 * user folder into that folder, criarDemo builds Tarvo.mdb with the settings' password, and
 * iniciar also runs the start-up steps and requires them to succeed. The session is created lazily
 * on the process's layer, so a test that never builds the demo still gets a session. The tests
 * check the returned values, the messages and styles the recorder saw, and the state left in the
 * layer and the process-wide login records.
 */
#include "Ajustes.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "DadosDemo.h"
#include "Sessao.h"
#include "UsuarioLogado.h"
#include "mod_Cust_Modulo.h"

#include <QFile>
#include <functional>
#include <ostream>

namespace {

// The demo database in the scratch folder, and a session over the process's layer.
class SessaoTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        // Keeps the per-user folder inside the scratch folder so nothing outside it is written.
        escreverAjustes(QStringLiteral("[pastas]\nusuario=%1\n").arg(caminho("perfil")));
    }
    void criarDemo() {
        // The lambda gives the demo the same password encoding the login check uses, so the demo's
        // passwords are accepted.
        DadosDemo::criarBaseDemo(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(),
                                 [](const QString& s) { return fCodificarSenha(s, true); });
    }
    // Creates the demo and runs the start-up steps.
    void iniciar() {
        criarDemo();
        // On failure the last shown message is printed, which names the step that refused.
        ASSERT_EQ(sessao().iniciar(), Sessao::Inicio::Pronta) << gravador.ultimoTexto().toStdString();
    }
    Sessao& sessao() {
        // Built on first use, so the layer is taken only after SetUp has written the settings.
        if (!m_sessao)
            m_sessao.emplace();
        return *m_sessao;
    }

private:
    std::optional<Sessao> m_sessao;
};

TEST_F(SessaoTeste, SemBaseAvisaENaoTocaNaCamada) {
    EXPECT_EQ(sessao().iniciar(), Sessao::Inicio::BaseAusente);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "Não foi possível encontrar a base de dados.");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Informacao);
    // BancoDados stays unset because definirBase returns before defining anything.
    EXPECT_FALSE(sessao().banco().BancoDados);
}

TEST_F(SessaoTeste, ProvisionaATabelaDoModulo) {
    iniciar();
    EXPECT_TRUE(sessao().banco().Existe_Tabela("TABELA_BRAVENT"));
    // Provisioning on the demo shows nothing; any message here would mean a step failed.
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

TEST_F(SessaoTeste, VersaoQueNaoE10Recusada) {
    criarDemo();
    ASSERT_TRUE(sessao().definirBase());
    // "9.50.000" starts with "9.", so the version check must refuse it.
    sessao().banco().COMANDO_Executar(QStringLiteral("UPDATE TABELA_CONFIG SET VERSAO = '9.50.000'"));
    EXPECT_FALSE(sessao().verificarVersao());
    EXPECT_EQ(gravador.ultimoTexto(), "O banco de dados do TARVO não está na versão 10!");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
}

struct CasoEntrada {
    const char* nome;
    std::optional<qint32> funcionario;
    const char* senha;
    Sessao::Entrada esperada;
    // Tested by its first character: "" means no message may have been shown.
    const char* mensagem; // empty: none
};

// Lets the test output name a failing case by its nome instead of dumping the struct.
void PrintTo(const CasoEntrada& c, std::ostream* saida) {
    *saida << c.nome;
}

class SessaoEntrada : public SessaoTeste, public ::testing::WithParamInterface<CasoEntrada> {};

TEST_P(SessaoEntrada, SenhaEPermissaoComAsMensagensDoDialogo) {
    iniciar();
    const CasoEntrada& c = GetParam();
    EXPECT_EQ(sessao().entrar(c.funcionario, QString::fromUtf8(c.senha)), c.esperada);
    // Holds even on refusals, since entrar sets the code before checking anything.
    EXPECT_EQ(CodigoCustomizacao(), kCodigoCustomizacaoBravent);
    if (*c.mensagem)
        EXPECT_EQ(gravador.ultimoTexto(), QString::fromUtf8(c.mensagem));
    else
        EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    // Only a permitted login records the user; every refusal leaves the code at 0.
    EXPECT_EQ(UsuarioLogado().Codigo, c.esperada == Sessao::Entrada::Permitida ? *c.funcionario : 0);
}

TEST_P(SessaoEntrada, EntradaAceitaSoQuandoEntrarPermitiriaSemMensagemNemRegistro) {
    iniciar();
    const CasoEntrada& c = GetParam();
    // Without an employee the && stops here, so entradaAceita is not called for that case.
    const bool aceita = c.funcionario && sessao().entradaAceita(*c.funcionario, QString::fromUtf8(c.senha));
    EXPECT_EQ(aceita, c.esperada == Sessao::Entrada::Permitida);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(UsuarioLogado().Codigo, 0);
    // Zero shows entradaAceita kept its password result to itself.
    EXPECT_EQ(UltimoResultadoLogin().Codigo, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SessaoEntrada,
    ::testing::Values(CasoEntrada{"Administrador", 1, "admin", Sessao::Entrada::Permitida, ""},
                      CasoEntrada{"SemFuncionario", std::nullopt, "admin", Sessao::Entrada::SemFuncionario,
                                  "Selecione o Funcionário!"},
                      CasoEntrada{"SemSenha", 1, "", Sessao::Entrada::SemSenha, "Informe a Senha!"},
                      CasoEntrada{"SenhaErrada", 1, "errada", Sessao::Entrada::SenhaInvalida,
                                  "Senha Inválida"},
                      CasoEntrada{"GerenteSemPermissao", 2, "gerente", Sessao::Entrada::SemPermissao,
                                  "Você não tem permissão para acessar esta customização."}),
    [](const ::testing::TestParamInfo<CasoEntrada>& i) { return std::string(i.param.nome); });

TEST_F(SessaoTeste, EntradaAceitaSoParaQuemOLoginLista) {
    iniciar();
    ASSERT_TRUE(sessao().entradaAceita(1, QStringLiteral("admin")));
    // With both flags off, employee 1 drops out of fonteFuncionariosLogin while the password stays
    // right.
    sessao().banco().COMANDO_Executar(QStringLiteral("UPDATE TABELA_FUN SET ADMINISTRATIVO = ") +
                                      sessao().banco().Con_Boolean(false) + QStringLiteral(", GERENTE = ") +
                                      sessao().banco().Con_Boolean(false) +
                                      QStringLiteral(" WHERE CODIGO = 1"));
    EXPECT_FALSE(sessao().entradaAceita(1, QStringLiteral("admin")));
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

TEST_F(SessaoTeste, TabelasDosCombos) {
    iniciar();
    EXPECT_EQ(Sessao::tabelaProdutosProcessamento(),
              "tabela_bravent LEFT JOIN tabela_pro ON tabela_bravent.produto = tabela_pro.codigo GROUP BY "
              "tabela_bravent.produto, tabela_pro.descricao");
    EXPECT_EQ(sessao().tabelaProdutosCadastro(),
              "tabela_pro where situacao = " + sessao().banco().Con_Boolean(true));
    // Each Tabela is a FROM clause the combos read their rows from.
    auto processamento = sessao().banco().CONSULTA_Carregar(
        "SELECT tabela_bravent.produto, tabela_pro.descricao FROM " + Sessao::tabelaProdutosProcessamento());
    ASSERT_TRUE(processamento);
    // GROUP BY yields one row per product with definitions, two in the demo.
    EXPECT_EQ(processamento->RecordCount(), 2) << "the carcass and the forequarter";
    auto cadastro =
        sessao().banco().CONSULTA_Carregar("SELECT codigo FROM " + sessao().tabelaProdutosCadastro());
    ASSERT_TRUE(cadastro);
    EXPECT_GT(cadastro->RecordCount(), 2);
}

TEST_F(SessaoTeste, DescricaoDoProduto) {
    iniciar();
    EXPECT_EQ(sessao().descricaoProduto("100"), "CARCAÇA BOVINA");
    EXPECT_EQ(sessao().descricaoProduto("999"), "");
    sessao().banco().COMANDO_Executar(
        "UPDATE TABELA_PRO SET SITUACAO = " + sessao().banco().Con_Boolean(false) + " WHERE CODIGO = '101'");
    // Without the active filter an inactive product is still described.
    EXPECT_EQ(sessao().descricaoProduto("101"), "ALCATRA");
    EXPECT_EQ(sessao().descricaoProduto("101", true), "") << "not among the active products";
}

TEST_F(SessaoTeste, CalculoComValoresTipados) {
    iniciar();
    QList<LinhaDesmembramento> linhas;
    ASSERT_TRUE(sessao().processar("200", 100, Moeda::deDouble(1000.5), linhas));
    ASSERT_EQ(linhas.size(), 5);
    // The demo gives product 200 definitions summing to 85, leaving 15 free.
    EXPECT_EQ(sessao().somaPorcentagem("200"), 85.0);
    EXPECT_FALSE(Sessao::produtoNaoEncontrado());
    QStringList porcentagens;
    for (const LinhaDesmembramento& l : linhas)
        porcentagens << l.porcentagem;
    EXPECT_TRUE(porcentagens.contains("30")) << "PALETA";
    for (const LinhaDesmembramento& l : linhas)
        if (l.porcentagem == "30") {
            EXPECT_EQ(l.quantidade, "30");
            // 30% of quantity 100 is 30, and 30% of 1000.5 is 300.15, shown with a decimal comma.
            EXPECT_EQ(l.valor, "300,15");
        }
}

TEST_F(SessaoTeste, LancamentoComValoresTipados) {
    iniciar();
    // Answers the message that ends the posting, which is shown either way.
    gravador.responder(Resposta::OK);
    ASSERT_TRUE(sessao().atualizarBanco("100", 100, Moeda::deDouble(1800)));
    EXPECT_EQ(gravador.ultimoTexto(), "Dados atualizados com sucesso.");
    // A committed posting leaves no transaction open.
    EXPECT_FALSE(sessao().banco().transacaoAberta());
}

TEST_F(SessaoTeste, SalvarEExcluir) {
    iniciar();
    // 85 plus 15 fills product 200 to exactly 100.
    ASSERT_TRUE(sessao().salvar("QUARTO DIANTEIRO BOVINO", "200", "ALCATRA", "101", Moeda::deDouble(15)));
    EXPECT_EQ(sessao().somaPorcentagem("200"), 100.0);
    // With 100 reached, even 1 more is refused.
    EXPECT_FALSE(sessao().salvar("QUARTO DIANTEIRO BOVINO", "200", "PICANHA", "102", Moeda::deDouble(1)));
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("O valor informado é maior que a porcentagem restante."));
    // Confirms the removal's question.
    gravador.responder(Resposta::Sim);
    EXPECT_TRUE(sessao().excluir("200", "101"));
    EXPECT_FALSE(sessao().existeSubProduto("200", "101"));
    // The cut is gone, so a second removal is refused by the cut check before any question.
    EXPECT_FALSE(sessao().excluir("200", "101"));
    EXPECT_EQ(gravador.ultimoTexto(), "Subproduto 101 não encontrado no desmembramento do produto 200.");
}

// A code that is no item of the list it is chosen from is named in the refusal.
TEST_F(SessaoTeste, ProdutoDesconhecidoENomeadoPeloCodigo) {
    iniciar();
    EXPECT_EQ(sessao().descricaoProdutoAtivo("102", true), "PICANHA");
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_TRUE(sessao().conferirProdutoComDefinicoes("200"));
    EXPECT_TRUE(gravador.mensagens().isEmpty());

    // Deactivating 103 makes it fail the active-products lookup used for cuts below.
    sessao().banco().COMANDO_Executar(QStringLiteral("UPDATE TABELA_PRO SET SITUACAO = ") +
                                      sessao().banco().Con_Boolean(false) +
                                      QStringLiteral(" WHERE CODIGO = '103'"));
    const struct {
        std::function<bool(Sessao&)> chamada;
        const char* mensagem;
    } casos[] = {
        {[](Sessao& s) { return !s.descricaoProdutoAtivo("999").isEmpty(); },
         "Produto 999 não encontrado entre os produtos ativos."},
        {[](Sessao& s) { return !s.descricaoProdutoAtivo("103", true).isEmpty(); },
         "Subproduto 103 não encontrado entre os produtos ativos."},
        {[](Sessao& s) { return s.conferirProdutoComDefinicoes("101"); },
         "Produto 101 não encontrado entre os produtos com desmembramento."},
        {[](Sessao& s) { return s.excluir("999"); },
         "Produto 999 não encontrado entre os produtos com desmembramento."},
        {[](Sessao& s) { return s.excluir("200", "999"); },
         "Subproduto 999 não encontrado no desmembramento do produto 200."},
        {[](Sessao& s) { return s.excluir(QString()); }, "Nenhum item selecionado para exclusão."},
    };
    for (const auto& c : casos) {
        // Cleared per case so each must show exactly one message of its own.
        gravador.limpar();
        EXPECT_FALSE(c.chamada(sessao())) << c.mensagem;
        ASSERT_EQ(gravador.mensagens().size(), 1) << c.mensagem;
        EXPECT_EQ(gravador.ultimoTexto().toStdString(), c.mensagem);
        EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Informacao);
    }
}

} // namespace
