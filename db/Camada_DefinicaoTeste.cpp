/*
 * Tests how Camada_BaseDados defines its database from a suite file and reports failures, using
 * the temporary paths (caminho), the message recorder (gravador) and the record of a program
 * ending (ambienteTeste) that the tests reach through the Cenario base. Each file is made through
 * BaseSuite and, where a configuration row is needed, filled through a separate MotorSQLite before
 * the layer opens it. Each failure case runs twice: once where the layer shows the message and
 * ends the program, and once where the caller catches the thrown ErroBanco. Later tests drive
 * Erro_Carregar and Erro_Tratar directly to pin down the composed text, the buttons and the
 * returned answer.
 */
#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "MapaErros.h"
#include "MotorSQLite.h"

#include <QDir>
#include <QFile>

namespace {

class CamadaTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        // Every test starts from settings with an empty [banco] section and a [pastas] user folder
        // pointing at a perfil path inside the scenario; the link test later checks that this
        // folder is never created.
        escreverAjustes(QStringLiteral("[banco]\n[pastas]\nusuario=%1\n").arg(caminho("perfil")));
    }

    // A suite file with a configuration row, built by the suite's builder.
    QString criarBase(const QString& nome, int minhaUn = 1, const QString& versao = "10.00.000") {
        const QString arquivo = caminho(nome);
        BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
        // The file is opened with the same password it was created with, so the configuration
        // table can be written before the layer ever sees the file.
        MotorSQLite m;
        m.abrir(arquivo, ";pwd=cobrinha", false);
        BaseSuite::criarTabelaConfig(m, minhaUn, versao);
        return arquivo;
    }

    // Passes the caller-handles flag third. The fourth argument is true here, while the link test
    // passes false in that place and then finds the shared file in use and no perfil folder made.
    void definir(Camada_BaseDados& c, const QString& arquivo, bool comTratamento = false) {
        c.BASE_Definir(arquivo, ";pwd=cobrinha", comTratamento, true, false, false, false, false);
    }

    // One layer per test, reused across definitions within a test, so a later BASE_Definir must
    // replace what an earlier one loaded.
    Camada_BaseDados camada;
};

