// The linking dialog driven as a user drives it (offscreen, pt_BR), with the questions answered
// through the presenter seam.

#include "CenarioVinculacao.h"
#include "GradeVinculacao.h"
#include "ModeloVinculacao.h"
#include "OfertaVinculacao.h"
#include "frm_Ope_Inserir_Produto.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Desfecho = frm_Ope_Inserir_Produto::Desfecho;

// A, A, B, A: three rows.
const QByteArray kArquivo = "BOI\t101\t40\r\n"
                            "BOI\t102\t59,5\r\n"
                            "FRANGO\t201\t30\r\n"
                            "BOI\t103\t0,5\r\n";

// Fixture that opens the linking dialog over the scenario's data layer and records every message
// box in gravador. Tests reach the grid and buttons through their object names, so renaming a
// widget breaks these lookups.
class JanelaVinculacao : public CenarioVinculacao {
protected:
    // Installs the recorder as the presenter, so each MsgBox the dialog raises lands in gravador
    // and gets its scripted answer. The tests below treat a question left unanswered as No.
    void SetUp() override {
        CenarioVinculacao::SetUp();
        definirApresentador(&gravador);
    }
    void TearDown() override {
        // The dialog holds *camada by reference, so it is destroyed before the scenario tears down
        // what it set up.
        janela.reset();
        CenarioVinculacao::TearDown();
    }

    // Opens the dialog on a DesmArq.dat with that content and reads it, as the start-up does.
    frm_Ope_Inserir_Produto& abrir(const QByteArray& conteudo = kArquivo) {
        // escreverArquivo writes the content as the scenario's file and gives the dialog its path.
        // The dialog is shown before carregar so that loading runs on an exposed window, as it
        // does at start-up.
        janela = std::make_unique<frm_Ope_Inserir_Produto>(*camada, escreverArquivo(conteudo));
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        // On failure, the last recorded message is printed to show why loading refused the file.
        EXPECT_TRUE(janela->carregar()) << gravador.ultimoTexto().toStdString();
        return *janela;
    }
    // Each of these three lookups yields null if the dialog renames the widget; the first test
    // asserts they are all found.
    QTableView* grade() { return janela->findChild<QTableView*>("Grid"); }
    QPushButton* ok() { return janela->findChild<QPushButton*>("Botao_Ok"); }
    QPushButton* cancelar() { return janela->findChild<QPushButton*>("Botao_Cancelar"); }
    QString celula(int linha, int coluna) { return grade()->model()->index(linha, coluna).data().toString(); }
    QString estilo(int linha) {
        // Column 2 carries the row's style in a custom role: "SemErro" for a row that passed,
        // "ComErro" for a row that failed.
        return grade()->model()->index(linha, 2).data(ModeloVinculacao::PapelEstilo).toString();
    }
    QColor cor(int linha, int coluna) {
        // Reads the foreground brush's colour, which is how error rows are painted red.
        return grade()->model()->index(linha, coluna).data(Qt::ForegroundRole).value<QBrush>().color();
    }

    // Types a code into a row's code cell and presses Enter.
    void digitarCodigo(int linha, const QString& codigo) {
        QTableView* g = grade();
        const QModelIndex indice = g->model()->index(linha, 1);
        // The grid takes focus first so that F2 reaches the view and opens the editor on the
        // current code cell.
        g->setFocus();
        g->setCurrentIndex(indice);
        QTest::keyClick(g, Qt::Key_F2);
        // indexWidget returns the open editor for that cell. ASSERT_TRUE stops the helper here, so
        // nothing is typed into a missing editor.
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(indice));
        ASSERT_TRUE(editor) << "the code cell opens its editor";
        EXPECT_EQ(editor->objectName(), "EditorCodigo");
        // Selecting the whole text first makes the typed code replace the old one, for example
        // "200" over "999", instead of being appended to it.
        editor->selectAll();
        QTest::keyClicks(editor, codigo);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor commits and closes in a queued call
    }
    // The same button verifies first; once everything passes, it confirms. Its text and its tag
    // show which of the two the next click will do.
    void verificar() { QTest::mouseClick(ok(), Qt::LeftButton); }

    std::unique_ptr<frm_Ope_Inserir_Produto> janela;
};

