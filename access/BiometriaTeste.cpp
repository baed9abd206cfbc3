/*
 * Exercises the fingerprint module against a scripted simulated reader. Each test queues captures,
 * versions and error codes in a shared script, then checks the calls the reader received, the
 * window's history text and the recorded messages. The fixture installs a reader factory built on
 * that script and subscribes a capture-event object bound to the test window. Identification tests
 * also create employee and client template tables and open the process-wide database layer on
 * them.
 */
#include "CenarioAcesso.h"
#include "LeitorSimulado.h"
#include "mod_Biometria.h"

#include <ostream>

namespace {

// Keeps the history in memory and returns a fixed image handle, so a test can check that the
// capture receives this window's handle.
class JanelaTeste : public JanelaBiometria {
public:
    QString txtHistorico() const override { return historico; }
    void definirTxtHistorico(const QString& texto) override { historico = texto; }
    quintptr picDigital() const override { return 0x1234; }

    QString historico;
};

class BiometriaTeste : public CenarioAcesso {
protected:
    // The base setup runs first and restarts the process-wide access state. Only after that are
    // the new script, the factory built on it and the event subscription put in place.
    void SetUp() override {
        CenarioAcesso::SetUp();
        roteiro = std::make_shared<RoteiroLeitor>();
        definirFabricaLeitor(fabricaLeitorSimulado(roteiro));
        pAssinarEventosCaptura(&eventos);
    }
    // Captures one fingerprint that yields that template.
    void capturar(const QString& modelo) {
        ASSERT_TRUE(fInicializarLeitor(janela, false, false));
        // A progress quality of 92 is above the acceptance line, so the capture is accepted and
        // its template kept.
        roteiro->capturas.push_back({{92}, 0, modelo});
        pCapturarDigital(janela, 5);
        // Clearing the history means the test sees only what identification writes.
        janela.historico.clear();
    }

    std::shared_ptr<RoteiroLeitor> roteiro;
    JanelaTeste janela;
    // It is declared after the window because it is built from it, and members are constructed in
    // declaration order.
    EventosCapturaDigital eventos{janela};
};

TEST_F(BiometriaTeste, InicializarAbreEFechaODispositivoECriaOLeitorDeNovo) {
    // The second argument decides whether a failure is shown as a message and the third whether
    // the outcome is written to the history. Each call opens and closes the device and creates a
    // new reader.
    EXPECT_TRUE(fInicializarLeitor(janela, false, false));
    EXPECT_TRUE(fInicializarLeitor(janela, true, false));
    EXPECT_EQ(roteiro->leitoresCriados, 2);
    EXPECT_EQ(roteiro->chamadas, QStringList({"abrir 255", "fechar 255", "abrir 255", "fechar 255"}));
    EXPECT_TRUE(janela.historico.isEmpty());
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(BiometriaTeste, InicializarDetalhadoRegistraAVersao) {
    roteiro->versaoMaior = 5;
    roteiro->versaoMenor = 12;
    EXPECT_TRUE(fInicializarLeitor(janela, false, true));
    // The version is written as major.minor, so 5 and 12 become 5.12.
    EXPECT_EQ(janela.historico, u"PROGRAMA INICIALIZADO COM SUCESSO\r\n      Versão NBioBSP: 5.12"_qs);
}

TEST_F(BiometriaTeste, FalhaDoDispositivoMostradaOuRegistrada) {
    roteiro->erroDispositivo = 261;
    roteiro->descricaoErroDispositivo = "Dispositivo ausente";
    // When both flags are false, a failure is silent. With the second flag set it becomes an
    // exclamation message with code and description; with the third it becomes two history lines.
    EXPECT_FALSE(fInicializarLeitor(janela, false, false));
    EXPECT_TRUE(gravador.mensagens().isEmpty());

    EXPECT_FALSE(fInicializarLeitor(janela, true, false));
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "Ocorreu o erro 261 - Dispositivo ausente!");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Exclamacao);

    EXPECT_FALSE(fInicializarLeitor(janela, false, true));
    EXPECT_EQ(janela.historico, u"FALHA NA INICIALIZAÇÃO\r\n      Dispositivo ausente (Erro 261)"_qs);
}

TEST_F(BiometriaTeste, FalhaDaBibliotecaVemAntesDaDoDispositivo) {
    roteiro->erroPrincipal = 7;
    roteiro->descricaoErroPrincipal = "Biblioteca";
    roteiro->erroDispositivo = 261;
    // When the library and the device both fail, the library's error is the one reported.
    EXPECT_FALSE(fInicializarLeitor(janela, true, false));
    EXPECT_EQ(gravador.ultimoTexto(), "Ocorreu o erro 7 - Biblioteca!");
}

