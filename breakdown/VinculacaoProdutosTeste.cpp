/*
 * Parameterized tests of VinculacaoProdutos. Each one runs on both bases named by the boolean
 * parameter: false for the file base, true for the server. The fixture builds a fresh
 * VinculacaoProdutos on CenarioVinculacao's layer. carregar writes the text as DesmArq.dat, loads
 * it and types codes into the grid rows in order. coluna2 and estilos read back the descriptions
 * and row styles. The expected descriptions and definitions come from the scenario's demo data.
 */
#include "CenarioVinculacao.h"
#include "VinculacaoProdutos.h"

namespace {

// Two bulk products of the file: BOI (two cuts) and FRANGO (one), in Windows-1252.
const QByteArray kArquivo = "BOI\t101\t39,5\r\n"
                            "BOI\t102\t60,5\textra\r\n"
                            "FRANGO\t201\t30\r\n";

class Vinculacao : public CenarioVinculacao {
protected:
    void SetUp() override {
        CenarioVinculacao::SetUp();
        // Created after the base SetUp, which supplies camada, and destroyed before the base
        // TearDown, because it holds a reference to the layer.
        vinculacao = std::make_unique<VinculacaoProdutos>(*camada);
    }
    void TearDown() override {
        vinculacao.reset();
        CenarioVinculacao::TearDown();
    }

    // Loads the file and types one code per grid row.
    VinculacaoProdutos& carregar(const QByteArray& conteudo, const QStringList& codigos = {}) {
        const auto erro = vinculacao->carregar(escreverArquivo(conteudo));
        // Google Test evaluates the streamed text only when the expectation fails, so erro is
        // dereferenced only when it holds an error.
        EXPECT_FALSE(erro) << erro->mensagem().toStdString();
        // Codes go to grid rows in order, and rows beyond the list keep an empty code.
        for (int i = 0; i < codigos.size(); ++i)
            vinculacao->definirCodigo(i, codigos[i]);
        return *vinculacao;
    }
    QStringList coluna2() const {
        QStringList c;
        for (const LinhaGrade& l : vinculacao->grade())
            c << l.descricao;
        return c;
    }
    QStringList estilos() const {
        QStringList c;
        for (const LinhaGrade& l : vinculacao->grade())
            c << l.estilo;
        return c;
    }

