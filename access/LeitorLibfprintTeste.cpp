/*
 * Runs LeitorLibfprint end to end against libfprint's virtual storage reader. Each test points
 * FP_VIRTUAL_DEVICE_STORAGE at its own socket and rebuilds the context. Fingers are first enrolled
 * with a standalone reader and stored in TABELA_DIGITALFUN. Then a factory is installed whose
 * readers send one scripted command through DedoVirtual the first time they ask for a finger. The
 * login's initialisation, capture and identification run next, and the tests check the recorded
 * capture events and the history text. dedo->esperar() comes before the checks so the sender
 * thread has finished.
 */
#include "CenarioAcesso.h"
#include "DedoVirtual.h"
#include "EstadoProcesso.h"
#include "LeitorLibfprint.h"
#include "mod_Biometria.h"

// The libfprint reader end to end on libfprint's own virtual reader with storage: the finger is
// enrolled through the library, its template stored as the suite stores them, and the capture
// identifies it among the stored templates.

namespace {

// The window keeps the history text in memory for the assertions and has no image handle.
class JanelaTeste : public JanelaBiometria {
public:
    QString txtHistorico() const override { return historico; }
    void definirTxtHistorico(const QString& texto) override { historico = texto; }
    quintptr picDigital() const override { return 0; }

    QString historico;
};

class LeitorLibfprintTeste : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        soquete = caminho(QStringLiteral("leitor.sock"));
        // The variable must be set before the context is dropped, so that the next context lists
        // the virtual reader at this socket.
        qputenv("FP_VIRTUAL_DEVICE_STORAGE", soquete.toLocal8Bit());
        LeitorLibfprint::descartarContexto();
        dedo = std::make_unique<DedoVirtual>(soquete);
        criarTabelas({"TABELA_FUN", "TABELA_DIGITALFUN"});
        inserir("TABELA_FUN", {{"CODIGO", 1}, {"NOME", "ANA"}, {"ADMINISTRATIVO", true}});
        inserir("TABELA_FUN", {{"CODIGO", 2}, {"NOME", "BETO"}, {"GERENTE", true}});
        abrirCamada();
        ModoFuncionario() = true;
        // Subscribes eventos so the quality and end events of each capture are recorded for the
        // checks.
        pAssinarEventosCaptura(&eventos);
    }

    void TearDown() override {
        // The sender thread is joined first. The reader is then finalised before the context is
        // dropped, the same order the process's reset uses.
        dedo->esperar();
        pFinalizarLeitor();
        LeitorLibfprint::descartarContexto();
        qunsetenv("FP_VIRTUAL_DEVICE_STORAGE");
        CenarioAcesso::TearDown();
    }

    // Enrols the finger that the virtual reader knows by that name (five scans).
    QString cadastrar(const QString& nomeDoDedo) {
        // This reader has no gallery source because it is used only to enrol.
        LeitorLibfprint leitor(nullptr);
        bool pedido = false;
        leitor.aoPedirDedo = [&] {
            // std::exchange lets only the first finger request queue commands. All five SCAN
            // commands go out on that request, and the sender delivers each one after the reader
            // has taken the one before.
            if (!std::exchange(pedido, true))
                dedo->colocar(QStringList(5, QStringLiteral("SCAN ") + nomeDoDedo));
        };
        QString erro;
        const QString modelo = leitor.cadastrarDigital(7, erro);
        // Joins the sender before returning, so the next enrolment begins with no commands still
        // in flight.
        dedo->esperar();
        EXPECT_FALSE(modelo.isEmpty()) << erro.toStdString();
        return modelo;
    }

    // The readers of the login put that finger on the reader at the first request (none: the
    // user never does).
    void instalarLeitor(const QString& comando) {
        definirFabricaLeitor([this, comando] {
            auto leitor = std::make_unique<LeitorLibfprint>(fModelosArmazenados);
            // Each reader the factory builds gets its own flag, starting false. It is held through
            // shared_ptr because the lambda is copied into the std::function.
            auto pedido = std::make_shared<bool>(false);
            leitor->aoPedirDedo = [this, comando, pedido] {
                // An empty command sends nothing, which simulates a user who never touches the
                // reader.
                if (!comando.isEmpty() && !std::exchange(*pedido, true))
                    dedo->colocar({comando});
            };
            return leitor;
        });
    }

    QString soquete;
    std::unique_ptr<DedoVirtual> dedo;
    JanelaTeste janela;
    EventosCapturaDigital eventos{janela};
};