// A successful definition gives the Access dialect, the configured unit, the full version and its
// part before the first dot ("10.05.001" gives "10"), machine "99", the local path exactly as
// given, and no message.
TEST_F(CamadaTeste, DefinirUmaBaseLocalCarregaUnidadeEVersao) {
    definir(camada, criarBase("Tarvo.mdb", 3, "10.05.001"));
    EXPECT_TRUE(camada.BancoDados && camada.BancoDados->aberto());
    EXPECT_EQ(camada.TipoBancoDados, Dialeto::Access);
    EXPECT_EQ(camada.MinhaUN, 3);
    EXPECT_EQ(camada.VersaoCompletaBase, "10.05.001");
    EXPECT_EQ(camada.VersaoBase, "10");
    EXPECT_EQ(camada.MinhaMaquina, "99");
    EXPECT_EQ(camada.BancoDados_Local, caminho("Tarvo.mdb"));
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(CamadaTeste, VersaoDaBase) {
    struct Caso {
        const char* versao;
        const char* base;
    };
    // Each version gets its own file. The base version is the text before the first dot, or the
    // whole text when there is no dot ("7" stays "7").
    for (const Caso c : {Caso{"9.5", "9"}, Caso{"10.2", "10"}, Caso{"7", "7"}}) {
        const QString arquivo = criarBase(QStringLiteral("v%1.mdb").arg(c.versao), 1, c.versao);
        definir(camada, arquivo);
        EXPECT_EQ(camada.VersaoBase, c.base) << c.versao;
    }
    // Blanks both configuration columns in a file already used, so the row still exists and this
    // checks NULL handling rather than a missing table.
    MotorSQLite m;
    m.abrir(caminho("v9.5.mdb"), ";pwd=cobrinha", false);
    m.executar("UPDATE TABELA_CONFIG SET VERSAO = NULL, MINHA_UN = NULL");
    m.fechar();
    definir(camada, caminho("v9.5.mdb"));
    // A NULL version gives empty strings, and a NULL unit reads as 1.
    EXPECT_EQ(camada.VersaoBase, "");
    EXPECT_EQ(camada.VersaoCompletaBase, "");
    EXPECT_EQ(camada.MinhaUN, 1);
}

TEST_F(CamadaTeste, SemConfiguracaoOuSemColunasFicaNosPadroes) {
    const QString vazio = caminho("vazio.mdb");
    BaseSuite::criarArquivo(vazio, ";pwd=cobrinha");
    // A file with no TABELA_CONFIG at all still defines as Access, with unit 1 and an empty
    // version, and does not fail.
    definir(camada, vazio);
    EXPECT_EQ(camada.TipoBancoDados, Dialeto::Access);
    EXPECT_EQ(camada.MinhaUN, 1);
    EXPECT_EQ(camada.VersaoBase, "");

    const QString semVersao = caminho("semversao.mdb");
    BaseSuite::criarArquivo(semVersao, ";pwd=cobrinha");
    {
        MotorSQLite m;
        m.abrir(semVersao, ";pwd=cobrinha", false);
        // Only MINHA_UN exists, so the value 5 must not be taken.
        m.executar("CREATE TABLE TABELA_CONFIG (MINHA_UN SHORT)");
        m.executar("INSERT INTO TABELA_CONFIG VALUES (5)");
    }
    definir(camada, semVersao);
    EXPECT_EQ(camada.MinhaUN, 1) << "no row is read without both columns";
}

// One failure case: nome labels the test instance, numero is the NumeroErro the definition must
// raise, and texto is the sentence that must appear in the shown message.
struct CasoFalha {
    const char* nome;
    long numero;
    const char* texto;
};

class FalhaDefinicao : public CamadaTeste, public ::testing::WithParamInterface<CasoFalha> {
protected:
    // Builds, for each error number, a path whose opening raises that error; a number outside the
    // five cases gives an empty path.
    QString prepararArquivo(long numero) {
        switch (numero) {
        case NumeroErro::ArquivoNaoEncontrado:
            return caminho("ausente.mdb");
        case NumeroErro::FormatoNaoReconhecido: {
            // 2048 bytes of one letter make a file that exists but is not a database file.
            QFile f(caminho("lixo.mdb"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(2048, 'z'));
            return f.fileName();
        }
        case NumeroErro::SemPermissao: {
            const QString a = criarBase("leitura.mdb");
            // The owner may only read, so opening the file for writing is refused.
            QFile::setPermissions(a, QFile::ReadOwner);
            return a;
        }
        case NumeroErro::SenhaInvalida: {
            const QString a = caminho("outra.mdb");
            // Created under a different password from the one definir passes.
            BaseSuite::criarArquivo(a, ";pwd=outra");
            return a;
        }
        case NumeroErro::AbertoExclusivamente: {
            const QString a = criarBase("exclusiva.mdb");
            // dono holds the file open with its exclusive flag set, so the layer's own open is
            // refused. As a fixture member, it keeps that hold for the whole test.
            dono.abrir(a, ";pwd=cobrinha", true);
            return a;
        }
        }
        return {};
    }
    MotorSQLite dono;
};

// When the layer handles the failure itself, the test expects exactly one critical message, the
// program ending recorded, ProgramaEncerrado thrown out of definir, and no database left open.
TEST_P(FalhaDefinicao, ComTratamentoProprioMostraEEncerra) {
    const CasoFalha c = GetParam();
    const QString arquivo = prepararArquivo(c.numero);
    EXPECT_THROW(definir(camada, arquivo), ProgramaEncerrado);
    EXPECT_TRUE(ambienteTeste.encerrado().has_value());
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const Mensagem& m = gravador.mensagens()[0];
    // Only the icon bits of the style are compared, so the button bits do not matter here.
    EXPECT_EQ(m.estilo & Estilo::MascaraIcone, Estilo::Critico);
    // Every expected sentence is followed by the same line marker, for example "A Base de dados
    // precisa ser reparada. Erro na linha: 310".
    const QString texto = QString::fromUtf8(c.texto) + QStringLiteral(" Erro na linha: 310");
    // The wrong-password case shows its sentence bare. The other cases wrap it between the
    // engine's numbered heading, the database path and the method name, with no notice about the
    // operation.
    if (c.numero == NumeroErro::SenhaInvalida) {
        EXPECT_EQ(m.texto, texto);
    } else {
        EXPECT_TRUE(
            m.texto.startsWith(QStringLiteral("Ocorreu o erro %1 na base de dados (SQLite). ").arg(c.numero)))
            << m.texto.toStdString();
        // The body is two line breaks, the sentence, a line break and then the path in parentheses
        // after "Base de dados = ".
        EXPECT_TRUE(m.texto.contains(QStringLiteral("\r\n\r\n") + texto +
                                     QStringLiteral("\r\n(Base de dados = ") + arquivo + QStringLiteral(")")))
            << m.texto.toStdString();
        EXPECT_TRUE(m.texto.endsWith("\r\n(Camada_BaseDados.BASE_Definir)"));
        EXPECT_FALSE(m.texto.contains("A movimentação não foi efetuada"));
    }
    EXPECT_FALSE(camada.BancoDados && camada.BancoDados->aberto());
}

// Same files, but the caller handles errors: the ErroBanco carries the case's number, nothing is
// shown and no ending is recorded.
TEST_P(FalhaDefinicao, ComTratamentoDoChamadorChegaComONumero) {
    const CasoFalha c = GetParam();
    const QString arquivo = prepararArquivo(c.numero);
    try {
        definir(camada, arquivo, true);
        ADD_FAILURE() << "the definition should fail";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, c.numero);
    }
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(ambienteTeste.encerrado().has_value());
}

// Each instance is named by its case's nome, so a failure reads as .../SenhaErrada instead of a
// parameter index.
INSTANTIATE_TEST_SUITE_P(
    Camada, FalhaDefinicao,
    ::testing::Values(
        CasoFalha{"ArquivoAusente", NumeroErro::ArquivoNaoEncontrado,
                  "O programa não encontrou a base de dados. Para instalá-la use o CD original do Tarvo."},
        CasoFalha{"NaoEBanco", NumeroErro::FormatoNaoReconhecido, "A Base de dados precisa ser reparada."},
        CasoFalha{"SomenteLeitura", NumeroErro::SemPermissao,
                  "Ocorreu o erro 3051. Entre em contato com seu fornecedor, informe o número do erro para "
                  "solucionar este problema."},
        CasoFalha{"SenhaErrada", NumeroErro::SenhaInvalida,
                  "A base de dados do Tarvo não se encontra na versão 9!"},
        CasoFalha{"AbertaExclusiva", NumeroErro::AbertoExclusivamente,
                  "Ocorreu o erro 3356. Entre em contato com seu fornecedor, informe o número do erro para "
                  "solucionar este problema."}),
    [](const auto& info) { return std::string(info.param.nome); });

// A layer that was never defined has no database: its queries come back null and nothing is shown.
TEST_F(CamadaTeste, ConsultaSemBaseNaoFazNada) {
    EXPECT_EQ(camada.CONSULTA_Carregar("SELECT * FROM TABELA_CONFIG"), nullptr);
    EXPECT_EQ(camada.CONSULTA_Carregar("TABELA_CONFIG", false, true), nullptr)
        << "not even for a caller who handles";
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// A query on a missing table, with the layer handling the error, shows one message. The message
// opens with the heading for error 3078, closes with the notice that the operation was not done
// and the method name, and the query returns null.
TEST_F(CamadaTeste, ConsultaQueFalhaMostraOErroEVoltaVazia) {
    definir(camada, criarBase("Tarvo.mdb"));
    EXPECT_EQ(camada.CONSULTA_Carregar("SELECT * FROM TABELA_NADA"), nullptr);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const QString texto = gravador.ultimoTexto();
    EXPECT_TRUE(texto.startsWith("Ocorreu o erro 3078 na base de dados (SQLite). ")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.\r\n"
                               "(Camada_BaseDados.CONSULTA_Carregar)"))
        << texto.toStdString();
    // The error number stays readable after the message is shown, and the description is replaced
    // by the message itself.
    EXPECT_EQ(camada.ErroNumero, 3078);
    EXPECT_EQ(camada.ErroDescricao, texto) << "after handling, the description is the whole message";

    // Cleared so the second half can prove that the caller-handled path shows nothing.
    gravador.limpar();
    try {
        // With the third argument true, the ErroBanco reaches the caller with the same number
        // instead of a message.
        camada.CONSULTA_Carregar("SELECT * FROM TABELA_NADA", false, true);
        ADD_FAILURE() << "a caller who handles gets the failure";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, 3078);
    }
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// A bare table name reads the whole table whatever its case. The fourth argument is a timeout
// passed by reference.
TEST_F(CamadaTeste, ConsultaLeTabelaPeloNomeETempoLimiteEmTransacao) {
    definir(camada, criarBase("Tarvo.mdb", 2));
    int tempo = 270;
    auto rs = camada.CONSULTA_Carregar("tabela_config", false, false, tempo);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->campo("MINHA_UN").toInt(), 2);
    // Outside a transaction, the requested 270 is kept.
    EXPECT_EQ(tempo, 270);
    camada.EmTransacao = true;
    camada.CONSULTA_Carregar("TABELA_CONFIG", false, false, tempo);
    // With EmTransacao set, the layer rewrites the caller's timeout to 3.
    EXPECT_EQ(tempo, 3);
}