TEST_P(JanelaVinculacao, AbreComAsLinhasDoArquivoEOsControlesDaJanela) {
    abrir();
    EXPECT_EQ(janela->windowTitle(), "Vinculação de Produtos");
    EXPECT_EQ(janela->size(), QSize(623, 267));
    EXPECT_FALSE(janela->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(janela->property("tag").toString(), "CANCELAR");
    ASSERT_TRUE(grade() && ok() && cancelar());
    EXPECT_EQ(ok()->text(), "&Verificar");
    EXPECT_EQ(ok()->property("tag").toString(), "0");
    EXPECT_EQ(cancelar()->text(), "&Cancelar");
    const char* titulos[] = {"Nome do Produto", "Código no Tarvo", "Descrição no Tarvo"};
    const int larguras[] = {200, 133, 233};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grade()->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
        EXPECT_EQ(grade()->columnWidth(c), larguras[c]);
    }
    ASSERT_EQ(grade()->model()->rowCount(), 3) << "BOI, BOI, FRANGO, BOI gives three rows";
    EXPECT_EQ(celula(0, 0), "BOI");
    EXPECT_EQ(celula(1, 0), "FRANGO");
    EXPECT_EQ(celula(2, 0), "BOI");
    // The dialog starts with the cursor on the first code cell. The name and description columns
    // are read-only; only the code column can be edited.
    EXPECT_EQ(grade()->currentIndex(), grade()->model()->index(0, 1)) << "ready to type the first code";
    EXPECT_FALSE(grade()->model()->flags(grade()->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grade()->model()->flags(grade()->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(janela->findChild<QLabel*>("LBLAviso")->isVisible());
}

// Return moves down one row, both from the view and from the editor. On the last row's code, it
// hands focus to the OK button.
TEST_P(JanelaVinculacao, EnterDesceEDaUltimaLinhaSaiDaGrade) {
    abrir();
    QTableView* g = grade();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 1));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().row(), 1);
    digitarCodigo(1, "200");
    EXPECT_EQ(celula(1, 1), "200");
    EXPECT_EQ(g->currentIndex().row(), 2) << "Enter in the editor goes down too";
    digitarCodigo(2, "100");
    EXPECT_FALSE(g->hasFocus()) << "Enter on the last row's code leaves the grid";
    EXPECT_TRUE(ok()->hasFocus());

    g->setFocus();
    // From the name column, Enter does nothing special, so focus stays in the grid.
    g->setCurrentIndex(g->model()->index(2, 0));
    QTest::keyClick(g, Qt::Key_Enter);
    EXPECT_TRUE(g->hasFocus()) << "only from the code column";
}

TEST_P(JanelaVinculacao, CodigoDeNoMaximoVinteCaracteres) {
    abrir();
    digitarCodigo(0, QString(25, u'7'));
    // A 25-character entry keeps only its first 20 characters.
    EXPECT_EQ(celula(0, 1), QString(20, u'7'));
}

// Row 0 (code 100) resolves to its description. Row 1 (999) is not found, and row 2 has no code,
// so both are marked as errors. While any row has an error, the button stays "&Verificar" and no
// message box is raised.
TEST_P(JanelaVinculacao, VerificarMarcaOsErrosEmVermelhoEDepoisPassa) {
    abrir();
    digitarCodigo(0, "100");
    digitarCodigo(1, "999");
    verificar();
    EXPECT_EQ(celula(0, 2), "CARCAÇA BOVINA");
    EXPECT_EQ(celula(1, 2), "<Produto não encontrado>");
    EXPECT_EQ(celula(2, 2), "<Código do produto necessário>");
    EXPECT_EQ(estilo(0), "SemErro");
    EXPECT_EQ(estilo(1), "ComErro");
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cor(0, c), QColor(Qt::black));
        EXPECT_EQ(cor(1, c), QColor(Qt::red)) << "every cell of a ComErro row is red";
    }
    EXPECT_EQ(ok()->text(), "&Verificar");
    EXPECT_TRUE(gravador.mensagens().isEmpty());

    // After fixing rows 1 and 2, every row passes. The button becomes "&Ok" and its tag "1", ready
    // to confirm.
    digitarCodigo(1, "200");
    digitarCodigo(2, "100");
    verificar();
    EXPECT_EQ(celula(1, 2), "QUARTO DIANTEIRO BOVINO");
    EXPECT_EQ(ok()->text(), "&Ok");
    EXPECT_EQ(ok()->property("tag").toString(), "1");
}

