/*
 * Tests the breakdown engine and its companion checks, running each fixture test once per database
 * dialect the suite provides. A fixture builds the product, per-unit stock, movement and
 * definition tables with a fixed clock and business unit 1. A recording presenter (gravador) keeps
 * every message, so tests compare exact texts and answer questions in advance. Tree building,
 * removal, calculation and saving are checked by the rows they leave. A second fixture seeds a
 * delivery from A into B and C and checks what AtualizarBanco posts, including that any failure
 * rolls the whole posting back.
 */
#include "BaseDadosTeste.h"
#include "BaseSuite.h"
#include "CLSGeral.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "Definicoes.h"
#include "Modulo.h"
#include "mod_TratamentoErro.h"

#include <QFile>
#include <cmath>
#include <ostream>

namespace {

// The module's tables on a fresh suite database of either kind (the suite's parameter), defined
// through a layer of its own as the program defines it; business unit 1.
class CenarioDesmembramento : public BaseDadosCenario {
protected:
    // The base creates the database first. The log state is reset so each test reads only its own
    // log lines.
    void SetUp() override {
        BaseDadosCenario::SetUp();
        reiniciarEstadoLog();
        // A fixed instant with a time of day lets tests tell a stored timestamp (DIA keeps
        // 10:05:07) from a stored date (DATA_INCLUSAO and DATA_ATUALIZADO are expected at midnight
        // of the same day).
        ambienteTeste.definirAgora(QDateTime(QDate(2026, 12, 13), QTime(10, 5, 7)));
        // Postings move stock in unit 1. EstoqueDeOutraUnidade passes unit 2 explicitly to reach
        // another unit.
        executarNaBase("UPDATE TABELA_CONFIG SET MINHA_UN = 1");
        for (const char* tabela : {"TABELA_PRO", "TABELA_ESTOQUE_UN", "TABELA_MOV"})
            criarTabelaSuite(tabela);
        definir(camada);
        // The definitions table exists and is empty when each test starts.
        // TabelaProvisionadaUmaVezComSuaChave calls this again to show that an existing table
        // keeps its rows.
        pCriarTabelaBravent(camada);
        ASSERT_TRUE(camada.Existe_Tabela("TABELA_BRAVENT"));
    }

    // Cost and sale price default to 0, and the product is active unless told otherwise.
    void produto(const QString& codigo, const QString& descricao, double estoque, double custo = 0,
                 double precoVenda = 0, bool ativo = true) {
        inserirProduto({codigo, descricao, estoque, custo, precoVenda, ativo, 0});
    }
    // Inserts one definition row straight into the table, skipping fSalvar's checks. The product
    // and cut codes need not exist in TABELA_PRO, which several tests rely on.
    void definicao(const QString& produto, const QString& sub, double porcentagem) {
        inserir("TABELA_BRAVENT", {{"PRODUTO", produto}, {"SUBPRODUTO", sub}, {"PORCENTAGEM", porcentagem}});
    }
    // A flag as a statement writes it: the file keeps the suite's -1 for true.
    QString booleano(bool v) const {
        if (noServidor())
            return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return v ? QStringLiteral("-1") : QStringLiteral("0");
    }
    QVariant valor(const QString& sql) {
        auto rs = camada.CONSULTA_Carregar(sql, false, true);
        return rs->EOF_() ? QVariant() : rs->campo(0);
    }
    // With the default condition "1 = 1" it counts every row of the table.
    int contar(const QString& tabela, const QString& onde = "1 = 1") {
        return valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde).toInt();
    }

    // The engine works on the fixture's own layer, so its statements see the rows the helpers
    // insert.
    CLSGeral geral{camada};
};

// The test class is instantiated once per dialect, so every TEST_P below runs against both.
class Desmembramento : public NosDoisDialetos<CenarioDesmembramento> {};
INSTANCIAR_NOS_DOIS_DIALETOS(Desmembramento);

// Checks the primary key on ID_Bravent and the four data columns, then that a second creation
// keeps the row and shows no message.
TEST_P(Desmembramento, TabelaProvisionadaUmaVezComSuaChave) {
    EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("Tabela_Bravent", "ID_Bravent"));
    for (const char* campo : {"Produto", "SubProduto", "Porcentagem", "Data_Atualizado"})
        EXPECT_TRUE(camada.Existe_Campo("TABELA_BRAVENT", campo)) << campo;
    definicao("A", "B", 10);
    pCriarTabelaBravent(camada); // an existing table is never altered
    EXPECT_EQ(contar("TABELA_BRAVENT"), 1);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_P(Desmembramento, ArvoreVaziaEArvoreComProdutos) {
    QList<NoDefinicao> arvore;
    // With no definitions the tree is empty and the call returns false.
    EXPECT_FALSE(geral.AtualizarLista(arvore));
    EXPECT_TRUE(arvore.isEmpty());

    // C has an empty description, and Z and X are missing from the product table. A's cuts add up
    // to 60 + 27,5 + 12,5 = 100.
    produto("A", "CARCAÇA", 100);
    produto("B", "PICANHA", 0);
    produto("C", "", 0);
    definicao("A", "B", 60);
    definicao("A", "C", 27.5);
    definicao("A", "Z", 12.5);
    definicao("X", "B", 5);
    ASSERT_TRUE(geral.AtualizarLista(arvore));
    ASSERT_EQ(arvore.size(), 2);
    // The order of the product nodes is not fixed, so each node is picked by its tag.
    const NoDefinicao& a = arvore[0].tag == "A" ? arvore[0] : arvore[1];
    const NoDefinicao& x = arvore[0].tag == "A" ? arvore[1] : arvore[0];
    EXPECT_EQ(a.chave, "_A");
    // A product node reads "description [sum of its percentages%]". Cut nodes read "[percentage
    // with three decimals and a comma] description (code)", padded to two integer digits, so 5
    // shows as "05,000".
    EXPECT_EQ(a.texto.toStdString(), "CARCAÇA [100%]");
    EXPECT_TRUE(a.negrito && a.expandido);
    EXPECT_EQ(x.texto.toStdString(), " [5%]")
        << "a product missing from the product table has no description";
    ASSERT_EQ(a.filhos.size(), 3);
    for (const NoDefinicao& filho : a.filhos) {
        EXPECT_TRUE(filho.chave.isEmpty());
        EXPECT_TRUE(filho.expandido);
        if (filho.tag == "B") {
            EXPECT_EQ(filho.texto.toStdString(), "[60,000%] PICANHA (B)");
            EXPECT_FALSE(filho.vermelho);
        } else if (filho.tag == "C") {
            // In the tree an empty description counts as not found and turns the node red.
            // Processar treats it differently (see SubprodutoAusenteMarcaEAproximaLimpa).
            EXPECT_EQ(filho.texto.toStdString(), "[27,500%] ** PRODUTO NÃO ENCONTRADO ** (C)")
                << "empty description";
            EXPECT_TRUE(filho.vermelho);
        } else {
            EXPECT_EQ(filho.texto.toStdString(), "[12,500%] ** PRODUTO NÃO ENCONTRADO ** (Z)");
            EXPECT_TRUE(filho.vermelho);
        }
    }
    EXPECT_EQ(x.filhos.value(0).texto.toStdString(), "[05,000%] PICANHA (B)");
}

