/*
 * Drives the frm_Cust_Senha login dialog and the pPortaoLogin gate through the widgets, the
 * keyboard and the program's arguments, on the scenario that CenarioLogin provides. The fixture
 * opens the layer, builds the dialog, shows and activates it, and finds its controls by object
 * name. Each test then reads the shared outcomes: LoginEfetuado, UsuarioLogado, the messages in
 * gravador, and ambienteTeste.encerrado for the program's end. The parameterised suites run the
 * same checks over argument forms, and DigitalTeste adds a fingerprint table and a scripted reader
 * whose queued captures F2 consumes.
 */
#include "CenarioLogin.h"
#include "ClassINI.h"
#include "PortaoLogin.h"
#include "frm_Cust_Permissoes.h"
#include "frm_Cust_Senha.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Fixture for every dialog test; the parameterised suites and DigitalTeste derive from it, so
// abrir and the control finders serve them all.
class frm_Cust_SenhaTeste : public CenarioLogin {
protected:
    // The dialog as the gate shows it, shown and active (its shortcuts run on activation).
    frm_Cust_Senha& abrir(const QStringList& argumentos = {}) {
        // The layer is opened before the dialog is built, so whatever the dialog reads at
        // construction or activation comes from the prepared scenario.
        abrirCamada();
        dialogo = std::make_unique<frm_Cust_Senha>(argumentos);
        dialogo->show();
        dialogo->activateWindow();
        // Fails the test rather than hanging if the window never becomes active; without
        // activation the arguments are never tried.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
        // Lets the activation handler run now, so any LOGIN: or biometria argument has been acted
        // on before abrir returns.
        QCoreApplication::processEvents();
        return *dialogo;
    }

    // Finds a control by objectName; a wrong name gives nullptr, and the test crashes at its first
    // use.
    template <class T> T* filho(const char* nome) { return dialogo->findChild<T*>(QLatin1String(nome)); }
    QComboBox* combo() { return filho<QComboBox>("CBFuncionario"); }
    QLineEdit* senha() { return filho<QLineEdit>("TXSenha"); }
    QPushButton* ok() { return filho<QPushButton>("Botao_Ok"); }

    // findText gives -1 for a name not in the list, which leaves the combo with no employee
    // selected.
    void escolher(const QString& nome) { combo()->setCurrentIndex(combo()->findText(nome)); }
    // Focus goes to the password first so the keystrokes and the Return land where a user would
    // type; Return is what submits.
    void digitarEEntrar(const QString& texto) {
        senha()->setFocus();
        QTest::keyClicks(senha(), texto);
        QTest::keyClick(senha(), Qt::Key_Return);
    }
    // The combo's texts in order, so the whole list can be compared at once.
    QStringList nomes() {
        QStringList n;
        for (int i = 0; i < combo()->count(); ++i)
            n << combo()->itemText(i);
        return n;
    }

    // Kept by the fixture so that checks made after the dialog closed still read it; each abrir
    // replaces it with a new dialog.
    std::unique_ptr<frm_Cust_Senha> dialogo;
};

