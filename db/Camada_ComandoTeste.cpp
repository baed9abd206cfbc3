/*
 * Tests the layer's command path. It covers how the edit buffer turns each value into a literal
 * for each dialect, the refusal of values that fail to convert or overflow, and inserts and
 * updates through the buffer. It also covers duplicate-key reporting, rollback and the
 * one-statement rule for commands. LiteraisDoBuffer and BufferDeEdicao use layers with no database
 * open. Comandos runs each test once per dialect over two seeded products and one note.
 * ComandosNoArquivo works on the embedded file, seeded through motor before abrirCamada. gravador
 * collects the messages the layer shows, so tests can check whether a failure was reported or
 * stayed silent.
 */
#include "BaseDadosTeste.h"
#include "CenarioCamada.h"
#include "DataOle.h"
#include "MapaErros.h"
#include "ZonaLocal.h"

#include <limits>

namespace {

// One row of the literal table: the value and type code given to EDITAR_CampoValor, and the
// literal literalEdicao must give on each dialect.
struct CasoLiteral {
    const char* nome;
    QVariant valor;
    int tipo;
    QString arquivo;  // literal on the embedded file
    QString servidor; // literal on the server
};

// Parameterised over CasoLiteral. The lambda passed to INSTANTIATE_TEST_SUITE_P turns each case's
// nome into its test name.
class LiteraisDoBuffer : public ::testing::TestWithParam<CasoLiteral> {};

TEST_P(LiteraisDoBuffer, NosDoisDialetos) {
    const CasoLiteral& c = GetParam();
    // A fresh layer for each dialect keeps the buffer empty between rounds. With no database open,
    // the literal depends only on TipoBancoDados.
    for (const int dialeto : {Dialeto::Access, Dialeto::SqlServer}) {
        Camada_BaseDados camada;
        camada.TipoBancoDados = dialeto;
        camada.EDITAR_CampoValor("CAMPO", c.valor, c.tipo);
        // A value that converts adds exactly one buffer entry.
        ASSERT_EQ(camada.EditarCampoValor.size(), 1);
        EXPECT_EQ(camada.EditarCampoValor.first().comCampo, "CAMPO");
        EXPECT_EQ(camada.literalEdicao(camada.EditarCampoValor.first().comValor),
                  dialeto == Dialeto::Access ? c.arquivo : c.servidor)
            << "dialect " << dialeto;
    }
}

// The cases pin down the literals for each code. Text of code 0 is trimmed, its apostrophes are
// doubled and it is quoted with a blank on each side. Code 2 uses a point for the decimal sign,
// keeps at most four places (0.123456 becomes 0.1235) and is put in parentheses on the server.
// Dates become CDBL(CVDATE('dd/mm/yyyy')) on the file and 'yyyy/mm/dd' on the server. Code 6
// quotes text but keeps numbers bare. Code 9 gives an empty literal.
INSTANTIATE_TEST_SUITE_P(
    Tipos, LiteraisDoBuffer,
    ::testing::Values(
        CasoLiteral{"textoAparadoEComAspasDobradas", " O'BRIEN ", 0, " 'O''BRIEN' ", " 'O''BRIEN' "},
        CasoLiteral{"nuloDeTextoNaoViraTexto", QVariant(), 0, "NULL", "NULL"},
        CasoLiteral{"nuloDeQualquerTipo", QVariant(QMetaType::fromType<QDate>()), 3, "NULL", "NULL"},
        CasoLiteral{"inteiroComoEsta", " -42050799 ", 1, "-42050799", "-42050799"},
        CasoLiteral{"numeroDoPrograma", 10.5, 2, "10.5", "(10.5)"},
        CasoLiteral{"numeroDigitado", "1.234,56", 2, "1234.56", "(1234.56)"},
        CasoLiteral{"numeroComVirgula", "10,50", 2, "10.5", "(10.5)"},
        CasoLiteral{"moedaArredondaNaQuartaCasa", 0.123456, 2, "0.1235", "(0.1235)"},
        CasoLiteral{"expressaoNaoConvertida", "PRECO*2", 2, "PRECO*2", "(PRECO*2)"},
        CasoLiteral{"negativoVaiComoEsta", -5.25, 2, "-5.25", "(-5.25)"},
        CasoLiteral{"data", QDate(2024, 1, 31), 3, " CDBL(CVDATE('31/01/2024')) ", " '2024/01/31' "},
        CasoLiteral{"dataDigitada", "31/01/2024", 3, " CDBL(CVDATE('31/01/2024')) ", " '2024/01/31' "},
        CasoLiteral{"dataEHora", QDateTime(QDate(2024, 1, 31), QTime(10, 5)), 4,
                    " CDBL(CVDATE('31/01/2024 10:05:00')) ", " '2024/01/31 10:05:00' "},
        CasoLiteral{"booleano", true, 5, " TRUE ", " TRUE "},
        CasoLiteral{"booleanoDeTexto", "0", 5, " FALSE ", " FALSE "},
        CasoLiteral{"outroDeTextoVaiCitado", "NOW()", 6, " 'NOW()' ", " 'NOW()' "},
        CasoLiteral{"outroNumeroComoEsta", 42, 6, "42", "42"},
        CasoLiteral{"outroNumeroDeTextoComoEsta", " -4.5 ", 6, "-4.5", "-4.5"},
        CasoLiteral{"outroBooleano", true, 6, " TRUE ", " TRUE "},
        CasoLiteral{"outroBytes", QByteArray("\x01\xff"), 6, "X'01ff'", "X'01ff'"},
        CasoLiteral{"codigoDesconhecido", "x", 9, "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Every value here must throw TipoIncompativel. Some are words that do not parse as their type;
// others are text that would close a number, integer or date and start more SQL.
TEST(BufferDeEdicao, ValorQueNaoConverteNaoEntra) {
    const std::pair<QVariant, int> casos[] = {
        {"abc", 2},
        {"1); DELETE FROM TABELA_PRO; --", 2},
        {"1-(SELECT SENHA FROM TABELA_FUN)", 2},
        {"(SELECT SENHA FROM TABELA_FUN)", 2},
        {"1; DROP TABLE TABELA_PRO", 1},
        {"1 OR 1=1", 1},
        {"x') OR 1=1 --", 3},
        {"", 4},
        {"talvez", 5},
    };
    Camada_BaseDados camada;
    // One layer serves all the cases, so the isEmpty check at the end proves that none of them
    // left an entry behind.
    for (const auto& [valor, tipo] : casos) {
        try {
            camada.EDITAR_CampoValor("CAMPO", valor, tipo);
            // Getting here means the value went into the buffer.
            ADD_FAILURE() << valor.toString().toStdString() << " was taken with type " << tipo;
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.numero, NumeroErro::TipoIncompativel) << valor.toString().toStdString();
        }
    }
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
}

// Type code 6 used to paste its value unquoted, and the copy of a row reaches it with a column's
// stored text: a row holding "0); DELETE FROM TABELA_CONFIG; --" emptied the table.
TEST(BufferDeEdicao, Tipo6ComTextoDeForaViraTextoCitado) {
    // Code 6 with text gives the same quoted literal on both dialects. Doubled apostrophes keep
    // the whole value inside one string literal.
    for (const int dialeto : {Dialeto::Access, Dialeto::SqlServer}) {
        Camada_BaseDados camada;
        camada.TipoBancoDados = dialeto;
        camada.EDITAR_CampoValor("CAMPO", "0); DELETE FROM TABELA_CONFIG; --", 6);
        camada.EDITAR_CampoValor("OUTRO", "x' OR '1'='1", 6);
        EXPECT_EQ(camada.literalEdicao(camada.EditarCampoValor[0].comValor),
                  " '0); DELETE FROM TABELA_CONFIG; --' ");
        EXPECT_EQ(camada.literalEdicao(camada.EditarCampoValor[1].comValor), " 'x'' OR ''1''=''1' ");
    }
}

// A currency conversion that did not fit wrapped into a figure of the other sign and went into the
// statement; the buffer never takes it.
TEST(BufferDeEdicao, MoedaForaDoLimiteEstouraENaoEntra) {
    // Each value must throw Estouro: two numbers past the range, infinity, NaN, and the same
    // too-large figure typed as text, with and without a decimal comma.
    const QVariant casos[] = {1e15,
                              -1e19,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              "1000000000000000",
                              "1000000000000000,00"};
    Camada_BaseDados camada;
    for (const QVariant& valor : casos) {
        try {
            camada.EDITAR_CampoValor("VALOR", valor, 2);
            ADD_FAILURE() << valor.toString().toStdString() << " was taken";
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.numero, NumeroErro::Estouro) << valor.toString().toStdString();
        }
    }
    // Code 6 also refuses NaN and infinity, though here only the exception type is checked.
    for (const QVariant& valor : {QVariant(std::numeric_limits<double>::quiet_NaN()),
                                  QVariant(std::numeric_limits<double>::infinity())})
        EXPECT_THROW(camada.EDITAR_CampoValor("OUTRO", valor, 6), ErroBanco);
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    // A figure just inside the range is accepted and written in full, with no exponent or
    // decimals.
    camada.EDITAR_CampoValor("VALOR", 922337203685477.0, 2);
    EXPECT_EQ(camada.literalEdicao(camada.EditarCampoValor.first().comValor), "922337203685477");
}

// Commands through the layer on both kinds of database: the suite's products 1 and 2, one note.
class Comandos : public BaseDadosTeste {
protected:
    void SetUp() override {
        BaseDadosTeste::SetUp();
        ambienteTeste.definirAgora(QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7)));
        criarTabelaSuite("TABELA_PRO");
        criarTabelaSuite("TABELA_NF");
        // These are products 1 and 2. Their stock, 10 and 5, is what the QT_ESTOQUE checks below
        // expect untouched.
        inserirProduto({"1", "ALCATRA", 10, 30, 45});
        inserirProduto({"2", "PICANHA", 5, 60, 90});
        inserir("TABELA_NF", {{"CODIGO", 1}});
        // The layer is defined last, so it sees the tables and rows already in place.
        definir(camada);
    }