TEST_P(Desmembramento, CortesNaOrdemDaChaveDoProduto) {
    for (const char* sub : {"Z", "B", "M", "B2"})
        definicao("A", sub, 10);
    definicao("X", "C", 10);
    // Two rows without a product code: one with an empty code, one whose PRODUTO column is never
    // set.
    definicao("", "E", 10);
    inserir("TABELA_BRAVENT", {{"SUBPRODUTO", "N"}, {"PORCENTAGEM", 10}});
    QList<NoDefinicao> arvore;
    ASSERT_TRUE(geral.AtualizarLista(arvore));
    QHash<QString, QStringList> filhos;
    for (const NoDefinicao& produto : arvore)
        for (const NoDefinicao& corte : produto.filhos)
            filhos[produto.chave] << corte.tag;
    // Cut N, under the product never set, appears under no node. The empty-coded product's cut E
    // appears under both "_" nodes.
    EXPECT_EQ(filhos.value("_A"), QStringList({"B", "B2", "M", "Z"}))
        << "as a read of the product along its key";
    EXPECT_EQ(filhos.value("_X"), QStringList({"C"}));
    EXPECT_EQ(arvore.size(), 4) << "a product without a code is listed too";
    EXPECT_EQ(filhos.value("_"), QStringList({"E", "E"}))
        << "both products without a code show the cuts whose product code is empty";
}

TEST_P(Desmembramento, ExcluirPerguntaAntes) {
    definicao("A", "B", 60);
    definicao("A", "C", 40);
    // No answer was set, so the question is declined and nothing is removed. The question names
    // the cut by SubProduto, or by its code B when SubProduto is empty.
    EXPECT_FALSE(geral.Excluir("CARCAÇA", "A", "", "B")) << "No keeps everything";
    EXPECT_EQ(gravador.ultimoTexto().toStdString(), "Você deseja realmente remover o SubProduto B?");
    EXPECT_EQ(contar("TABELA_BRAVENT"), 2);

    gravador.responder(Resposta::Sim);
    EXPECT_TRUE(geral.Excluir("CARCAÇA", "A", "PICANHA", "B"));
    EXPECT_EQ(gravador.ultimoTexto().toStdString(), "Você deseja realmente remover o SubProduto PICANHA?");
    EXPECT_EQ(contar("TABELA_BRAVENT"), 1);

    // An answer applies to one question only, so this removal of the whole product (empty
    // CodSubProduto) is declined again.
    EXPECT_FALSE(geral.Excluir("CARCAÇA", "A", "", ""));
    EXPECT_EQ(gravador.ultimoTexto().toStdString(),
              "Você deseja realmente remover o Produto CARCAÇA e seus SubProdutos?");
    gravador.responder(Resposta::Sim);
    EXPECT_TRUE(geral.Excluir("CARCAÇA", "A", "", ""));
    QList<NoDefinicao> arvore;
    EXPECT_FALSE(geral.AtualizarLista(arvore)) << "removing the last product empties the tree";
}

TEST_P(Desmembramento, CodigosComApostrofoNaoMudamOComando) {
    definicao("A", "B", 60);
    gravador.responder(Resposta::Sim);
    // The code with apostrophes matches no row: A's definition stays and its percentage sum is 0.
    EXPECT_TRUE(geral.Excluir("X", "A' OR '1'='1", "", ""));
    EXPECT_EQ(contar("TABELA_BRAVENT"), 1);
    EXPECT_EQ(fSomaPorcentagem(camada, "A' OR '1'='1"), 0);
    ASSERT_EQ(gravador.mensagens().size(), 1) << gravador.ultimoTexto().toStdString();
    // Exactly one message, the question. No error report follows, so the statement ran without
    // failing.
    EXPECT_EQ(gravador.mensagens()[0].estilo & Estilo::MascaraIcone, Estilo::Pergunta)
        << "only the question: the command ran";
}

