// The layer in server mode: the private copy and its lock, the stored read definitions, the links,
// and what the user sees when the server is busy, deadlocked or gone.

#include "Ajustes.h"
#include "BaseDadosTeste.h"
#include "MapaErros.h"
#include "MotorSQLite.h"
#include "TravaArquivo.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Each test starts with TABELA_PRO holding row 1 with stock 10 and row 2 with stock 20. copia and
// trava are the private copy and its lock file under pastaLocal(), where the layer works once it
// uses a copy.
class CamadaNoServidor : public BaseDadosTeste {
protected:
    void SetUp() override {
        BaseDadosTeste::SetUp();
        criarTabela("TABELA_PRO", "CODIGO TEXT(20), DESCRICAO TEXT(50), QT_ESTOQUE DOUBLE, QT SHORT");
        inserir("TABELA_PRO", {{"CODIGO", "1"}, {"QT_ESTOQUE", 10.0}});
        inserir("TABELA_PRO", {{"CODIGO", "2"}, {"QT_ESTOQUE", 20.0}});
        copia = Camada_BaseDados::pastaLocal() + "Tarvo.mdb";
        trava = Camada_BaseDados::pastaLocal() + "TARVO.LDB";
    }

    // A file of the suite's engine, opened apart from the layer.
    std::unique_ptr<MotorSQLite> abrirArquivo(const QString& caminhoArquivo) {
        auto m = std::make_unique<MotorSQLite>();
        m->abrir(caminhoArquivo, Ajustes::atual().senhaBanco(), false);
        return m;
    }
    // Leaves a mark in a file, to tell later whether it is still the same copy.
    void marcar(const QString& caminhoArquivo) {
        // The temporary engine is released at the end of the statement, so the mark is in the file
        // before the layer opens it again.
        abrirArquivo(caminhoArquivo)->gravarConsulta({"Marca", "SELECT 1", {}, 1, true});
    }
    bool marcado(const QString& caminhoArquivo) {
        // The mark survives only in the copy that was marked; a copy made again from the shared
        // file has no Marca query, so this returns false.
        return abrirArquivo(caminhoArquivo)->consulta("Marca").has_value();
    }

    // The session id of the layer on the server.
    qint64 sessaoDaCamada(Camada_BaseDados& c) {
        // Asks for the backend process id of that layer's connection, which the tests hand to
        // pg_terminate_backend to cut it off.
        auto r = c.CONSULTA_Carregar("SELECT pg_backend_pid() AS pid", false, true);
        return r->campo("pid").toLongLong();
    }
    QString copia;
    QString trava;
};

// Only Dialeto::SqlServer is instantiated, so each test here runs once, in the server mode.
INSTANTIATE_TEST_SUITE_P(Servidor, CamadaNoServidor, ::testing::Values(Dialeto::SqlServer), nomeDialeto);

// Before definir nothing holds the lock. Server, base and user come from the link's connection
// text, and the password stays empty. BASE_Definir with the fourth argument false opens the named
// file itself, as the test without a copy shows, so the last call moves the layer off the copy and
// frees the lock.
TEST_P(CamadaNoServidor, TrabalhaNumaCopiaPrivadaTravadaEnquantoAberta) {
    EXPECT_FALSE(TravaArquivo::emUso(trava));
    definir(camada);
    EXPECT_EQ(camada.TipoBancoDados, Dialeto::SqlServer);
    EXPECT_EQ(QFileInfo(camada.BancoDados_Local).absoluteFilePath(), QFileInfo(copia).absoluteFilePath());
    EXPECT_EQ(camada.SQL_Servidor, itemConninfoTeste("host"));
    EXPECT_EQ(camada.SQL_Base, basePg.nome());
    EXPECT_EQ(camada.SQL_User, itemConninfoTeste("user")) << "the last item, with no ';' after it";
    EXPECT_EQ(camada.SQL_Password, "") << "links carry no password";
    EXPECT_TRUE(TravaArquivo::emUso(trava)) << "the copy is held while open";
    camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, false, false, false,
                        false, false);
    EXPECT_FALSE(TravaArquivo::emUso(trava)) << "closing the copy lets it go";
}