// A linked TABELA_CONFIG pointing at a server makes the definition switch to the server dialect
// and split the link's connection text into its parts before it tries to connect.
TEST_F(CamadaTeste, LigacaoDeTabelaConfigPassaAoDialetoDoServidor) {
    const QString arquivo = caminho("Tarvo.mdb");
    BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
    {
        MotorSQLite m;
        m.abrir(arquivo, ";pwd=cobrinha", false);
        m.gravarVinculo({"TABELA_CONFIG",
                         "ODBC;DRIVER=PostgreSQL;SERVER=127.0.0.1;PORT=1;UID=loja;DATABASE=LOJA",
                         "TABELA_CONFIG",
                         131072,
                         {},
                         {}});
    }
    // No server answers on that port: the definition reads the link and then fails to connect.
    try {
        // The caller handles errors, and the fourth argument is false, unlike in definir. The
        // failed connection arrives as ErroBanco 3151.
        camada.BASE_Definir(arquivo, ";pwd=cobrinha", true, false, false, false, false, false);
        ADD_FAILURE() << "there is no server to connect to";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, 3151);
    }
    // Fields set from the link survive the failed connection. Server, user and database come from
    // SERVER, UID and DATABASE; with no PWD item the password is empty, and the whole link text is
    // kept in vBancoOriginal_Conexao.
    EXPECT_EQ(camada.TipoBancoDados, Dialeto::SqlServer);
    EXPECT_EQ(camada.SQL_Servidor, "127.0.0.1");
    EXPECT_EQ(camada.SQL_User, "loja");
    EXPECT_EQ(camada.SQL_Base, "LOJA") << "the last item has no ';' after it";
    EXPECT_EQ(camada.SQL_Password, "");
    EXPECT_EQ(camada.vBancoOriginal_Conexao,
              "ODBC;DRIVER=PostgreSQL;SERVER=127.0.0.1;PORT=1;UID=loja;DATABASE=LOJA");
    EXPECT_EQ(camada.BancoDados_Local, arquivo) << "without the private copy the shared file is the one used";
    EXPECT_FALSE(QDir(caminho("perfil")).exists()) << "no folder is made";
}