TEST_P(Desmembramento, CodigoComApostrofoESalvoEExcluidoExatamente) {
    produto("D'A", "CARCAÇA D'ÁGUA", 0);
    produto("C'1", "CORTE", 0);
    definicao("D'A", "X", 10);
    // Codes next to D'A and C'1 catch a match that stops at the apostrophe or goes past it. The
    // removals below must leave these rows.
    definicao("D", "C'1", 20);    // the same codes cut short at the apostrophe
    definicao("D'A'", "C'1", 30); // and made longer
    auto linhas = [&] {
        QStringList l;
        auto rs = camada.CONSULTA_Carregar("SELECT PRODUTO, SUBPRODUTO, PORCENTAGEM FROM TABELA_BRAVENT "
                                           "ORDER BY PRODUTO, SUBPRODUTO",
                                           false, true);
        for (; !rs->EOF_(); rs->MoveNext())
            l << rs->campo(0).toString() + u'|' + rs->campo(1).toString() + u'|' +
                     QString::number(rs->campo(2).toDouble());
        l.sort();
        return l;
    };

    Foco foco = Foco::Nenhum;
    EXPECT_TRUE(fSalvar(camada, {"CARCAÇA D'ÁGUA", "D'A", "CORTE", "C'1", 25}, &foco));
    EXPECT_EQ(linhas(), QStringList({"D'A'|C'1|30", "D'A|C'1|25", "D'A|X|10", "D|C'1|20"}));
    // Only D'A's own rows count: 10 + 25 = 35.
    EXPECT_EQ(fSomaPorcentagem(camada, "D'A"), 35);
    // Saving the same product and cut a second time changes its percentage in place rather than
    // adding a row.
    EXPECT_TRUE(fSalvar(camada, {"CARCAÇA D'ÁGUA", "D'A", "CORTE", "C'1", 40}, &foco))
        << "the same cut again is an update of its row";
    EXPECT_EQ(linhas(), QStringList({"D'A'|C'1|30", "D'A|C'1|40", "D'A|X|10", "D|C'1|20"}));
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();

    gravador.responder(Resposta::Sim);
    EXPECT_TRUE(geral.Excluir("CARCAÇA D'ÁGUA", "D'A", "CORTE", "C'1"));
    EXPECT_EQ(linhas(), QStringList({"D'A'|C'1|30", "D'A|X|10", "D|C'1|20"}));
    gravador.responder(Resposta::Sim);
    EXPECT_TRUE(geral.Excluir("CARCAÇA D'ÁGUA", "D'A", "", ""));
    EXPECT_EQ(linhas(), QStringList({"D'A'|C'1|30", "D|C'1|20"}));
    ASSERT_EQ(gravador.mensagens().size(), 2) << gravador.ultimoTexto().toStdString();
    for (const Mensagem& m : gravador.mensagens())
        EXPECT_EQ(m.estilo & Estilo::MascaraIcone, Estilo::Pergunta) << m.texto.toStdString();
}

TEST_P(Desmembramento, ProcessarListaAsParcelas) {
    produto("A", "CARCAÇA", 100);
    produto("B", "PICANHA", 0, 0, 59.9);
    produto("C", "ACÉM", 0, 0, 19.5);
    definicao("A", "B", 60);
    definicao("A", "C", 40);
    QList<LinhaDesmembramento> linhas;
    // 10 units for 100. B takes 60 %, so quantity 6 and value 60, and a unit value of 60 / 6 =
    // 10,00. The sale price comes from the product table. Percentage and quantity are plain number
    // text; the money columns have two decimals and a comma.
    ASSERT_TRUE(geral.Processar("A", "10", "100", linhas));
    ASSERT_EQ(linhas.size(), 2);
    const LinhaDesmembramento& b = linhas[0].subProduto == "PICANHA" ? linhas[0] : linhas[1];
    EXPECT_EQ(b.codigo.toStdString(), "B");
    EXPECT_EQ(b.porcentagem.toStdString(), "60");
    EXPECT_EQ(b.quantidade.toStdString(), "6");
    EXPECT_EQ(b.valor.toStdString(), "60");
    EXPECT_EQ(b.valorUnitario.toStdString(), "10,00");
    EXPECT_EQ(b.precoVenda.toStdString(), "59,90");
    EXPECT_FALSE(ProdutoNaoEncontrado);

    QList<LinhaDesmembramento> pequeno;
    definicao("P", "B", 30);
    // 30 % of 0,001 is 0,0003, which rounds to 0. The quantity and value are then shown as 0,01,
    // and the unit value as 0,01 / 0,01 = 1,00.
    ASSERT_TRUE(geral.Processar("P", "0,001", "0,001", pequeno));
    EXPECT_EQ(pequeno[0].quantidade.toStdString(), "0,01") << "a share that rounds to 0 shows 0,01";
    EXPECT_EQ(pequeno[0].valor.toStdString(), "0,01");
    EXPECT_EQ(pequeno[0].valorUnitario.toStdString(), "1,00");

    QList<LinhaDesmembramento> vazio;
    // A product without definitions is not a failure: true, with an empty list.
    ASSERT_TRUE(geral.Processar("SEM", "10", "100", vazio));
    EXPECT_TRUE(vazio.isEmpty());
    EXPECT_FALSE(ProdutoNaoEncontrado);
}

TEST_P(Desmembramento, SubprodutoAusenteMarcaEAproximaLimpa) {
    produto("A", "CARCAÇA", 100);
    produto("E", "", 0);
    definicao("A", "Z", 50);
    definicao("A", "E", 50);
    QList<LinhaDesmembramento> linhas;
    // Only the flag and the list are checked here, not the return value.
    geral.Processar("A", "10", "100", linhas);
    EXPECT_TRUE(ProdutoNaoEncontrado);
    int ausentes = 0;
    for (const auto& l : linhas)
        if (l.subProduto == QStringLiteral("** PRODUTO NÃO ENCONTRADO **")) {
            ++ausentes;
            EXPECT_EQ(l.codigo.toStdString(), "Z") << "the missing cut keeps its code";
        }
    // Z, missing from the product table, is marked. E, present but with an empty description, is
    // not.
    EXPECT_EQ(ausentes, 1) << "an empty description is not a missing product";
    EXPECT_EQ(linhas.size(), 2);

    definicao("OK", "E", 100);
    // The same list variable is reused. The flag depends only on this last call.
    geral.Processar("OK", "1", "1", linhas);
    EXPECT_FALSE(ProdutoNaoEncontrado) << "a later calculation that finds every cut clears the flag";
}

TEST_P(Desmembramento, ProcessarQueFalhaRelataALinha) {
    definicao("A", "B", 60);
    QList<LinhaDesmembramento> linhas;
    // "dez" is not a number. The call reports error 13 once, naming the routine, and the log line
    // prefixes the routine with "Bravent:".
    EXPECT_FALSE(geral.Processar("A", "dez", "100", linhas));
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto().toStdString(),
              "Ocorreu o erro 13 - Tipos incompatíveis - Linha: 120!\r\n(CLSGeral.Processar)");
    QFile log(caminho("LOGs/Log_Err.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Linha: 120! (Bravent:CLSGeral.Processar)"));
}

