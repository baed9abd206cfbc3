/*
 * Tests the command-line program end to end. The fixture builds on the demo shop scenario and runs
 * once per parameter value, once as "Arquivo" and once as "Servidor". It calls executarBraventCli
 * in this process with string-backed streams, then checks the exit code, both streams and the rows
 * left behind, read through its own database layer. Helpers install triggers on either engine, so
 * an update or a movement insert fails and rollback and error reports can be checked. A second
 * fixture opens a pseudo-terminal pair to test the password prompt, and a plain test feeds pipes
 * to the same password reader.
 */
#include "Ajustes.h"
#include "Camada_BaseDados.h"
#include "CenarioLojaDemo.h"
#include "LinhaDeComando.h"
#include "PostgresTeste.h"
#include "SenhaDaEntrada.h"
#include "mod_Cust_Modulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Everything one run produced: the exit code and the full text written to each of the two streams.
struct Resultado {
    int codigo;
    QString saida;
    QString erro;
};

// bravent-cli run in this process, in the scratch folder that holds the demo shop on either engine.
class LinhaDeComando : public CenarioLojaDemo {
protected:
    // The scenario goes first so the scratch folder and base exist. The password variable is then
    // set so any run that does not override it logs in with "admin".
    void SetUp() override {
        CenarioLojaDemo::SetUp();
        qputenv("BRAVENT_SENHA", "admin");
    }
    // The variable is removed before the scenario tears down, so no later test in this process
    // starts with it set.
    void TearDown() override {
        qunsetenv("BRAVENT_SENHA");
        CenarioLojaDemo::TearDown();
    }

    // The reader lambda captures entrada by value and returns that same text on every call. With
    // the default, the line read as the password is empty.
    Resultado executar(const QStringList& args, const QString& entrada = {}) {
        QString saida, erro;
        QTextStream s(&saida), e(&erro);
        const int codigo = executarBraventCli(args, {&s, &e, [entrada] { return entrada; }});
        // QTextStream buffers its writes, so both streams are flushed before the strings are
        // copied into the result; otherwise the tail of a message could be missing.
        s.flush();
        e.flush();
        return {codigo, saida, erro};
    }
    // Appends "--usuario 1". Employee 1 is the one SoEntraQuemTemSenhaEPermissao logs in with the
    // password admin.
    Resultado comoAdministrador(QStringList args) {
        return executar(args << "--usuario"
                             << "1");
    }

    // Reads and writes behind the program's back, through a layer of the test's own: it follows the
    // file's links as the program does.
    QVariant valor(const QString& sql) {
        // Each call opens a fresh layer on the scratch folder's Tarvo.mdb, so it sees whatever the
        // last run committed.
        Camada_BaseDados camada;
        camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), true, true, false, false,
                            false, false);
        // The first column of the first row, or a null QVariant when the query returns no row.
        auto r = camada.CONSULTA_Carregar(sql, false, true);
        return r->EOF_() ? QVariant() : r->campo(0);
    }
    // Same connection set-up as valor, but it runs a statement and reads nothing back.
    void executarSql(const QString& sql) {
        Camada_BaseDados camada;
        camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), true, true, false, false,
                            false, false);
        camada.COMANDO_Executar(sql, true);
    }
    // Inserts a row through the layer's edit buffer: typed literals in the dialect of either engine.
    void inserir(const QString& tabela, const QList<std::tuple<QString, QVariant, int>>& campos) {
        // Each tuple is field, value and the layer's type code, passed through unchanged. This
        // file uses 0 with text, 1 with an integer, 2 with numbers and 5 with true/false values.
        // Null values such as QVariant() go through as given.
        Camada_BaseDados camada;
        camada.BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), true, true, false, false,
                            false, false);
        for (const auto& [campo, valor, tipo] : campos)
            camada.EDITAR_CampoValor(campo, valor, tipo);
        camada.EDITAR_Executar_INSERT(tabela, true, false, false);
    }
    // A null result turns into 0 here, so a missing row or a SUM over no rows reads as 0.
    double numero(const QString& sql) { return valor(sql).toDouble(); }

    // Makes every update of that product fail inside the engine.
    void falharAoAtualizar(const QString& codigo) {
        // The product code is pasted between single quotes in the trigger body, so it must not
        // contain a quote. pg.executar must return an empty string for each statement to pass. A
        // failed ASSERT here only leaves this helper, so the caller should expect later checks to
        // fail too.
        if (noServidor()) {
            SessaoPg pg(basePg.nome());
            ASSERT_EQ(pg.executar("CREATE FUNCTION falha() RETURNS trigger AS $$ BEGIN IF NEW.codigo = '" +
                                  codigo +
                                  "' THEN RAISE EXCEPTION 'falha simulada'; END IF; RETURN NEW; END $$ "
                                  "LANGUAGE plpgsql"),
                      "");
            ASSERT_EQ(
                pg.executar("CREATE TRIGGER falha BEFORE UPDATE ON tabela_pro FOR EACH ROW EXECUTE FUNCTION "
                            "falha()"),
                "");
        } else {
            // On the file engine the WHEN clause limits the trigger to that one code, and
            // RAISE(ABORT) makes the UPDATE statement fail.
            executarSql("CREATE TRIGGER falha BEFORE UPDATE ON TABELA_PRO WHEN NEW.CODIGO = '" + codigo +
                        "' BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
        }
    }

    // Makes every insert of a movement that meets the condition (on the row being inserted, "NEW.")
    // fail inside the engine.
    void falharAoInserirMovimento(const QString& condicao) {
        // condicao is raw SQL over NEW, used unchanged by both engines. It must therefore be
        // written in syntax both accept, as "NEW.CODIGO = '110'" and "NEW.TIPO = 7" are.
        if (noServidor()) {
            SessaoPg pg(basePg.nome());
            ASSERT_EQ(pg.executar("CREATE FUNCTION falha_mov() RETURNS trigger AS $$ BEGIN IF " + condicao +
                                  " THEN RAISE EXCEPTION 'falha simulada'; END IF; RETURN NEW; END $$ "
                                  "LANGUAGE plpgsql"),
                      "");
            ASSERT_EQ(pg.executar("CREATE TRIGGER falha_mov BEFORE INSERT ON tabela_mov FOR EACH ROW EXECUTE "
                                  "FUNCTION falha_mov()"),
                      "");
        } else {
            // Same failure on the file engine. The trigger is named falha_mov so the movement test
            // can drop it by that name before each case.
            executarSql("CREATE TRIGGER falha_mov BEFORE INSERT ON TABELA_MOV WHEN " + condicao +
                        " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
        }
    }
    // What the posting may change, to compare before and after.
    QString estoque() {
        // Product stock, unit stock, purchase price (each to four decimals) and the movement
        // count, joined with '/'. Comparing this string before and after a run catches a change in
        // any of the four with one check.
        return QString::number(numero("SELECT SUM(QT_ESTOQUE) FROM TABELA_PRO"), 'f', 4) + u'/' +
               QString::number(numero("SELECT SUM(UN_ESTOQUE) FROM TABELA_ESTOQUE_UN"), 'f', 4) + u'/' +
               QString::number(numero("SELECT SUM(PRECO_COMPRA) FROM TABELA_PRO"), 'f', 4) + u'/' +
               valor("SELECT COUNT(*) FROM TABELA_MOV").toString();
    }
};

// A usage error says what was wrong, then shows the usage.
TEST_P(LinhaDeComando, ErrosDeUsoSaemCom64) {
    // Each case is an argument list and the reason that must open the error stream.
    const struct {
        QStringList args;
        const char* motivo;
    } casos[] = {
        {{}, "Falta o comando."},
        {{"desconhecido", "--usuario", "1"}, "Comando desconhecido: desconhecido."},
        {{"listar"}, "O comando listar pede --usuario CODIGO, o funcionário que entra."},
        {{"salvar", "100", "101", "--usuario", "1"},
         "O comando salvar recebe PRODUTO SUBPRODUTO PORCENTAGEM; foram dados 2."},
        {{"processar", "100", "1", "2", "3", "--usuario", "1"},
         "O comando processar recebe PRODUTO QUANTIDADE VALOR; foram dados 4."},
        {{"excluir", "--usuario", "1"}, "O comando excluir recebe PRODUTO [SUBPRODUTO]; nenhum foi dado."},
        {{"versao", "agora"}, "O comando versao não recebe argumentos; foi dado 1."},
        {{"listar", "--usuario"}, "Falta o valor de --usuario."},
        {{"criar-base-demo", "--servidor"}, "Falta o valor de --servidor."},
        {{"listar", "--usuario", "1", "--nada"}, "Opção desconhecida: --nada."},
        {{"listar", "--usuario", "1", "--servidor", "SERVER=x"},
         "A opção --servidor só vale para criar-base-demo."},
    };
    // Every case must exit 64. The error stream must start with the reason, a blank line and the
    // usage, and nothing may go to standard output.
    for (const auto& c : casos) {
        const Resultado r = executar(c.args);
        const std::string comando = c.args.join(' ').toStdString();
        EXPECT_EQ(r.codigo, SaidaCli::Uso) << comando;
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.motivo) + "\n\nUso: bravent-cli"))
            << r.erro.toStdString();
        EXPECT_TRUE(r.saida.isEmpty()) << comando;
    }
}