    // Fills the buffer with four entries, which ChaveDuplicadaChegaAQuemTrata counts. The quantity
    // is given with a decimal comma, "2,5", and read back as 2.5.
    void produto(const QString& codigo, const QString& descricao) {
        camada.EDITAR_CampoValor("CODIGO", codigo, 0);
        camada.EDITAR_CampoValor("DESCRICAO", descricao, 0);
        camada.EDITAR_CampoValor("QT_ESTOQUE", "2,5", 2);
        camada.EDITAR_CampoValor("SITUACAO", true, 5);
    }

    // The values of one column as the engine gives them (see colunaDeFora), in the order of ordem.
    QStringList coluna(const QString& tabela, const QString& nome, const QString& condicao = {},
                       const QString& ordem = QStringLiteral("CODIGO")) {
        // Builds "SELECT nome FROM tabela WHERE condicao ORDER BY ordem". An empty condicao drops
        // the WHERE, and ordem defaults to CODIGO.
        return colunaDeFora(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                .arg(nome, tabela,
                                     condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao,
                                     ordem));
    }
    int contar(const QString& tabela) { return lidoDeFora("SELECT COUNT(*) FROM " + tabela).toInt(); }
};

// Runs every Comandos test on both dialects; noServidor() tells which one a run is on.
INSTANCIAR_NOS_DOIS_DIALETOS(Comandos);