// The posting's worked example: A (stock 100) into B (60 %, stock 10, average cost 5) and C (40 %,
// no stock, no cost), 20 units for 200.
class CenarioLancamento : public CenarioDesmembramento {
protected:
    // A costs 9 and has a unit-1 row of 70,5. B has stock 10 at cost 5. C is inactive with a NULL
    // average cost. Neither B nor C has a unit row.
    void SetUp() override {
        CenarioDesmembramento::SetUp();
        produto("A", "CARCAÇA", 100, 9);
        produto("B", "PICANHA", 10, 5);
        produto("C", "ACÉM", 0, 0, 0, false);
        executarNaBase("UPDATE TABELA_PRO SET CUSTO_MEDIO = NULL WHERE CODIGO = 'C'");
        inserir("TABELA_ESTOQUE_UN", {{"CODIGO", "A"}, {"UNIDADE_NEGOCIO", 1}, {"UN_ESTOQUE", 70.5}});
        definicao("A", "B", 60);
        definicao("A", "C", 40);
    }
    double pro(const QString& codigo, const QString& coluna) {
        return valor("SELECT " + coluna + " FROM TABELA_PRO WHERE CODIGO = '" + codigo + "'").toDouble();
    }
    QVariant un(const QString& codigo, const QString& coluna) {
        return valor("SELECT " + coluna + " FROM TABELA_ESTOQUE_UN WHERE UNIDADE_NEGOCIO = 1 AND CODIGO = '" +
                     codigo + "'");
    }
};

class Lancamento : public NosDoisDialetos<CenarioLancamento> {};
INSTANCIAR_NOS_DOIS_DIALETOS(Lancamento);

TEST_P(Lancamento, ExemploResolvido) {
    // 20 units for 200 give a unit value of 10. B receives 12 (value 120): stock 22, purchase and
    // replacement price 10. C receives 8 (value 80): with no earlier cost its average cost is 80 /
    // 8 = 10, and its new stock makes it active. A loses 20 and keeps its prices.
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_EQ(gravador.ultimoTexto().toStdString(), "Dados atualizados com sucesso.");

    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 22);
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_COMPRA"), 10);
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_REPOSICAO"), 10);
    EXPECT_DOUBLE_EQ(pro("B", "CUSTO_MEDIO"), 7.38);
    EXPECT_DOUBLE_EQ(pro("C", "QT_ESTOQUE"), 8);
    EXPECT_DOUBLE_EQ(pro("C", "CUSTO_MEDIO"), 10);
    EXPECT_EQ(valor("SELECT SITUACAO FROM TABELA_PRO WHERE CODIGO = 'C'").toBool(), true)
        << "stock makes it active";
    EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 80);
    EXPECT_DOUBLE_EQ(pro("A", "CUSTO_MEDIO"), 9) << "the bulk product keeps its prices";

    // New unit rows for B and C take the new global stock (22 and 8). A's existing row moves by
    // the quantity: 70,5 - 20 = 50,5.
    EXPECT_DOUBLE_EQ(un("B", "UN_ESTOQUE").toDouble(), 22) << "a new unit row copies the new global figures";
    EXPECT_DOUBLE_EQ(un("C", "UN_ESTOQUE").toDouble(), 8);
    EXPECT_DOUBLE_EQ(un("A", "UN_ESTOQUE").toDouble(), 50.5) << "an existing unit row moves by the quantity";

    // Three movements in counter order: the receipts for B and C, then A's withdrawal with the
    // whole quantity and value. Each balance is the product's stock after its own move.
    auto mov = camada.CONSULTA_Carregar("SELECT * FROM TABELA_MOV ORDER BY CONTADOR", false, true);
    ASSERT_EQ(mov->RecordCount(), 3);
    struct Esperado {
        const char* codigo;
        int tipo;
        double quantidade, valor, saldo;
        const char* comentario;
    };
    const Esperado esperados[] = {{"B", 8, 12, 120, 22, "Recebimento do Bravent"},
                                  {"C", 8, 8, 80, 8, "Recebimento do Bravent"},
                                  {"A", 7, 20, 200, 80, "Retirada do Bravent"}};
    int contador = 1;
    for (const Esperado& e : esperados) {
        EXPECT_EQ(mov->campo("CODIGO").toString(), e.codigo);
        EXPECT_EQ(mov->campo("TIPO").toInt(), e.tipo);
        EXPECT_DOUBLE_EQ(mov->campo("QUANTIDADE").toDouble(), e.quantidade);
        EXPECT_DOUBLE_EQ(mov->campo("VALOR").toDouble(), e.valor);
        EXPECT_DOUBLE_EQ(mov->campo("SALDO_QUANTIDADE").toDouble(), e.saldo);
        EXPECT_EQ(mov->campo("COMENTARIO").toString(), e.comentario);
        EXPECT_EQ(mov->campo("FUNCIONARIO").toString(), "0");
        EXPECT_EQ(mov->campo("MOVIMENTACAO").toInt(), 1);
        EXPECT_EQ(mov->campo("UNIDADE_NEGOCIO").toInt(), 1);
        // For counter 1 the expected code is 100000001.
        EXPECT_EQ(mov->campo("CODIGO_CONTADOR").toLongLong(),
                  100000000LL + mov->campo("CONTADOR").toLongLong())
            << "the definitive code: unit 01 and the counter in eight digits";
        EXPECT_EQ(mov->campo("CONTADOR").toInt(), contador++);
        EXPECT_EQ(mov->campo("DIA").toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(10, 5, 7)));
        EXPECT_EQ(mov->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        mov->MoveNext();
    }
}

TEST_P(Lancamento, NoventaPorCentoPostaONoventaERetiraOTodo) {
    // 60 + 30 = 90 %. The cuts receive 12 + 6 = 18, while A still withdraws the full 20.
    executarNaBase("UPDATE TABELA_BRAVENT SET PORCENTAGEM = 30 WHERE SUBPRODUTO = 'C'");
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE") - 10 + pro("C", "QT_ESTOQUE"), 18);
    EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 80);
}