// A second start over a private copy already made: the copy is kept while another process holds
// its lock (a lock file left by a crash holds nothing) or when the caller asks to keep it;
// otherwise it is refreshed from the shared file.
TEST_P(CamadaNoServidor, CopiaMantidaOuRenovadaNoSegundoInicio) {
    struct Caso {
        const char* nome;
        bool outroProcessoUsa; // another process holds the copy's lock
        bool pedidoParaManter; // vSQLServerNaoExcluirTemporario
        bool mantida;
    };
    const Caso casos[] = {{"CopiaEmUsoPorOutroProcessoEhMantida", true, false, true},
                          {"TravaLargadaPorQuedaNaoConta", false, false, false},
                          {"CopiaMantidaQuandoPedidoMesmoSemUso", false, true, true}};
    // Each case leaves the layer off the copy with a marked copy and a lock file on disk,
    // optionally holds a shared lock as another process would, then starts again on the copy. The
    // mark is there if the copy was kept, and gone if the copy was made again. Releasing the lock
    // and leaving the copy gives the next case the same start.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        definir(camada);
        camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, false, false, false,
                            false, false);
        marcar(copia);
        ASSERT_TRUE(QFile::exists(trava)) << "the lock file stays behind, as after a crash";
        std::unique_ptr<TravaArquivo> outroProcesso;
        if (c.outroProcessoUsa)
            outroProcesso = TravaArquivo::compartilhada(trava);
        camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, true, false, false,
                            c.pedidoParaManter, false);
        EXPECT_EQ(QFileInfo(camada.BancoDados_Local).absoluteFilePath(), QFileInfo(copia).absoluteFilePath());
        EXPECT_EQ(marcado(copia), c.mantida);
        outroProcesso.reset();
        camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, false, false, false,
                            false, false);
    }
}

TEST_P(CamadaNoServidor, CopiaAusenteComTravaSeguraEncerraComArquivoNaoEncontrado) {
    // The folder is made so the other process's lock file can exist while the copy does not. The
    // layer may not copy under a held lock, so it ends the program with the not-found message.
    QDir().mkpath(Camada_BaseDados::pastaLocal());
    const auto outroProcesso = TravaArquivo::compartilhada(trava);
    EXPECT_THROW(camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, true, false, false,
                                     false, false),
                 ProgramaEncerrado);
    EXPECT_FALSE(QFile::exists(copia)) << "nothing is copied under a held lock";
    ASSERT_FALSE(gravador.mensagens().isEmpty());
    EXPECT_TRUE(gravador.ultimoTexto().contains("O programa não encontrou a base de dados. Para instalá-la "
                                                "use o CD original do Tarvo. Erro na linha: 310"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(ambienteTeste.encerrado());
}

TEST_P(CamadaNoServidor, SemCopiaOArquivoCompartilhadoFicaAberto) {
    // With the fourth argument false, the layer opens the shared file under the name given, makes
    // no per-user folder, and still reads MinhaUN 3 from the server.
    camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, false, false, false, false, false);
    EXPECT_EQ(camada.BancoDados_Local, "Tarvo.mdb");
    EXPECT_FALSE(QFileInfo::exists(Camada_BaseDados::pastaLocal())) << "no per-user folder";
    EXPECT_EQ(camada.MinhaUN, 3) << "the server answers all the same";
}

TEST_P(CamadaNoServidor, CopiaForcadaAbreACopiaDireto) {
    definir(camada);
    camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, false, false, false,
                        false, false);
    marcar(copia);
    // The eighth argument true opens the existing copy as it stands. The mark stays although no
    // other process holds the lock and no keep was asked, a case that on a second start would
    // refresh the copy.
    camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, true, false, false, false, true);
    EXPECT_EQ(QFileInfo(camada.BancoDados_Local).absoluteFilePath(), QFileInfo(copia).absoluteFilePath());
    EXPECT_TRUE(marcado(copia));
    EXPECT_TRUE(TravaArquivo::emUso(trava));
}

TEST_P(CamadaNoServidor, LeiturasUsamADefinicaoGuardadaSemReescreverACopia) {
    definir(camada);
    EXPECT_EQ(camada.cConsultaPadrao, "ConsultaPadraoBravent");
    const QByteArray antes = [&] {
        QFile f(copia);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Three reads with different texts must leave the copy's bytes unchanged, so a read goes
    // through the stored definition without rewriting it. That definition keeps a fixed SELECT and
    // the link's connection text, in the copy only.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(camada.CONSULTA_Carregar(
            QStringLiteral("SELECT * FROM TABELA_PRO WHERE QT_ESTOQUE > %1").arg(i)));
    QFile f(copia);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes) << "reads do not write into the file";
    f.close();

    auto arquivo = abrirArquivo(copia);
    const auto definicao = arquivo->consulta("ConsultaPadraoBravent");
    ASSERT_TRUE(definicao) << "the definition lives in the private copy";
    EXPECT_EQ(definicao->sql, "SELECT VERSAO FROM TABELA_CONFIG");
    EXPECT_EQ(definicao->conexao, conexao);
    EXPECT_FALSE(abrirArquivo(caminho("Tarvo.mdb"))->consulta("ConsultaPadraoBravent"))
        << "not in the shared file";
}