TEST_F(BiometriaTeste, SemLeitorInstaladoNaoHaLeitor) {
    definirFabricaLeitor(nullptr);
    // With no factory there is no reader, and error 1 is reported.
    EXPECT_FALSE(fInicializarLeitor(janela, false, false));
    EXPECT_FALSE(fInicializarLeitor(janela, true, false));
    EXPECT_EQ(gravador.ultimoTexto(), u"Ocorreu o erro 1 - Nenhum leitor biométrico instalado!"_qs);
}

TEST_F(BiometriaTeste, CapturaPassaOsParametrosEGuardaOModelo) {
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    roteiro->chamadas.clear();
    roteiro->capturas.push_back({{40, 95}, 0, "MODELO-1"});
    const int eventosAntes = ambienteTeste.eventos;
    // The timeout is given in seconds and multiplied by 1000, so 5 becomes 5000 ms. The quality
    // kept is the last progress value, 95 rather than 40.
    pCapturarDigital(janela, 5);
    EXPECT_GT(ambienteTeste.eventos, eventosAntes) << "pending window events run first";
    EXPECT_EQ(roteiro->chamadas, QStringList({"abrir 255", "capturar 0", "fechar 255"}));
    ASSERT_EQ(roteiro->parametros.size(), 1);
    const ParametrosCaptura& p = roteiro->parametros.first();
    EXPECT_EQ(p.estiloJanela, 1);
    EXPECT_EQ(p.corDigital, "000000");
    EXPECT_EQ(p.corFundo, "FFFFFF");
    EXPECT_EQ(p.tempoLimiteMs, 5000);
    EXPECT_EQ(p.janelaImagem, quintptr(0x1234));
    EXPECT_TRUE(fTemDigitalCapturada());
    EXPECT_EQ(eventos.UltimaQualidade, 95);
    EXPECT_TRUE(eventos.DigitalAceita);
}

// One capture-event case: the progress quality, the end event, whether the print is accepted or
// abandoned, and the history expected.
struct CasoQualidade {
    const char* nome;
    int qualidade;
    int EventID;
    bool aceita;
    bool abandonada;
    QString historico;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoQualidade& c, std::ostream* saida) {
    *saida << c.nome;
}

class QualidadeTeste : public BiometriaTeste, public ::testing::WithParamInterface<CasoQualidade> {};

TEST_P(QualidadeTeste, EventosDaCaptura) {
    const CasoQualidade& c = GetParam();
    // Quality 90 and above is rated optimal, 70 to 89 median, and 69 or below bad and never
    // accepted. Only end event 0 accepts a print; 515 and 516 mark it abandoned, and 3 does
    // neither. A quality of 0 writes nothing.
    eventos.aoProgressoCaptura(c.qualidade);
    eventos.aoFimCaptura(c.EventID);
    EXPECT_EQ(eventos.DigitalAceita, c.aceita);
    EXPECT_EQ(eventos.DigitalAbandonada, c.abandonada);
    EXPECT_EQ(janela.historico, c.historico);
}

const QString kCapturada = QStringLiteral("Digital capturada com sucesso\r\n      ");