TEST_P(Lancamento, ProdutoBrutoAusenteSoPostaOsCortes) {
    // Without A in the product table only the cut receipts are posted. There is no withdrawal and
    // no change to A's unit row.
    executarNaBase("DELETE FROM TABELA_PRO WHERE CODIGO = 'A'");
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 22);
    EXPECT_EQ(contar("TABELA_MOV", "TIPO = 7"), 0);
    EXPECT_EQ(contar("TABELA_MOV", "TIPO = 8"), 2);
    EXPECT_DOUBLE_EQ(un("A", "UN_ESTOQUE").toDouble(), 70.5) << "no per-unit change either";
}

TEST_P(Lancamento, CustoNegativoContaComoNenhum) {
    // A cost of -3 is treated as no cost, so B's new average cost is its receipt's 120 / 12 = 10.
    executarNaBase("UPDATE TABELA_PRO SET CUSTO_MEDIO = -3 WHERE CODIGO = 'B'");
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_DOUBLE_EQ(pro("B", "CUSTO_MEDIO"), 10);
}

TEST_P(Lancamento, QuantidadeTomadaComoSingle) {
    // 0,1 unit for 1. A ends with 99,9. B receives 60 % of 0,1 = 0,06, and its new unit row copies
    // the global 10 + 0,06 = 10,06.
    ASSERT_TRUE(geral.AtualizarBanco("A", "0,1", "1"));
    EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 99.9);
    EXPECT_NEAR(un("B", "UN_ESTOQUE").toDouble(), 10.06, 1e-9);
    auto mov = camada.CONSULTA_Carregar("SELECT QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'A'", false, true);
    EXPECT_DOUBLE_EQ(mov->campo(0).toDouble(), 0.1) << "currency keeps four decimals of the single";
}

TEST_P(Lancamento, FalhaNoMeioNaoDeixaRastro) {
    // A trigger rejects inserting C's unit row. By then B's stock, movement and unit row have been
    // written, so the checks below show that all of B's work was rolled back.
    if (noServidor()) {
        executarNaBase(
            "CREATE FUNCTION brv_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.CODIGO = "
            "'C' THEN RAISE EXCEPTION 'falha simulada'; END IF; RETURN NEW; END $$");
        executarNaBase(
            "CREATE TRIGGER falha BEFORE INSERT ON TABELA_ESTOQUE_UN FOR EACH ROW EXECUTE FUNCTION "
            "brv_falha()");
    } else {
        executarNaBase("CREATE TRIGGER falha BEFORE INSERT ON TABELA_ESTOQUE_UN WHEN NEW.CODIGO = 'C' "
                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    }
    EXPECT_FALSE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 10) << "B's update is undone";
    EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 100);
    EXPECT_EQ(contar("TABELA_MOV"), 0) << "so is B's receipt";
    EXPECT_EQ(contar("TABELA_ESTOQUE_UN"), 1);
    ASSERT_FALSE(gravador.mensagens().isEmpty());
    const QString texto = gravador.ultimoTexto();
    EXPECT_TRUE(texto.startsWith("Ocorreu o erro ")) << texto.toStdString();
    // The report names the product being posted when it failed, code and description.
    EXPECT_TRUE(texto.contains(" - Linha: 320\r\n\r\nPossível produto com problema: C - ACÉM!"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("Dados atualizados"));
    QFile log(caminho("LOGs/Log_Err.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The error log is written in Windows-1252, so it is decoded before the search.
    EXPECT_TRUE(deWindows1252(log.readAll()).contains("(Bravent:CLSGeral.AtualizarBanco)"));
    // No pending field edits and no open transaction are left on the layer.
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    EXPECT_FALSE(camada.transacaoAberta());
}

// The clock ends the program the first time it is asked: as a lost connection to the server ends
// it in the middle of a posting.
class AmbienteQueEncerra : public AmbienteTeste {
public:
    // Each clock read ends the program. EncerrarPrograma surfaces as a ProgramaEncerrado
    // exception, which the test below expects to leave AtualizarBanco.
    QDateTime agora() const override { EncerrarPrograma(1); }
};

TEST_P(Lancamento, FimDoProgramaNoMeioNaoDeixaTransacaoAberta) {
    AmbienteQueEncerra encerra;
    // The fixture's clock is put back right after the call, before any check.
    definirAmbiente(&encerra);
    EXPECT_THROW(geral.AtualizarBanco("A", "20", "200"), ProgramaEncerrado);
    definirAmbiente(&ambienteTeste);
    EXPECT_EQ(encerra.encerrado(), 1);
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 10) << "B's update is undone";
    EXPECT_EQ(contar("TABELA_MOV"), 0);
}

TEST_P(Lancamento, EstoqueNuloFalhaERelata) {
    // C's NULL stock fails the posting with error 94, and B's receipt is undone with it.
    executarNaBase("UPDATE TABELA_PRO SET QT_ESTOQUE = NULL WHERE CODIGO = 'C'");
    EXPECT_FALSE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("Ocorreu o erro 94 - Uso inválido de Null - Linha: 200"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 10);
}

// 1000,05 / 6 is 166,675: a half cent, which the double 166.67499999999998 rounded down to 166,67 in
// the stored prices, the average cost and the list. Halves go away from zero on the decimal value.
TEST_P(Lancamento, MeioCentavoArredondaParaLongeDoZero) {
    executarNaBase("UPDATE TABELA_BRAVENT SET PORCENTAGEM = 50");
    // At 50 % each cut gets 3 of the 6 units. Unit value 1000,05 / 6 = 166,675 rounds up to
    // 166,68, and C's receipt is valued 3 × 166,68 = 500,04.
    ASSERT_TRUE(geral.AtualizarBanco("A", "6", "1000,05"));
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_COMPRA"), 166.68);
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_REPOSICAO"), 166.68);
    EXPECT_DOUBLE_EQ(pro("C", "CUSTO_MEDIO"), 166.68) << "no earlier cost: V / Q";
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM TABELA_MOV WHERE CODIGO = 'C'").toDouble(), 500.04)
        << "3 x 166,68";

    QList<LinhaDesmembramento> lista;
    executarNaBase("UPDATE TABELA_BRAVENT SET PORCENTAGEM = 30 WHERE SUBPRODUTO = 'B'");
    // Processar rounds the same way: B's 30 % of 2,05 is 0,615, listed as 0,62.
    ASSERT_TRUE(geral.Processar("A", "1", "2,05", lista));
    ASSERT_EQ(lista.size(), 2);
    const LinhaDesmembramento& b = lista[0].subProduto == u"PICANHA" ? lista[0] : lista[1];
    EXPECT_EQ(b.valor.toStdString(), "0,62") << "2,05 x 30 % = 0,615";
}

// Conversions to currency that did not fit wrapped: a huge value or quantity was posted as a figure
// of the other sign, a tiny quantity made a purchase price of the same kind. Each raises the
// overflow error at the statement that converts, and the posting is rolled back with its report.
TEST_P(Lancamento, MoedaForaDoLimiteEstouraNaLinhaQueConverte) {
    struct Caso {
        const char* quantidade;
        const char* valor;
        const char* inicio;
    };
    const Caso casos[] = {{"120", "1000000000000000", "Ocorreu o erro 6 - Estouro - Linha: 610"},
                          {"10000000000000000", "100", "Ocorreu o erro 6 - Estouro - Linha: 200"},
                          {"0,000000000001", "1000", "Ocorreu o erro 6 - Estouro - Linha: 220"}};
    // Each case is checked for the expected report and for the seeded data left untouched. The
    // later cases therefore start from the same state.
    for (const Caso& c : casos) {
        EXPECT_FALSE(geral.AtualizarBanco("A", c.quantidade, c.valor)) << c.quantidade;
        EXPECT_TRUE(gravador.ultimoTexto().startsWith(QString::fromUtf8(c.inicio)))
            << gravador.ultimoTexto().toStdString();
        EXPECT_FALSE(gravador.ultimoTexto().contains("Dados atualizados"));
        EXPECT_DOUBLE_EQ(pro("A", "QT_ESTOQUE"), 100);
        EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 10);
        EXPECT_EQ(contar("TABELA_MOV"), 0);
        EXPECT_FALSE(camada.transacaoAberta());
        EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    }
}