TEST_F(LeitorLibfprintTeste, DedoCadastradoNaTabelaIdentificaOFuncionario) {
    inserir("TABELA_DIGITALFUN", {{"FUNCIONARIO", 1}, {"IMPRESSAO1", cadastrar("polegar-ana")}});
    // Beto's template is stored in IMPRESSAO2 rather than IMPRESSAO1.
    inserir("TABELA_DIGITALFUN", {{"FUNCIONARIO", 2}, {"IMPRESSAO2", cadastrar("indicador-beto")}});
    instalarLeitor("SCAN indicador-beto");

    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    pCapturarDigital(janela, 5);
    dedo->esperar();
    EXPECT_TRUE(eventos.DigitalAceita);
    EXPECT_EQ(eventos.UltimaQualidade, 100);
    qint32 codigo = 0;
    qint16 segunda = 0;
    EXPECT_TRUE(fIdentificarDigital(janela, codigo, segunda));
    EXPECT_EQ(codigo, 2);
    EXPECT_TRUE(janela.historico.endsWith(u"Funcionário encontrado"_qs)) << janela.historico.toStdString();
}

TEST_F(LeitorLibfprintTeste, DedoDesconhecidoLidoMasNaoIdentificado) {
    inserir("TABELA_DIGITALFUN", {{"FUNCIONARIO", 1}, {"IMPRESSAO1", cadastrar("polegar-ana")}});
    instalarLeitor("SCAN dedo-de-estranho");

    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    pCapturarDigital(janela, 5);
    dedo->esperar();
    EXPECT_TRUE(eventos.DigitalAceita);
    EXPECT_FALSE(eventos.DigitalAbandonada);
    // An unmatched read still leaves a captured text, the unmatched marker, but identification
    // finds nobody.
    EXPECT_TRUE(fTemDigitalCapturada());
    EXPECT_FALSE(fIdentificarDigital(janela));
    EXPECT_TRUE(janela.historico.endsWith(u"Funcionário não encontrado"_qs));
}

TEST_F(LeitorLibfprintTeste, NinguemPoeODedoCapturaAbandonada) {
    inserir("TABELA_DIGITALFUN", {{"FUNCIONARIO", 1}, {"IMPRESSAO1", cadastrar("polegar-ana")}});
    // No command is sent, so the capture is expected to end abandoned, with event 516 and no
    // template.
    instalarLeitor({});

    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    pCapturarDigital(janela, 1);
    EXPECT_FALSE(eventos.DigitalAceita);
    EXPECT_TRUE(eventos.DigitalAbandonada);
    EXPECT_FALSE(fTemDigitalCapturada());
}

TEST_F(LeitorLibfprintTeste, LeituraRuimPedeOutraEnaoEAceita) {
    // The command asks the virtual reader for a retry. capturar then reports quality 40 and ends
    // with event 0 and no template, so the capture is neither accepted nor abandoned.
    instalarLeitor("RETRY 0");
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    pCapturarDigital(janela, 5);
    dedo->esperar();
    EXPECT_EQ(eventos.UltimaQualidade, 40);
    EXPECT_FALSE(eventos.DigitalAceita);
    EXPECT_FALSE(eventos.DigitalAbandonada);
}

TEST_F(LeitorLibfprintTeste, SemDispositivoNaoHaLeitor) {
    qunsetenv("FP_VIRTUAL_DEVICE_STORAGE");
    // Without the variable, the rebuilt context lists no device, so abrirDispositivo records
    // "Nenhum leitor biométrico encontrado".
    LeitorLibfprint::descartarContexto();
    instalarLeitor({});
    EXPECT_FALSE(fInicializarLeitor(janela, false, true));
    EXPECT_TRUE(janela.historico.contains(u"Nenhum leitor biométrico encontrado"_qs))
        << janela.historico.toStdString();
}

// The process's reset drops the reader and libfprint's context: the next reader lists the devices
// afresh (here: none, the virtual reader is gone).
TEST_F(LeitorLibfprintTeste, ReinicioDoProcessoLargaOLeitorEOContexto) {
    instalarLeitor({});
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    qunsetenv("FP_VIRTUAL_DEVICE_STORAGE");
    // The reset runs the hook registered when the context was created, and the check below shows
    // that it also uninstalls the factory.
    reiniciarEstadoProcesso();
    EXPECT_FALSE(fFabricaLeitorInstalada());
    instalarLeitor({});
    janela.historico.clear();
    EXPECT_FALSE(fInicializarLeitor(janela, false, true));
    EXPECT_TRUE(janela.historico.contains(u"Nenhum leitor biométrico encontrado"_qs))
        << janela.historico.toStdString();
}

TEST_F(LeitorLibfprintTeste, AjusteNenhumNaoInstalaLeitor) {
    ajustes(QStringLiteral("[biometria]\nleitor=nenhum\n"));
    EXPECT_FALSE(fabricaLeitorDosAjustes());
    // After "nenhum" gives an empty factory, ajustes() with no text gives a factory again.
    ajustes();
    EXPECT_TRUE(bool(fabricaLeitorDosAjustes()));
}

} // namespace