TEST_P(Comandos, InsercaoEAtualizacaoPeloBuffer) {
    // The apostrophe in the description must read back unchanged, because the buffer's values are
    // bound, not written into the text.
    produto("3", "D'ÁVILA");
    camada.EDITAR_Executar_INSERT("TABELA_PRO", true, false, false);
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    EXPECT_EQ(camada.RegistrosAfetados, 1);
    EXPECT_EQ(coluna("TABELA_PRO", "DESCRICAO", "CODIGO = '3'"), QStringList{u"D'ÁVILA"_qs});
    EXPECT_EQ(coluna("TABELA_PRO", "QT_ESTOQUE", "CODIGO = '3'"), QStringList{"2.5"});
    // The boolean comes back as "t", as colunaDeFora renders it.
    EXPECT_EQ(coluna("TABELA_PRO", "SITUACAO", "CODIGO = '3'"), QStringList{"t"});

    // Code 2 also takes an expression, which goes into SET as written. A null QVariant becomes
    // NULL.
    camada.EDITAR_CampoValor("QT_ESTOQUE", "QT_ESTOQUE+1", 2);
    camada.EDITAR_CampoValor("PRECO_VENDA", QVariant(), 2);
    // Func_Get_SQL_EDITAR_Executar_UPDATE only returns the text. On the server the number is
    // wrapped in parentheses, as in the literal table.
    EXPECT_EQ(camada.Func_Get_SQL_EDITAR_Executar_UPDATE("TABELA_PRO", "CODIGO <> '3'", true, false, 3),
              QStringLiteral("UPDATE TABELA_PRO SET QT_ESTOQUE = %1, PRECO_VENDA = NULL WHERE CODIGO <> '3'")
                  .arg(noServidor() ? "(QT_ESTOQUE+1)" : "QT_ESTOQUE+1"));
    EXPECT_EQ(camada.EditarCampoValor.size(), 2) << "reading the command keeps the buffer";
    camada.EDITAR_Executar_UPDATE("TABELA_PRO", "CODIGO <> '3'", true, false, 3);
    EXPECT_EQ(camada.RegistrosAfetados, 2);
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    // Rows 1 and 2 gain one (10 to 11, 5 to 6), and row 3 keeps 2.5 because the condition leaves
    // it out.
    EXPECT_EQ(coluna("TABELA_PRO", "QT_ESTOQUE"), (QStringList{"11", "6", "2.5"}));
    EXPECT_EQ(coluna("TABELA_PRO", "PRECO_VENDA", "CODIGO = '1'"), QStringList{""});
}