// A percentage that rounded to zero in its currency column was stored, and every calculation of
// the product then failed with "Estouro". The check runs on the value as it is stored.
TEST_P(Desmembramento, PorcentagemQueArredondaAZeroNaoEhGravada) {
    produto("A", "CARCAÇA", 0);
    produto("B", "PICANHA", 0);
    // Both positive values round to 0 at the four decimals the column keeps, and the negative one
    // is not above 0. Each is refused with focus on the percentage.
    for (const double p : {0.00001, 0.00004999, -0.00001}) {
        Foco foco = Foco::Nenhum;
        EXPECT_FALSE(fSalvar(camada, {"CARCAÇA", "A", "PICANHA", "B", p}, &foco)) << p;
        EXPECT_EQ(gravador.ultimoTexto().toStdString(), "O valor deve ser maior que 0");
        EXPECT_EQ(foco, Foco::Porcentagem);
    }
    // 1e300 passes the zero check but is refused against the remaining percentage, and nothing is
    // stored.
    EXPECT_FALSE(fSalvar(camada, {"CARCAÇA", "A", "PICANHA", "B", 1e300}));
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("O valor informado é maior que a porcentagem restante."));
    EXPECT_EQ(contar("TABELA_BRAVENT"), 0);
    // 0,00005 rounds to 0,0001 as it is stored, and is accepted.
    EXPECT_TRUE(fSalvar(camada, {"CARCAÇA", "A", "PICANHA", "B", 0.00005}));
    EXPECT_DOUBLE_EQ(valor("SELECT PORCENTAGEM FROM TABELA_BRAVENT").toDouble(), 0.0001);
}

// A cut is made active when it ends with stock or holds consigned goods; otherwise it keeps
// the flag it had.
struct CasoAtivacao {
    const char* nome;
    double estoque;    // the cut's stock before the posting (its 40 % of 20 is 8)
    double consignado; // its consigned quantity
    bool ativoAntes;
    bool ativoDepois;
};

// Makes each case show by its name in the test output.
void PrintTo(const CasoAtivacao& c, std::ostream* saida) {
    *saida << c.nome;
}

class Ativacao : public CasosNosDoisDialetos<CenarioLancamento, CasoAtivacao> {};

TEST_P(Ativacao, CorteComEstoqueOuConsignadoFicaAtivo) {
    // C receives 40 % of 20 = 8, so its stock after the posting is its stock before plus 8.
    const CasoAtivacao& c = caso();
    executarNaBase(QStringLiteral("UPDATE TABELA_PRO SET QT_ESTOQUE = %1, QT_CONSIGNADA = %2, SITUACAO = %3 "
                                  "WHERE CODIGO = 'C'")
                       .arg(c.estoque)
                       .arg(c.consignado)
                       .arg(booleano(c.ativoAntes)));
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200")) << gravador.ultimoTexto().toStdString();
    EXPECT_DOUBLE_EQ(pro("C", "QT_ESTOQUE"), c.estoque + 8);
    EXPECT_EQ(valor("SELECT SITUACAO FROM TABELA_PRO WHERE CODIGO = 'C'").toBool(), c.ativoDepois);
}

// Traced: -8 + 8 = 0 with 2,5 consigned gives active. -30 + 8 = -22 with 0,001 consigned gives
// active. 0 with nothing consigned stays inactive. -22 with -5 consigned stays inactive. A product
// already active stays active without stock.
INSTANCIAR_CASOS_NOS_DOIS_DIALETOS(
    Ativacao, CasoAtivacao, CasoAtivacao{"EstoqueNovoPositivo", 0, 0, false, true},
    CasoAtivacao{"EstoqueNovoZeroComConsignado", -8, 2.5, false, true},
    CasoAtivacao{"EstoqueNovoNegativoComConsignado", -30, 0.001, false, true},
    CasoAtivacao{"EstoqueNovoZeroSemConsignado", -8, 0, false, false},
    CasoAtivacao{"EstoqueNovoNegativoComConsignadoNegativo", -30, -5, false, false},
    CasoAtivacao{"AtivoSemEstoqueNemConsignadoContinuaAtivo", -30, 0, true, true});