// All three rows are under code 100. Rows 0 and 1 are each the earlier half of a pair with
// different names, so they are marked duplicate. Row 2 shares row 0's name, so it is not a
// duplicate. Its percentages bring the code's total to 40 + 59.5 + 30 + 0.5 = 130.
TEST_P(JanelaVinculacao, CodigosDuplicadosFicamEmVerificar) {
    abrir();
    digitarCodigo(0, "100");
    digitarCodigo(1, "100");
    digitarCodigo(2, "100");
    verificar();
    EXPECT_EQ(celula(0, 2), "<Código do produto duplicado>") << "FRANGO, below, has the same code";
    EXPECT_EQ(celula(1, 2), "<Código do produto duplicado>") << "BOI, below, has the same code";
    EXPECT_EQ(celula(2, 2), "<Soma das porcentagens acima de 100%: 130%>")
        << "not a duplicate (only the earlier row of a pair is), but all three under one code pass 100 %";
    EXPECT_EQ(cor(1, 0), QColor(Qt::red));
    EXPECT_EQ(ok()->text(), "&Verificar");

    // With FRANGO moved to 200, rows 0 and 2 are both BOI under code 100. They are allowed
    // together, and their sum is 40 + 59.5 + 0.5 = 100.
    digitarCodigo(1, "200");
    verificar();
    EXPECT_EQ(celula(0, 2), "CARCAÇA BOVINA") << "the same name again is the same bulk product";
    EXPECT_EQ(ok()->text(), "&Ok");
}

TEST_P(JanelaVinculacao, VoltarAGradePedeNovaVerificacao) {
    abrir();
    digitarCodigo(0, "100");
    digitarCodigo(1, "200");
    digitarCodigo(2, "100");
    verificar();
    ASSERT_EQ(ok()->text(), "&Ok");
    // Clicking into the grid after a passing verification sends the button back to "&Verificar"
    // with tag "0", so any edit must be verified again.
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      grade()->visualRect(grade()->model()->index(1, 0)).center());
    EXPECT_EQ(ok()->text(), "&Verificar");
    EXPECT_EQ(ok()->property("tag").toString(), "0");
}

TEST_P(JanelaVinculacao, ConfirmarImportaRenomeiaEFecha) {
    abrir();
    digitarCodigo(0, "100");
    digitarCodigo(1, "200");
    digitarCodigo(2, "100");
    verificar();
    // The first click above verified. This second click asks for confirmation, which is answered
    // Yes, and then imports.
    gravador.responder(Resposta::Sim);
    verificar();
    ASSERT_FALSE(gravador.mensagens().isEmpty());
    const Mensagem& pergunta = gravador.mensagens().first();
    EXPECT_EQ(pergunta.texto, "Confirma a vinculação dos produtos aos código referenciados?");
    // The question offers Yes/No with the question icon, and the second button is the default.
    EXPECT_EQ(pergunta.estilo & (Estilo::MascaraBotoes | Estilo::MascaraIcone),
              Estilo::SimNao | Estilo::Pergunta);
    EXPECT_TRUE(pergunta.estilo & Estilo::SegundoBotaoPadrao) << "No preselected";
    EXPECT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(janela->desfecho(), Desfecho::Vinculado);
    EXPECT_EQ(janela->property("tag").toString(), "OK");
    EXPECT_FALSE(janela->isVisible());
    // Each definition is stored as code/product=percentage, with the file's decimal comma written
    // as a point. After the import, the file is renamed with the _old suffix.
    EXPECT_EQ(definicoes(), QStringList({"100/101=40", "100/102=59.5", "100/103=0.5", "200/201=30"}));
    EXPECT_FALSE(existe("DesmArq.dat"));
    EXPECT_TRUE(existe("DesmArq_old.dat"));
}

TEST_P(JanelaVinculacao, NaoNaConfirmacaoNaoImporta) {
    abrir();
    digitarCodigo(0, "100");
    digitarCodigo(1, "200");
    digitarCodigo(2, "100");
    verificar();
    // The second click asks for confirmation; with no answer, nothing is imported, the window
    // stays open and the file keeps its name.
    verificar(); // unanswered: No
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(definicoes(), definicoesDaDemo());
    EXPECT_TRUE(existe("DesmArq.dat"));
}

