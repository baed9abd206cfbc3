/*
 * Tests of the program's start. They run Main without a database and as a second instance, check
 * the database version test and the login gate through the fixture's window, and check that a
 * missing table is provisioned. Table-driven cases check fMensagemFalhaInicio's texts, icons and
 * titles. The last tests check how ApresentadorQt builds the Qt dialog and maps the pressed button
 * to an answer. Messages are read from the fixture's recorder rather than from real dialogs,
 * except in the last test.
 */
#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "ApresentadorQt.h"
#include "AtualizaCombo.h"
#include "Camada_BaseDados.h"
#include "CenarioJanela.h"
#include "Inicio.h"
#include "InstanciaUnica.h"
#include "Principal.h"
#include "TraducoesQt.h"
#include "UsuarioLogado.h"
#include "frm_Cust_Senha.h"
#include "frm_Msg_Carregando.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class Inicio : public CenarioJanela {};

TEST_F(Inicio, SemArquivoAvisaEEncerraSemTocarNaBase) {
    // With no database file, Main returns 1 after one informational message, and no database is
    // left defined in the layer.
    EXPECT_EQ(Main({}), 1);
    EXPECT_EQ(textos(), QStringList({"Não foi possível encontrar a base de dados."}));
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Informacao);
    EXPECT_EQ(Camada_BaseDados::instancia().BancoDados, nullptr);
}

TEST_F(Inicio, SegundaInstanciaTerminaCalada) {
    // This lock stands in for a program already running, so Main finds it held.
    InstanciaUnica primeira;
    ASSERT_TRUE(primeira.obter());
    criarBase();
    // The second start returns 0 with no message and without defining the database; the first
    // holder keeps the lock afterwards.
    EXPECT_EQ(Main({QStringLiteral("LOGIN:USUARIO=1;SENHA=admin")}), 0);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_EQ(Camada_BaseDados::instancia().BancoDados, nullptr);
    InstanciaUnica segunda;
    EXPECT_FALSE(segunda.obter());
}

// The version test looks at the first two characters only.
struct CasoVersao {
    const char* nome;
    const char* versao;
    bool aceita;
};

class VersaoDaBase : public CenarioJanela, public ::testing::WithParamInterface<CasoVersao> {};

TEST_P(VersaoDaBase, DoisPrimeirosCaracteres) {
    criarBase();
    executar(QStringLiteral("UPDATE TABELA_CONFIG SET VERSAO = '%1'").arg(GetParam().versao));
    EXPECT_EQ(abrirJanela(), GetParam().aceita);
    if (GetParam().aceita) {
        EXPECT_TRUE(gravador.mensagens().isEmpty());
    } else {
        // A rejected version gives one critical message, ends the program with code 1 and leaves
        // no user logged in.
        EXPECT_EQ(textos(), QStringList({"O banco de dados do TARVO não está na versão 10!"}));
        EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Critico);
        EXPECT_EQ(ambienteJanela.encerrado(), 1);
        EXPECT_EQ(UsuarioLogado().Codigo, 0) << "the login comes after the version";
    }
}

