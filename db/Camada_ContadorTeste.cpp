#include "CenarioCamada.h"
#include "MapaErros.h"

namespace {

// The random fraction that draws r in Editar_Buscar_ (r = int(987 * f) + 1).
double fracaoPara(int r) {
    return (r - 0.5) / 987.0;
}

class Contadores : public CenarioCamada {
protected:
    void SetUp() override {
        CenarioCamada::SetUp();
        BaseSuite::criarTabelaConfig(motor, 3);
        BaseSuite::criarTabelas(motor, {"TABELA_MOV", "TABELA_FLUXO", "TABELA_MOV_BANCARIA", "TABELA_CHEQUE",
                                        "TABELA_CREDITOS", "TABELA_USO_SENHA", "TABELA_USO_CUPONS"});
        abrirCamada();
    }

    // The engine numbers the next row of the table with this value.
    void proximoContador(const QString& tabela, qint64 valor) {
        motor.executarComValores("INSERT OR REPLACE INTO sqlite_sequence (name, seq) VALUES (?, ?)",
                                 {tabela, valor - 1});
    }

    void unidade(int un) {
        motor.executar(QStringLiteral("UPDATE TABELA_CONFIG SET MINHA_UN = %1").arg(un));
        camada->BASE_Refresh();
    }

    // A movement as the stock posting writes it.
    void inserirMovimento(bool vRotinaQueChamaTemTratamentoErro = false) {
        camada->EDITAR_CampoValor("CODIGO_CONTADOR", camada->Editar_Buscar_CodigoMov(), 1);
        camada->EDITAR_CampoValor("UNIDADE_NEGOCIO", camada->MinhaUN, 1);
        camada->EDITAR_CampoValor("CODIGO", "101", 0);
        camada->EDITAR_CampoValor("TIPO", 8, 1);
        camada->EDITAR_CampoValor("QUANTIDADE", 12.5, 2);
        camada->EDITAR_Executar_INSERT("TABELA_MOV", vRotinaQueChamaTemTratamentoErro, false, false);
    }
};

TEST_F(Contadores, CodigoTemporario) {
    relogio.definirAleatorios({fracaoPara(42), fracaoPara(1), fracaoPara(987)});
    EXPECT_EQ(camada->Editar_Buscar_CodigoMov(), "-42050799");
    EXPECT_EQ(camada->CodigoMovTemp, "-42050799");
    relogio.definirAgora(QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0)));
    EXPECT_EQ(camada->Editar_Buscar_CodigoFluxo(), "-1000099");
    EXPECT_EQ(camada->CodigoFluxoTemp, "-1000099");
    relogio.definirAgora(QDateTime(QDate(2024, 2, 1), QTime(23, 59, 59)));
    EXPECT_EQ(camada->Editar_Buscar_CodigoCupom(), "-987595999");
    EXPECT_TRUE(camada->CodigoMovTemp == "-42050799") << "each counter keeps its own field";
}

TEST_F(Contadores, CodigoDefinitivoDaUnidadeEDoContador) {
    proximoContador("TABELA_MOV", 45);
    inserirMovimento();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(camada->CodigoMovTemp, "300000045");
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), QVariantList{300000045});
    EXPECT_EQ(coluna("TABELA_MOV", "DATA_INCLUSAO"),
              QVariantList{QDateTime(QDate(2024, 1, 31), QTime(0, 0))});
    EXPECT_EQ(coluna("TABELA_MOV", "QUANTIDADE"), QVariantList{12.5});
}

TEST_F(Contadores, LinhaComOMesmoCodigoTemporarioNaoTomaOCodigo) {
    relogio.definirAleatorios({fracaoPara(42), fracaoPara(42)});
    // A row whose earlier exchange failed, or another station's, holds the code this insert draws.
    motor.executar("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-42050799, 'OUTRA')");
    inserirMovimento();
    EXPECT_EQ(camada->CodigoMovTemp, "300000002");
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR", "CODIGO = 'OUTRA'"), QVariantList{-42050799});
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR", "CODIGO = '101'"), QVariantList{300000002});

    // Drawing the same code again, the next insert still finds its own row.
    inserirMovimento();
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), (QVariantList{-42050799, 300000002, 300000003}));
}

struct CasoContador {
    const char* tabela;
    const char* colunaCodigo;
    const char* colunaData;
    QString (Camada_BaseDados::*buscar)();
    QString Camada_BaseDados::*campo;
};

class SeteContadores : public Contadores, public ::testing::WithParamInterface<CasoContador> {};