TEST_P(JanelaVinculacao, ImportacaoQueFalhaMantemAJanelaAsDefinicoesEOArquivo) {
    abrir("BOI\t101\t10\r\nBOI\t101\t10\r\n");
    digitarCodigo(0, "100");
    verificar();
    gravador.responder(Resposta::Sim);
    verificar();
    ASSERT_EQ(gravador.mensagens().size(), 2);
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("A linha 2 do arquivo DesmArq.dat não pôde ser importada"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(janela->isVisible());
    // After the failure, the controls are enabled again and the tag is back to "CANCELAR". The
    // definitions and the file are as they were before.
    EXPECT_TRUE(ok()->isEnabled() && cancelar()->isEnabled() && grade()->isEnabled());
    EXPECT_EQ(janela->property("tag").toString(), "CANCELAR");
    EXPECT_EQ(definicoes(), definicoesDaDemo());
    EXPECT_TRUE(existe("DesmArq.dat"));
}

TEST_P(JanelaVinculacao, NaoAoCancelarMantemAJanelaComSeusDados) {
    abrir();
    digitarCodigo(0, "100");
    QTest::mouseClick(cancelar(), Qt::LeftButton); // unanswered: No
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(),
              "Deseja realmente cancelar?\r\nO programa não pode prosseguir sem a vinculação dos produtos.");
    EXPECT_EQ(gravador.mensagens().last().estilo & Estilo::MascaraIcone, Estilo::Pergunta);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(celula(0, 1), "100");

    // Closing the window and pressing Escape raise the same question as the Cancel button. Each
    // one adds a message, and a No keeps the window open with its data.
    janela->close(); // the window's own close button asks the same
    EXPECT_EQ(gravador.mensagens().size(), 2);
    EXPECT_TRUE(janela->isVisible());
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_EQ(gravador.mensagens().size(), 3);
    EXPECT_TRUE(janela->isVisible());

    gravador.responder(Resposta::Sim);
    // With Yes, the dialog closes as Cancelado. The file and the definitions are left untouched.
    QTest::mouseClick(cancelar(), Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->desfecho(), Desfecho::Cancelado);
    EXPECT_TRUE(existe("DesmArq.dat"));
    EXPECT_EQ(definicoes(), definicoesDaDemo());
}

TEST_P(JanelaVinculacao, ArquivoVazioDizQueNaoHaNadaAVincular) {
    // An empty file gives zero rows and shows the notice label instead.
    abrir("");
    auto* aviso = janela->findChild<QLabel*>("LBLAviso");
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), "Não há produtos a vincular: o arquivo DesmArq.dat não tem definições.");
    EXPECT_EQ(grade()->model()->rowCount(), 0);
}

TEST_P(JanelaVinculacao, ArquivoGrandeMostraOProgressoEDeixaAJanelaResponder) {
    QByteArray dados;
    // Line i has name i/20 and product 100 + i%20. The 20 consecutive lines that share each name
    // merge into one row, so the 40000 lines give 2000 rows.
    for (int i = 0; i < 40000; ++i)
        dados +=
            "PRODUTO " + QByteArray::number(i / 20) + "\t" + QByteArray::number(100 + i % 20) + "\t5\r\n";
    janela = std::make_unique<frm_Ope_Inserir_Produto>(*camada, escreverArquivo(dados));
    janela->show();
    auto* barra = janela->findChild<QProgressBar*>("Progresso");
    QList<int> valores;
    QList<bool> ocupada;
    // DoEvents calls processarEventos on the installed environment. This override samples the bar
    // and the buttons at each call made during the reading.
    struct AmbienteQueOlha : AmbienteTeste {
        std::function<void()> olhar;
        void processarEventos() override { olhar(); }
    } olhando;
    olhando.olhar = [&] {
        valores << barra->value();
        ocupada << (barra->isVisible() && !ok()->isEnabled());
    };
    definirAmbiente(&olhando);
    ASSERT_TRUE(janela->carregar());
    // The scenario's environment is reinstalled before any check, so that later work does not call
    // a lambda whose captures have ended.
    definirAmbiente(&ambienteTeste);
    EXPECT_GT(valores.size(), 5) << "pending events run while the file is read";
    // The last sample equals the bar's maximum, so the reading reported its progress to the end
    // before the bar was hidden.
    EXPECT_EQ(valores.last(), barra->maximum());
    EXPECT_TRUE(std::all_of(ocupada.begin(), ocupada.end(), [](bool b) { return b; }))
        << "the bar shows and the buttons wait during the reading";
    EXPECT_FALSE(barra->isVisible());
    EXPECT_EQ(grade()->model()->rowCount(), 2000);
}

TEST_P(JanelaVinculacao, ArquivoRuimMostraALinhaEOQueEstaErrado) {
    janela = std::make_unique<frm_Ope_Inserir_Produto>(*camada,
                                                       escreverArquivo("BOI\t101\t10\r\nBOI\t102\tdez\r\n"));
    // executar refuses a bad file without showing the window. It raises one critical message that
    // names the line and the value that is not a number.
    EXPECT_EQ(janela->executar(), Desfecho::ArquivoInvalido);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(),
              "O arquivo DesmArq.dat não pode ser importado.\r\nLinha 2: a porcentagem "
              "\"dez\" não é um número.");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(existe("DesmArq.dat"));
}