TEST_P(Lancamento, SaldoDoRecebimentoSomaOConsignadoAoEstoqueNovo) {
    // B's receipt balance adds its consigned quantity: 22 + 3,5 = 25,5. A's withdrawal balance is
    // its stock, 80, without its 4 consigned.
    executarNaBase("UPDATE TABELA_PRO SET QT_CONSIGNADA = 3.5 WHERE CODIGO = 'B'");
    executarNaBase("UPDATE TABELA_PRO SET QT_CONSIGNADA = 4 WHERE CODIGO = 'A'");
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_DOUBLE_EQ(valor("SELECT SALDO_QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'B'").toDouble(), 25.5)
        << "22 of stock plus 3,5 consigned";
    EXPECT_DOUBLE_EQ(valor("SELECT SALDO_QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'C'").toDouble(), 8);
    EXPECT_DOUBLE_EQ(valor("SELECT SALDO_QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'A'").toDouble(), 80)
        << "the withdrawal's balance leaves the consigned quantity out";
    EXPECT_DOUBLE_EQ(pro("B", "QT_ESTOQUE"), 22) << "the consigned quantity is not stock";
}

TEST_P(Lancamento, LinhaNovaDaUnidadeCopiaOsCincoNumerosDoProduto) {
    // B's new unit row copies these four figures and the new global stock.
    executarNaBase("UPDATE TABELA_PRO SET QT_CONSIGNADA = 3.5, QT_ENCOMENDADA = 7, QT_MINIMO = 2, "
                   "QT_MAXIMO = 40 WHERE CODIGO = 'B'");
    ASSERT_TRUE(geral.AtualizarBanco("A", "20", "200"));
    EXPECT_DOUBLE_EQ(un("B", "UN_ESTOQUE").toDouble(), 22) << "the new global stock, not the 12 moved";
    EXPECT_DOUBLE_EQ(un("B", "UN_CONSIGNADA").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(un("B", "UN_ENCOMENDADA").toDouble(), 7);
    EXPECT_DOUBLE_EQ(un("B", "UN_MINIMO").toDouble(), 2);
    EXPECT_DOUBLE_EQ(un("B", "UN_MAXIMO").toDouble(), 40);
    EXPECT_EQ(contar("TABELA_ESTOQUE_UN", "CODIGO = 'B'"), 1);
}

TEST_P(Lancamento, ValorUnitarioArredondadoAntesDeValorizarOsRecebimentos) {
    // 100 / 3 is 33,33 before it is used: 60 % of 3 is 1,8 x 33,33 = 59,994 -> 59,99 (from 33,333...
    // it would be 60,00), 40 % is 1,2 x 33,33 = 39,996 -> 40,00.
    ASSERT_TRUE(geral.AtualizarBanco("A", "3", "100"));
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM TABELA_MOV WHERE CODIGO = 'B'").toDouble(), 59.99);
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM TABELA_MOV WHERE CODIGO = 'C'").toDouble(), 40);
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM TABELA_MOV WHERE CODIGO = 'A'").toDouble(), 100)
        << "the withdrawal carries the whole value";
    EXPECT_DOUBLE_EQ(pro("B", "PRECO_COMPRA"), 33.33);
    EXPECT_DOUBLE_EQ(pro("C", "PRECO_REPOSICAO"), 33.33);
    EXPECT_DOUBLE_EQ(pro("C", "CUSTO_MEDIO"), 33.33) << "the cost of a cut without one is V / Q, rounded";
}

// The table is emptied before each case, so each call starts with no unit-2 row and creates it.
// The unfiltered reads of the consigned and ordered columns work because only one row exists.
TEST_P(Desmembramento, EstoqueDeOutraUnidade) {
    produto("A", "CARCAÇA", 100);
    struct Caso {
        int qual;
        int movimento;
        double estoque, consignado, encomendado;
    };
    // From a new row: movement 0 on stock leaves -2,5, movement 1 on consigned leaves +2,5, and
    // movement 2 on ordered sets 2,5.
    const Caso casos[] = {{0, 0, -2.5, 0, 0}, {1, 1, 0, 2.5, 0}, {2, 2, 0, 0, 2.5}};
    for (const Caso& c : casos) {
        executarNaBase("DELETE FROM TABELA_ESTOQUE_UN");
        geral.Atualizar_Estoque_UN("A", 2, 2.5, c.movimento, c.qual);
        EXPECT_DOUBLE_EQ(
            valor("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE UNIDADE_NEGOCIO = 2").toDouble(),
            c.estoque);
        EXPECT_DOUBLE_EQ(valor("SELECT UN_CONSIGNADA FROM TABELA_ESTOQUE_UN").toDouble(), c.consignado);
        EXPECT_DOUBLE_EQ(valor("SELECT UN_ENCOMENDADA FROM TABELA_ESTOQUE_UN").toDouble(), c.encomendado);
    }
    // On the existing row from the last case, movement 2 overwrites the ordered figure, and 1,0005
    // is stored as 1,001.
    geral.Atualizar_Estoque_UN("A", 2, 1.0005, 2, 2);
    EXPECT_DOUBLE_EQ(valor("SELECT UN_ENCOMENDADA FROM TABELA_ESTOQUE_UN").toDouble(), 1.001)
        << "movement 2 sets the figure, rounded to three decimals";
}

struct CasoSalvar {
    const char* nome;
    double existente; // percentage already stored for cut B (0: none)
    double outros;    // percentage of the other cuts
    double digitada;
    bool aceito;
    // The remaining percentage expected in the refusal text; empty for accepted cases.
    const char* restante;
};

class Salvar : public CasosNosDoisDialetos<CenarioDesmembramento, CasoSalvar> {};

// The remaining percentage is 100 minus every percentage stored for the product, the cut's own
// stored row included. Refusals format both figures with two decimals in Brazilian Portuguese.
TEST_P(Salvar, RegraDosCemPorCento) {
    const CasoSalvar c = caso();
    produto("A", "CARCAÇA", 0);
    produto("B", "PICANHA", 0);
    produto("C", "ACÉM", 0);
    if (c.existente > 0)
        definicao("A", "B", c.existente);
    if (c.outros > 0)
        definicao("A", "C", c.outros);
    Foco foco = Foco::Nenhum;
    EXPECT_EQ(fSalvar(camada, {"CARCAÇA", "A", "PICANHA", "B", c.digitada}, &foco), c.aceito);
    if (c.aceito) {
        EXPECT_TRUE(gravador.mensagens().isEmpty());
        EXPECT_EQ(contar("TABELA_BRAVENT", "SUBPRODUTO = 'B'"), 1) << "one row, inserted or updated";
        EXPECT_DOUBLE_EQ(valor("SELECT PORCENTAGEM FROM TABELA_BRAVENT WHERE SUBPRODUTO = 'B'").toDouble(),
                         c.digitada);
        EXPECT_EQ(valor("SELECT DATA_ATUALIZADO FROM TABELA_BRAVENT WHERE SUBPRODUTO = 'B'").toDateTime(),
                  QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    } else {
        EXPECT_EQ(foco, Foco::Porcentagem);
        EXPECT_EQ(
            gravador.ultimoTexto().toStdString(),
            QStringLiteral(
                "O valor informado é maior que a porcentagem restante.\r\nValor Informado = %1%\r\n"
                "Valor Restante = %2%")
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.digitada, 'f', 2), c.restante)
                .toStdString());
    }
}