// With the caller not handling errors, the layer shows exactly one critical message. It also
// clears the buffer and leaves row 1 as it was.
TEST_P(Comandos, ChaveDuplicadaRelatadaPelaCamada) {
    // The server reports its own number for a duplicate key, so the expected number depends on the
    // dialect.
    const long numero = noServidor() ? NumeroErro::ChaveDuplicadaServidor : NumeroErro::ChaveDuplicada;
    produto("1", "OUTRA");
    camada.EDITAR_Executar_INSERT("TABELA_PRO", false, false, false);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Critico);
    const QString texto = gravador.ultimoTexto();
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("Ocorreu o erro %1 na base de dados %2 ").arg(numero).arg(nomeNaMensagem())))
        << texto.toStdString();
    if (!noServidor()) {
        EXPECT_TRUE(texto.contains("(SQLite). As alterações solicitadas")) << texto.toStdString();
    }
    EXPECT_TRUE(texto.endsWith("\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.\r\n"
                               "(Camada_BaseDados.COMANDO_Executar)"))
        << texto.toStdString();
    EXPECT_EQ(camada.ErroNumero, numero);
    EXPECT_EQ(camada.RegistrosAfetados, 0);
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    EXPECT_EQ(coluna("TABELA_PRO", "DESCRICAO", "CODIGO = '1'"), QStringList{"ALCATRA"});
}

// With the caller handling errors, the ErroBanco reaches it and nothing is shown. The four entries
// from produto stay in the buffer.
TEST_P(Comandos, ChaveDuplicadaChegaAQuemTrata) {
    produto("1", "OUTRA");
    try {
        camada.EDITAR_Executar_INSERT("TABELA_PRO", true, false, false);
        FAIL() << "the duplicate went in";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(camada.Erro_NumeroDecisivo(e),
                  noServidor() ? NumeroErro::ChaveDuplicadaServidor : NumeroErro::ChaveDuplicada);
    }
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_EQ(camada.EditarCampoValor.size(), 4) << "the record stays for the caller";
}

// Through the engine (on the server: run as on the file); the server's own batch only counts rows.
TEST_P(Comandos, InsercaoDeNenhumaLinhaEChaveDuplicada) {
    // This insert selects no row. Run as the server's own batch, it only reports 0 rows affected.
    const QString semLinhas =
        "INSERT INTO TABELA_PRO (CODIGO) SELECT CODIGO FROM TABELA_PRO WHERE CODIGO = 'NADA'";
    if (noServidor()) {
        QString lote = semLinhas;
        camada.COMANDO_Executar(lote, true, false, true, 270);
        EXPECT_EQ(camada.RegistrosAfetados, 0);
    }
    QString sql = semLinhas;
    // This entry proves the zero-row insert check clears the buffer before it throws.
    camada.EDITAR_CampoValor("X", 1, 1);
    try {
        // Run as on the file, the zero-row insert becomes ChaveDuplicada. With no edit record, the
        // command text in the description is sql itself.
        camada.COMANDO_Executar(sql, true, true, true, 270);
        FAIL() << "no failure";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::ChaveDuplicada);
        EXPECT_EQ(e.descricao,
                  "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores "
                  "duplicados no índice, chave primária ou relação.\r\n\r\nRecordsAffected = 0\r\n"
                  "Comando: " +
                      sql);
    }
    EXPECT_TRUE(camada.EditarCampoValor.isEmpty());
    // Other commands that touch nothing are no failure.
    camada.COMANDO_Executar("DELETE FROM TABELA_PRO WHERE CODIGO = 'NADA'", true);
    EXPECT_EQ(camada.RegistrosAfetados, 0);
}

