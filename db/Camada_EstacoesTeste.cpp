// Several stations, each a process of its own, on one server database.

#include "Ajustes.h"
#include "BaseDadosTeste.h"
#include "MotorSQLite.h"
#include "TravaArquivo.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Fixture for stations that are separate processes sharing one server database; every test starts
// with product code 1 holding a stock of 10, and the posting test adds to that figure.
class EstacoesNoServidor : public BaseDadosTeste {
protected:
    void SetUp() override {
        BaseDadosTeste::SetUp();
        criarTabelaSuite("TABELA_PRO");
        criarTabelaSuite("TABELA_MOV");
        inserir("TABELA_PRO", {{"CODIGO", "1"}, {"DESCRICAO", "ALCATRA"}, {"QT_ESTOQUE", 10.0}});
    }

    // A station started in the scratch folder, with its own per-user folder.
    std::unique_ptr<QProcess> iniciarEstacao(const QString& usuario, const QStringList& argumentos) {
        // Each station gets its own per-user folder through the environment, so two stations never
        // share a private copy; all of them run in the scratch folder.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("BRAVENT_PASTAS_USUARIO", caminho(usuario));
        ambiente.insert("BRAVENT_AJUSTES", arquivoAjustes());
        p->setProcessEnvironment(ambiente);
        p->setWorkingDirectory(pasta.path());
        p->start(QStringLiteral(BRAVENT_ESTACAO_TESTE), argumentos);
        // EXPECT rather than ASSERT, so the process is still returned when start fails and
        // terminar then reports the failure.
        EXPECT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        return p;
    }
    // Waits for the station to end (a bound against a hang, not a measure) and gives its output.
    QString terminar(QProcess& p) {
        // 120000 ms is two minutes.
        EXPECT_TRUE(p.waitForFinished(120000)) << "the station hung";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // A nonzero exit code shows the station's standard error in the failure message.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The station's private copy of the database inside its per-user folder; the lock file checked
    // later sits beside it.
    QString copiaDe(const QString& usuario) { return caminho(usuario) + "/Temp/Bravent/Tarvo.mdb"; }
    // Stores a saved query named "Marca" in a copy; marcado looks for it, so a copy that was
    // refreshed from the server no longer has the mark.
    void marcar(const QString& arquivoCopia) {
        MotorSQLite m;
        m.abrir(arquivoCopia, Ajustes::atual().senhaBanco(), false);
        m.gravarConsulta({"Marca", "SELECT 1", {}, 1, true});
    }
    bool marcado(const QString& arquivoCopia) {
        MotorSQLite m;
        m.abrir(arquivoCopia, Ajustes::atual().senhaBanco(), false);
        return m.consulta("Marca").has_value();
    }
};

INSTANTIATE_TEST_SUITE_P(Servidor, EstacoesNoServidor, ::testing::Values(Dialeto::SqlServer), nomeDialeto);

// Both stations are started before either is awaited, so their postings run at the same time.
TEST_P(EstacoesNoServidor, DuasEstacoesLancamAoMesmoTempoSemPerderNada) {
    constexpr int kVezes = 25;
    auto a = iniciarEstacao("usuarioA", {"lancar", "1", QString::number(kVezes)});
    auto b = iniciarEstacao("usuarioB", {"lancar", "1", QString::number(kVezes)});
    const QString saidaA = terminar(*a);
    const QString saidaB = terminar(*b);
    EXPECT_TRUE(saidaA.contains(copiaDe("usuarioA"))) << saidaA.toStdString();
    EXPECT_TRUE(saidaB.contains(copiaDe("usuarioB"))) << "each station works on its own private copy";

    // Each posting adds 1 to product 1: 10 + 2 × 25 = 60.
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'"),
              QString::number(10 + 2 * kVezes))
        << "no station's posting was lost";
    // Every one of the 2 × 25 = 50 movements must carry a distinct positive counter code.
    EXPECT_EQ(lidoDeFora("SELECT count(DISTINCT CODIGO_CONTADOR) FROM TABELA_MOV WHERE CODIGO_CONTADOR > 0"),
              QString::number(2 * kVezes))
        << "every movement got a definitive code of its own";
    EXPECT_EQ(lidoDeFora("SELECT count(*) FROM TABELA_MOV"), QString::number(2 * kVezes));
}

TEST_P(EstacoesNoServidor, CopiaDeOutroProcessoDoUsuarioEhMantidaAteEleSair) {
    // The test process's own settings point at usuarioA's folder, so its layer and the holding
    // station look at the same private copy.
    escreverAjustes(QStringLiteral("[pastas]\nusuario=%1\n").arg(caminho("usuarioA")));
    auto segurando = iniciarEstacao("usuarioA", {"segurar"});
    ASSERT_TRUE(segurando->waitForReadyRead(60000));
    // peek leaves the bytes unread, so each pass searches everything received so far (up to 4096
    // bytes) until the station prints "pronto".
    while (!QString::fromUtf8(segurando->peek(4096)).contains("pronto"))
        ASSERT_TRUE(segurando->waitForReadyRead(60000));
    const QString trava = caminho("usuarioA") + "/Temp/Bravent/TARVO.LDB";
    EXPECT_TRUE(TravaArquivo::emUso(trava));
    // The mark shows whether the next definir keeps this copy or replaces it.
    marcar(copiaDe("usuarioA"));

    definir(camada);
    EXPECT_TRUE(marcado(copiaDe("usuarioA"))) << "the other process's copy is kept";
    camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, false, false, false,
                        false, false);

    // The process dies without a word: its lock goes with it.
    segurando->kill();
    // Waiting for the process to end makes sure its lock is gone before the check.
    segurando->waitForFinished(60000);
    EXPECT_FALSE(TravaArquivo::emUso(trava));
    definir(camada);
    EXPECT_FALSE(marcado(copiaDe("usuarioA"))) << "a copy nobody holds is refreshed";
}

} // namespace
