// The stock posting on the server when the server is busy, deadlocked or gone: regression tests
// named after the faults they pin down, on the real server.

#include "Ajustes.h"
#include "CLSGeral.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "DadosDemoServidor.h"
#include "PostgresTeste.h"
#include "ProxyTcp.h"
#include "mod_TratamentoErro.h"

namespace {

// The busy notice for a posting that could not go through. The tests only check that the message
// starts with it, because more text, such as the error number, follows.
const QString kOcupado =
    QStringLiteral("A movimentação não pode ser efetuada pois a base de dados está ocupada!");

// The demo shop on a fresh server database, its stations reaching the server through a relay that
// the tests can make drop the connection.
class LancamentoNoServidor : public Cenario {
protected:
    // The order matters. The settings file and the password variable must exist before
    // Ajustes::recarregar reads them. The server database must exist before the demo base, since
    // the demo's connection string names base.nome() and the relay's port. A positive port is
    // asserted because that string is built from it.
    void SetUp() override {
        Cenario::SetUp();
        reiniciarEstadoLog();
        escreverAjustes(QStringLiteral("[pastas]\nusuario=%1\n").arg(caminho("usuario")));
        QString erro;
        ASSERT_TRUE(base.criar(&erro)) << erro.toStdString();
        // The password is passed through the environment, not in the connection string.
        // PGSSLMODE=disable keeps the traffic through the relay unencrypted, which is where
        // cortarAoEnviar and cortarAposResposta look for command text.
        qputenv("BRAVENT_SERVIDOR_SENHA", itemConninfoTeste("password").toUtf8());
        qputenv("PGSSLMODE", "disable");
        Ajustes::recarregar();
        ASSERT_GT(relay.porta(), 0);
        DadosDemoServidor::criarBaseDemo(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(),
                                         QStringLiteral("SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3")
                                             .arg(relay.porta())
                                             .arg(base.nome(), itemConninfoTeste("user")),
                                         [](const QString& s) { return s; });
        camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, true, false, false, false,
                            false);
        // The SqlServer dialect shows the layer took the server path for Tarvo.mdb. On failure the
        // recorder's last message is printed, since it usually says why the connection failed.
        ASSERT_EQ(camada.TipoBancoDados, Dialeto::SqlServer) << gravador.ultimoTexto().toStdString();
        // The stock of product 100 before any posting is read here, and lancadoVezes measures
        // against it.
        estoqueAntes = naBase("SELECT qt_estoque FROM tabela_pro WHERE codigo = '100'");
    }
    void TearDown() override {
        qunsetenv("BRAVENT_SERVIDOR_SENHA");
        qunsetenv("PGSSLMODE");
        Cenario::TearDown();
    }

    // Opens a new session on the test database for each query, so a check sees only what other
    // sessions have committed.
    QString naBase(const QString& sql) {
        SessaoPg s(base.nome());
        return s.valor(sql);
    }
    void naBaseExecutar(const QString& sql) {
        SessaoPg s(base.nome());
        // executar must return an empty string, which these tests read as success. The SQL is
        // printed when it does not.
        ASSERT_EQ(s.executar(sql), "") << sql.toStdString();
    }
    // The second argument is the quantity that lancadoVezes expects to leave product 100's stock,
    // 120 per posting.
    bool lancar() { return geral.AtualizarBanco("100", "120", "1800"); }
    // The posting is in the database exactly once, or not at all.
    void lancadoVezes(int vezes) {
        // One posting writes one tipo 7 row and ten tipo 8 rows. A half posting would break one of
        // the two counts.
        EXPECT_EQ(naBase("SELECT count(*) FROM tabela_mov WHERE tipo = 7"), QString::number(vezes));
        EXPECT_EQ(naBase("SELECT count(*) FROM tabela_mov WHERE tipo = 8"), QString::number(10 * vezes));
        // The server does the arithmetic so that both sides are formatted the same way. For
        // example, with estoqueAntes 500 and vezes 1, it computes 500 - 1 * 120 = 380, which is
        // compared as text with qt_estoque.
        EXPECT_EQ(naBase("SELECT qt_estoque FROM tabela_pro WHERE codigo = '100'"),
                  naBase(QStringLiteral("SELECT %1 - %2 * 120").arg(estoqueAntes).arg(vezes)));
    }
    // The withdrawal's insert fails as a deadlock victim the first vezes times.
    void impasseNaRetirada(int vezes) {
        // A sequence is used because nextval is not undone by a rollback, so each failed attempt
        // still uses up a number.
        naBaseExecutar("CREATE SEQUENCE brv_impasses");
        // Error code 40P01 is PostgreSQL's deadlock code. With vezes 2, the first two tipo 7
        // inserts get numbers 1 and 2 and fail, and the third gets 3 and passes.
        naBaseExecutar(
            QStringLiteral("CREATE FUNCTION brv_impasse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.tipo = 7 AND nextval('brv_impasses') <= %1 THEN RAISE EXCEPTION "
                           "'deadlock detected' USING ERRCODE = '40P01'; END IF; RETURN NEW; END $$")
                .arg(vezes));
        naBaseExecutar("CREATE TRIGGER brv_impasse BEFORE INSERT ON tabela_mov FOR EACH ROW EXECUTE FUNCTION "
                       "brv_impasse()");
    }