INSTANTIATE_TEST_SUITE_P(
    Casos, QualidadeTeste,
    ::testing::Values(
        CasoQualidade{"otima90", 90, 0, true, false, kCapturada + u"Ótima qualidade: 90%\r\n"_qs},
        CasoQualidade{"mediana89", 89, 0, true, false, kCapturada + u"Qualidade mediana: 89%\r\n"_qs},
        CasoQualidade{"mediana70", 70, 0, true, false, kCapturada + u"Qualidade mediana: 70%\r\n"_qs},
        CasoQualidade{"pessima69NaoEAceitaMesmoComEvento0", 69, 0, false, false,
                      kCapturada + u"Péssima qualidade: 69%\r\n      Informe a digital novamente\r\n"_qs},
        CasoQualidade{"boaMasNaoTerminada", 95, 3, false, false, kCapturada + u"Ótima qualidade: 95%\r\n"_qs},
        CasoQualidade{"abandonada515", 95, 515, false, true, kCapturada + u"Ótima qualidade: 95%\r\n"_qs},
        CasoQualidade{"abandonada516", 95, 516, false, true, kCapturada + u"Ótima qualidade: 95%\r\n"_qs},
        CasoQualidade{"semQualidadeNaoRegistra", 0, 0, false, false, QString()}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BiometriaTeste, QualidadeFicaDeUmaCapturaParaAOutra) {
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    roteiro->capturas.push_back({{80}, 0, "A"});
    roteiro->capturas.push_back({{}, 0, "B"});
    pCapturarDigital(janela, 5);
    eventos.DigitalAceita = false;
    // The second capture reports no progress, so it is judged by the first one's quality of 80 and
    // is accepted.
    pCapturarDigital(janela, 5);
    EXPECT_EQ(eventos.UltimaQualidade, 80);
    EXPECT_TRUE(eventos.DigitalAceita) << "a capture without progress reuses the last quality";
}

TEST_F(BiometriaTeste, CapturaSemResultadoNaoDeixaModelo) {
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    // With nothing queued, no template is kept and the print is not accepted.
    pCapturarDigital(janela, 5); // nothing scripted: the capture times out
    EXPECT_FALSE(fTemDigitalCapturada());
    EXPECT_FALSE(eventos.DigitalAceita);
}

TEST_F(BiometriaTeste, SemModeloCapturadoNaoLeTabelaENaoIdentifica) {
    ModoFuncionario() = true;
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    qint32 codigo = 99;
    qint16 segunda = 99;
    // Without a template, both outputs are zeroed from 99, no comparison call is made and the
    // failure is written to the history.
    EXPECT_FALSE(fIdentificarDigital(janela, codigo, segunda));
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(segunda, 0);
    EXPECT_FALSE(roteiro->chamadas.contains("verificar"));
    EXPECT_EQ(janela.historico, u"Identificando digital... Falhou\r\n      Funcionário não encontrado"_qs);
}

TEST_F(BiometriaTeste, HistoricoMontaAPeca) {
    ambienteTeste.definirAgora(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)));
    // The first argument gives the number of leading line breaks, two here. A true fifth argument
    // adds the date and time before the text.
    pHistorico(janela, 2, 1, 2, true, "texto");
    EXPECT_EQ(janela.historico, "\r\n\r\n05/03/2024 08:07:06               texto\r\n");
}

TEST_F(BiometriaTeste, HistoricoDe20000CaracteresFicaComOsUltimos1000) {
    // 18999 plus 1000 characters and the appended "!" make exactly 20000, which is kept whole. A
    // history of 20000 is cut before "novo" is added: only the last 1000 characters stay, under a
    // continuation header.
    janela.historico = QString(18999, u'a') + QString(1000, u'b');
    pHistorico(janela, 0, 0, 0, false, "!");
    EXPECT_EQ(janela.historico.size(), 20000) << "19999 characters are not cut";

    janela.historico = QString(19000, u'a') + QString(1000, u'b');
    pHistorico(janela, 1, 0, 0, false, "novo");
    EXPECT_EQ(janela.historico, u"CONTINUAÇÃO ...\r\n\r\n"_qs + QString(1000, u'b') + "\r\nnovo");
}

TEST_F(BiometriaTeste, NomesDosDedos) {
    // Indices 0 to 9 name the fingers, and any index outside that range gives an empty name.
    EXPECT_EQ(fNomeDedo(0), u"Mínimo da Mão Direita"_qs);
    EXPECT_EQ(fNomeDedo(1), u"Polegar da Mão Esquerda"_qs);
    EXPECT_EQ(fNomeDedo(5), u"Mínimo da Mão Esquerda"_qs);
    EXPECT_EQ(fNomeDedo(7), u"Indicador da Mão Direita"_qs);
    EXPECT_EQ(fNomeDedo(9), u"Anelar da Mão Direita"_qs);
    EXPECT_EQ(fNomeDedo(10), QString());
    EXPECT_EQ(fNomeDedo(-1), QString());
}

class IdentificacaoTeste : public BiometriaTeste {
protected:
    void SetUp() override {
        BiometriaTeste::SetUp();
        // The template row of employee 99, whose employee row does not exist, is inserted first,
        // so a match on it is found before any other row's.
        criarTabelas({"TABELA_FUN", "TABELA_DIGITALFUN", "TABELA_CLI", "TABELA_DIGITALCLI"});
        for (int codigo : {10, 11, 12})
            inserir("TABELA_FUN", {{"CODIGO", codigo}, {"NOME", QStringLiteral("F%1").arg(codigo)}});
        digital("TABELA_DIGITALFUN", "FUNCIONARIO", 99, "QUALSENHA", 4, "T9", "T2"); // owner gone
        digital("TABELA_DIGITALFUN", "FUNCIONARIO", 10, "QUALSENHA", 1, "T1", "X");
        digital("TABELA_DIGITALFUN", "FUNCIONARIO", 11, "QUALSENHA", 2, "Y", "T3");
        digital("TABELA_DIGITALFUN", "FUNCIONARIO", 12, "QUALSENHA", 3, "T3", QVariant());
        // The layer is opened only after the tables exist.
        abrirCamada();
        ModoFuncionario() = true;
    }

