/*
 * Tests for the sequence counters, run once per dialect, checking the temporary code, the
 * definitive code and the failure paths. The fixture swaps in a clock that moves whenever the
 * layer runs pending events, and it draws random numbers from a chosen list. Helpers set the
 * engine's next counter, make updates fail, change the business unit and read codes back outside
 * the layer. In the expectations, the temporary codes end in "99" and the default unit is 3.
 */
#include "Ajustes.h"
#include "BaseDadosTeste.h"
#include "CenarioCamada.h"
#include "MapaErros.h"
#include "MotorSQLite.h"

namespace {

// The random fraction that draws r in Editar_Buscar_ (r = int(987 * f) + 1).
double fracaoPara(int r) {
    // Takes the middle of the range of f that gives r. For r = 42, f = 41.5/987, so 987·f = 41.5,
    // int gives 41, and adding 1 gives 42.
    return (r - 0.5) / 987.0;
}

// The counters through the layer on both kinds of database, with a clock that moves on whenever
// the layer lets pending events run.
class CenarioContadores : public BaseDadosCenario {
protected:
    void SetUp() override {
        // The order matters: the clock is installed and fixed before the tables exist and before
        // the layer is set up, so every code drawn later uses 10:05:07.
        BaseDadosCenario::SetUp();
        definirAmbiente(&relogio);
        relogio.definirAgora(QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7)));
        for (const char* tabela : {"TABELA_MOV", "TABELA_FLUXO", "TABELA_MOV_BANCARIA", "TABELA_CHEQUE",
                                   "TABELA_CREDITOS", "TABELA_USO_SENHA", "TABELA_USO_CUPONS"})
            criarTabelaSuite(tabela);
        definir(camada);
    }

    // The engine numbers the next row of the table with this value.
    void proximoContador(const QString& tabela, qint64 valor) {
        // The next row of the table gets valor. On the server the sequence behind the serial or
        // identity column is set to valor − 1, and the assertion fails when no such column
        // answers. On the file, sqlite_sequence is given valor − 1.
        if (noServidor()) {
            SessaoPg s(basePg.nome());
            const QString r = s.valor(
                "SELECT setval(pg_get_serial_sequence(c.table_name::text, c.column_name::text), $1) FROM "
                "information_schema.columns c WHERE c.table_schema = current_schema() AND c.table_name = "
                "lower($2) AND (c.column_default LIKE 'nextval%' OR c.is_identity = 'YES')",
                {valor - 1, tabela});
            ASSERT_EQ(r, QString::number(valor - 1)) << tabela.toStdString();
            return;
        }
        MotorSQLite arquivo;
        arquivo.abrir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false);
        arquivo.executarComValores("INSERT OR REPLACE INTO sqlite_sequence (name, seq) VALUES (?, ?)",
                                   {tabela, valor - 1});
    }

    // Every update of the table fails from now on.
    void recusarAtualizacoes(const QString& tabela) {
        // A BEFORE UPDATE trigger lets inserts through but makes the code exchange's update fail.
        if (noServidor()) {
            executarNaBase(
                "CREATE FUNCTION brv_teste_bloqueio() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "RAISE EXCEPTION 'bloqueado'; END $$");
            executarNaBase("CREATE TRIGGER brv_teste_bloqueio BEFORE UPDATE ON " + tabela +
                           " FOR EACH ROW EXECUTE FUNCTION brv_teste_bloqueio()");
            return;
        }
        executarNaBase("CREATE TRIGGER brv_teste_bloqueio BEFORE UPDATE ON " + tabela +
                       " BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    }

    // BASE_Refresh is what carries the new MINHA_UN into camada.MinhaUN.
    void unidade(int un) {
        executarNaBase(QStringLiteral("UPDATE TABELA_CONFIG SET MINHA_UN = %1").arg(un));
        camada.BASE_Refresh();
    }

    // The codes of the movements as the engine gives them, in the order the rows were written.
    QStringList codigosMov(const QString& condicao = {}) {
        // Ordering by the counter lists the rows in the order they were written.
        return colunaDeFora(QStringLiteral("SELECT CODIGO_CONTADOR FROM TABELA_MOV%1 ORDER BY CONTADOR")
                                .arg(condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao));
    }
    // One value read back through the layer, typed as the layer types it.
    QVariant pelaCamada(const QString& sql) {
        // Read through the layer with errors thrown, so dates come back typed as the layer types
        // them.
        auto r = camada.CONSULTA_Carregar(sql, false, true);
        return r && !r->EOF_() ? r->campo(0) : QVariant();
    }

    // A movement as the stock posting writes it.
    void inserirMovimento(bool vRotinaQueChamaTemTratamentoErro = false) {
        // The temporary code is drawn before the insert, and the insert itself exchanges it, as
        // the tests below expect.
        camada.EDITAR_CampoValor("CODIGO_CONTADOR", camada.Editar_Buscar_CodigoMov(), 1);
        camada.EDITAR_CampoValor("UNIDADE_NEGOCIO", camada.MinhaUN, 1);
        camada.EDITAR_CampoValor("CODIGO", "101", 0);
        camada.EDITAR_CampoValor("TIPO", 8, 1);
        camada.EDITAR_CampoValor("QUANTIDADE", 12.5, 2);
        camada.EDITAR_Executar_INSERT("TABELA_MOV", vRotinaQueChamaTemTratamentoErro, false, false);
    }

    AmbienteQueAvanca relogio;
};

class Contadores : public NosDoisDialetos<CenarioContadores> {};
INSTANCIAR_NOS_DOIS_DIALETOS(Contadores);

TEST_P(Contadores, CodigoTemporario) {
    // The hour never enters the code, only minutes and seconds. 42 at 10:05:07 gives "0420507" and
    // -420507. 1 at 00:00:00 gives "0010000" and -10000. 987 at 23:59:59 gives -9875959. Each then
    // has "99" appended.
    relogio.definirAleatorios({fracaoPara(42), fracaoPara(1), fracaoPara(987)});
    EXPECT_EQ(camada.Editar_Buscar_CodigoMov(), "-42050799");
    EXPECT_EQ(camada.CodigoMovTemp, "-42050799");
    relogio.definirAgora(QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0)));
    EXPECT_EQ(camada.Editar_Buscar_CodigoFluxo(), "-1000099");
    EXPECT_EQ(camada.CodigoFluxoTemp, "-1000099");
    relogio.definirAgora(QDateTime(QDate(2024, 2, 1), QTime(23, 59, 59)));
    EXPECT_EQ(camada.Editar_Buscar_CodigoCupom(), "-987595999");
    EXPECT_TRUE(camada.CodigoMovTemp == "-42050799") << "each counter keeps its own field";
}