// Covers the help option alone, its short form, and help given after a command that would
// otherwise lack its arguments.
TEST_P(LinhaDeComando, AjudaVaiParaASaidaESaiComZero) {
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"salvar", "--help"}}) {
        const Resultado r = executar(args);
        EXPECT_EQ(r.codigo, SaidaCli::Sucesso) << args.join(' ').toStdString();
        EXPECT_TRUE(r.saida.startsWith("Uso: bravent-cli")) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains("--help")) << "the usage names the help option";
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    }
}

// The refusal of a number agrees with its box: "Porcentagem inválida", "Valor inválido".
TEST_P(LinhaDeComando, NumeroInvalidoConcordaComOCampo) {
    // Each refused number names its own box, and all of them end with the same hint about the
    // decimal comma.
    const struct {
        QStringList args;
        const char* mensagem;
    } casos[] = {
        {{"salvar", "200", "110", "quinze"}, "Porcentagem inválida: \"quinze\"."},
        {{"processar", "100", "dez", "105"}, "Quantidade inválida: \"dez\"."},
        {{"processar", "100", "10", "cem"}, "Valor inválido: \"cem\"."},
        {{"atualizar", "100", "10", "cem", "--sim"}, "Valor inválido: \"cem\"."},
    };
    for (const auto& c : casos) {
        // Logged in, so the refusal comes from the number itself and not from access. Every case
        // must exit 2 and print nothing to standard output.
        const Resultado r = comoAdministrador(c.args);
        EXPECT_EQ(r.codigo, SaidaCli::Recusado) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.mensagem) +
                                      " Digite um número com vírgula decimal, por exemplo 12,5."))
            << r.erro.toStdString();
        EXPECT_TRUE(r.saida.isEmpty());
    }
}

// A product or cut the command line names by a code outside the list it is chosen from is named
// back, rather than the window's "Escolha um produto." or "Informe o nome do produto.".
TEST_P(LinhaDeComando, ProdutoDesconhecidoENomeadoPeloCodigo) {
    const struct {
        QStringList args;
        const char* mensagem;
    } casos[] = {
        {{"salvar", "999", "101", "1"}, "Produto 999 não encontrado entre os produtos ativos."},
        {{"salvar", "200", "NAO-EXISTE", "1"},
         "Subproduto NAO-EXISTE não encontrado entre os produtos ativos."},
        {{"salvar", "200", "INATIVO", "1"}, "Subproduto INATIVO não encontrado entre os produtos ativos."},
        {{"processar", "999", "1", "1"}, "Produto 999 não encontrado entre os produtos com desmembramento."},
        {{"processar", "101", "1", "1"}, "Produto 101 não encontrado entre os produtos com desmembramento."},
        {{"atualizar", "999", "1", "1", "--sim"},
         "Produto 999 não encontrado entre os produtos com desmembramento."},
        {{"excluir", "999", "--sim"}, "Produto 999 não encontrado entre os produtos com desmembramento."},
        {{"excluir", "200", "101", "--sim"},
         "Subproduto 101 não encontrado no desmembramento do produto 200."},
    };
    // Puts a product in the list with SITUACAO false, so it exists but is not active. The "salvar
    // 200 INATIVO" case must then name it as not found among active products.
    inserir("TABELA_PRO",
            {{"CODIGO", "INATIVO", 0}, {"DESCRICAO", "FORA DE LINHA", 0}, {"SITUACAO", false, 5}});
    // Counts the definitions first; after all the refused cases the count must be the same, so no
    // refusal added or removed a row.
    const int antes = valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt();
    for (const auto& c : casos) {
        const Resultado r = comoAdministrador(c.args);
        EXPECT_EQ(r.codigo, SaidaCli::Recusado) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.erro.trimmed().toStdString(), c.mensagem);
        EXPECT_TRUE(r.saida.isEmpty());
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt(), antes);
}