TEST_P(CamadaNoServidor, LimparApagaAsDefinicoesDoPrograma) {
    definir(camada);
    // CONSULTA_Limpar removes the program's stored definitions from the copy, and the next read
    // writes the definition back.
    camada.CONSULTA_Limpar();
    EXPECT_FALSE(abrirArquivo(copia)->consulta("ConsultaPadraoBravent"));
    EXPECT_TRUE(camada.CONSULTA_Carregar("TABELA_PRO")) << "made again on the next read";
    EXPECT_TRUE(abrirArquivo(copia)->consulta("ConsultaPadraoBravent"));
}

// The layer looks at the stored definition once, not at every read, until the file is written:
// whoever writes it (the layer's own engine, or another connection), the next read sees it again.
TEST_P(CamadaNoServidor, DefinicaoGuardadaEConferidaDeNovoQuandoOArquivoMuda) {
    definir(camada);
    // The first read records the definition; each block below changes the copy in another way, and
    // the next read must notice the change and restore the definition.
    ASSERT_TRUE(camada.CONSULTA_Carregar("TABELA_PRO"));

    camada.BancoDados->excluirConsulta("ConsultaPadraoBravent");
    EXPECT_TRUE(camada.CONSULTA_Carregar("TABELA_PRO"));
    EXPECT_TRUE(camada.BancoDados->consulta("ConsultaPadraoBravent")) << "deleted by the layer's engine";

    abrirArquivo(copia)->excluirConsulta("ConsultaPadraoBravent");
    EXPECT_TRUE(camada.CONSULTA_Carregar("TABELA_PRO"));
    EXPECT_TRUE(abrirArquivo(copia)->consulta("ConsultaPadraoBravent")) << "deleted by another connection";

    // A definition still present but carrying another connection text counts as changed, so the
    // read writes the link's text back over it.
    abrirArquivo(copia)->gravarConsulta(
        {"ConsultaPadraoBravent", "SELECT VERSAO FROM TABELA_CONFIG", "ODBC;SERVER=outro", 60, true});
    EXPECT_TRUE(camada.CONSULTA_Carregar("TABELA_PRO"));
    const auto definicao = abrirArquivo(copia)->consulta("ConsultaPadraoBravent");
    ASSERT_TRUE(definicao);
    EXPECT_EQ(definicao->conexao, conexao) << "follows the link again";

    // This first update makes sure the commands' definition exists before CONSULTA_Limpar removes
    // it.
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT = 1", true);
    camada.CONSULTA_Limpar();
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT = 2", true);
    EXPECT_TRUE(abrirArquivo(copia)->consulta("ConsultaExecutarBravent"))
        << "the commands' definition, after the layer cleared them";
}