// Only administrative and management employees are listed, so employee 3 is absent; with no stored
// last user the first one is chosen and focused, and the window is frameless and stays on top.
TEST_F(frm_Cust_SenhaTeste, SoAdministrativosEGerentesOPrimeiroEscolhido) {
    abrir();
    EXPECT_EQ(nomes(), QStringList({"ANA", "BETO", "DORA"}));
    EXPECT_EQ(combo()->currentIndex(), 0) << "no Usuario key in Tarvo.ini";
    EXPECT_EQ(filho<QLabel>("LbCaption")->text(), tituloAplicacao());
    EXPECT_TRUE(combo()->hasFocus());
    EXPECT_FALSE(filho<QLabel>("lblLeitor")->isVisible()) << "no fingerprint table";
    EXPECT_TRUE(dialogo->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialogo->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(frm_Cust_SenhaTeste, UltimoUsuarioDoIniPreEscolhido) {
    // Stores the last user's code, 4, where the dialog looks for it; it then picks DORA, whose
    // code is 4.
    ClassINI().WriteString("Operação", "Usuario", "4", "Tarvo.ini");
    abrir();
    EXPECT_EQ(combo()->currentText(), "DORA");
}

TEST_F(frm_Cust_SenhaTeste, OkSoComSenhaEFuncionarioEEnterLevaASenha) {
    abrir();
    EXPECT_FALSE(ok()->isEnabled());
    // Return in the employee combo only moves on to the password field; Ok stays disabled until a
    // character is typed there.
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_TRUE(senha()->hasFocus());
    QTest::keyClicks(senha(), "a");
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_EQ(senha()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(senha()->maxLength(), 10);
    // Clearing the selection disables Ok again even with a password typed: both are needed.
    combo()->setCurrentIndex(-1);
    EXPECT_FALSE(ok()->isEnabled());
}

TEST_F(frm_Cust_SenhaTeste, SenhaCertaSemDistinguirMaiusculasEntra) {
    abrir();
    escolher("ANA");
    // Mixed case against the stored password still succeeds; the login leaves no message and does
    // not end the program.
    digitarEEntrar("AdMiN");
    EXPECT_TRUE(dialogo->LoginEfetuado());
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(UsuarioLogado().Codigo, 1);
    EXPECT_EQ(UsuarioLogado().Nome, "ANA");
    EXPECT_TRUE(UsuarioLogado().SemHifen);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(ambienteTeste.encerrado());
}

// Employee 2 has no permission row; the attempt writes one as not permitted, which permissao(2)
// reads back as false, and the refusal returns the focus to the combo.
TEST_F(frm_Cust_SenhaTeste, SemLinhaDePermissaoCriaComoNaoPermitidoERecusa) {
    abrir();
    escolher("BETO");
    digitarEEntrar("gerente");
    EXPECT_FALSE(dialogo->LoginEfetuado());
    EXPECT_TRUE(dialogo->isVisible());
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), u"Você não tem permissão para acessar esta customização."_qs);
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
    EXPECT_EQ(permissao(2), QVariant(false));
    EXPECT_TRUE(combo()->hasFocus());
}

TEST_F(frm_Cust_SenhaTeste, SenhaErradaLimpaEFocaASenha) {
    abrir();
    escolher("ANA");
    // A wrong password clears the field and focuses it for the next try, with the dialog still
    // open.
    digitarEEntrar("errada");
    EXPECT_EQ(gravador.ultimoTexto(), u"Senha Inválida"_qs);
    EXPECT_TRUE(senha()->text().isEmpty());
    EXPECT_TRUE(senha()->hasFocus());
    EXPECT_TRUE(dialogo->isVisible());
}

// A wrong password with trailing hyphens is still reported as invalid; the right password followed
// by hyphens gets in, with SemHifen and SenhaAuxiliar both false.
TEST_F(frm_Cust_SenhaTeste, HifensNoFimTentadosDeNovo) {
    abrir();
    escolher("ANA");
    digitarEEntrar("errada--");
    EXPECT_EQ(gravador.ultimoTexto(), u"Senha Inválida"_qs);
    digitarEEntrar("admin---");
    EXPECT_TRUE(dialogo->LoginEfetuado());
    EXPECT_FALSE(UsuarioLogado().SemHifen);
    EXPECT_FALSE(UsuarioLogado().SenhaAuxiliar);
}

TEST_F(frm_Cust_SenhaTeste, SenhaAuxiliarAceita) {
    abrir();
    escolher("DORA");
    // DORA's auxiliary password is accepted and flagged with SenhaAuxiliar.
    digitarEEntrar("dora77");
    EXPECT_TRUE(dialogo->LoginEfetuado());
    EXPECT_TRUE(UsuarioLogado().SenhaAuxiliar);
}

// The check is the session's: a database failure during it is the layer's report, and the dialog
// stays open for another try.
TEST_F(frm_Cust_SenhaTeste, FalhaDoBancoNaSenhaRelatadaEDialogoContinua) {
    abrir();
    escolher("ANA");
    // Renaming the employee table makes the session's query fail during the check; the one message
    // starts with "Ocorreu o erro " and names frm_Cust_Senha.Botao_Ok.
    motor.executar(QStringLiteral("ALTER TABLE TABELA_FUN RENAME TO TABELA_FUN_FORA"));
    digitarEEntrar("admin");
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().startsWith(u"Ocorreu o erro "_qs))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(gravador.ultimoTexto().contains(u"frm_Cust_Senha.Botao_Ok"_qs));
    EXPECT_FALSE(dialogo->LoginEfetuado());
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(ambienteTeste.encerrado());

    // With the table restored, the same dialog accepts the same password, so the failure left
    // nothing behind.
    motor.executar(QStringLiteral("ALTER TABLE TABELA_FUN_FORA RENAME TO TABELA_FUN"));
    digitarEEntrar("admin");
    EXPECT_TRUE(dialogo->LoginEfetuado());
    EXPECT_EQ(UsuarioLogado().Codigo, 1);
}