TEST_P(Contadores, CodigoDefinitivoDaUnidadeEDoContador) {
    // With unit 3 and counter 45, "03" + "00000045" parses to 300000045.
    proximoContador("TABELA_MOV", 45);
    inserirMovimento();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(camada.CodigoMovTemp, "300000045");
    EXPECT_EQ(codigosMov(), QStringList{"300000045"});
    // The exchange stores today's date with no time.
    EXPECT_EQ(pelaCamada("SELECT DATA_INCLUSAO FROM TABELA_MOV").toDateTime(),
              QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    EXPECT_EQ(lidoDeFora("SELECT QUANTIDADE FROM TABELA_MOV"), "12.5");
}

TEST_P(Contadores, LinhaComOMesmoCodigoTemporarioNaoTomaOCodigo) {
    // Both draws are 42. The row written outside the layer takes counter 1, so the query, narrowed
    // to counter 2, picks only the layer's row; the second insert gets 3.
    relogio.definirAleatorios({fracaoPara(42), fracaoPara(42)});
    // A row whose earlier exchange failed, or another station's, holds the code this insert draws.
    executarNaBase("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-42050799, 'OUTRA')");
    inserirMovimento();
    EXPECT_EQ(camada.CodigoMovTemp, "300000002");
    EXPECT_EQ(codigosMov("CODIGO = 'OUTRA'"), QStringList{"-42050799"});
    EXPECT_EQ(codigosMov("CODIGO = '101'"), QStringList{"300000002"});

    // Drawing the same code again, the next insert still finds its own row.
    inserirMovimento();
    EXPECT_EQ(codigosMov(), (QStringList{"-42050799", "300000002", "300000003"}));
}

// One row per counter: buscar is the drawing method and campo the member that receives the code.
struct CasoContador {
    const char* nome;
    const char* tabela;
    const char* colunaCodigo;
    const char* colunaData;
    QString (Camada_BaseDados::*buscar)();
    QString Camada_BaseDados::*campo;
};

class SeteContadores : public CasosNosDoisDialetos<CenarioContadores, CasoContador> {};

TEST_P(SeteContadores, TrocaDepoisDaInsercao) {
    const CasoContador& c = caso();
    // With unit 1 and counter 123, "01" + "00000123" gives 100000123.
    unidade(1);
    proximoContador(c.tabela, 123);
    camada.EDITAR_CampoValor(c.colunaCodigo, (camada.*c.buscar)(), 1);
    camada.EDITAR_Executar_INSERT(c.tabela, false, false, false);
    EXPECT_EQ(camada.*c.campo, "100000123");
    EXPECT_EQ(colunaDeFora(QStringLiteral("SELECT %1 FROM %2").arg(c.colunaCodigo, c.tabela)),
              QStringList{"100000123"});
    EXPECT_EQ(pelaCamada(QStringLiteral("SELECT %1 FROM %2").arg(c.colunaData, c.tabela)).toDateTime(),
              QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

INSTANCIAR_CASOS_NOS_DOIS_DIALETOS(
    SeteContadores, CasoContador,
    CasoContador{"Fluxo", "TABELA_FLUXO", "CODIGO_FLUXO", "DATA_INCLUSAO",
                 &Camada_BaseDados::Editar_Buscar_CodigoFluxo, &Camada_BaseDados::CodigoFluxoTemp},
    CasoContador{"Mov", "TABELA_MOV", "CODIGO_CONTADOR", "DATA_INCLUSAO",
                 &Camada_BaseDados::Editar_Buscar_CodigoMov, &Camada_BaseDados::CodigoMovTemp},
    CasoContador{"MovBancaria", "TABELA_MOV_BANCARIA", "CODIGO_MOV_BANCARIA", "DATA_INCLUSAO",
                 &Camada_BaseDados::Editar_Buscar_CodigoMovBancaria,
                 &Camada_BaseDados::CodigoMovBancariaTemp},
    CasoContador{"Cheque", "TABELA_CHEQUE", "CODIGO", "DATA_INCLUSAO",
                 &Camada_BaseDados::Editar_Buscar_CodigoCheque, &Camada_BaseDados::CodigoChequeTemp},
    CasoContador{"Creditos", "TABELA_CREDITOS", "CODIGO_CONTADOR", "DATA_ATUALIZADO",
                 &Camada_BaseDados::Editar_Buscar_CodigoCredito, &Camada_BaseDados::CodigoCreditoTemp},
    CasoContador{"UsoSenha", "TABELA_USO_SENHA", "CODIGO_CONTADOR", "DATA_INCLUSAO",
                 &Camada_BaseDados::Editar_Buscar_CodigoSenha, &Camada_BaseDados::CodigoSenhaTemp},
    CasoContador{"UsoCupons", "TABELA_USO_CUPONS", "CODIGO_CONTADOR", "DATA_ATUALIZADO",
                 &Camada_BaseDados::Editar_Buscar_CodigoCupom, &Camada_BaseDados::CodigoCupomTemp});

TEST_P(Contadores, UnidadeVinteEDoisEstoura) {
    // "22" + "00000001" gives 2200000001, above the largest qint32. The throw comes before the
    // update, so both the row and the field keep the temporary code.
    unidade(22);
    relogio.definirAleatorios({fracaoPara(42)});
    try {
        inserirMovimento();
        FAIL() << "no overflow";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::Estouro);
    }
    EXPECT_EQ(codigosMov(), QStringList{"-42050799"}) << "the row keeps its temporary code";
    EXPECT_EQ(camada.CodigoMovTemp, "-42050799");
}

TEST_P(Contadores, UnidadeVinteEUmSoAteOLimite) {
    unidade(21);
    // "21" + "47483647" is exactly 2147483647 and is accepted; the next insert gets 47483648, and
    // 2147483648 throws.
    proximoContador("TABELA_MOV", 47483647);
    inserirMovimento();
    EXPECT_EQ(camada.CodigoMovTemp, "2147483647");
    EXPECT_THROW(inserirMovimento(), ErroBanco);
}

TEST_P(Contadores, LinhaNaoEncontradaTentaDezVezes) {
    // No insert ran, so the query has no counter clause and finds nothing each time. It tries ten
    // times, an empty result is not an error, and nothing is reported.
    camada.CodigoMovTemp = "-42050799";
    const QDateTime antes = Agora();
    camada.Editar_Trocar_CodigoMov();
    const qint64 esperado = antes.msecsTo(Agora());
    EXPECT_GE(esperado, 9 * 500) << "nine pauses of half a second between the ten tries";
    EXPECT_LT(esperado, 10 * 500 + 1000);
    EXPECT_GT(relogio.eventos, 0) << "the waits let pending events run";
    EXPECT_EQ(camada.CodigoMovTemp, "-42050799");
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_P(Contadores, NovePausasDeMeioSegundoEntreAsDezTentativas) {
    // The stepping clock moves 100 ms whenever events run, so the wait is exact.
    camada.CodigoMovTemp = "-42050799";
    const QDateTime antes = Agora();
    const int eventosAntes = relogio.eventos;
    camada.Editar_Trocar_CodigoMov();
    // Each 500 ms pause is five 100 ms steps of the clock, so nine pauses make 4500 ms and 45
    // event runs.
    EXPECT_EQ(antes.msecsTo(Agora()), 9 * 500) << "no pause before the first try nor after the last";
    EXPECT_EQ(relogio.eventos - eventosAntes, 9 * 5) << "events run all through each pause";
}

// Without the engine's number for the row (an exchange not right after this layer's insert) only
// a temporary code that one row alone holds is exchanged.
struct CasoSemNumero {
    const char* nome;
    // The rows holding the code are written outside the layer before the other row, so they take
    // counters 7 onward.
    int linhas; // rows holding the temporary code
    bool trocado;
};

void PrintTo(const CasoSemNumero& c, std::ostream* saida) {
    *saida << c.nome;
}

class TrocaSemNumeroDoMotor : public CasosNosDoisDialetos<CenarioContadores, CasoSemNumero> {};

TEST_P(TrocaSemNumeroDoMotor, SoUmaLinhaComOCodigoETrocada) {
    const CasoSemNumero& c = caso();
    proximoContador("TABELA_MOV", 7);
    for (int i = 0; i < c.linhas; ++i)
        executarNaBase(
            QStringLiteral("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-42050799, 'L%1')")
                .arg(i));
    executarNaBase("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-11111199, 'OUTRA')");
    camada.CodigoMovTemp = "-42050799";
    // With no engine number, the exchange needs exactly one row holding the code. With two or
    // three rows, all ten tries find it ambiguous and nothing changes.
    camada.Editar_Trocar_CodigoMov();

    QStringList esperado(c.linhas, "-42050799");
    if (c.trocado)
        esperado = {"300000007"};
    esperado << "-11111199";
    EXPECT_EQ(codigosMov(), esperado);
    EXPECT_EQ(camada.CodigoMovTemp, c.trocado ? "300000007" : "-42050799");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

INSTANCIAR_CASOS_NOS_DOIS_DIALETOS(TrocaSemNumeroDoMotor, CasoSemNumero, CasoSemNumero{"UmaLinha", 1, true},
                                   CasoSemNumero{"DuasLinhasNenhumaTocada", 2, false},
                                   CasoSemNumero{"TresLinhasNenhumaTocada", 3, false});

TEST_P(Contadores, EsperaQueAtravessaAMeiaNoite) {
    // The 4.5 s of waits start at 23:59:58 and still end, on the next day.
    relogio.definirAgora(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58)));
    camada.CodigoMovTemp = "-42050799";
    camada.Editar_Trocar_CodigoMov();
    EXPECT_EQ(Agora().date(), QDate(2024, 2, 1));
}

TEST_P(Contadores, CopiaDeRegistroNaoTroca) {
    relogio.definirAleatorios({fracaoPara(42)});
    camada.EDITAR_CampoValor("CODIGO_CONTADOR", camada.Editar_Buscar_CodigoMov(), 1);
    // The insert's third flag is set, and the row keeps its temporary code: no exchange follows.
    camada.EDITAR_Executar_INSERT("TABELA_MOV", false, true, false);
    EXPECT_EQ(codigosMov(), QStringList{"-42050799"});
}

TEST_P(Contadores, TrocaQueFalhaDeixaNoCampoOCodigoDaLinha) {
    // The failed update is reported once, and a nonzero ErroNumero keeps the field on the
    // temporary code the row still has.
    recusarAtualizacoes("TABELA_MOV");
    relogio.definirAleatorios({fracaoPara(42)});
    inserirMovimento();
    EXPECT_EQ(gravador.mensagens().size(), 1) << "the layer reports the failed update";
    EXPECT_EQ(codigosMov(), QStringList{"-42050799"});
    EXPECT_EQ(camada.CodigoMovTemp, "-42050799");
}

TEST_P(Contadores, LeituraQueFalhaChegaAQuemInseriu) {
    // The read fails, is reported by CONSULTA_Carregar and gives null, which the exchange turns
    // into ObjetoNaoDefinido.
    executarNaBase("DROP TABLE TABELA_MOV");
    camada.CodigoMovTemp = "-42050799";
    try {
        camada.Editar_Trocar_CodigoMov();
        FAIL() << "no failure";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::ObjetoNaoDefinido);
    }
    EXPECT_EQ(gravador.mensagens().size(), 1) << "the failed read is reported by the layer";
}

TEST_P(Contadores, InsercaoQueFalhaNaoTrocaOutraLinha) {
    relogio.definirAleatorios({fracaoPara(42), fracaoPara(42)});
    executarNaBase("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, CODIGO) VALUES (-42050799, 'OUTRA')");
    camada.EDITAR_CampoValor("CODIGO_CONTADOR", camada.Editar_Buscar_CodigoMov(), 1);
    // The unknown column makes the insert fail. The exchange then skips its query, so the older
    // row holding the same code keeps it.
    camada.EDITAR_CampoValor("NAO_EXISTE", 1, 1);
    camada.EDITAR_Executar_INSERT("TABELA_MOV", false, false, false);
    EXPECT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(codigosMov(), QStringList{"-42050799"});
    EXPECT_EQ(camada.CodigoMovTemp, "-42050799");
}

TEST_P(Contadores, DentroDaTransacaoDaBaixa) {
    // Inside the transaction the reads run with a timeout of 3; both exchanges still succeed,
    // taking counters 1 and 2.
    camada.iniciarTransacao();
    inserirMovimento();
    inserirMovimento();
    camada.confirmarTransacao();
    EXPECT_EQ(codigosMov(), (QStringList{"300000001", "300000002"}));
}

} // namespace