TEST_P(CamadaNoServidor, TabelaDoServidorSemVinculoNaoExisteParaOCatalogo) {
    // The third argument false leaves this server table without a link in the file. The catalog
    // calls see neither it nor its field until Est_Tabela_Vincular links it, and the size then
    // comes from the TEXT(5) column as 5.
    criarTabela("TABELA_SOLTA", "CODIGO TEXT(5)", false);
    definir(camada);
    EXPECT_FALSE(camada.Existe_Tabela("TABELA_SOLTA"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_SOLTA", "CODIGO"));
    camada.Est_Tabela_Vincular("TABELA_SOLTA");
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_SOLTA"));
    EXPECT_TRUE(camada.Existe_Campo("TABELA_SOLTA", "CODIGO"));
    EXPECT_EQ(camada.Tamanho_Campo("TABELA_SOLTA", "CODIGO"), 5);
}

TEST_P(CamadaNoServidor, VinculoNovoNaoGuardaSenha) {
    auto arquivo = abrirArquivo(caminho("Tarvo.mdb"));
    arquivo->gravarVinculo(
        {"TABELA_CONFIG", conexao + ";PWD=antiga", "TABELA_CONFIG", kAtributoGuardarSenhaVinculo, {}, {}});
    arquivo.reset();
    criarTabela("TABELA_NOVA", "CODIGO TEXT(5)", false);
    definir(camada);
    EXPECT_EQ(camada.SQL_Password, "antiga") << "read from the link, as the link has it";
    camada.Est_Tabela_Vincular("TABELA_NOVA");
    // The layer moves to the shared file before the copy is opened apart. The new link in the copy
    // must hold the plain connection text, with no password, and the keep-password attribute.
    camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, false, false, false,
                        false, false);
    const auto vinculo = abrirArquivo(copia)->tabela("TABELA_NOVA");
    ASSERT_TRUE(vinculo && vinculo->vinculada());
    EXPECT_FALSE(vinculo->conexao.contains("PWD=")) << vinculo->conexao.toStdString();
    EXPECT_EQ(vinculo->conexao, conexao);
    EXPECT_EQ(vinculo->atributos, kAtributoGuardarSenhaVinculo);
}

// Linking the two new server tables changes the copy the layer works on, and also writes the new
// links into the shared file, so its modification time moves. The second refresh compares the
// shared file's bytes to show that nothing was written.
TEST_P(CamadaNoServidor, AtualizarVinculosLevaOsNovosAoArquivoCompartilhadoUmaVez) {
    criarTabela("TABELA_A", "CODIGO TEXT(5)", false);
    criarTabela("TABELA_B", "CODIGO TEXT(5)", false);
    definir(camada);
    const QDateTime antes = QFileInfo(caminho("Tarvo.mdb")).lastModified();
    camada.Est_Tabela_AtualizarVinculos();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_A"));
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_B"));
    EXPECT_EQ(QFileInfo(camada.BancoDados_Local).absoluteFilePath(), QFileInfo(copia).absoluteFilePath())
        << "the layer goes on in the private copy";
    auto compartilhado = abrirArquivo(caminho("Tarvo.mdb"));
    EXPECT_TRUE(compartilhado->tabela("TABELA_A")) << "the other stations get the new links";
    EXPECT_TRUE(compartilhado->tabela("TABELA_B"));
    compartilhado.reset();
    EXPECT_NE(QFileInfo(caminho("Tarvo.mdb")).lastModified(), antes);

    // A second refresh finds nothing new and leaves the shared file alone.
    const QByteArray conteudo = [&] {
        QFile f(caminho("Tarvo.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    camada.Est_Tabela_AtualizarVinculos();
    QFile f(caminho("Tarvo.mdb"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), conteudo);
}

TEST_P(CamadaNoServidor, AtualizarVinculosDepoisDoRefreshAindaAchaOArquivoCompartilhado) {
    definir(camada);
    // After BASE_Refresh the layer must still know where the shared file is, since the new link
    // has to reach it.
    camada.BASE_Refresh();
    criarTabela("TABELA_C", "CODIGO TEXT(5)", false);
    camada.Est_Tabela_AtualizarVinculos();
    EXPECT_TRUE(abrirArquivo(caminho("Tarvo.mdb"))->tabela("TABELA_C"));
}

TEST_P(CamadaNoServidor, VinculoSemTabelaNoServidorEhExcluido) {
    criarTabela("TABELA_VELHA", "CODIGO TEXT(5)");
    definir(camada);
    // The table is dropped on the server behind the layer. The refresh removes the link from the
    // catalog without a message. Because nothing new was linked, the shared file is not written
    // and keeps the old link.
    executarNaBase("DROP TABLE TABELA_VELHA");
    camada.Est_Tabela_AtualizarVinculos();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_FALSE(camada.Existe_Tabela("TABELA_VELHA"));
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_PRO"));
    EXPECT_TRUE(abrirArquivo(caminho("Tarvo.mdb"))->tabela("TABELA_VELHA"))
        << "no link was created: the shared file is not rewritten";
}

TEST_P(CamadaNoServidor, TabelaLocalDoArquivoNaoEhApagadaComoVinculo) {
    auto arquivo = abrirArquivo(caminho("Tarvo.mdb"));
    // A table made inside the shared file has no server table behind it, yet the refresh must not
    // drop it as if it were a dead link.
    arquivo->executar("CREATE TABLE TABELA_LOCAL (X TEXT(5))");
    arquivo.reset();
    definir(camada);
    camada.Est_Tabela_AtualizarVinculos();
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_LOCAL"));
}

TEST_P(CamadaNoServidor, ServidorInacessivelNaDefinicaoEncerraOPrograma) {
    auto arquivo = abrirArquivo(caminho("Tarvo.mdb"));
    QString semServidor = conexao;
    // Port 1 replaces the link's port so that connecting to the server fails while the layer
    // defines itself.
    semServidor.replace(QRegularExpression("PORT=\\d+"), "PORT=1");
    arquivo->gravarVinculo(
        {"TABELA_CONFIG", semServidor, "TABELA_CONFIG", kAtributoGuardarSenhaVinculo, {}, {}});
    arquivo.reset();
    EXPECT_THROW(camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, true, false, false,
                                     false, false),
                 ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(m.texto.startsWith("Ocorreu o erro 3151 na base de dados (PostgreSQL)."))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains("\r\nNão foi possível se conectar ao servidor PostgreSQL."));
    EXPECT_TRUE(m.texto.endsWith("\r\n\r\nO programa será encerrado!"));
    EXPECT_EQ(m.titulo, "A T E N Ç Ã O");
    EXPECT_TRUE(ambienteTeste.encerrado());
}

TEST_P(CamadaNoServidor, ConexaoPerdidaMostraAMensagemEncerraENaoDeixaEscritaPelaMetade) {
    definir(camada);
    // Row 1's stock is changed through an editable record set inside a transaction, and then the
    // layer's backend is ended from an administrator session.
    camada.iniciarTransacao();
    auto r = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", true, true);
    r->Edit();
    r->definir("QT_ESTOQUE", 99.0);
    r->Update();
    SessaoPg administrador;
    ASSERT_EQ(administrador.valor("SELECT pg_terminate_backend($1, 5000)", {sessaoDaCamada(camada)}), "t");

    // The next read must end the program with one critical message. It opens with error 10054, has
    // no busy text, names the lost connection and the calling method, and closes with the
    // shut-down notice. Row 1 read from outside must still hold 10.
    EXPECT_THROW(camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO"), ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(m.texto.startsWith("Ocorreu o erro 10054 na base de dados (PostgreSQL). [PostgreSQL]"))
        << m.texto.toStdString();
    EXPECT_FALSE(m.texto.contains("A movimentação não foi efetuada"));
    EXPECT_TRUE(m.texto.contains(
        "\r\nNão foi possível se conectar ao servidor PostgreSQL.\r\n(Camada_BaseDados.CONSULTA_Carregar)"
        "\r\n\r\nO programa será encerrado!"));
    EXPECT_EQ(m.estilo, Estilo::Critico);
    EXPECT_EQ(m.titulo, "A T E N Ç Ã O");
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'"), "10")
        << "the write was undone";
}

TEST_P(CamadaNoServidor, ConexaoPerdidaNumComandoTambemEncerra) {
    definir(camada);
    camada.iniciarTransacao();
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '1'", true);
    SessaoPg administrador;
    ASSERT_EQ(administrador.valor("SELECT pg_terminate_backend($1, 5000)", {sessaoDaCamada(camada)}), "t");
    EXPECT_THROW(camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '2'"),
                 ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("Ocorreu o erro 10054 na base de dados (PostgreSQL)."));
    EXPECT_TRUE(gravador.ultimoTexto().endsWith("O programa será encerrado!"));
    EXPECT_TRUE(ambienteTeste.encerrado());
    // 10 plus 20 is 30: neither the update inside the transaction nor the one attempted after the
    // cut left a trace.
    EXPECT_EQ(lidoDeFora("SELECT sum(QT_ESTOQUE) FROM TABELA_PRO"), "30") << "neither write stayed";
}

TEST_P(CamadaNoServidor, ServidorOcupadoPedeParaRepetirSemTravar) {
    definir(camada);
    // The other station holds row 1 in an open transaction. The first locking read waits with a
    // time-out of 1; the second raises it to 270 and sets the environment's lock wait to 200 ms.
    // Both must come back empty, with a busy message offering retry and cancel, instead of
    // hanging.
    SessaoPg outraEstacao(basePg.nome());
    ASSERT_EQ(outraEstacao.executar("BEGIN"), "");
    ASSERT_EQ(outraEstacao.executar("UPDATE TABELA_PRO SET QT = 1 WHERE CODIGO = '1'"), "");

    // Held by the statement's time-out, and by the lock wait of the settings.
    int tempo = 1;
    EXPECT_FALSE(camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1' FOR UPDATE", false,
                                          false, tempo));
    qputenv("BRAVENT_SERVIDOR_ESPERA_BLOQUEIO_MS", "200");
    tempo = 270;
    EXPECT_FALSE(camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1' FOR UPDATE", false,
                                          false, tempo));
    // Unset at once so later reads in this process do not inherit the short lock wait.
    qunsetenv("BRAVENT_SERVIDOR_ESPERA_BLOQUEIO_MS");
    ASSERT_EQ(gravador.mensagens().size(), 2);
    for (const Mensagem& m : gravador.mensagens()) {
        EXPECT_TRUE(m.texto.startsWith(
            "A movimentação não pode ser efetuada pois a base de dados está ocupada!\r\n\r\n"
            "Ocorreu o erro 3218 na base de dados (PostgreSQL)."))
            << m.texto.toStdString();
        EXPECT_EQ(m.estilo & Estilo::MascaraBotoes, Estilo::RepetirCancelar);
    }
    ASSERT_EQ(outraEstacao.executar("ROLLBACK"), "");
    // Once the other station rolls back, the same locking read succeeds.
    EXPECT_TRUE(
        camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1' FOR UPDATE", false, false));
}

TEST_P(CamadaNoServidor, VitimaDeDeadlockRecebeORepetirSemMensagem) {
    definir(camada);
    camada.iniciarTransacao();
    // The editable read inside the transaction locks row 1 for the layer.
    auto minha = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", true, true);
    ASSERT_TRUE(minha);

    SessaoPg outraEstacao(basePg.nome());
    // The other station locks row 2, then through enviar waits on row 1 without blocking the test.
    // Its 60 s deadlock_timeout against the layer's 50 ms makes the server pick the layer as the
    // victim.
    ASSERT_EQ(outraEstacao.executar("SET deadlock_timeout = '60s'"), "");
    ASSERT_EQ(outraEstacao.executar("BEGIN"), "");
    ASSERT_EQ(outraEstacao.executar("UPDATE TABELA_PRO SET QT = 1 WHERE CODIGO = '2'"), "");
    ASSERT_TRUE(
        outraEstacao.enviar("UPDATE TABELA_PRO SET QT = 2 WHERE CODIGO = '1'")); // waits for this layer
    // The setting goes through CONSULTA_Carregar, joined to a SELECT 1 so the text returns a row.
    ASSERT_TRUE(camada.CONSULTA_Carregar("SET deadlock_timeout = '50ms'; SELECT 1", false, true));

    // Reading row 2 to change it waits for the other station, which waits for this one.
    EXPECT_FALSE(camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '2'", true, false));
    // Unlike a command, a read that loses a deadlock comes back empty, with ErroNumero set to
    // VitimaDeadlock and no message. The transaction stays open for the caller to undo, and
    // undoing it lets the other station's update finish.
    EXPECT_EQ(camada.ErroNumero, NumeroErro::VitimaDeadlock);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(camada.transacaoAberta()) << "the transaction itself goes on";
    camada.desfazerTransacao();
    EXPECT_EQ(outraEstacao.aguardar(), "");
    EXPECT_EQ(outraEstacao.executar("COMMIT"), "");
}

TEST_P(CamadaNoServidor, DuasEstacoesNaMesmaBaseNaoPerdemEscritas) {
    // Two layers act as two stations on the same base.
    Camada_BaseDados outraEstacao;
    definir(camada);
    definir(outraEstacao);
    // The first station reads the stock, then the second tries to; the second waits until the first
    // has written and committed, and reads the new stock.
    camada.iniciarTransacao();
    auto lido = camada.CONSULTA_Carregar("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'");
    const double estoque = lido->campo("QT_ESTOQUE").toDouble();
    // A transaction wait of 1 s in the environment makes the second station's start give up with
    // ErroBanco while the first still holds its transaction. It is unset at once, so the later
    // start runs without that limit.
    qputenv("BRAVENT_SERVIDOR_ESPERA_TRANSACAO_S", "1");
    EXPECT_THROW(outraEstacao.iniciarTransacao(), ErroBanco) << "a second transaction waits for the first";
    qunsetenv("BRAVENT_SERVIDOR_ESPERA_TRANSACAO_S");
    auto escrita = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", true, true);
    escrita->Edit();
    escrita->definir("QT_ESTOQUE", estoque + 5);
    escrita->Update();
    camada.confirmarTransacao();
    // After the first station commits 10 plus 5, the second station's transaction reads 15, so its
    // read saw the committed write.
    outraEstacao.iniciarTransacao();
    EXPECT_EQ(outraEstacao.CONSULTA_Carregar("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'")
                  ->campo("QT_ESTOQUE")
                  .toDouble(),
              15.0);
    outraEstacao.confirmarTransacao();
}

} // namespace