// Stage 2 of the start: no file, no dialog; a cancel ends the program and leaves the file.
class Oferta : public JanelaVinculacao {
protected:
    // Each test in this suite also opens the database file from the scenario's folder, using the
    // configured password suffix.
    void SetUp() override {
        JanelaVinculacao::SetUp();
        Camada_BaseDados::instancia().BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), true,
                                                   true, false, false, false, false);
    }
    void TearDown() override {
        // The database instance is discarded before the base fixture tears down, so it is never
        // left open on a file that is gone.
        Camada_BaseDados::descartarInstancia();
        JanelaVinculacao::TearDown();
    }
    // Answers the dialog that pOfertaVinculacao runs modally, once it is up.
    void quandoAbrir(std::function<void(frm_Ope_Inserir_Produto&)> acao) {
        // The zero-delay timer runs only once an event loop spins, which the modal dialog's own
        // loop does. It then acts on the first visible dialog among the top-level windows, and
        // reports a failure if there is none.
        QTimer::singleShot(0, [acao] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* j = qobject_cast<frm_Ope_Inserir_Produto*>(w); j && j->isVisible())
                    return acao(*j);
            ADD_FAILURE() << "the dialog is not up";
        });
    }
};

TEST_P(Oferta, SemArquivoNadaAcontece) {
    // With no file present, nothing is shown and the program does not end.
    pOfertaVinculacao();
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(ambienteTeste.encerrado());
}

TEST_P(Oferta, CancelarEncerraOProgramaEOArquivoFica) {
    escreverArquivo(kArquivo);
    gravador.responder(Resposta::Sim);
    quandoAbrir([](frm_Ope_Inserir_Produto& j) {
        QTest::mouseClick(j.findChild<QPushButton*>("Botao_Cancelar"), Qt::LeftButton);
    });
    // A confirmed cancel ends the program through EncerrarPrograma, which throws ProgramaEncerrado
    // once the test environment returns. encerrado() reads 0 here and 1 after a bad file, so the
    // two endings are told apart.
    EXPECT_THROW(pOfertaVinculacao(), ProgramaEncerrado);
    EXPECT_EQ(ambienteTeste.encerrado(), 0);
    EXPECT_TRUE(existe("DesmArq.dat"));
}

TEST_P(Oferta, VinculadoOInicioSegue) {
    escreverArquivo("BOI\t101\t10\r\n");
    gravador.responder(Resposta::Sim);
    quandoAbrir([](frm_Ope_Inserir_Produto& j) {
        // The code is set through the linking object directly. Then one click verifies and the
        // next one confirms with the scripted Yes.
        j.vinculacao().definirCodigo(0, "100");
        auto* ok = j.findChild<QPushButton*>("Botao_Ok");
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    pOfertaVinculacao();
    EXPECT_FALSE(ambienteTeste.encerrado());
    EXPECT_EQ(definicoes(), QStringList({"100/101=10"}));
    EXPECT_TRUE(existe("DesmArq_old.dat"));
    // The file was renamed, so the next start finds nothing to offer. The message count stays at
    // the single confirmation.
    pOfertaVinculacao(); // the next start offers nothing
    EXPECT_EQ(gravador.mensagens().size(), 1);
}

TEST_P(Oferta, ArquivoRuimEncerraOPrograma) {
    escreverArquivo("BOI\t101\r\n");
    EXPECT_THROW(pOfertaVinculacao(), ProgramaEncerrado);
    // A line with two fields makes the file invalid. The program ends with 1 and the file is kept.
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().contains("Linha 1: a linha tem 2 campos"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(existe("DesmArq.dat"));
}

// Each suite runs once, with the single parameter value false.
INSTANTIATE_TEST_SUITE_P(Arquivo, JanelaVinculacao, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Arquivo, Oferta, ::testing::Values(false));

} // namespace

// Windows need a QApplication: this program brings its own main, which the test support's (for
// programs without windows) then does not replace.
int main(int argc, char** argv) {
    // ctest lists the tests by running the program without the tests' environment: no screen then.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any widget. The Brazilian Portuguese locale makes
    // number texts use the decimal comma.
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A fixed executable name keeps message titles the same whatever the test program is called.
    definirNomeExecutavel(QStringLiteral("Bravent"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