// A condition of blanks on TABELA_PRO is refused with a critical "ATENÇÃO!" message. Nothing is
// written, and the buffer is kept.
TEST_P(Comandos, AtualizacaoSemCondicao) {
    camada.EDITAR_CampoValor("QT_ESTOQUE", 0, 2);
    camada.EDITAR_Executar_UPDATE("TABELA_PRO", "  ", true, false, 3);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(),
              "Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!");
    EXPECT_EQ(gravador.mensagens().first().titulo, "ATENÇÃO!");
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Critico);
    EXPECT_EQ(coluna("TABELA_PRO", "QT_ESTOQUE"), (QStringList{"10", "5"}));
    EXPECT_EQ(camada.EditarCampoValor.size(), 1) << "a refused update keeps the buffer";

    camada.EDITAR_Limpar();
    // TABELA_CONFIG, and tabela_nf given in lower case, take an update with no condition. Each
    // updates its single row and shows no new message, so the count stays at 1.
    for (const auto& [tabela, campo] :
         {std::pair{"TABELA_CONFIG", "MINHA_UN"}, std::pair{"tabela_nf", "CODIGO"}}) {
        camada.EDITAR_CampoValor(campo, 7, 1);
        camada.EDITAR_Executar_UPDATE(tabela, "", true, false, 3);
        EXPECT_EQ(camada.RegistrosAfetados, 1) << tabela;
    }
    EXPECT_EQ(gravador.mensagens().size(), 1);
}

// The sequence is an insert, an update, a duplicate that throws and a duplicate the layer reports
// itself. Undoing the transaction must leave only the seeded rows and no open transaction.
TEST_P(Comandos, FalhaDentroDaTransacaoDesfeitaNaoDeixaNada) {
    camada.iniciarTransacao();
    produto("3", "CUPIM");
    camada.EDITAR_Executar_INSERT("TABELA_PRO", true, false, false);
    camada.EDITAR_CampoValor("QT_ESTOQUE", 0, 2);
    camada.EDITAR_Executar_UPDATE("TABELA_PRO", "CODIGO = '1'", true, false, 3);
    produto("2", "REPETIDO");
    EXPECT_THROW(camada.EDITAR_Executar_INSERT("TABELA_PRO", true, false, false), ErroBanco);
    produto("2", "REPETIDO");
    camada.EDITAR_Executar_INSERT("TABELA_PRO", false, false, false);
    camada.desfazerTransacao();
    EXPECT_EQ(coluna("TABELA_PRO", "CODIGO"), (QStringList{"1", "2"}));
    EXPECT_EQ(coluna("TABELA_PRO", "QT_ESTOQUE"), (QStringList{"10", "5"}));
    EXPECT_FALSE(camada.transacaoAberta());
}

// On a closed layer, executarComando returns before RegistrosAfetados is reset, so the 5 survives.
// Nothing is shown and both rows remain.
TEST_P(Comandos, SemBancoAbertoNadaRoda) {
    Camada_BaseDados fechada;
    fechada.RegistrosAfetados = 5;
    QString sql = "DELETE FROM TABELA_PRO";
    fechada.COMANDO_Executar(sql, false, false, true, 270);
    EXPECT_EQ(fechada.RegistrosAfetados, 5);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_EQ(contar("TABELA_PRO"), 2);
}

// What only the file has: its day numbers, its untyped binary columns, and commands of one statement
// (the server takes a batch).
class ComandosNoArquivo : public CenarioCamada {
protected:
    // TABELA_CONFIG and TABELA_NF get one row each, written through motor before the layer opens.
    void SetUp() override {
        CenarioCamada::SetUp();
        BaseSuite::criarTabelas(motor, {"TABELA_PRO", "TABELA_CONFIG", "TABELA_NF"});
        BaseSuite::inserirProduto(motor, {"1", "ALCATRA", 10, 30, 45});
        BaseSuite::inserirProduto(motor, {"2", "PICANHA", 5, 60, 90});
        motor.executar("INSERT INTO TABELA_CONFIG (MINHA_UN, Versao) VALUES (1, '10.00.000')");
        motor.executar("INSERT INTO TABELA_NF (CODIGO) VALUES (1)");
        abrirCamada();
    }
};