TEST_F(frm_Cust_SenhaTeste, EscEncerraOPrograma) {
    abrir();
    // Esc hides the dialog without a login and ends the program once.
    QTest::keyClick(combo(), Qt::Key_Escape);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->LoginEfetuado());
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
}

TEST_F(frm_Cust_SenhaTeste, CancelarOuFecharEncerraOPrograma) {
    abrir();
    // The cancel button and closing the window are each checked on a fresh dialog; both end the
    // program without a login.
    QTest::mouseClick(filho<QPushButton>("Botao_cancela"), Qt::LeftButton);
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    abrir();
    dialogo->close();
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    EXPECT_FALSE(dialogo->LoginEfetuado());
}

TEST_F(frm_Cust_SenhaTeste, EscolherFuncionarioAplicaSeuTema) {
    abrir();
    // The first listed employee's theme is already applied at opening; choosing BETO switches to
    // BETO's, and the test then expects a dark window colour (lightness below 80).
    EXPECT_EQ(UsuarioLogado().Tema, 2899);
    escolher("BETO");
    EXPECT_EQ(UsuarioLogado().Tema, 2897);
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
}

TEST_F(frm_Cust_SenhaTeste, PermissoesAbreOEditorERetomaOsAtalhos) {
    abrir();
    bool viu = false;
    // comJanelaModal clicks the button and hands the modal that opens to the second lambda, which
    // records whether it is the permissions editor; the dialog is still shown after it closes.
    comJanelaModal([&] { QTest::mouseClick(filho<QPushButton>("botao_Permissoes"), Qt::LeftButton); },
                   [&](QWidget* modal) { viu = qobject_cast<frm_Cust_Permissoes*>(modal) != nullptr; });
    EXPECT_TRUE(viu);
    EXPECT_TRUE(dialogo->isVisible());
}

// --- The program's arguments ---------------------------------------------------------------------

struct LinhaDeComando {
    const char* nome;
    QStringList argumentos;
    bool entra;
    int mensagens;
};

// gtest prints a case by its name alone.
void PrintTo(const LinhaDeComando& l, std::ostream* saida) {
    *saida << l.nome;
}

class LinhaDeComandoTeste : public frm_Cust_SenhaTeste,
                            public ::testing::WithParamInterface<LinhaDeComando> {};