TEST_P(SeteContadores, TrocaDepoisDaInsercao) {
    const CasoContador& c = GetParam();
    unidade(1);
    proximoContador(c.tabela, 123);
    camada->EDITAR_CampoValor(c.colunaCodigo, (camada.get()->*c.buscar)(), 1);
    camada->EDITAR_Executar_INSERT(c.tabela, false, false, false);
    EXPECT_EQ(camada.get()->*c.campo, "100000123");
    EXPECT_EQ(coluna(c.tabela, c.colunaCodigo), QVariantList{100000123});
    EXPECT_EQ(coluna(c.tabela, c.colunaData), QVariantList{QDateTime(QDate(2024, 1, 31), QTime(0, 0))});
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tabelas, SeteContadores,
    ::testing::Values(
        CasoContador{"TABELA_FLUXO", "CODIGO_FLUXO", "DATA_INCLUSAO",
                     &Camada_BaseDados::Editar_Buscar_CodigoFluxo, &Camada_BaseDados::CodigoFluxoTemp},
        CasoContador{"TABELA_MOV", "CODIGO_CONTADOR", "DATA_INCLUSAO",
                     &Camada_BaseDados::Editar_Buscar_CodigoMov, &Camada_BaseDados::CodigoMovTemp},
        CasoContador{"TABELA_MOV_BANCARIA", "CODIGO_MOV_BANCARIA", "DATA_INCLUSAO",
                     &Camada_BaseDados::Editar_Buscar_CodigoMovBancaria,
                     &Camada_BaseDados::CodigoMovBancariaTemp},
        CasoContador{"TABELA_CHEQUE", "CODIGO", "DATA_INCLUSAO",
                     &Camada_BaseDados::Editar_Buscar_CodigoCheque, &Camada_BaseDados::CodigoChequeTemp},
        CasoContador{"TABELA_CREDITOS", "CODIGO_CONTADOR", "DATA_ATUALIZADO",
                     &Camada_BaseDados::Editar_Buscar_CodigoCredito, &Camada_BaseDados::CodigoCreditoTemp},
        CasoContador{"TABELA_USO_SENHA", "CODIGO_CONTADOR", "DATA_INCLUSAO",
                     &Camada_BaseDados::Editar_Buscar_CodigoSenha, &Camada_BaseDados::CodigoSenhaTemp},
        CasoContador{"TABELA_USO_CUPONS", "CODIGO_CONTADOR", "DATA_ATUALIZADO",
                     &Camada_BaseDados::Editar_Buscar_CodigoCupom, &Camada_BaseDados::CodigoCupomTemp}),
    [](const auto& info) { return std::string(info.param.tabela); });

TEST_F(Contadores, UnidadeVinteEDoisEstoura) {
    unidade(22);
    relogio.definirAleatorios({fracaoPara(42)});
    try {
        inserirMovimento();
        FAIL() << "no overflow";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::Estouro);
    }
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), QVariantList{-42050799})
        << "the row keeps its temporary code";
    EXPECT_EQ(camada->CodigoMovTemp, "-42050799");
}

TEST_F(Contadores, UnidadeVinteEUmSoAteOLimite) {
    unidade(21);
    proximoContador("TABELA_MOV", 47483647);
    inserirMovimento();
    EXPECT_EQ(camada->CodigoMovTemp, "2147483647");
    EXPECT_THROW(inserirMovimento(), ErroBanco);
}