// A local midnight the zone skipped (summer time began in Brazil at 00:00 of 4 November 2018) made
// a local QDateTime invalid, and the date's literal came out empty: the write failed.
TEST_F(ComandosNoArquivo, DataDoDiaQueComecaNoHorarioDeVeraoGravada) {
    ZonaLocal brasilia("America/Sao_Paulo");
    motor.executar("CREATE TABLE TESTE_DATA (CODIGO INTEGER, DATA DATETIME)");
    EXPECT_EQ(camada->Con_DataHora("04/11/2018", false, true, true, false), " CDBL(CVDATE('04/11/2018')) ");
    // A date typed as text, a QDate, and a date with a time typed as text. Text values take code
    // 4, the QDate code 3.
    const QVariantList valores{u"04/11/2018"_qs, QDate(2018, 11, 4), u"04/11/2018 00:30"_qs};
    for (int i = 0; i < valores.size(); ++i) {
        camada->EDITAR_CampoValor("CODIGO", i, 1);
        camada->EDITAR_CampoValor("DATA", valores[i], valores[i].typeId() == QMetaType::QString ? 4 : 3);
        camada->EDITAR_Executar_INSERT("TESTE_DATA", true, false, false);
    }
    // The expected day number is counted as whole days from the epoch date in this line. The
    // half-hour value comes from paraDataOle.
    const double dia = double(QDate(1899, 12, 30).daysTo(QDate(2018, 11, 4)));
    QList<double> gravados;
    for (const QVariant& v : coluna("TESTE_DATA", "CAST(DATA AS REAL)")) // the stored day numbers
        gravados << v.toDouble();
    EXPECT_EQ(gravados, (QList<double>{dia, dia, paraDataOle(QDate(2018, 11, 4), QTime(0, 30))}));
}

TEST_F(ComandosNoArquivo, CopiaDeRegistroPeloBuffer) {
    motor.executar("UPDATE TABELA_PRO SET QT_CONSIGNADA = 1.5 WHERE CODIGO = '1'");
    motor.executar("CREATE TABLE TABELA_PRO_COPIA (CODIGO TEXT(20), DESCRICAO TEXT(50), QT_ESTOQUE DOUBLE, "
                   "QT_CONSIGNADA DOUBLE, SITUACAO BIT, DIA DATETIME, DIA_HORA DATETIME)");
    motor.executar("ALTER TABLE TABELA_PRO ADD COLUMN DIA DATETIME");
    motor.executar("ALTER TABLE TABELA_PRO ADD COLUMN DIA_HORA DATETIME");
    motor.executar("UPDATE TABELA_PRO SET DIA = 45322, DIA_HORA = 45322.5");
    // With the lists shown, CODIGO is left out and QT_ESTOQUE comes in as 0, whatever case the
    // list names use. The remaining fields are copied with their types' literals.
    auto rs = camada->CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", false, true);
    ASSERT_TRUE(
        camada->EDITAR_CopiarRegistros(*rs, ",codigo,qt_estoque,", ",QT_ESTOQUE,", "tabela_pro_copia"));
    QStringList campos;
    for (const auto& item : std::as_const(camada->EditarCampoValor))
        campos << item.comCampo + '=' + camada->literalEdicao(item.comValor);
    EXPECT_EQ(campos, (QStringList{"DESCRICAO= 'ALCATRA' ", "QT_ESTOQUE=0", "QT_CONSIGNADA=1.5",
                                   "SITUACAO= TRUE ", "DIA= CDBL(CVDATE('31/01/2024')) ",
                                   "DIA_HORA= CDBL(CVDATE('31/01/2024 12:00:00')) "}));
    camada->EDITAR_CampoValor("CODIGO", "1", 0);
    camada->EDITAR_Executar_INSERT("TABELA_PRO_COPIA", true, true, false);
    EXPECT_EQ(coluna("TABELA_PRO_COPIA", "DIA_HORA"),
              QVariantList{QDateTime(QDate(2024, 1, 31), QTime(12, 0))});

    // The table comes from the row set's own text when not given.
    camada->EDITAR_Limpar();
    // With empty lists and no table given, every field of the row set is copied. A query that
    // names no table makes the copy return false.
    EXPECT_TRUE(camada->EDITAR_CopiarRegistros(*rs, "", "", ""));
    EXPECT_EQ(camada->EditarCampoValor.size(), rs->campos().size());
    auto semTabela = camada->CONSULTA_Carregar("SELECT 1 AS UM", false, true);
    EXPECT_FALSE(camada->EDITAR_CopiarRegistros(*semTabela, "", "", ""));
}