    std::unique_ptr<VinculacaoProdutos> vinculacao;
};

TEST_P(Vinculacao, UmaLinhaDaGradeCadaVezQueONomeMuda) {
    // The fourth name is padded with blanks, yet it still reads as "A". The last row's first line
    // has index 3.
    carregar("A\t101\t10\r\nA\t102\t10\r\nB\t103\t10\r\n  A \t104\t10\r\n");
    QStringList nomes;
    for (const LinhaGrade& l : vinculacao->grade())
        nomes << l.nome;
    EXPECT_EQ(nomes, QStringList({"A", "B", "A"}))
        << "A, A, B, A gives three rows; blanks around are no change";
    EXPECT_EQ(vinculacao->grade()[0].quantidade, 2);
    EXPECT_EQ(vinculacao->grade()[2].primeira, 3);
    EXPECT_EQ(vinculacao->linhas().size(), 4);
    EXPECT_EQ(vinculacao->etapa(), 0);
}

TEST_P(Vinculacao, VerificacaoMarcaCadaCodigo) {
    // The five codes are empty, invalid, not found, found after trimming, and invalid again,
    // giving the notices in that order.
    carregar("A\t101\t1\r\nB\t101\t1\r\nC\t101\t1\r\nD\t101\t1\r\nE\t101\t1\r\n",
             {"", "1;2", "999", " 100 ", "x' OR '1'='1"});
    EXPECT_FALSE(vinculacao->pVerificar());
    EXPECT_EQ(coluna2(),
              QStringList({"<Código do produto necessário>", "<Código do produto inválido>",
                           "<Produto não encontrado>", "CARCAÇA BOVINA", "<Código do produto inválido>"}));
    EXPECT_EQ(estilos(), QStringList({kComErro, kComErro, kComErro, kSemErro, kComErro}));
    EXPECT_EQ(vinculacao->etapa(), 0);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << "verification problems are shown in the grid only";

    // Gives rows 0, 1, 2 and 4 the codes 101, 102, 103 and 105. Row 3 keeps " 100 ".
    for (int i : {0, 1, 2, 4})
        vinculacao->definirCodigo(i, QString::number(101 + i));
    EXPECT_TRUE(vinculacao->pVerificar());
    EXPECT_EQ(estilos(), QStringList(5, kSemErro));
    EXPECT_EQ(coluna2().value(0), "ALCATRA");
    EXPECT_EQ(vinculacao->etapa(), 1);
}

TEST_P(Vinculacao, CodigoDuplicadoMarcaALinhaAnterior) {
    // Rows A and C share code 100 under different names, so only row 0 is marked and row 2 keeps
    // its description.
    carregar("A\t101\t1\r\nB\t102\t1\r\nC\t103\t1\r\n", {"100", "200", "100"});
    EXPECT_FALSE(vinculacao->pVerificar());
    EXPECT_EQ(coluna2(),
              QStringList({"<Código do produto duplicado>", "QUARTO DIANTEIRO BOVINO", "CARCAÇA BOVINA"}));
    EXPECT_EQ(estilos(), QStringList({kComErro, kSemErro, kSemErro}));
    EXPECT_EQ(vinculacao->etapa(), 0);
    EXPECT_EQ(vinculacao->fVerificarDuplicado("200", 1), 1);
}

TEST_P(Vinculacao, OMesmoNomeEmDuasLinhasComOMesmoCodigoEUmSoProduto) {
    // A is split into two rows by B. The same code on both rows joins them into one product, and
    // both lines are imported under 100.
    carregar("A\t101\t10\r\nB\t102\t10\r\nA\t103\t10\r\n", {"100", "200", "100"});
    EXPECT_TRUE(vinculacao->pVerificar()) << coluna2().join(' ').toStdString();
    ASSERT_EQ(vinculacao->pVincular(), ResultadoVinculo::Importado) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(definicoes(), QStringList({"100/101=10", "100/103=10", "200/102=10"}));
}

TEST_P(Vinculacao, SomaAcimaDeCemMarcadaComASomaEImpedeAImportacao) {
    // Code 100 gets 60 + 40,5 = 100,5, so both A rows turn red, while B at exactly 100 passes.
    // pVincular is called despite the failed check: it refuses by itself and changes nothing.
    carregar("A\t101\t60\r\nB\t102\t100\r\nA\t103\t40,5\r\n", {"100", "200", "100"});
    EXPECT_FALSE(vinculacao->pVerificar());
    EXPECT_EQ(coluna2(),
              QStringList({"<Soma das porcentagens acima de 100%: 100,5%>", "QUARTO DIANTEIRO BOVINO",
                           "<Soma das porcentagens acima de 100%: 100,5%>"}));
    EXPECT_EQ(estilos(), QStringList({kComErro, kSemErro, kComErro}));
    EXPECT_EQ(vinculacao->pVincular(), ResultadoVinculo::Recusado);
    EXPECT_EQ(gravador.ultimoTexto(), "As porcentagens do produto '100' somam 100,5%, acima de 100%.\r\n"
                                      "Corrija o arquivo DesmArq.dat e tente novamente.");
    EXPECT_EQ(definicoes(), definicoesDaDemo());
    EXPECT_TRUE(existe("DesmArq.dat"));
}

TEST_P(Vinculacao, CodigoDigitadoCortadoEmVinteEQualquerMudancaPedeNovaVerificacao) {
    carregar(kArquivo, {"100", "200"});
    ASSERT_TRUE(vinculacao->pVerificar());
    // 30 nines are stored as 20, and the edit sends the step back to 0.
    vinculacao->definirCodigo(0, QString(30, u'9'));
    EXPECT_EQ(vinculacao->grade()[0].codigo, QString(20, u'9'));
    EXPECT_EQ(vinculacao->etapa(), 0);
    vinculacao->definirCodigo(7, "100"); // no such row: nothing happens
    // The comma operator types the code, then verifies, inside a single assertion.
    ASSERT_TRUE((vinculacao->definirCodigo(0, "100"), vinculacao->pVerificar()));
    vinculacao->voltarAVerificar();
    EXPECT_EQ(vinculacao->etapa(), 0);
}

TEST_P(Vinculacao, ImportacaoSubstituiTodasAsDefinicoesERenomeiaOArquivo) {
    // An older DesmArq_old.dat exists first, so the rename has to replace it.
    escreverArquivo("antigo", "DesmArq_old.dat");
    // The blanks around the codes are trimmed before storing.
    carregar(kArquivo, {" 100", "200 "});
    ASSERT_TRUE(vinculacao->pVerificar());
    QList<qint64> progresso;
    ASSERT_EQ(vinculacao->pVincular([&](qint64 feito, qint64) { progresso << feito; }),
              ResultadoVinculo::Importado)
        << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(definicoes(), QStringList({"100/101=39.5", "100/102=60.5", "200/201=30"}));
    // With 3 lines, fewer than 500, only the final call happens, and it reports 3.
    EXPECT_EQ(progresso.value(progresso.size() - 1), 3);
    auto r = camada->CONSULTA_Carregar("SELECT data_atualizado FROM tabela_bravent", false, true);
    // The stamp is the day given by the scenario's Agora(), at midnight.
    EXPECT_EQ(r->campo(0).toDateTime(), QDateTime(QDate(2026, 2, 13), QTime()));
    EXPECT_FALSE(existe("DesmArq.dat"));
    QFile velho(caminho("DesmArq_old.dat"));
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), kArquivo) << "an older DesmArq_old.dat gives way";
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