TEST_F(CamadaTeste, CatalogoResponde) {
    // With no database, catalog queries answer false or 0. Once one is defined, they look names up
    // case-insensitively.
    EXPECT_FALSE(camada.Existe_Tabela("TABELA_CONFIG")) << "no database open";
    EXPECT_EQ(camada.Tamanho_Campo("TABELA_CONFIG", "VERSAO"), 0);
    definir(camada, criarBase("Tarvo.mdb"));
    // A unique index on MINHA_UN, made directly through the open engine, gives an index that
    // exists but is not primary.
    camada.BancoDados->executar("CREATE UNIQUE INDEX UN ON TABELA_CONFIG (MINHA_UN)");
    EXPECT_TRUE(camada.Existe_Tabela("tabela_config"));
    EXPECT_TRUE(camada.Existe_Campo("TABELA_CONFIG", "versao"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_NADA", "VERSAO"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_CONFIG", "NADA"));
    EXPECT_TRUE(camada.Existe_Indice("TABELA_CONFIG", "UN"));
    EXPECT_FALSE(camada.Existe_Indice_PrimarioExclusivo("TABELA_CONFIG", "UN")) << "unique but not primary";
    // The configuration table built by BaseSuite gives VERSAO a size of 20 and MINHA_UN the
    // whole-number type.
    EXPECT_EQ(camada.Tamanho_Campo("TABELA_CONFIG", "VERSAO"), 20);
    EXPECT_EQ(camada.Tipo_Campo_Tabela("TABELA_CONFIG", "MINHA_UN"), TipoCampo::Inteiro);
    EXPECT_EQ(camada.CONSULTA_TamanhoCampo("TABELA_CONFIG", "VERSAO"), 20);
    // A field that does not exist gives -1 here, unlike the 0 that Tamanho_Campo gives without a
    // database.
    EXPECT_EQ(camada.CONSULTA_TamanhoCampo("TABELA_CONFIG", "NADA"), -1);
}