// Results go to standard output and nothing else does: the success of a posting or of the demo's
// creation is a message, on standard error, once.
TEST_P(LinhaDeComando, MensagensSoNaSaidaDeErros) {
    // A successful posting prints nothing to standard output, and its success line appears exactly
    // once on the error stream.
    Resultado r = comoAdministrador({"atualizar", "100", "100", "1500", "--sim"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
    EXPECT_EQ(r.erro.count("Dados atualizados com sucesso."), 1) << r.erro.toStdString();

    // criar-base-demo makes a new shop in a folder named "outra" inside the scratch folder,
    // reporting only on the error stream.
    r = executar({"criar-base-demo", caminho("outra")});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
    EXPECT_TRUE(r.erro.startsWith("Base de demonstração criada em ")) << r.erro.toStdString();
}

TEST_P(LinhaDeComando, SalvarEExcluirDizemOQueFizeram) {
    // The percentage given as 7,5 is echoed with two decimals, as 7,50%.
    Resultado r = comoAdministrador({"salvar", "200", "110", "7,5"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_EQ(r.erro.trimmed().toStdString(),
              "Subproduto 110 - OSSO E APARAS gravado no produto 200 - QUARTO DIANTEIRO BOVINO com 7,50%.");
    EXPECT_TRUE(r.saida.isEmpty());

    // excluir prints its question even with --sim. The endsWith with a leading newline requires
    // the removal message to be the last line, after the question.
    r = comoAdministrador({"excluir", "200", "110", "--sim"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.trimmed().endsWith(
        "\nSubproduto 110 - OSSO E APARAS removido do produto 200 - QUARTO DIANTEIRO BOVINO."))
        << "after the question: " << r.erro.toStdString();

    // Removing the whole product 200 reports the product with its description and says all its
    // cuts went with it.
    r = comoAdministrador({"excluir", "200", "--sim"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.trimmed().endsWith(
        "\nProduto 200 - QUARTO DIANTEIRO BOVINO removido com todos os seus subprodutos."))
        << r.erro.toStdString();
    EXPECT_TRUE(r.saida.isEmpty());
}

// A failed criar-base-demo --servidor took Tarvo.mdb away again but left the shop's folder it had
// made, empty or half made; a folder that was there before stays.
TEST_P(LinhaDeComando, DemoNoServidorQueFalhaNaoDeixaPastaPelaMetade) {
    // Host and user come from the test's own connection settings. Each list in falhas then adds
    // items with which creating the demo must fail.
    const QString servidor =
        QStringLiteral("SERVER=%1;UID=%2").arg(itemConninfoTeste("host"), itemConninfoTeste("user"));
    QStringList falhas = {servidor + ";PORT=5432;DATABASE=loja;PWD=segredo", servidor + ";PORT=5432",
                          servidor + ";PORT=1;DATABASE=loja"};
    // This extra case points at the test's own database, which the scenario has already filled.
    if (noServidor()) // that database already holds the demo
        falhas << servidor + ";PORT=" + itemConninfoTeste("port") + ";DATABASE=" + basePg.nome();
    for (const QString& itens : falhas) {
        // Tries a folder directly under the scratch folder and one with a new parent. After the
        // failure neither "loja" nor "nova" may exist, so the parent made for the nested path must
        // be gone as well.
        for (const char* pastaDaLoja : {"loja", "nova/loja"}) {
            const Resultado r = executar({"criar-base-demo", "--servidor", itens, caminho(pastaDaLoja)});
            EXPECT_EQ(r.codigo, SaidaCli::Falha) << itens.toStdString();
            EXPECT_FALSE(r.erro.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(caminho("loja"))) << itens.toStdString();
            EXPECT_FALSE(QFileInfo::exists(caminho("nova"))) << itens.toStdString();
        }
        // A folder that already holds a file is the target here. After the failure, the file must
        // still be there and no Tarvo.mdb may be left in it.
        ASSERT_TRUE(QDir().mkpath(caminho("existente")));
        QFile nota(caminho("existente/nota.txt"));
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
        nota.close();
        EXPECT_EQ(executar({"criar-base-demo", "--servidor", itens, caminho("existente")}).codigo,
                  SaidaCli::Falha);
        EXPECT_TRUE(QFileInfo::exists(caminho("existente/nota.txt"))) << "a folder that was there stays";
        EXPECT_FALSE(QFileInfo::exists(caminho("existente/Tarvo.mdb")));
    }
}

TEST_P(LinhaDeComando, SoEntraQuemTemSenhaEPermissao) {
    // Each case gives employee code, password, expected exit code, and the exact error line, or
    // null when only the code is checked.
    struct Caso {
        const char* usuario;
        const char* senha;
        int codigo;
        const char* mensagem;
    };
    // The row with "ADMIN" logs in, so employee 1's password is accepted whatever the case of its
    // letters. The row with quotes in the password is refused like any other wrong password, and
    // the code "x" gets the message asking to choose an employee.
    const Caso casos[] = {
        {"1", "errada", SaidaCli::AcessoNegado, "Senha Inválida"},
        {"2", "gerente", SaidaCli::AcessoNegado, "Você não tem permissão para acessar esta customização."},
        {"3", "vendedor", SaidaCli::AcessoNegado, "Senha Inválida"},
        {"x", "admin", SaidaCli::AcessoNegado, "Selecione o Funcionário!"},
        {"1", "ADMIN", SaidaCli::Sucesso, nullptr},
        {"1", "admin' OR '1'='1", SaidaCli::AcessoNegado, "Senha Inválida"},
    };
    for (const Caso& c : casos) {
        // Replaces the value SetUp put in for this one case; TearDown still clears it at the end.
        qputenv("BRAVENT_SENHA", c.senha);
        const Resultado r = executar({"listar", "--usuario", c.usuario});
        EXPECT_EQ(r.codigo, c.codigo) << c.usuario << "/" << c.senha;
        if (c.mensagem) {
            EXPECT_EQ(r.erro.trimmed().toStdString(), c.mensagem);
        }
    }
}

// With the variable unset, the password comes from the input line: "admin" logs in, and an empty
// line is refused with exit 3.
TEST_P(LinhaDeComando, SenhaDaEntradaPadraoSemAVariavel) {
    qunsetenv("BRAVENT_SENHA");
    EXPECT_EQ(executar({"listar", "--usuario", "1"}, "admin").codigo, SaidaCli::Sucesso);
    EXPECT_EQ(executar({"listar", "--usuario", "1"}, "").codigo, SaidaCli::AcessoNegado);
}

// A version row other than 10 stops every command with exit 1 before any work is done.
TEST_P(LinhaDeComando, SemBaseOuVersaoErradaNaoTrabalha) {
    executarSql("UPDATE TABELA_CONFIG SET VERSAO = '9.5'");
    Resultado r = comoAdministrador({"listar"});
    EXPECT_EQ(r.codigo, SaidaCli::Falha);
    EXPECT_EQ(r.erro.trimmed().toStdString(), "O banco de dados do TARVO não está na versão 10!");

    // Without the file the program must fail and must not create an empty Tarvo.mdb in its place.
    QFile::remove(caminho("Tarvo.mdb"));
    r = comoAdministrador({"listar"});
    EXPECT_EQ(r.codigo, SaidaCli::Falha);
    EXPECT_EQ(r.erro.trimmed().toStdString(), "Não foi possível encontrar a base de dados.");
    EXPECT_FALSE(QFile::exists(caminho("Tarvo.mdb")));
}

// listar writes a JSON array with one object per product that has cuts. The scenario has two such
// products, in no fixed order, so the carcass is picked by its "produto" field.
TEST_P(LinhaDeComando, ListarDaAArvoreComoJson) {
    const Resultado r = comoAdministrador({"listar"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    const QJsonArray produtos = QJsonDocument::fromJson(r.saida.toUtf8()).array();
    ASSERT_EQ(produtos.size(), 2);
    const QJsonObject carcaca =
        produtos[0].toObject()["produto"] == "100" ? produtos[0].toObject() : produtos[1].toObject();
    EXPECT_EQ(carcaca["texto"].toString().toStdString(), "CARCAÇA BOVINA [100%]");
    const QJsonArray cortes = carcaca["subprodutos"].toArray();
    // Product 100 has ten cuts. Each cut's text shows its percentage with two integer digits and
    // three decimals, then the description and the code in parentheses; "vermelho" is false for
    // cut 102.
    ASSERT_EQ(cortes.size(), 10);
    bool achou = false;
    for (const auto& c : cortes)
        if (c.toObject()["subproduto"] == "102") {
            achou = true;
            EXPECT_EQ(c.toObject()["texto"].toString().toStdString(), "[02,000%] PICANHA (102)");
            EXPECT_EQ(c.toObject()["vermelho"], false);
        }
    EXPECT_TRUE(achou);
}

TEST_P(LinhaDeComando, ProcessarDaAsCelulasComoJson) {
    // A quantity typed with a full stop is accepted. The unit value is 105 / 10.5 = 10,00. COSTELA
    // at 15 % gets 10.5 × 0.15 = 1.575, shown as "1,58", and 105 × 0.15 = 15,75.
    const Resultado r = comoAdministrador({"processar", "100", "10.5", "105"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    const QJsonObject resultado = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    EXPECT_EQ(resultado["produto_nao_encontrado"], false);
    const QJsonArray linhas = resultado["linhas"].toArray();
    ASSERT_EQ(linhas.size(), 10);
    for (const auto& l : linhas) {
        const QJsonObject linha = l.toObject();
        EXPECT_EQ(linha["valor_unitario"].toString().toStdString(), "10,00")
            << "a full stop typed is a comma";
        if (linha["subproduto"] == "105") {
            EXPECT_EQ(linha["texto"].toString().toStdString(), "COSTELA");
            EXPECT_EQ(linha["porcentagem"].toString().toStdString(), "15");
            EXPECT_EQ(linha["quantidade"].toString().toStdString(), "1,58");
            EXPECT_EQ(linha["valor"].toString().toStdString(), "15,75");
        }
    }

    // A quantity that is not a number gives exit 2 and prints nothing to standard output.
    const Resultado ruim = comoAdministrador({"processar", "100", "dez", "105"});
    EXPECT_EQ(ruim.codigo, SaidaCli::Recusado);
    EXPECT_TRUE(ruim.erro.contains("Quantidade inválida")) << ruim.erro.toStdString();
    EXPECT_TRUE(ruim.saida.isEmpty());

    // 101 is a cut, not a product with its own definitions, so processar refuses it by name.
    const Resultado semDefinicoes = comoAdministrador({"processar", "101", "1", "1"});
    EXPECT_EQ(semDefinicoes.codigo, SaidaCli::Recusado);
    EXPECT_EQ(semDefinicoes.erro.trimmed().toStdString(),
              "Produto 101 não encontrado entre os produtos com desmembramento.");
    // A quantity of zero is refused with the window's message asking for a value above 0.
    EXPECT_EQ(comoAdministrador({"processar", "100", "0", "1"}).erro.trimmed().toStdString(),
              "Entre com um valor maior que 0.");
}

TEST_P(LinhaDeComando, SalvarSegueARegraDosCem) {
    // Product 200's other cuts leave 15 % free, so 20 % is refused and the message shows both
    // figures with two decimals.
    Resultado r = comoAdministrador({"salvar", "200", "110", "20"});
    EXPECT_EQ(r.codigo, SaidaCli::Recusado);
    EXPECT_EQ(r.erro.trimmed().toStdString(), "O valor informado é maior que a porcentagem restante.\n"
                                              "Valor Informado = 20,00%\nValor Restante = 15,00%");
    // Exactly the remaining 15 % is accepted and stored as 15.
    r = comoAdministrador({"salvar", "200", "110", "15"});
    EXPECT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(
        valor("SELECT PORCENTAGEM FROM TABELA_BRAVENT WHERE PRODUTO = '200' AND SUBPRODUTO = '110'")
            .toDouble(),
        15);
    // A cut code missing from the product list is refused, and no definition row with that code is
    // written.
    r = comoAdministrador({"salvar", "200", "NAO-EXISTE", "1"});
    EXPECT_EQ(r.codigo, SaidaCli::Recusado);
    EXPECT_EQ(r.erro.trimmed().toStdString(),
              "Subproduto NAO-EXISTE não encontrado entre os produtos ativos.")
        << "a code outside the product list";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT WHERE SUBPRODUTO = 'NAO-EXISTE'").toInt(), 0);
}

// Without --sim the question becomes the refusal message, with exit 2, and the definition count
// does not change.
TEST_P(LinhaDeComando, ExcluirSoComSim) {
    const int antes = valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt();
    Resultado r = comoAdministrador({"excluir", "200", "203"});
    EXPECT_EQ(r.codigo, SaidaCli::Recusado);
    EXPECT_EQ(r.erro.trimmed().toStdString(), "Você deseja realmente remover o SubProduto CUPIM?");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt(), antes);

    // With --sim one cut goes, then the whole product, and a second removal of 200 no longer finds
    // it.
    EXPECT_EQ(comoAdministrador({"excluir", "200", "203", "--sim"}).codigo, SaidaCli::Sucesso);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt(), antes - 1);
    EXPECT_EQ(comoAdministrador({"excluir", "200", "--sim"}).codigo, SaidaCli::Sucesso);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT WHERE PRODUTO = '200'").toInt(), 0);
    r = comoAdministrador({"excluir", "200", "--sim"});
    EXPECT_EQ(r.codigo, SaidaCli::Recusado);
    EXPECT_EQ(r.erro.trimmed().toStdString(),
              "Produto 200 não encontrado entre os produtos com desmembramento.");
}

// Without --sim nothing is posted and product 100's stock stays the same.
TEST_P(LinhaDeComando, AtualizarLancaNoEstoque) {
    const double antes = valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '100'").toDouble();
    Resultado r = comoAdministrador({"atualizar", "100", "100", "1500"});
    EXPECT_EQ(r.codigo, SaidaCli::Recusado) << "without --sim the question is answered No";
    EXPECT_DOUBLE_EQ(valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '100'").toDouble(), antes);

    // With --sim, 100 loses the 100 units posted. The base then holds 11 movements, one for each
    // of the ten cuts plus one for the product, and the lowest CODIGO_CONTADOR is 100000001.
    r = comoAdministrador({"atualizar", "100", "100", "1500", "--sim"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.trimmed().endsWith("\nDados atualizados com sucesso.")) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '100'").toDouble(), antes - 100);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_MOV").toInt(), 11);
    EXPECT_EQ(valor("SELECT MIN(CODIGO_CONTADOR) FROM TABELA_MOV").toLongLong(), 100000001LL);
}

// Cut 203 stays in 200's definitions but leaves the product list. The posting is then refused with
// exit 2 before any movement is written.
TEST_P(LinhaDeComando, AtualizarComSubprodutoAusenteNaoLancaNada) {
    executarSql("DELETE FROM TABELA_PRO WHERE CODIGO = '203'");
    const Resultado r = comoAdministrador({"atualizar", "200", "10", "100", "--sim"});
    EXPECT_EQ(r.codigo, SaidaCli::Recusado);
    EXPECT_TRUE(r.erro.contains("Um ou mais produtos não foram encontrados")) << r.erro.toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_MOV").toInt(), 0);
}

// processar gave the cut's description in "subproduto"; it gives the code there and the
// description (or the notice of a missing cut) in "texto", as listar does.
TEST_P(LinhaDeComando, ProcessarDaOCodigoDoCorteEmSubprodutoEADescricaoEmTexto) {
    // processar still answers when a cut is missing. It sets produto_nao_encontrado and lists all
    // five of 200's cuts, keyed here by the code in "subproduto".
    executarSql("DELETE FROM TABELA_PRO WHERE CODIGO = '203'");
    const Resultado r = comoAdministrador({"processar", "200", "10", "100"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    const QJsonObject resultado = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    EXPECT_EQ(resultado["produto_nao_encontrado"], true);
    QHash<QString, QString> textos;
    for (const auto& l : resultado["linhas"].toArray())
        textos.insert(l.toObject()["subproduto"].toString(), l.toObject()["texto"].toString());
    EXPECT_EQ(textos.value("201").toStdString(), "PALETA");
    EXPECT_EQ(textos.value("108").toStdString(), "ACÉM");
    EXPECT_EQ(textos.value("203").toStdString(), "** PRODUTO NÃO ENCONTRADO **");
    EXPECT_EQ(textos.size(), 5);
}

TEST_P(LinhaDeComando, LancamentoQueFalhaVoltaAtrasERelata) {
    // With product 110's update made to fail, the posting must exit 1 and name 110 with its
    // description. It must also leave the total stock and the movement table as they were and
    // write the error log.
    falharAoAtualizar("110");
    const double antes = valor("SELECT SUM(QT_ESTOQUE) FROM TABELA_PRO").toDouble();
    const Resultado r = comoAdministrador({"atualizar", "100", "100", "1500", "--sim"});
    EXPECT_EQ(r.codigo, SaidaCli::Falha);
    EXPECT_TRUE(r.erro.contains("Possível produto com problema: 110 - OSSO E APARAS"))
        << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(QT_ESTOQUE) FROM TABELA_PRO").toDouble(), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_MOV").toInt(), 0);
    EXPECT_TRUE(QFile::exists(caminho("LOGs/Log_Err.txt")));
}

// The posting's worked example, through the program: A (stock 100) into B (60 %, stock 10,
// average cost 5) and C (40 %, no stock, no cost), 20 units for 200; then the same with other
// numbers on the rows the first posting left.
TEST_P(LinhaDeComando, ExemploResolvidoDoLancamento) {
    // A has stock 100, B has stock 10 with average cost 5, and C has neither; C's cost is a null
    // QVariant. All three are active.
    for (const auto& [codigo, descricao, estoque, custo] :
         {std::tuple{"A", "CARCAÇA", 100.0, QVariant(9.0)}, std::tuple{"B", "PICANHA", 10.0, QVariant(5.0)},
          std::tuple{"C", "ACÉM", 0.0, QVariant()}})
        inserir("TABELA_PRO", {{"CODIGO", codigo, 0},
                               {"DESCRICAO", descricao, 0},
                               {"QT_ESTOQUE", estoque, 2},
                               {"QT_CONSIGNADA", 0.0, 2},
                               {"CUSTO_MEDIO", custo, 2},
                               {"SITUACAO", true, 5}});
    // Only A has a row for unit 1, so B and C get theirs from the posting.
    inserir("TABELA_ESTOQUE_UN", {{"CODIGO", "A", 0}, {"UNIDADE_NEGOCIO", 1, 1}, {"UN_ESTOQUE", 70.5, 2}});
    inserir("TABELA_BRAVENT", {{"PRODUTO", "A", 0}, {"SUBPRODUTO", "B", 0}, {"PORCENTAGEM", 60.0, 2}});
    inserir("TABELA_BRAVENT", {{"PRODUTO", "A", 0}, {"SUBPRODUTO", "C", 0}, {"PORCENTAGEM", 40.0, 2}});

    // Posts 20 units of A for a total of 200.
    Resultado r = comoAdministrador({"atualizar", "A", "20", "200", "--sim"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    // Each helper reads one figure. movimento orders by CONTADOR descending, and valor takes the
    // first row, so it reads the latest movement of that code.
    auto pro = [this](const char* codigo, const char* coluna) {
        return numero(QStringLiteral("SELECT %1 FROM TABELA_PRO WHERE CODIGO = '%2'").arg(coluna, codigo));
    };
    auto un = [this](const char* codigo) {
        return numero(
            QStringLiteral(
                "SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE UNIDADE_NEGOCIO = 1 AND CODIGO = '%1'")
                .arg(codigo));
    };
    auto movimento = [this](const char* codigo, const char* coluna) {
        return numero(QStringLiteral("SELECT %1 FROM TABELA_MOV WHERE CODIGO = '%2' ORDER BY CONTADOR DESC")
                          .arg(coluna, codigo));
    };
    // B takes 60 % of 20 = 12 units, so 10 + 12 = 22. Its price is 60 % of 200 = 120 over those 12
    // units, which is 10.
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 22);
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_COMPRA"), 10);
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_REPOSICAO"), 10);
    // (22 × 5 + 200) / (22 + 20) = 310 / 42 = 7.3809…, stored as 7.38. This is the same form as
    // the second posting's expression below.
    EXPECT_DOUBLE_EQ(pro("B", "CUSTO_MEDIO"), 7.38);
    // C takes 40 % of 20 = 8 units from zero stock; its cost of 10 equals its 80 share of the
    // value over those 8 units.
    EXPECT_DOUBLE_EQ(pro("C", "QT_ESTOQUE"), 8);
    EXPECT_DOUBLE_EQ(pro("C", "CUSTO_MEDIO"), 10);
    // A goes down by the 20 units posted: 100 − 20 = 80. Its unit row goes from 70.5 to 50.5.
    EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 80);
    EXPECT_DOUBLE_EQ(un("A"), 50.5) << "the unit's row moves by the quantity";
    EXPECT_DOUBLE_EQ(un("B"), 22) << "a new unit row copies the new global figures";
    EXPECT_DOUBLE_EQ(movimento("B", "QUANTIDADE"), 12);
    EXPECT_DOUBLE_EQ(movimento("B", "VALOR"), 120);
    EXPECT_DOUBLE_EQ(movimento("B", "SALDO_QUANTIDADE"), 22);
    EXPECT_DOUBLE_EQ(movimento("A", "TIPO"), 7);
    EXPECT_DOUBLE_EQ(movimento("A", "VALOR"), 200);
    EXPECT_DOUBLE_EQ(movimento("A", "SALDO_QUANTIDADE"), 80);
    // The posting wrote three movements, for A, B and C, and each has CODIGO_CONTADOR equal to
    // 100000000 plus its CONTADOR.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_MOV WHERE CODIGO_CONTADOR = 100000000 + CONTADOR").toInt(),
              3)
        << "every movement has its definitive code";

    // Other numbers: 7,5 units for 93,75 on the stock the first posting left.
    r = comoAdministrador({"atualizar", "A", "7.5", "93,75", "--sim"});
    ASSERT_EQ(r.codigo, SaidaCli::Sucesso) << r.erro.toStdString();
    // B gets 60 % of 7.5 = 4.5, so 22 + 4.5 = 26.5, and 60 % of 93.75 = 56.25, which is 12.5 per
    // unit. C gets 3 units and 37.5, and A goes from 80 to 72.5. A's unit row goes from 50.5 to
    // 43, and C's new unit row copies its stock of 11.
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 26.5);
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_COMPRA"), 12.5);
    EXPECT_DOUBLE_EQ(pro("B", "CUSTO_MEDIO"), 8.51) << "(26,5 x 7,38 + 93,75) / (26,5 + 7,5)";
    EXPECT_DOUBLE_EQ(pro("C", "QT_ESTOQUE"), 11);
    EXPECT_DOUBLE_EQ(pro("C", "CUSTO_MEDIO"), 11.01) << "(11 x 10 + 93,75) / (11 + 7,5)";
    EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 72.5);
    EXPECT_DOUBLE_EQ(un("A"), 43);
    EXPECT_DOUBLE_EQ(un("C"), 11);
    EXPECT_DOUBLE_EQ(movimento("C", "VALOR"), 37.5);
    EXPECT_DOUBLE_EQ(movimento("A", "VALOR"), 93.75);
    // Three more movements, six in all, each still keyed 100000000 plus its CONTADOR.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_MOV WHERE CODIGO_CONTADOR = 100000000 + CONTADOR").toInt(),
              6);
}

// Two stations post at once on the same products: both succeed, one after the other.
TEST_P(LinhaDeComando, DoisProcessosLancamAoMesmoTempo) {
    // Four separate runs of the built program, BRAVENT_CLI, in the scratch folder. All are started
    // before any is awaited, so their postings overlap on the shared cuts.
    const double antes = valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '108'").toDouble();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("BRAVENT_SENHA", "admin");
    QList<QProcess*> processos;
    for (const char* produto : {"100", "200", "100", "200"}) {
        auto* p = new QProcess;
        p->setProcessEnvironment(ambiente);
        p->setWorkingDirectory(pasta.path());
        p->start(BRAVENT_CLI, {"atualizar", produto, "10", "100", "--usuario", "1", "--sim"});
        processos << p;
    }
    for (QProcess* p : processos) {
        // Each process gets up to 60 seconds and must exit 0; on failure its error stream goes
        // into the test report.
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    // ACÉM takes 12 % of the carcass and 25 % of the forequarter: 2 x (1,2 + 2,5).
    EXPECT_NEAR(valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '108'").toDouble(), antes + 7.4,
                1e-9);
    // Two postings of 100 make 11 movements each and two of 200 make 6 each: 22 + 12 = 34, every
    // one with its own positive code.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_MOV").toInt(), 2 * 11 + 2 * 6);
    EXPECT_EQ(
        valor("SELECT COUNT(DISTINCT CODIGO_CONTADOR) FROM TABELA_MOV WHERE CODIGO_CONTADOR > 0").toInt(), 34)
        << "every movement got its own definitive code";
}

// A movement insert that failed was reported by the layer and the posting went on to "Dados
// atualizados com sucesso." with the stock already moved: doing again what the message said posted
// the stock twice. A failed movement insert fails the whole posting, with its own statement number
// (450 for a receipt, 670 for the withdrawal), not the number of the step that built the record.
TEST_P(LinhaDeComando, MovimentoQueNaoEntraDesfazOLancamentoInteiro) {
    // The first case fails only the movement of cut 110; the second fails every movement with TIPO
    // 7. Each expects its own statement number in the report.
    struct Caso {
        const char* condicao;
        const char* linha;
    };
    for (const Caso& c :
         {Caso{"NEW.CODIGO = '110'", " - Linha: 450\n\nPossível produto com problema: 110 - "},
          Caso{"NEW.TIPO = 7", " - Linha: 670\n\nPossível produto com problema: 110 - "}}) {
        SCOPED_TRACE(c.condicao);
        // The previous case's trigger is dropped first so only one is active. On the server the
        // function is dropped too, because the next CREATE FUNCTION would fail if it still
        // existed.
        if (noServidor()) {
            SessaoPg pg(basePg.nome());
            ASSERT_EQ(pg.executar("DROP TRIGGER IF EXISTS falha_mov ON tabela_mov"), "");
            ASSERT_EQ(pg.executar("DROP FUNCTION IF EXISTS falha_mov()"), "");
        } else {
            executarSql("DROP TRIGGER IF EXISTS falha_mov");
        }
        falharAoInserirMovimento(c.condicao);
        // The posting must exit 1 with a single report and no success line, and the four stock
        // figures must come back unchanged.
        const QString antes = estoque();
        const Resultado r = comoAdministrador({"atualizar", "100", "100", "1500", "--sim"});
        EXPECT_EQ(r.codigo, SaidaCli::Falha);
        EXPECT_TRUE(r.erro.contains("Ocorreu o erro ")) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(c.linha)) << r.erro.toStdString();
        EXPECT_FALSE(r.erro.contains("A movimentação não foi efetuada")) << "one report, the posting's";
        EXPECT_FALSE(r.erro.contains("Dados atualizados com sucesso.")) << r.erro.toStdString();
        EXPECT_FALSE(r.saida.contains("Dados atualizados com sucesso."));
        EXPECT_EQ(estoque(), antes) << "all or nothing";
        QFile log(caminho("LOGs/Log_Err.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // left(13) keeps " - Linha: 450" or " - Linha: 670", so the log must hold the statement
        // number of the failed insert.
        EXPECT_TRUE(log.readAll().contains(QByteArray(c.linha).left(13))) << "logged";
    }
}

// A currency conversion that does not fit (here the purchase price of 0,001 unit worth the largest
// value) used to wrap into a figure of the other sign and be posted: it raises the overflow error
// where it is converted, and the posting is rolled back with its report.
TEST_P(LinhaDeComando, MoedaForaDoLimiteEstouraEDesfazOLancamento) {
    // Posts 0,001 unit for 922337203685477. The run must exit 1 with error 6 at statement 220 and
    // leave the stock figures unchanged.
    const QString antes = estoque();
    const Resultado r = comoAdministrador({"atualizar", "100", "0,001", "922337203685477", "--sim"});
    EXPECT_EQ(r.codigo, SaidaCli::Falha);
    EXPECT_TRUE(r.erro.contains("\nOcorreu o erro 6 - Estouro")) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(" - Linha: 220\n")) << r.erro.toStdString();
    EXPECT_FALSE(r.saida.contains("Dados atualizados"));
    EXPECT_EQ(estoque(), antes);
}

// Numbers were read to any precision and stored rounded (a percentage of 0,00001 stored as 0, after
// which every calculation of the product failed); invisible characters were skipped; numbers beyond
// a double printed "inf". Each box's number is read to its own precision or refused with exit 2.
TEST_P(LinhaDeComando, NumeroForaDaCaixaEhRecusadoComMotivo) {
    // Each case must be refused with exit 2 and a reason naming the box's limit. The cases cover
    // too many decimals, too many digits, and invisible characters at the start, in the middle or
    // at the end.
    struct Caso {
        QStringList args;
        const char* motivo;
    };
    const Caso casos[] = {
        {{"salvar", "200", "101", "0,00001"},
         "Porcentagem inválida: \"0,00001\". Use no máximo 2 casas decimais."},
        {{"processar", "100", "1,0001", "10"}, "Use no máximo 3 casas decimais."},
        {{"processar", "100", "0,000000000001", "1000"}, "Use no máximo 3 casas decimais."},
        {{"atualizar", "100", "1", "10,001", "--sim"}, "Use no máximo 2 casas decimais."},
        {{"processar", "100", "1" + QString(400, u'0'), "10"},
         "O maior número aceito é 922.337.203.685.477."},
        {{"processar", "100", "10", "1" + QString(309, u'0')},
         "O maior número aceito é 922.337.203.685.477."},
        {{"atualizar", "100", "120", "1000000000000000", "--sim"}, "O maior número aceito é"},
        {{"processar", "100", "0," + QString(50, u'0') + "1", "10"}, "Use no máximo 3 casas decimais."},
        {{"processar", "100", u"\uFEFF10"_qs, "10"}, "Digite um número com vírgula decimal"},
        {{"processar", "100", "10", u"1\u200B0"_qs}, "Digite um número com vírgula decimal"},
        {{"salvar", "200", "101", u"5\u00A0"_qs}, "Digite um número com vírgula decimal"},
    };
    // After all the refused cases, the stock figures and the count of definitions must be exactly
    // as before.
    const QString antes = estoque();
    const int definicoes = valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt();
    for (const Caso& c : casos) {
        const Resultado r = comoAdministrador(c.args);
        EXPECT_EQ(r.codigo, SaidaCli::Recusado) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << r.erro.toStdString();
        EXPECT_FALSE(r.saida.contains("inf")) << r.saida.toStdString();
    }
    EXPECT_EQ(estoque(), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT").toInt(), definicoes);

    // "1,500" has three decimals for the quantity and "10,50" two for the value, so both fit their
    // boxes and the run succeeds.
    const Resultado certo = comoAdministrador({"processar", "100", "1,500", "10,50"});
    EXPECT_EQ(certo.codigo, SaidaCli::Sucesso) << "zeros beyond the box's decimals change nothing";
}

// An empty code given for a cut was read as "the whole product": every cut of 100 went.
TEST_P(LinhaDeComando, ExcluirComCodigoVazioNaoApagaOProduto) {
    // An empty code and one of only spaces are both refused as "no item selected". Product 100
    // keeps every definition.
    const int antes = valor("SELECT COUNT(*) FROM TABELA_BRAVENT WHERE PRODUTO = '100'").toInt();
    for (const char* vazio : {"", "  "}) {
        const Resultado r = comoAdministrador({"excluir", "100", vazio, "--sim"});
        EXPECT_EQ(r.codigo, SaidaCli::Recusado);
        EXPECT_EQ(r.erro.trimmed().toStdString(), "Nenhum item selecionado para exclusão.");
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_BRAVENT WHERE PRODUTO = '100'").toInt(), antes);
}

// A password with thousands of trailing "-" took minutes to refuse: each "-" enciphered the text
// again and ran one query. The login takes what the dialog's box takes, ten characters.
TEST_P(LinhaDeComando, SenhaLongaSoContaOsDezCaracteresDaCaixa) {
    // Only the first ten characters count: a wrong password stays wrong however long, and "admin"
    // with trailing dashes logs in. The same limit applies to the line read from input.
    qputenv("BRAVENT_SENHA", "errada" + QByteArray(20000, '-'));
    EXPECT_EQ(comoAdministrador({"listar"}).codigo, SaidaCli::AcessoNegado);
    qputenv("BRAVENT_SENHA", "admin" + QByteArray(20000, '-'));
    EXPECT_EQ(comoAdministrador({"listar"}).codigo, SaidaCli::Sucesso)
        << "as the box would take it: admin-----";
    qunsetenv("BRAVENT_SENHA");
    EXPECT_EQ(executar({"listar", "--usuario", "1"}, "admin" + QString(20000, u'x')).codigo,
              SaidaCli::AcessoNegado)
        << "adminxxxxx";
}

// A terminal pair: the program reads the password from the terminal's end, the test types at the
// other end and reads what the terminal shows.
class Terminal : public ::testing::Test {
protected:
    // O_NOCTTY keeps either end from becoming the process's controlling terminal. grantpt and
    // unlockpt must succeed before ptsname's path can be opened as the program's end.
    void SetUp() override {
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(mestre, 0);
        ASSERT_EQ(grantpt(mestre), 0);
        ASSERT_EQ(unlockpt(mestre), 0);
        escravo = ::open(ptsname(mestre), O_RDWR | O_NOCTTY);
        ASSERT_GE(escravo, 0);
    }
    // Closes both ends so each test leaves no descriptors behind.
    void TearDown() override {
        ::close(escravo);
        ::close(mestre);
    }
    // Reads the ECHO flag from the program's end, the setting the password reader switches off and
    // on.
    bool eco() const {
        termios t{};
        tcgetattr(escravo, &t);
        return (t.c_lflag & ECHO) != 0;
    }
    // What the terminal showed so far.
    QByteArray mostrado() const {
        // Drains the test's end until 100 ms pass with nothing to read. Reading consumes the data,
        // so a later call sees only what was shown after this one.
        QByteArray tudo;
        pollfd p{mestre, POLLIN, 0};
        char bloco[256];
        while (poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(mestre, bloco, sizeof bloco);
            if (n <= 0)
                break;
            tudo.append(bloco, n);
        }
        return tudo;
    }

    int mestre = -1;
    int escravo = -1;
};

TEST_F(Terminal, SenhaDoTerminalEPedidaSemEco) {
    // A new terminal starts with echo on. The reader thread then blocks on the program's end of
    // the terminal.
    ASSERT_TRUE(eco());
    QString erro, senha;
    QTextStream e(&erro);
    std::thread leitura([&] { senha = lerSenhaDaEntrada(escravo, e); });
    // Waits up to 500 × 10 ms = 5 s for the reader to switch echo off, so the line is typed only
    // once echo is off.
    for (int i = 0; i < 500 && eco(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(eco()) << "the echo is off while the password is typed";
    // Types the password and newline, eight bytes, at the test's end.
    ASSERT_EQ(::write(mestre, "segredo\n", 8), 8);
    leitura.join();
    e.flush();
    EXPECT_EQ(senha.toStdString(), "segredo");
    // The prompt goes to the error stream only, and the typed password never shows on the
    // terminal.
    EXPECT_EQ(erro.toStdString(), "Senha: ");
    EXPECT_FALSE(mostrado().contains("segredo"));
    EXPECT_TRUE(eco()) << "the echo is back once the line is read";
}

// Standard input that is no terminal is read as it comes: first line, no question.
TEST(SenhaDaEntrada, EntradaQueNaoETerminalLidaSemPergunta) {
    // Covers text after the first line, a CRLF ending, no newline at all, empty input and
    // non-ASCII text.
    const struct {
        const char* entrada;
        const char* senha;
    } casos[] = {{"admin\nresto\n", "admin"},
                 {"admin\r\n", "admin"},
                 {"admin", "admin"},
                 {"", ""},
                 {"açaí\n", "açaí"}};
    for (const auto& c : casos) {
        int tubo[2];
        // The write end is closed before reading, so the reader meets end of input in the cases
        // that have no newline.
        ASSERT_EQ(pipe(tubo), 0);
        const auto tamanho = static_cast<ssize_t>(strlen(c.entrada));
        ASSERT_EQ(::write(tubo[1], c.entrada, tamanho), tamanho);
        ::close(tubo[1]);
        QString erro;
        QTextStream e(&erro);
        EXPECT_EQ(lerSenhaDaEntrada(tubo[0], e).toStdString(), c.senha);
        e.flush();
        // Input that is not a terminal gets no prompt, so the error stream stays empty.
        EXPECT_TRUE(erro.isEmpty());
        ::close(tubo[0]);
    }
}

// Runs every LinhaDeComando test twice, naming the true run "Servidor" and the false run
// "Arquivo".
INSTANTIATE_TEST_SUITE_P(Bases, LinhaDeComando, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Servidor" : "Arquivo"; });

} // namespace