    BaseTemporariaPg base;
    // The relay forwards to the test server's host and port, and the layer connects through it, so
    // the tests can cut the layer's connection without touching their own sessions.
    ProxyTcp relay{itemConninfoTeste("host").toUtf8(), itemConninfoTeste("port").toInt()};
    Camada_BaseDados camada;
    // geral is built on camada, so camada must be declared above it: members are initialized in
    // declaration order and destroyed in reverse.
    CLSGeral geral{camada};
    QString estoqueAntes;
};

// A single deadlock is absorbed. The posting succeeds with one success message and is present
// exactly once, so the failed first try left no rows behind.
TEST_F(LancamentoNoServidor, VitimaDeDeadlockFicavaComMeioLancamento) {
    impasseNaRetirada(1);
    EXPECT_TRUE(lancar());
    ASSERT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(gravador.ultimoTexto(), "Dados atualizados com sucesso.");
    lancadoVezes(1);
}

// A second deadlock gives up and shows the busy notice with Repetir and Cancelar buttons. The
// deadlock is reported as error 1205, and nothing is posted.
TEST_F(LancamentoNoServidor, VitimaDeDeadlockDuasVezesEhOcupado) {
    impasseNaRetirada(2);
    EXPECT_FALSE(lancar());
    ASSERT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(m.texto.startsWith(kOcupado)) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains("Ocorreu o erro 1205")) << m.texto.toStdString();
    EXPECT_EQ(m.estilo & Estilo::MascaraBotoes, Estilo::RepetirCancelar);
    lancadoVezes(0);
}

TEST_F(LancamentoNoServidor, OcupadoRespondidoComRepetirLancaDeNovo) {
    impasseNaRetirada(2);
    // Answering Repetir makes a third attempt. By then the sequence is at 3, so the insert passes
    // and the success message is the second one.
    gravador.responder(Resposta::Repetir);
    EXPECT_TRUE(lancar());
    ASSERT_EQ(gravador.mensagens().size(), 2);
    EXPECT_TRUE(gravador.mensagens().first().texto.startsWith(kOcupado));
    lancadoVezes(1);
}

TEST_F(LancamentoNoServidor, LinhaPresaPorOutraEstacaoDavaFalhaNaChamadaEmVezDeOcupado) {
    // This session holds product 105's row locked in an open transaction, so the posting cannot
    // take it.
    SessaoPg outraEstacao(base.nome());
    ASSERT_EQ(outraEstacao.executar("BEGIN"), "");
    ASSERT_EQ(outraEstacao.executar("SELECT * FROM tabela_pro WHERE codigo = '105' FOR UPDATE"), "");
    EXPECT_FALSE(lancar());
    ASSERT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(m.texto.startsWith(kOcupado)) << m.texto.toStdString();
    // The notice must not fall back to the generic "3146 - ODBC" call failure.
    EXPECT_FALSE(m.texto.contains("3146 - ODBC")) << m.texto.toStdString();
    EXPECT_EQ(m.estilo & Estilo::MascaraBotoes, Estilo::RepetirCancelar);
    // The lock is released before counting, so the check reads a settled table.
    ASSERT_EQ(outraEstacao.executar("ROLLBACK"), "");
    lancadoVezes(0);
}

TEST_F(LancamentoNoServidor, ConexaoPerdidaAntesDoLancamentoSoDiziaFalhaNaChamada) {
    SessaoPg administrador;
    // Ends every other backend on the test database, including the layer's connection, waiting up
    // to 5000 ms. valor must return "t".
    ASSERT_EQ(
        administrador.valor("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = "
                            "$1 AND pid <> pg_backend_pid()",
                            {base.nome()}),
        "t");
    // A lost connection ends the program: ProgramaEncerrado is thrown after one message, and the
    // environment records the close.
    EXPECT_THROW(lancar(), ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().contains("Não foi possível se conectar ao servidor PostgreSQL."))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(gravador.ultimoTexto().endsWith("O programa será encerrado!"));
    EXPECT_TRUE(ambienteTeste.encerrado());
    lancadoVezes(0);
}

TEST_F(LancamentoNoServidor, ConfirmacaoGravadaSemRespostaEraRelatadaComoFalha) {
    // The explicit length 7 keeps the trailing zero byte that ends PostgreSQL's COMMIT reply. The
    // connection is cut only after the server has confirmed, so the data is already saved.
    relay.cortarAposResposta(QByteArray("COMMIT\0", 7));
    EXPECT_TRUE(lancar());
    EXPECT_TRUE(relay.cortou());
    ASSERT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(gravador.ultimoTexto(), "Dados atualizados com sucesso.");
    EXPECT_FALSE(ambienteTeste.encerrado());
    lancadoVezes(1);
}

TEST_F(LancamentoNoServidor, ConfirmacaoPerdidaAntesDeGravarDiziaSoFalhaNaChamada) {
    // The connection is cut as COMMIT is sent, so the server never receives it and the transaction
    // rolls back. The message must report error 10054 and tell the user to redo the operation, and
    // the program must keep running.
    relay.cortarAoEnviar("COMMIT");
    EXPECT_FALSE(lancar());
    EXPECT_TRUE(relay.cortou());
    ASSERT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(gravador.ultimoTexto().contains("não foi gravada. Você deve refazer a operação."))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("Ocorreu o erro 10054 - [PostgreSQL]"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_FALSE(ambienteTeste.encerrado());
    lancadoVezes(0);
}

} // namespace