TEST_P(LinhaDeComandoTeste, LoginPelaLinhaDeComando) {
    // The arguments go to the dialog's constructor and are tried on its first activation, inside
    // abrir.
    abrir(GetParam().argumentos);
    EXPECT_EQ(dialogo->LoginEfetuado(), GetParam().entra);
    EXPECT_EQ(gravador.mensagens().size(), GetParam().mensagens);
    if (GetParam().entra) {
        EXPECT_EQ(UsuarioLogado().Codigo, 1);
    }
    // Activated again (after its own message box) it does not try the same arguments again.
    dialogo->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(gravador.mensagens().size(), GetParam().mensagens);
}

// Blanks around the parts are trimmed after joining: the second case joins to "
// LOGIN:USUARIO=1;SENHA=  admin   ", which gives code 1 and password admin. Lowercase keys are not
// the form, so nothing is tried and no message appears; a refused or wrong login shows exactly
// one.
INSTANTIATE_TEST_SUITE_P(
    Formas, LinhaDeComandoTeste,
    ::testing::Values(LinhaDeComando{"Certa", {"LOGIN:USUARIO=1;SENHA=admin"}, true, 0},
                      LinhaDeComando{"BrancosEmVolta", {"  LOGIN:USUARIO=1;SENHA=", " admin ", " "}, true, 0},
                      LinhaDeComando{"EntreOutrosArgumentos", {"-x", "LOGIN:USUARIO=1;SENHA=ADMIN"}, true, 0},
                      LinhaDeComando{"SenhaErradaUmaMensagem", {"LOGIN:USUARIO=1;SENHA=nada"}, false, 1},
                      LinhaDeComando{"SemPermissao", {"LOGIN:USUARIO=2;SENHA=gerente"}, false, 1},
                      LinhaDeComando{"MinusculasNaoSaoAForma", {"login:usuario=1;senha=admin"}, false, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// The gate sets the customization code, zeroed beforehand, and returns only once employee 4 is
// logged in; with no reader factory no fingerprint is involved.
TEST_F(frm_Cust_SenhaTeste, PortaoDefineOCodigoEVoltaSoDepoisDoLogin) {
    abrirCamada();
    CodigoCustomizacao() = 0;
    definirFabricaLeitor(nullptr);
    pPortaoLogin({"LOGIN:USUARIO=4;SENHA=dora"});
    EXPECT_EQ(CodigoCustomizacao(), 9999019);
    EXPECT_EQ(UsuarioLogado().Codigo, 4);
}

TEST_F(frm_Cust_SenhaTeste, PortaoSemLoginEncerraOPrograma) {
    abrirCamada();
    definirFabricaLeitor(nullptr);
    // Queued with a zero delay, the lambda runs once the gate's dialog is up in its event loop,
    // and presses Esc on it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frm_Cust_Senha*>(w); d && d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
    });
    // The gate, left without a login, ends the program and unwinds by throwing ProgramaEncerrado.
    EXPECT_THROW(pPortaoLogin({}), ProgramaEncerrado);
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
}

// An accepted login of the arguments needs no dialog; anything else still goes through it (here
// closed with Esc as soon as it shows).
struct PortaoDireto {
    const char* nome;
    QStringList argumentos;
    int entra; // the employee let in without the dialog; 0: the dialog was shown
};

void PrintTo(const PortaoDireto& p, std::ostream* saida) {
    *saida << p.nome;
}

class PortaoDiretoTeste : public frm_Cust_SenhaTeste, public ::testing::WithParamInterface<PortaoDireto> {};

TEST_P(PortaoDiretoTeste, SoOLoginAceitoDispensaODialogo) {
    abrirCamada();
    permitir(3, true); // CARLOS: password and permission right, but not among the dialog's employees
    definirFabricaLeitor(nullptr);
    bool dialogoMostrado = false;
    QTimer::singleShot(0, [&dialogoMostrado] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frm_Cust_Senha*>(w); d && d->isVisible()) {
                dialogoMostrado = true;
                QTest::keyClick(d, Qt::Key_Escape);
            }
    });
    const PortaoDireto& p = GetParam();
    // A nonzero entra means the gate must let that employee in without showing the dialog and
    // without messages; otherwise the dialog shows, is closed with Esc, and nobody is logged in.
    if (p.entra) {
        pPortaoLogin(p.argumentos);
        // Runs the zero-delay timer, which would press Esc on any dialog still visible, so a
        // dialog that appeared would be caught.
        QCoreApplication::processEvents();
        EXPECT_EQ(UsuarioLogado().Codigo, p.entra);
        EXPECT_FALSE(dialogoMostrado);
        EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    } else {
        EXPECT_THROW(pPortaoLogin(p.argumentos), ProgramaEncerrado);
        EXPECT_TRUE(dialogoMostrado);
        EXPECT_EQ(UsuarioLogado().Codigo, 0);
    }
}