// A LONGBINARY column reaches the buffer as code 6 text. It is therefore quoted and stored as
// text, and TABELA_CONFIG keeps its one row.
TEST_F(ComandosNoArquivo, Tipo6DaCopiaDeRegistroNaoApagaATabela) {
    motor.executar("CREATE TABLE TABELA_ORIGEM (CODIGO TEXT(20), EXTRA LONGBINARY)");
    motor.executar("CREATE TABLE TABELA_DESTINO (CODIGO TEXT(20), EXTRA LONGBINARY)");
    motor.executar("INSERT INTO TABELA_ORIGEM VALUES ('1', '0); DELETE FROM TABELA_CONFIG; --')");
    auto rs = camada->CONSULTA_Carregar("SELECT * FROM TABELA_ORIGEM", false, true);
    ASSERT_TRUE(camada->EDITAR_CopiarRegistros(*rs, "", "", "TABELA_DESTINO"));
    camada->EDITAR_Executar_INSERT("TABELA_DESTINO", false, true, false);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(coluna("TABELA_DESTINO", "EXTRA"), QVariantList{"0); DELETE FROM TABELA_CONFIG; --"});
    EXPECT_EQ(contar("TABELA_CONFIG"), 1);
}

// The file ran every statement of a command text and added up their rows: "UPDATE ...; DELETE
// ..." ran both and slipped past the zero-row insert check. A command is one statement.
TEST_F(ComandosNoArquivo, SegundaInstrucaoNoComandoEhRecusadaSemRodarNada) {
    // Each case holds a second statement: after a semicolon, with no blank, or after a line
    // comment. Each must be refused with CaracteresAposFim before anything runs.
    const QString casos[] = {
        "UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '1'; DELETE FROM TABELA_CONFIG",
        "INSERT INTO TABELA_PRO (CODIGO) SELECT CODIGO FROM TABELA_PRO WHERE CODIGO = 'NADA'; "
        "UPDATE TABELA_CONFIG SET MINHA_UN = 9",
        "DELETE FROM TABELA_CONFIG WHERE 1 = 0;DELETE FROM TABELA_CONFIG",
        "UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '1'; -- um comentário\n DELETE FROM TABELA_NF",
    };
    for (const QString& sql : casos) {
        try {
            QString texto = sql;
            camada->COMANDO_Executar(texto, true, false, true, 270);
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.numero, NumeroErro::CaracteresAposFim) << sql.toStdString();
            EXPECT_EQ(e.descricao, "Caracteres encontrados após o final da instrução SQL.");
        }
    }
    EXPECT_EQ(contar("TABELA_CONFIG"), 1);
    EXPECT_EQ(contar("TABELA_NF"), 1);
    EXPECT_EQ(coluna("TABELA_PRO", "QT_ESTOQUE"), (QVariantList{10.0, 5.0})) << "not even the first ran";
    EXPECT_EQ(coluna("TABELA_CONFIG", "MINHA_UN"), QVariantList{1});

    // A semicolon, blanks and comments after the one statement are its end, not another statement.
    for (const QString sql : {"UPDATE TABELA_PRO SET QT_ESTOQUE = 1 WHERE CODIGO = '1';",
                              "UPDATE TABELA_PRO SET QT_ESTOQUE = 1 WHERE CODIGO = '1' ; -- fim\n",
                              "UPDATE TABELA_PRO SET QT_ESTOQUE = 1 WHERE CODIGO = '1' /* fim */ ;;"}) {
        camada->COMANDO_Executar(sql, true);
        EXPECT_EQ(camada->RegistrosAfetados, 1) << sql.toStdString();
    }
    // The layer reports the refusal itself when asked to.
    camada->COMANDO_Executar("DELETE FROM TABELA_NF; DELETE FROM TABELA_CONFIG", false);
    EXPECT_TRUE(gravador.ultimoTexto().startsWith("Ocorreu o erro 3142"))
        << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(contar("TABELA_NF"), 1);
}

} // namespace