TEST_F(Contadores, LinhaNaoEncontradaTentaDezVezes) {
    camada->CodigoMovTemp = "-42050799";
    const QDateTime antes = Agora();
    camada->Editar_Trocar_CodigoMov();
    const qint64 esperado = antes.msecsTo(Agora());
    EXPECT_GE(esperado, 9 * 500) << "nine pauses of half a second between the ten tries";
    EXPECT_LT(esperado, 10 * 500 + 1000);
    EXPECT_GT(relogio.eventos, 0) << "the waits let pending events run";
    EXPECT_EQ(camada->CodigoMovTemp, "-42050799");
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(Contadores, NovePausasDeMeioSegundoEntreAsDezTentativas) {
    // The stepping clock moves 100 ms whenever events run, so the wait is exact.
    camada->CodigoMovTemp = "-42050799";
    const QDateTime antes = Agora();
    const int eventosAntes = relogio.eventos;
    camada->Editar_Trocar_CodigoMov();
    EXPECT_EQ(antes.msecsTo(Agora()), 9 * 500) << "no pause before the first try nor after the last";
    EXPECT_EQ(relogio.eventos - eventosAntes, 9 * 5) << "events run all through each pause";
}

// Without the engine's number for the row (an exchange not right after this layer's insert) only
// a temporary code that one row alone holds is exchanged.
struct CasoSemNumero {
    const char* nome;
    int linhas; // rows holding the temporary code
    bool trocado;
};

void PrintTo(const CasoSemNumero& c, std::ostream* saida) {
    *saida << c.nome;
}

class TrocaSemNumeroDoMotor : public Contadores, public ::testing::WithParamInterface<CasoSemNumero> {};

TEST_P(TrocaSemNumeroDoMotor, SoUmaLinhaComOCodigoETrocada) {
    const CasoSemNumero& c = GetParam();
    proximoContador("TABELA_MOV", 7);
    for (int i = 0; i < c.linhas; ++i)
        motor.executar(
            QStringLiteral("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-42050799, 'L%1')")
                .arg(i));
    motor.executar("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-11111199, 'OUTRA')");
    camada->CodigoMovTemp = "-42050799";
    camada->Editar_Trocar_CodigoMov();

    QVariantList esperado(c.linhas, -42050799);
    if (c.trocado)
        esperado = {300000007};
    esperado << -11111199;
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), esperado);
    EXPECT_EQ(camada->CodigoMovTemp, c.trocado ? "300000007" : "-42050799");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Contadores, TrocaSemNumeroDoMotor,
                         ::testing::Values(CasoSemNumero{"UmaLinha", 1, true},
                                           CasoSemNumero{"DuasLinhasNenhumaTocada", 2, false},
                                           CasoSemNumero{"TresLinhasNenhumaTocada", 3, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Contadores, EsperaQueAtravessaAMeiaNoite) {
    relogio.definirAgora(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58)));
    camada->CodigoMovTemp = "-42050799";
    camada->Editar_Trocar_CodigoMov();
    EXPECT_EQ(Agora().date(), QDate(2024, 2, 1));
}

TEST_F(Contadores, CopiaDeRegistroNaoTroca) {
    relogio.definirAleatorios({fracaoPara(42)});
    camada->EDITAR_CampoValor("CODIGO_CONTADOR", camada->Editar_Buscar_CodigoMov(), 1);
    camada->EDITAR_Executar_INSERT("TABELA_MOV", false, true, false);
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), QVariantList{-42050799});
}

TEST_F(Contadores, TrocaQueFalhaDeixaNoCampoOCodigoDaLinha) {
    motor.executar("CREATE TRIGGER brv_teste_bloqueio BEFORE UPDATE ON TABELA_MOV BEGIN SELECT RAISE(ABORT, "
                   "'bloqueado'); END");
    relogio.definirAleatorios({fracaoPara(42)});
    inserirMovimento();
    EXPECT_EQ(gravador.mensagens().size(), 1) << "the layer reports the failed update";
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), QVariantList{-42050799});
    EXPECT_EQ(camada->CodigoMovTemp, "-42050799");
}

TEST_F(Contadores, LeituraQueFalhaChegaAQuemInseriu) {
    motor.executar("DROP TABLE TABELA_MOV");
    camada->CodigoMovTemp = "-42050799";
    try {
        camada->Editar_Trocar_CodigoMov();
        FAIL() << "no failure";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::ObjetoNaoDefinido);
    }
    EXPECT_EQ(gravador.mensagens().size(), 1) << "the failed read is reported by the layer";
}

TEST_F(Contadores, InsercaoQueFalhaNaoTrocaOutraLinha) {
    relogio.definirAleatorios({fracaoPara(42), fracaoPara(42)});
    motor.executar("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-42050799, 'OUTRA')");
    camada->EDITAR_CampoValor("CODIGO_CONTADOR", camada->Editar_Buscar_CodigoMov(), 1);
    camada->EDITAR_CampoValor("NAO_EXISTE", 1, 1);
    camada->EDITAR_Executar_INSERT("TABELA_MOV", false, false, false);
    EXPECT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), QVariantList{-42050799});
    EXPECT_EQ(camada->CodigoMovTemp, "-42050799");
}

TEST_F(Contadores, DentroDaTransacaoDaBaixa) {
    camada->iniciarTransacao();
    inserirMovimento();
    inserirMovimento();
    camada->confirmarTransacao();
    EXPECT_EQ(coluna("TABELA_MOV", "CODIGO_CONTADOR"), (QVariantList{300000001, 300000002}));
}

} // namespace