// An invalid code, an empty password, an employee the dialog does not list, and a biometria
// argument all send the gate to the dialog, even where the password is right.
INSTANTIATE_TEST_SUITE_P(
    Formas, PortaoDiretoTeste,
    ::testing::Values(
        PortaoDireto{"Aceito", {"LOGIN:USUARIO=4;SENHA=dora"}, 4},
        PortaoDireto{"AceitoEntreOutrosEComBrancos", {"-x", "LOGIN:USUARIO=1;SENHA=", " ADMIN "}, 1},
        PortaoDireto{"SenhaErrada", {"LOGIN:USUARIO=1;SENHA=nada"}, 0},
        PortaoDireto{"SemPermissao", {"LOGIN:USUARIO=2;SENHA=gerente"}, 0},
        PortaoDireto{"ForaDaListaDoDialogo", {"LOGIN:USUARIO=3;SENHA=vendedor"}, 0},
        PortaoDireto{"CodigoInvalido", {"LOGIN:USUARIO=x;SENHA=admin"}, 0},
        PortaoDireto{"SemSenha", {"LOGIN:USUARIO=1;SENHA="}, 0},
        PortaoDireto{"BiometriaPassaPeloDialogo", {"LOGIN:USUARIO=1;SENHA=admin", "biometria"}, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(frm_Cust_SenhaTeste, PortaoDiretoAplicaOTemaDoFuncionarioComoODialogo) {
    // EVA, code 5, is registered with the same theme as BETO and permitted, so the direct gate
    // alone must apply the theme: a non-empty style sheet and a dark window.
    cadastrar(Funcionario{5, "EVA", "eva", {}, true, false, 2897});
    permitir(5, true);
    abrirCamada();
    definirFabricaLeitor(nullptr);
    pPortaoLogin({"LOGIN:USUARIO=5;SENHA=eva"});
    EXPECT_EQ(UsuarioLogado().Codigo, 5);
    EXPECT_EQ(UsuarioLogado().Tema, 2897);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
}

// --- The fingerprint -------------------------------------------------------------------------------

class DigitalTeste : public frm_Cust_SenhaTeste {
protected:
    // Adds the fingerprint table with two prints and a scripted reader; each test queues captures
    // into roteiro, which the simulated reader consumes.
    void SetUp() override {
        frm_Cust_SenhaTeste::SetUp();
        criarTabelas({"TABELA_DIGITALFUN"});
        // DORA's print is in IMPRESSAO1 and BETO's in IMPRESSAO2, so identification is tested
        // against both columns.
        inserir("TABELA_DIGITALFUN", {{"FUNCIONARIO", 4}, {"IMPRESSAO1", "dedo-da-dora"}});
        inserir("TABELA_DIGITALFUN", {{"FUNCIONARIO", 2}, {"IMPRESSAO2", "dedo-do-beto"}});
        roteiro = std::make_shared<RoteiroLeitor>();
        definirFabricaLeitor(fabricaLeitorSimulado(roteiro));
    }
    // Queues one capture: its quality, an event code and the print model that identification
    // compares.
    void colocarDedo(const QString& modelo, int qualidade = 95, int evento = 0) {
        roteiro->capturas.push_back({{qualidade}, evento, modelo});
    }
    std::shared_ptr<RoteiroLeitor> roteiro;
};

TEST_F(DigitalTeste, F2IdentificaEEntra) {
    abrir();
    EXPECT_TRUE(dialogo->LeitorPresente());
    EXPECT_TRUE(filho<QLabel>("lblLeitor")->isVisible());
    colocarDedo("dedo-da-dora");
    // F2 in the combo starts a capture; DORA is identified, permitted and logged in without a
    // message.
    QTest::keyClick(combo(), Qt::Key_F2);
    EXPECT_TRUE(dialogo->LoginEfetuado());
    EXPECT_EQ(UsuarioLogado().Codigo, 4);
    EXPECT_EQ(UsuarioLogado().Nome, "DORA");
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(DigitalTeste, ShiftF2NaoFazNada) {
    abrir();
    colocarDedo("dedo-da-dora");
    // With Shift held, F2 is ignored and the queued capture stays unused.
    QTest::keyClick(combo(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_FALSE(dialogo->LoginEfetuado());
    EXPECT_EQ(roteiro->capturas.size(), 1u) << "no capture was made";
}

TEST_F(DigitalTeste, DedoDesconhecidoSenhaInvalidaEControlesDeVolta) {
    abrir();
    colocarDedo("dedo-de-estranho");
    // An unknown print fails identification: one "Senha inválida!", then the controls, the label
    // text and the hidden figure are back as before the capture.
    QTest::keyClick(combo(), Qt::Key_F2);
    EXPECT_EQ(gravador.ultimoTexto(), u"Senha inválida!"_qs);
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_TRUE(filho<QPushButton>("Botao_cancela")->isEnabled());
    EXPECT_EQ(filho<QLabel>("Label1_0")->text(),
              u"Escolha o usuário e digite a senha para acessar o Tarvo."_qs);
    EXPECT_FALSE(filho<QLabel>("imgInformacao")->isVisible());
}

TEST_F(DigitalTeste, CapturaAbandonadaSemMensagem) {
    abrir();
    // No model, quality 0 and event 516: the capture ends with no message and no login.
    colocarDedo({}, 0, 516);
    QTest::keyClick(combo(), Qt::Key_F2);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(dialogo->LoginEfetuado());
}

TEST_F(DigitalTeste, DigitalSemPermissaoRecusada) {
    abrir();
    colocarDedo("dedo-do-beto");
    // BETO's print is identified but refused; the refusal marks the capture abandoned, so there is
    // only one message, and his permission row is written as false.
    QTest::keyClick(combo(), Qt::Key_F2);
    EXPECT_EQ(gravador.ultimoTexto(), u"Você não tem permissão para acessar esta customização."_qs);
    EXPECT_EQ(gravador.mensagens().size(), 1) << "no \"Senha inválida!\" after the refusal";
    EXPECT_EQ(permissao(2), QVariant(false));
}

TEST_F(DigitalTeste, BiometriaNaLinhaDeComando) {
    colocarDedo("dedo-da-dora");
    // The capture is queued before opening, since the biometria argument is acted on at the first
    // activation inside abrir.
    abrir({"biometria"});
    EXPECT_TRUE(dialogo->LoginEfetuado());
}

TEST_F(DigitalTeste, LeitorQueNaoAbreEscondeADica) {
    // The reader fails to open with code 261: the dialog reports no reader and hides the hint,
    // even an upper-case BIOMETRIA argument does nothing, and F2 makes no capture call.
    roteiro->erroDispositivo = 261;
    abrir({"BIOMETRIA"});
    EXPECT_FALSE(dialogo->LeitorPresente());
    EXPECT_FALSE(filho<QLabel>("lblLeitor")->isVisible());
    QTest::keyClick(combo(), Qt::Key_F2);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_EQ(roteiro->chamadas.count("capturar 0"), 0);
}

} // namespace