TEST_P(Vinculacao, CodigosDoArquivoGuardadosComoEstaoSemVirarSql) {
    // The subproduct's quote and comment marks must be stored as plain text.
    carregar("A\t1'; DELETE --\t10\r\n", {"100"});
    ASSERT_TRUE(vinculacao->pVerificar());
    ASSERT_EQ(vinculacao->pVincular(), ResultadoVinculo::Importado) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(definicoes(), QStringList({"100/1'; DELETE --=10"}));
}

TEST_P(Vinculacao, CodigoComMarcadorDeArgumentoNaoTrocadoNaMensagemDeDuplicado) {
    // Both lines carry the subproduct %3 under code 100, so the second insert hits a duplicate
    // key. The message must keep %3 as it is.
    carregar("BOI\t%3\t10\r\nBOI\t%3\t5\r\n", {"100"});
    ASSERT_TRUE(vinculacao->pVerificar());
    EXPECT_EQ(vinculacao->pVincular(), ResultadoVinculo::Falhou);
    EXPECT_TRUE(
        gravador.ultimoTexto().contains("o subproduto %3 já foi definido para o produto 100 na linha 1."))
        << gravador.ultimoTexto().toStdString();
}

TEST_P(Vinculacao, InsercaoQueFalhaDeixaAsDefinicoesEOArquivoENomeiaALinha) {
    carregar("BOI\t101\t10\r\nBOI\t102\t10\r\nBOI\t101\t5\r\n", {"100"});
    ASSERT_TRUE(vinculacao->pVerificar());
    EXPECT_EQ(vinculacao->pVincular(), ResultadoVinculo::Falhou);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(),
              "A linha 3 do arquivo DesmArq.dat não pôde ser importada: o subproduto 101 já "
              "foi definido para o produto 100 na linha 1.\r\nNenhuma definição foi "
              "alterada e o arquivo não foi renomeado.");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
    EXPECT_EQ(definicoes(), definicoesDaDemo()) << "the emptying rolled back with the inserts";
    EXPECT_TRUE(existe("DesmArq.dat"));
    EXPECT_FALSE(existe("DesmArq_old.dat"));
    // The transaction must be closed after the rollback, or the second load below could not
    // import.
    EXPECT_FALSE(camada->transacaoAberta());

    // The layer is left fit for a second try once the file is put right.
    carregar("BOI\t101\t10\r\n", {"100"});
    ASSERT_TRUE(vinculacao->pVerificar());
    EXPECT_EQ(vinculacao->pVincular(), ResultadoVinculo::Importado) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(definicoes(), QStringList({"100/101=10"}));
}