// "100" and "10.3" both begin with "10" and are accepted; "9.5" and "7.00.000" are not.
INSTANTIATE_TEST_SUITE_P(Janela, VersaoDaBase,
                         ::testing::Values(CasoVersao{"Nove", "9.5", false}, CasoVersao{"Cem", "100", true},
                                           CasoVersao{"DezPontoTres", "10.3", true},
                                           CasoVersao{"Sete", "7.00.000", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoLogin {
    const char* nome;
    const char* argumento;
    const char* mensagem; // empty: none
};

// The login dialog stays up after a refusal, as it does for the user; a moment after it has tried
// the arguments, the user gives up with Esc, which ends the program.
class PortaoDeLogin : public CenarioJanela, public ::testing::WithParamInterface<CasoLogin> {
protected:
    void SetUp() override {
        CenarioJanela::SetUp();
        desistencia.setInterval(20);
        // vezes only counts ticks on which the login dialog is the active window, because of the
        // && short-circuit; Esc goes on the third such tick, after the dialog has had time to try
        // the arguments.
        QObject::connect(&desistencia, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frm_Cust_Senha*>(w); d && d->isActiveWindow() && ++vezes >= 3) {
                    desistencia.stop();
                    QTest::keyClick(d, Qt::Key_Escape);
                }
        });
        desistencia.start();
    }

    QTimer desistencia;
    int vezes = 0;
};

TEST_P(PortaoDeLogin, RecusaDeixaODialogoEEscEncerraSemMostrarAJanela) {
    EXPECT_FALSE(abrirJanela({QString::fromUtf8(GetParam().argumento)}));
    // An empty expected text means no message box at all.
    EXPECT_EQ(textos(),
              *GetParam().mensagem ? QStringList({QString::fromUtf8(GetParam().mensagem)}) : QStringList());
    EXPECT_EQ(ambienteJanela.encerrado(), 1);
    // The window was built before loading, so it exists but must never have been shown.
    EXPECT_FALSE(janela->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Janela, PortaoDeLogin,
    ::testing::Values(CasoLogin{"SemLogin", "", ""},
                      CasoLogin{"SenhaErrada", "LOGIN:USUARIO=1;SENHA=errada", "Senha Inválida"},
                      CasoLogin{"SemPermissao", "LOGIN:USUARIO=2;SENHA=gerente",
                                "Você não tem permissão para acessar esta customização."},
                      // No employee of that code: no row is chosen and OK stays disabled.
                      CasoLogin{"CodigoInvalido", "LOGIN:USUARIO=x;SENHA=admin", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Inicio, SenhaSemDiferencaDeMaiusculasEComEspacosEmVolta) {
    // The password matches with surrounding spaces and different case.
    EXPECT_TRUE(abrirJanela({QStringLiteral("LOGIN:USUARIO=1;SENHA=  ADMIN ")}));
    EXPECT_EQ(UsuarioLogado().Nome, "ADMINISTRADOR");
}

TEST_F(Inicio, ProvisionaATabelaQuandoFalta) {
    criarBase();
    // Dropped directly on the file, so the layer first meets the missing table when the window
    // loads.
    executar("DROP TABLE Tabela_Bravent");
    ASSERT_TRUE(abrirJanela());
    // The table comes back with its primary index.
    EXPECT_TRUE(
        Camada_BaseDados::instancia().Existe_Indice_PrimarioExclusivo("Tabela_Bravent", "ID_Bravent"));
    EXPECT_TRUE(janela->Cadastro->PICSemItem->isVisibleTo(janela->Cadastro));
    EXPECT_EQ(janela->Operacao->CMBProduto->ListCount(), 0);
    // Switches to tab 1 before reading its product combo's count.
    janela->TabControl1->setCurrentIndex(1);
    EXPECT_GT(janela->Cadastro->CMBProd->ListCount(), 0);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

TEST_F(Inicio, TabelaExistenteNaoEhAlterada) {
    ASSERT_TRUE(abrirJanela());
    // The demo's rows are still all there, 15 of them.
    EXPECT_EQ(contar("TABELA_BRAVENT"), 15);
}

// The start-up's failures, by the engine's number.
struct CasoFalha {
    const char* nome;
    long numero;
    const char* inicio;
    int icone;
    const char* titulo;
};

class FalhaNoInicio : public ::testing::TestWithParam<CasoFalha> {};

TEST_P(FalhaNoInicio, MensagemIconeETitulo) {
    const Mensagem m = fMensagemFalhaInicio(GetParam().numero);
    EXPECT_TRUE(m.texto.startsWith(QString::fromUtf8(GetParam().inicio))) << m.texto.toStdString();
    EXPECT_EQ(m.estilo, GetParam().icone);
    EXPECT_EQ(m.titulo, QString::fromUtf8(GetParam().titulo));
}

// 3049 and 3343 share the repair text, and 3146, which none of the named cases match, gets the
// generic text and the title "Atenção".
INSTANTIATE_TEST_SUITE_P(
    Janela, FalhaNoInicio,
    ::testing::Values(
        CasoFalha{"Falta", 3024, "O programa não encontrou a base de dados.", Estilo::Critico, ""},
        CasoFalha{"Versao", 3031, "O banco de dados do Tarvo não está na versão correta.", Estilo::Critico,
                  ""},
        CasoFalha{"Acesso", 3043, "Ocorreu um erro no acesso a base de dados.", Estilo::Exclamacao, ""},
        CasoFalha{"Reparo", 3049, "A Base de dados precisa ser reparada!", Estilo::Critico, ""},
        CasoFalha{"Reparo3343", 3343, "A Base de dados precisa ser reparada!", Estilo::Critico, ""},
        CasoFalha{"SomenteLeitura", 3051, "O banco de dados do Tarvo está 'somente para leitura'.",
                  Estilo::Critico, ""},
        CasoFalha{"Outro", 3146,
                  "Ocorreu o erro3146. Entre em contato com seu fornecedor, informe o número do erro "
                  "para solucionar este problema.",
                  Estilo::Critico, "Atenção"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ApresentadorQtTeste, BotoesEmPortuguesTituloEIcone) {
    // Without Qt's translation files the buttons keep their English captions.
    ASSERT_TRUE(carregarTraducoesQt(*QCoreApplication::instance())) << "package qt6-translations-l10n";
    QMessageBox caixa;
    ApresentadorQt::montar(caixa, {"Você deseja realmente atualizar os produtos?\r\nSegunda linha",
                                   Estilo::SimNao + Estilo::Pergunta, "Bravent"});
    EXPECT_EQ(caixa.windowTitle(), "Bravent");
    // The CR LF of the message becomes a single line break.
    EXPECT_EQ(caixa.text(), "Você deseja realmente atualizar os produtos?\nSegunda linha");
    EXPECT_EQ(caixa.icon(), QMessageBox::Question);
    // The & accelerator marker is removed before the caption is compared.
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text().remove(u'&'), "Sim");
    EXPECT_EQ(caixa.button(QMessageBox::No)->text().remove(u'&'), "Não");
    // Esc answers No.
    EXPECT_EQ(caixa.escapeButton(), caixa.button(QMessageBox::No));
    QMessageBox outra;
    ApresentadorQt::montar(outra, {"Ocupado", Estilo::RepetirCancelar + Estilo::Exclamacao, {}});
    // An empty title falls back to the application's title.
    EXPECT_EQ(outra.windowTitle(), "Bravent") << "the application's title";
    EXPECT_EQ(outra.icon(), QMessageBox::Warning);
    EXPECT_EQ(outra.button(QMessageBox::Retry)->text().remove(u'&'), "Repetir");
    EXPECT_EQ(outra.button(QMessageBox::Cancel)->text().remove(u'&'), "Cancelar");
    EXPECT_EQ(ApresentadorQt::resposta(QMessageBox::Yes), Resposta::Sim);
    EXPECT_EQ(ApresentadorQt::resposta(QMessageBox::Retry), Resposta::Repetir);
}

// The real dialogs ignored the "second button is the default" flag: Enter answered Yes to questions
// that preselect No.
TEST(ApresentadorQtTeste, BotaoPadraoPedidoPeloEstiloIgnorado) {
    QMessageBox primeiro;
    ApresentadorQt::montar(primeiro, {"Apagar?", Estilo::SimNao + Estilo::Pergunta, {}});
    // With no default flag, the first button is the default.
    EXPECT_EQ(static_cast<QAbstractButton*>(primeiro.defaultButton()), primeiro.button(QMessageBox::Yes));
    QMessageBox segundo;
    ApresentadorQt::montar(segundo,
                           {"Apagar?", Estilo::SimNao + Estilo::Pergunta + Estilo::SegundoBotaoPadrao, {}});
    EXPECT_EQ(static_cast<QAbstractButton*>(segundo.defaultButton()), segundo.button(QMessageBox::No));
    QMessageBox terceiro;
    ApresentadorQt::montar(terceiro, {"Salvar?", 3 + Estilo::TerceiroBotaoPadrao, {}});
    EXPECT_EQ(static_cast<QAbstractButton*>(terceiro.defaultButton()), terceiro.button(QMessageBox::Cancel));
    QMessageBox alemDosBotoes;
    // A default button beyond the ones present leaves OK, the only button, as the default.
    ApresentadorQt::montar(alemDosBotoes, {"Pronto.", Estilo::OK + Estilo::TerceiroBotaoPadrao, {}});
    EXPECT_EQ(static_cast<QAbstractButton*>(alemDosBotoes.defaultButton()),
              alemDosBotoes.button(QMessageBox::Ok));
}

TEST(ApresentadorQtTeste, RespondeOBotaoApertado) {
    ApresentadorQt apresentador;
    // Runs inside the modal loop that apresentar starts, once the box is up; it presses Yes, so
    // apresentar returns at once.
    QTimer::singleShot(0, [] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        caixa->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(apresentador.apresentar({"Pergunta?", Estilo::SimNao + Estilo::Pergunta, "Bravent"}),
              Resposta::Sim);
}

} // namespace