// Drives error handling without a database: tratar sets the dialect, loads an error with the given
// number and the description "descrição", and passes it to Erro_Tratar as a COMANDO_Executar
// failure, returning the chosen Resposta.
class TratarErro : public CamadaTeste {
protected:
    int tratar(long numero, int dialeto, bool mostrar, bool duplicadoEsperado, bool movimentacao,
               const QString& detalhe = {}) {
        camada.TipoBancoDados = dialeto;
        camada.Erro_Carregar(ErroBanco(numero, "descrição"));
        // Argument order is show, origin, detail, update wording, duplicate expected, operation
        // notice and SQL text; the SQL text does not appear in the exact texts checked below.
        return camada.Erro_Tratar(mostrar, "Camada_BaseDados.COMANDO_Executar", detalhe, false,
                                  duplicadoEsperado, movimentacao, " SQL = X");
    }
};

// A busy error asks even when showing was not requested. The message opens with the busy notice
// before the numbered heading, offers Repetir and Cancelar, and returns the answer queued in the
// recorder.
TEST_F(TratarErro, OcupadoPerguntaMesmoSemMostrar) {
    gravador.responder(Resposta::Repetir);
    EXPECT_EQ(tratar(3260, Dialeto::Access, false, false, true), Resposta::Repetir);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("A movimentação não pode ser efetuada pois a base de dados "
                                                  "está ocupada!\r\n\r\nOcorreu o erro 3260"));
    EXPECT_EQ(gravador.mensagens()[0].estilo & Estilo::MascaraBotoes, Estilo::RepetirCancelar);
    // Called the same way, 3218 returns Cancelar.
    EXPECT_EQ(tratar(3218, Dialeto::Access, false, false, true), Resposta::Cancelar);
}

// Silent retries: 3022 on the file and 2601 on the server when a duplicate is expected, and 1205
// on the server even when it is not. Each returns Repetir and shows nothing.
TEST_F(TratarErro, DuplicadoEsperadoEDeadlockNaoMostramNada) {
    EXPECT_EQ(tratar(3022, Dialeto::Access, true, true, true), Resposta::Repetir);
    EXPECT_EQ(tratar(2601, Dialeto::SqlServer, true, true, true), Resposta::Repetir);
    EXPECT_EQ(tratar(1205, Dialeto::SqlServer, true, false, true), Resposta::Repetir);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_EQ(tratar(2601, Dialeto::Access, true, true, true), Resposta::Cancelar)
        << "2601 is ordinary on the file";
    EXPECT_EQ(gravador.mensagens().size(), 1);
    // An error that is neither expected nor asked to be shown returns Cancelar and shows nothing.
    EXPECT_EQ(tratar(3022, Dialeto::Access, false, false, true), Resposta::Cancelar);
    EXPECT_EQ(gravador.mensagens().size(), 1) << "not shown when not asked";
}