struct CasoRecusa {
    const char* nome;
    QString codigo;
    QString mensagem;
};

class RecusaAoVincular : public Vinculacao {};

// The import's own checks of each row (the database may have changed since the verification):
// nothing is written when one fails.
TEST_P(RecusaAoVincular, CodigoRecusadoNaoGravaNada) {
    // Row 1 (FRANGO) gets each case's code while row 0 keeps 100. pVincular is called without
    // pVerificar, so only its own checks run.
    const CasoRecusa casos[] = {
        {"Vazio", "  ", "O programa não pode prosseguir sem a vinculação de todos os produtos."},
        {"Invalido", "10?", "O código 10? informado para o produto 'FRANGO' é inválido."},
        {"Inexistente", "999",
         "O código '999' informado para o produto 'FRANGO' não existe no cadastro de produtos."},
    };
    for (const CasoRecusa& caso : casos) {
        SCOPED_TRACE(caso.nome);
        carregar(kArquivo, {"100", caso.codigo});
        // Clears earlier messages so that exactly one refusal message is counted.
        gravador.limpar();
        EXPECT_EQ(vinculacao->pVincular(), ResultadoVinculo::Recusado);
        ASSERT_EQ(gravador.mensagens().size(), 1);
        EXPECT_EQ(gravador.ultimoTexto(), caso.mensagem);
        EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Exclamacao);
        EXPECT_EQ(definicoes(), definicoesDaDemo());
        EXPECT_TRUE(existe("DesmArq.dat"));
        // Only the invalid code is emptied: an empty or missing code is kept as typed.
        EXPECT_EQ(vinculacao->grade()[1].codigo.isEmpty(), caso.codigo == "10?")
            << "an invalid code is emptied";
    }
}

TEST_P(Vinculacao, ArquivoVazioNadaAVincularMantemAsDefinicoes) {
    // A blank line gives no lines and no rows. Verification passes, and the import keeps the demo
    // definitions but still renames the file.
    carregar("\r\n");
    EXPECT_TRUE(vinculacao->vazia());
    EXPECT_TRUE(vinculacao->grade().isEmpty());
    EXPECT_TRUE(vinculacao->pVerificar());
    EXPECT_EQ(vinculacao->pVincular(), ResultadoVinculo::Importado);
    EXPECT_EQ(definicoes(), definicoesDaDemo());
    EXPECT_TRUE(existe("DesmArq_old.dat"));
}

TEST_P(Vinculacao, ArquivoRuimNaoCarregaNada) {
    const auto erro = vinculacao->carregar(escreverArquivo("A\t101\t10\r\nB\t102\r\n"));
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->linha, 2);
    EXPECT_TRUE(vinculacao->grade().isEmpty());
    EXPECT_TRUE(vinculacao->linhas().isEmpty());
}

// The parameter names the run: true becomes "Servidor", false becomes "Arquivo".
INSTANTIATE_TEST_SUITE_P(Bases, Vinculacao, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Servidor" : "Arquivo"; });
INSTANTIATE_TEST_SUITE_P(Bases, RecusaAoVincular, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Servidor" : "Arquivo"; });

} // namespace
