#include "Cenario.h"
#include "LeitorSimulado.h"
#include "mod_Biometria.h"

namespace {

class JanelaTeste : public JanelaBiometria {
public:
    QString txtHistorico() const override { return historico; }
    void definirTxtHistorico(const QString& texto) override { historico = texto; }
    quintptr picDigital() const override { return 0x1234; }

    QString historico;
};

class BiometriaTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        reiniciarBiometria();
        roteiro = std::make_shared<RoteiroLeitor>();
        definirFabricaLeitor(fabricaLeitorSimulado(roteiro));
        pAssinarEventosCaptura(&eventos);
    }
    void TearDown() override {
        reiniciarBiometria();
        Cenario::TearDown();
    }

    std::shared_ptr<RoteiroLeitor> roteiro;
    JanelaTeste janela;
    EventosCapturaDigital eventos{janela};
};

TEST_F(BiometriaTeste, InicializarAbreEFechaODispositivoECriaOLeitorDeNovo) {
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
    EXPECT_EQ(janela.historico, u"PROGRAMA INICIALIZADO COM SUCESSO\r\n      Versão NBioBSP: 5.12"_qs);
}

TEST_F(BiometriaTeste, FalhaDoDispositivoMostradaOuRegistrada) {
    roteiro->erroDispositivo = 261;
    roteiro->descricaoErroDispositivo = "Dispositivo ausente";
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
    EXPECT_FALSE(fInicializarLeitor(janela, true, false));
    EXPECT_EQ(gravador.ultimoTexto(), "Ocorreu o erro 7 - Biblioteca!");
}

TEST_F(BiometriaTeste, SemLeitorInstaladoNaoHaLeitor) {
    definirFabricaLeitor(nullptr);
    EXPECT_FALSE(fInicializarLeitor(janela, false, false));
    EXPECT_FALSE(fInicializarLeitor(janela, true, false));
    EXPECT_EQ(gravador.ultimoTexto(), u"Ocorreu o erro 1 - Nenhum leitor biométrico instalado!"_qs);
}

TEST_F(BiometriaTeste, CapturaPassaOsParametrosEGuardaOModelo) {
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    roteiro->chamadas.clear();
    roteiro->capturas.push_back({{40, 95}, 0, "MODELO-1"});
    const int eventosAntes = ambienteTeste.eventos;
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

struct CasoQualidade {
    const char* nome;
    int qualidade;
    int EventID;
    bool aceita;
    bool abandonada;
    QString historico;
};

class QualidadeTeste : public BiometriaTeste, public ::testing::WithParamInterface<CasoQualidade> {};

TEST_P(QualidadeTeste, EventosDaCaptura) {
    const CasoQualidade& c = GetParam();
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
    pCapturarDigital(janela, 5);
    EXPECT_EQ(eventos.UltimaQualidade, 80);
    EXPECT_TRUE(eventos.DigitalAceita) << "a capture without progress reuses the last quality";
}

TEST_F(BiometriaTeste, CapturaSemResultadoNaoDeixaModelo) {
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    pCapturarDigital(janela, 5); // nothing scripted: the capture times out
    EXPECT_FALSE(fTemDigitalCapturada());
    EXPECT_FALSE(eventos.DigitalAceita);
}

TEST_F(BiometriaTeste, SemModeloCapturadoNaoLeTabelaENaoIdentifica) {
    ModoFuncionario() = true;
    ASSERT_TRUE(fInicializarLeitor(janela, false, false));
    qint32 codigo = 99;
    qint16 segunda = 99;
    EXPECT_FALSE(fIdentificarDigital(janela, codigo, segunda));
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(segunda, 0);
    EXPECT_FALSE(roteiro->chamadas.contains("verificar"));
    EXPECT_EQ(janela.historico, u"Identificando digital... Falhou\r\n      Funcionário não encontrado"_qs);
}

TEST_F(BiometriaTeste, HistoricoMontaAPeca) {
    ambienteTeste.definirAgora(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)));
    pHistorico(janela, 2, 1, 2, true, "texto");
    EXPECT_EQ(janela.historico, "\r\n\r\n05/03/2024 08:07:06               texto\r\n");
}

TEST_F(BiometriaTeste, HistoricoDe20000CaracteresFicaComOsUltimos1000) {
    janela.historico = QString(18999, u'a') + QString(1000, u'b');
    pHistorico(janela, 0, 0, 0, false, "!");
    EXPECT_EQ(janela.historico.size(), 20000) << "19999 characters are not cut";

    janela.historico = QString(19000, u'a') + QString(1000, u'b');
    pHistorico(janela, 1, 0, 0, false, "novo");
    EXPECT_EQ(janela.historico, u"CONTINUAÇÃO ...\r\n\r\n"_qs + QString(1000, u'b') + "\r\nnovo");
}

TEST_F(BiometriaTeste, NomesDosDedos) {
    EXPECT_EQ(fNomeDedo(0), u"Mínimo da Mão Direita"_qs);
    EXPECT_EQ(fNomeDedo(1), u"Polegar da Mão Esquerda"_qs);
    EXPECT_EQ(fNomeDedo(5), u"Mínimo da Mão Esquerda"_qs);
    EXPECT_EQ(fNomeDedo(7), u"Indicador da Mão Direita"_qs);
    EXPECT_EQ(fNomeDedo(9), u"Anelar da Mão Direita"_qs);
    EXPECT_EQ(fNomeDedo(10), QString());
    EXPECT_EQ(fNomeDedo(-1), QString());
}

} // namespace