TEST_F(TratarErro, TextoComposto) {
    // The layout is the heading with the engine's name in parentheses, then the description and
    // two line breaks. The detail and two more breaks follow only when the detail is not blank,
    // then the operation notice when asked, then the origin in parentheses.
    tratar(3022, Dialeto::Access, true, false, false, "   ");
    EXPECT_EQ(gravador.ultimoTexto(), "Ocorreu o erro 3022 na base de dados (SQLite). descrição\r\n\r\n"
                                      "(Camada_BaseDados.COMANDO_Executar)")
        << "blank detail adds nothing; no notice about the operation";
    tratar(3022, Dialeto::SqlServer, true, false, true, "detalhe");
    EXPECT_EQ(gravador.ultimoTexto(),
              "Ocorreu o erro 3022 na base de dados (PostgreSQL). descrição\r\n\r\ndetalhe"
              "\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.\r\n"
              "(Camada_BaseDados.COMANDO_Executar)");
    // With the update wording on, the heading reads "na ATUALIZAÇÃO da base de dados". With an
    // empty origin and detail, the text ends at a single line break after the description.
    camada.TipoBancoDados = Dialeto::Access;
    camada.Erro_Carregar(ErroBanco(3000, "x"));
    camada.Erro_Tratar(true, "", "", true, false, false, "");
    EXPECT_EQ(gravador.ultimoTexto().toStdString(),
              "Ocorreu o erro 3000 na ATUALIZAÇÃO da base de dados (SQLite). x\r\n");
}

// On the server, the loaded error is the first entry in the driver's list (2627) rather than the
// outer 3146. Func_Get_Error_DAO lists every entry as (number-description) after a line break, and
// on the file it gives an empty string.
TEST_F(TratarErro, NoServidorOErroDoDriverVemDaLista) {
    camada.TipoBancoDados = Dialeto::SqlServer;
    camada.Erro_Carregar(
        ErroBanco(3146, "ODBC--falha na chamada.", {{2627, "Violação de chave"}, {3146, "ODBC"}}));
    EXPECT_EQ(camada.ErroNumero, 2627);
    EXPECT_EQ(camada.ErroDescricao, "Violação de chave");
    EXPECT_EQ(camada.Func_Get_Error_DAO(), "\r\n(2627-Violação de chave)(3146-ODBC)");
    camada.TipoBancoDados = Dialeto::Access;
    EXPECT_EQ(camada.Func_Get_Error_DAO(), "");
}

TEST_F(TratarErro, ConexaoPerdidaEncerraOPrograma) {
    // A lost connection on the server is shown even when not asked, under a spaced-out title. The
    // message adds the server connection notice and a final ending line after the origin, and the
    // program ends.
    EXPECT_THROW(tratar(10054, Dialeto::SqlServer, false, false, true), ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.mensagens()[0].titulo, "A T E N Ç Ã O");
    EXPECT_TRUE(gravador.ultimoTexto().endsWith(
        "descrição\r\nNão foi possível se conectar ao servidor PostgreSQL.\r\n"
        "(Camada_BaseDados.COMANDO_Executar)\r\n\r\nO programa será encerrado!"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(ambienteTeste.encerrado().has_value());
}

TEST_F(CamadaTeste, ErroCarregarEsvaziaOBufferDeEdicao) {
    // Loading an error empties a half-built edit buffer, so the fields of a failed statement do
    // not carry over to the next one.
    camada.EditarCampoValor.append(Camada_BaseDados_Estrutura());
    camada.Erro_Carregar(ErroBanco(3022, "x"));
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
}

} // namespace