    void digital(const char* tabela, const char* dono, int codigo, const char* segunda, int valor,
                 const QVariant& um, const QVariant& dois) {
        inserir(tabela, {{dono, codigo}, {segunda, valor}, {"IMPRESSAO1", um}, {"IMPRESSAO2", dois}});
    }
};

// One capture against the employees' templates: the owner and second column of the first row
// whose first or second template matches, when that owner still exists.
struct CasoIdentificacao {
    const char* nome;
    const char* modelo; // what the capture yields
    qint32 codigo;      // 0: nobody identified
    qint16 segunda;
};

void PrintTo(const CasoIdentificacao& c, std::ostream* saida) {
    *saida << c.nome;
}

class IdentificacaoPorModelo : public IdentificacaoTeste,
                               public ::testing::WithParamInterface<CasoIdentificacao> {};

TEST_P(IdentificacaoPorModelo, DonoESegundaColunaDaPrimeiraLinhaQueConfere) {
    const CasoIdentificacao& c = GetParam();
    capturar(c.modelo);
    // The outputs start at -5 so that every write to them shows. The call returns true only when
    // an owner is found.
    qint32 codigo = -5;
    qint16 segunda = -5;
    EXPECT_EQ(fIdentificarDigital(janela, codigo, segunda), c.codigo > 0);
    EXPECT_EQ(codigo, c.codigo);
    EXPECT_EQ(segunda, c.segunda);
    EXPECT_EQ(janela.historico,
              c.codigo > 0 ? u"Identificando digital... Ok\r\n      Funcionário encontrado"_qs
                           : u"Identificando digital... Falhou\r\n      Funcionário não encontrado"_qs);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, IdentificacaoPorModelo,
    ::testing::Values(
        // T3 is employee 11's second template and employee 12's first: the earlier row wins.
        CasoIdentificacao{"SegundaDigitalIdentificaEPrimeiraLinhaVence", "T3", 11, 2},
        CasoIdentificacao{"PrimeiraDigitalIdentifica", "T1", 10, 1},
        // T2 belongs to employee 99, who is gone: nobody, though the row's second column was read.
        CasoIdentificacao{"DonoQueNaoExisteMaisNaoEIdentificado", "T2", 0, 4},
        CasoIdentificacao{"DigitalDesconhecida", "T7", 0, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(IdentificacaoTeste, ModoClienteUsaAsTabelasDeClientes) {
    inserir("TABELA_CLI", {{"CODIGO", 40}, {"NOME", "CLIENTE"}});
    // In client mode the second output comes from the AUTORIZADO column, here 1.
    inserir("TABELA_DIGITALCLI",
            {{"CLIENTE", 40}, {"AUTORIZADO", 1}, {"IMPRESSAO1", "T1"}, {"IMPRESSAO2", "C"}});
    ModoFuncionario() = false;
    capturar("T1");
    qint32 codigo = 0;
    qint16 segunda = 0;
    EXPECT_TRUE(fIdentificarDigital(janela, codigo, segunda));
    EXPECT_EQ(codigo, 40);
    EXPECT_EQ(segunda, 1);
    EXPECT_EQ(janela.historico, u"Identificando digital... Ok\r\n      Cliente encontrado"_qs);
}

TEST_F(IdentificacaoTeste, FalhaDaComparacaoERegistrada) {
    capturar("T1");
    roteiro->erroComparacao = 517;
    roteiro->descricaoErroComparacao = "Modelo corrompido";
    // A comparison error puts its description and code in the history and gives false.
    EXPECT_FALSE(fIdentificarDigital(janela));
    EXPECT_EQ(janela.historico, u"Identificando digital... Falhou\r\n      Modelo corrompido (Erro 517)"_qs);
}

TEST_F(IdentificacaoTeste, TabelaQueNaoPodeSerLidaNaoIdentificaNinguem) {
    // With the table gone, the layer records one message and identification finds nobody.
    motor.executar("DROP TABLE TABELA_DIGITALFUN");
    capturar("T1");
    EXPECT_FALSE(fIdentificarDigital(janela));
    EXPECT_EQ(gravador.mensagens().size(), 1) << "the layer reports the failure";
    EXPECT_TRUE(janela.historico.endsWith(u"Funcionário não encontrado"_qs));
}

} // namespace