// 60 stored leaves 40, so 40 is accepted and 40,01 is not. 40 + 60 leaves 0. With B already at 30
// and others at 60, 10 remains, so 20 is refused even though it would replace B's 30. 10 is
// accepted and updates B's row.
INSTANCIAR_CASOS_NOS_DOIS_DIALETOS(Salvar, CasoSalvar, CasoSalvar{"AceitaORestante", 0, 60, 40, true, ""},
                                   CasoSalvar{"RecusaAcimaDoRestante", 0, 60, 40.01, false, "40,00"},
                                   CasoSalvar{"CemPorCentoRecusaTudo", 40, 60, 10, false, "0,00"},
                                   CasoSalvar{"AlterarContraOTotalGravado", 30, 60, 20, false, "10,00"},
                                   CasoSalvar{"AlterarDentroDoRestante", 30, 60, 10, true, ""});

TEST_P(Desmembramento, SalvarRecusaEntradasVazias) {
    Foco foco = Foco::Nenhum;
    // The empty product name is checked first, before the code or the percentage.
    EXPECT_FALSE(fSalvar(camada, {"", "-1", "PICANHA", "B", 10}, &foco));
    EXPECT_EQ(gravador.ultimoTexto().toStdString(), "Informe o nome do produto.");
    EXPECT_EQ(foco, Foco::Produto);
    EXPECT_FALSE(fSalvar(camada, {"CARCAÇA", "A", "PICANHA", "B", 0}, &foco));
    EXPECT_EQ(gravador.ultimoTexto().toStdString(), "O valor deve ser maior que 0");
    EXPECT_EQ(foco, Foco::Porcentagem);
    EXPECT_EQ(contar("TABELA_BRAVENT"), 0);
}

// Needs no database. Both checks run on every case with the same expected outcome and focus.
TEST(RegrasOperacao, ChecagensAntesDeProcessarEAtualizar) {
    struct Caso {
        const char* produto;
        double quantidade, valor;
        Foco foco;
        const char* mensagem;
    };
    const Caso casos[] = {{"", 1, 1, Foco::Produto, "Escolha um produto."},
                          {"A", 0, 1, Foco::Quantidade, "Entre com um valor maior que 0."},
                          {"A", 1, -1, Foco::Valor, "Entre com um valor maior que 0."},
                          // As the boxes hold them: a quantity of three decimals, a value of two.
                          {"A", 0.0004, 1, Foco::Quantidade, "Entre com um valor maior que 0."},
                          {"A", 1, 0.004, Foco::Valor, "Entre com um valor maior que 0."},
                          {"A", std::nan(""), 1, Foco::Quantidade, "Entre com um valor maior que 0."},
                          {"A", 1e300, 1, Foco::Quantidade, "O maior número aceito é 922.337.203.685.477."},
                          {"A", 1, HUGE_VAL, Foco::Valor, "O maior número aceito é 922.337.203.685.477."},
                          {"A", 1, 1, Foco::Nenhum, nullptr}};
    ApresentadorGravador gravador;
    definirApresentador(&gravador);
    // The flag is global, so it is cleared first so that earlier tests cannot change these
    // outcomes.
    ProdutoNaoEncontrado = false;
    for (const Caso& c : casos) {
        for (const bool atualizar : {false, true}) {
            Foco foco = Foco::Nenhum;
            const bool ok = atualizar ? fPodeAtualizar(c.produto, c.quantidade, c.valor, &foco)
                                      : fPodeProcessar(c.produto, c.quantidade, c.valor, &foco);
            EXPECT_EQ(ok, c.mensagem == nullptr);
            EXPECT_EQ(foco, c.foco);
            if (c.mensagem) {
                EXPECT_EQ(gravador.ultimoTexto().toStdString(), c.mensagem);
            }
        }
    }
    // Only fPodeAtualizar is checked with the flag set. It refuses with a critical message asking
    // the user to correct the definitions.
    ProdutoNaoEncontrado = true;
    EXPECT_FALSE(fPodeAtualizar("A", 1, 1));
    EXPECT_EQ(gravador.ultimoTexto().toStdString(),
              "Um ou mais produtos não foram encontrados e por este motivo esta operação não poderá ser "
              "realizada!\r\n"
              "Corrija o cadastro e seus percentuais e tente novamente.");
    EXPECT_EQ(gravador.mensagens().last().estilo & Estilo::MascaraIcone, Estilo::Critico);
    // Flag and presenter are restored so the tests that follow start clean.
    ProdutoNaoEncontrado = false;
    definirApresentador(nullptr);
}

} // namespace
