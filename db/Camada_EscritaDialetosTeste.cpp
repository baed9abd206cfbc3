// Commands, counters and schema changes through the layer, on both kinds of database.

#include "Ajustes.h"
#include "BaseDadosTeste.h"
#include "MapaErros.h"
#include "MotorSQLite.h"

namespace {

// Parameterised fixture that runs once per dialect. Each test starts with products 1 and 2 (stock
// 10 and 20), an empty movement table and a fixed clock.
class EscritaNosDoisDialetos : public BaseDadosTeste {
protected:
    void SetUp() override {
        BaseDadosTeste::SetUp();
        // Fixed clock, so Agora() and the stored dates are predictable. Later, DATA_INCLUSAO is
        // expected at midnight of this day, not at 10:05:07.
        ambienteTeste.definirAgora(QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7)));
        criarTabelaSuite("TABELA_PRO");
        criarTabelaSuite("TABELA_MOV");
        inserir("TABELA_PRO", {{"CODIGO", "1"}, {"DESCRICAO", "ALCATRA"}, {"QT_ESTOQUE", 10.0}});
        inserir("TABELA_PRO", {{"CODIGO", "2"}, {"DESCRICAO", "PICANHA"}, {"QT_ESTOQUE", 20.0}});
        definir(camada);
    }

    // A receipt movement of the stock posting, with its temporary code.
    void inserirMovimento(Camada_BaseDados& c, const QString& produto, double quantidade) {
        // The counter field takes the temporary code from Editar_Buscar_CodigoMov. The layer
        // replaces that code on insert, and CodigoMovTemp then holds the value used.
        c.EDITAR_CampoValor("CODIGO_CONTADOR", c.Editar_Buscar_CodigoMov(), 1);
        c.EDITAR_CampoValor("UNIDADE_NEGOCIO", c.MinhaUN, 1);
        c.EDITAR_CampoValor("CODIGO", produto, 0);
        c.EDITAR_CampoValor("TIPO", 8, 1);
        c.EDITAR_CampoValor("DIA", Agora(), 4);
        c.EDITAR_CampoValor("QUANTIDADE", quantidade, 2);
        c.EDITAR_CampoValor("COMENTARIO", "Recebimento do Bravent", 0);
        c.EDITAR_CampoValor("MOVIMENTACAO", 1, 1);
        c.EDITAR_Executar_INSERT("TABELA_MOV", true, false, false);
    }
    // Another station's hold on the stock of product 1, until liberar().
    void segurarProduto1() {
        // On the server, a second session opens a transaction and updates product 1 without
        // committing. It holds the row lock until liberar rolls it back.
        if (noServidor()) {
            outraSessao = std::make_unique<SessaoPg>(basePg.nome());
            ASSERT_EQ(outraSessao->executar("BEGIN"), "");
            ASSERT_EQ(outraSessao->executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '1'"), "");
            // A schema change waits for the table, a command for the row, each for a short while.
            qputenv("BRAVENT_SERVIDOR_ESPERA_BLOQUEIO_MS", "200");
        } else {
            // On the file, a second engine opens the same database and keeps an uncommitted update
            // of product 1. The layer's writes then find the database busy.
            outroArquivo = std::make_unique<MotorSQLite>();
            outroArquivo->abrir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false);
            outroArquivo->iniciarTransacao();
            outroArquivo->executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '1'");
        }
    }
    void liberar() {
        // The wait setting is removed first, so later tests wait normally. Each holder is rolled
        // back before it is destroyed. Calling liberar twice does nothing the second time, because
        // both pointers are reset; TearDown relies on this after tests that already released.
        qunsetenv("BRAVENT_SERVIDOR_ESPERA_BLOQUEIO_MS");
        if (outraSessao)
            outraSessao->executar("ROLLBACK");
        if (outroArquivo)
            outroArquivo->desfazerTransacao();
        outraSessao.reset();
        outroArquivo.reset();
    }
    // Releasing here means an assertion that stops a test partway does not leave product 1 locked
    // for the next test.
    void TearDown() override {
        liberar();
        BaseDadosTeste::TearDown();
    }

    std::unique_ptr<SessaoPg> outraSessao;
    std::unique_ptr<MotorSQLite> outroArquivo;
};

INSTANCIAR_NOS_DOIS_DIALETOS(EscritaNosDoisDialetos);

// The unconditional update touches both rows, so 2 rows are affected and product 2 goes from 20 to
// 21. A delete that matches nothing reports 0 and shows no message.
TEST_P(EscritaNosDoisDialetos, ComandoDevolveAsLinhasAfetadas) {
    QString sql = "UPDATE TABELA_PRO SET QT_ESTOQUE = QT_ESTOQUE + 1";
    camada.COMANDO_Executar(sql, true, false, true, 270);
    EXPECT_EQ(camada.RegistrosAfetados, 2);
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '2'"), "21");
    camada.COMANDO_Executar("DELETE FROM TABELA_PRO WHERE CODIGO = 'nada'");
    EXPECT_EQ(camada.RegistrosAfetados, 0);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

// Inserting code 1 a second time breaks the key. The layer keeps the engine's own number and shows
// exactly one composed message, and the original row still reads "ALCATRA".
TEST_P(EscritaNosDoisDialetos, ChaveDuplicadaEhRelatadaComONumeroDoBanco) {
    const long numero = noServidor() ? NumeroErro::ChaveDuplicadaServidor : NumeroErro::ChaveDuplicada;
    camada.COMANDO_Executar("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO) VALUES ('1', 'OUTRA')");
    EXPECT_EQ(camada.ErroNumero, numero);
    EXPECT_EQ(camada.RegistrosAfetados, 0);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().startsWith(
        QStringLiteral("Ocorreu o erro %1 na base de dados %2 ").arg(numero).arg(nomeNaMensagem())));
    EXPECT_TRUE(
        gravador.ultimoTexto().endsWith("A movimentação não foi efetuada. Você deve refazer a operação.\r\n"
                                        "(Camada_BaseDados.COMANDO_Executar)"));
    EXPECT_EQ(lidoDeFora("SELECT DESCRICAO FROM TABELA_PRO WHERE CODIGO = '1'"), "ALCATRA");
}

// While product 1 is held, the update shows one busy message with Retry/Cancel buttons. After
// release the stock is still 10, so the update never took effect.
TEST_P(EscritaNosDoisDialetos, BaseOcupadaPedeParaRepetirSemTravar) {
    segurarProduto1();
    QString sql = "UPDATE TABELA_PRO SET QT_ESTOQUE = 5 WHERE CODIGO = '1'";
    camada.COMANDO_Executar(sql, false, false, true, 3);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(
        m.texto.startsWith("A movimentação não pode ser efetuada pois a base de dados está ocupada!\r\n\r\n"))
        << m.texto.toStdString();
    // Only the button bits are compared; MascaraBotoes masks off the icon bits.
    EXPECT_EQ(m.estilo & Estilo::MascaraBotoes, Estilo::RepetirCancelar);
    liberar();
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'"), "10");
}

// The second insert runs inside an explicit transaction and still gets the next value, 300000002.
// The stored CODIGO_CONTADOR equals the temporary code read as an integer.
TEST_P(EscritaNosDoisDialetos, ContadorTrocaOCodigoTemporarioPeloDefinitivo) {
    inserirMovimento(camada, "1", 2.5);
    EXPECT_EQ(camada.CodigoMovTemp, "300000001") << "unit 03, then the counter's first value in eight digits";
    camada.iniciarTransacao();
    inserirMovimento(camada, "2", 1);
    camada.confirmarTransacao();
    EXPECT_EQ(camada.CodigoMovTemp, "300000002");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    auto r =
        camada.CONSULTA_Carregar("SELECT CODIGO_CONTADOR, DATA_INCLUSAO, QUANTIDADE FROM TABELA_MOV ORDER BY "
                                 "CONTADOR");
    ASSERT_EQ(r->RecordCount(), 2);
    EXPECT_EQ(r->campo("CODIGO_CONTADOR").toLongLong(), 300000001);
    EXPECT_EQ(r->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    EXPECT_EQ(r->campo("QUANTIDADE").toDouble(), 2.5);
}

// Schema changes wait in a queue until ESTRUTURA_Executar(true) runs them. BASE_Refresh reloads
// the schema so that the Existe_* checks see the new table.
TEST_P(EscritaNosDoisDialetos, ProvisionamentoDaTabelaBravent) {
    ASSERT_FALSE(camada.Existe_Tabela("Tabela_Bravent"));
    camada.Est_Tabela_Criar("Tabela_Bravent",
                            "Produto TEXT(20), SubProduto TEXT(20), Porcentagem CURRENCY, "
                            "Data_Atualizado DATE",
                            false);
    camada.ESTRUTURA_Executar(true);
    camada.Est_Indice_Criar("Tabela_Bravent", "Produto, SubProduto", "ID_Bravent", true, true, false);
    camada.ESTRUTURA_Executar(true);
    camada.BASE_Refresh();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(camada.Existe_Tabela("Tabela_Bravent"));
    EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("Tabela_Bravent", "ID_Bravent"));
    // CURRENCY is read back as TipoCampo::Moeda. TEXT(20) gives length 20 both from the schema and
    // through a query.
    EXPECT_EQ(camada.Tipo_Campo_Tabela("Tabela_Bravent", "Porcentagem"), TipoCampo::Moeda);
    EXPECT_EQ(camada.Tamanho_Campo("Tabela_Bravent", "SubProduto"), 20);
    EXPECT_EQ(camada.CONSULTA_TamanhoCampo("Tabela_Bravent", "SubProduto"), 20);
    if (noServidor()) {
        // A separate engine opens the file directly, without going through the layer.
        MotorSQLite compartilhado;
        compartilhado.abrir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false);
        EXPECT_TRUE(compartilhado.tabela("Tabela_Bravent"))
            << "the new table's link reaches the other stations";
    }

    camada.EDITAR_CampoValor("Produto", "1", 0);
    camada.EDITAR_CampoValor("SubProduto", "2", 0);
    // The comma-decimal text "60,5" is stored as 60.5. "31/01/2024" is stored as 31 January at
    // midnight.
    camada.EDITAR_CampoValor("Porcentagem", "60,5", 2);
    camada.EDITAR_CampoValor("Data_Atualizado", "31/01/2024", 3);
    camada.EDITAR_Executar_INSERT("Tabela_Bravent", true, false, false);
    auto r = camada.CONSULTA_Carregar("SELECT * FROM Tabela_Bravent");
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->campo("Porcentagem").toDouble(), 60.5);
    EXPECT_EQ(r->campo("Data_Atualizado").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
}

// Every change runs twice and must stay silent both times. After that, setting a default,
// resizing, dropping the index and renaming must also stay silent when repeated.
TEST_P(EscritaNosDoisDialetos, MudancasJaFeitasSaoToleradas) {
    // Every change twice: the second finds it done (or the thing already gone) and goes on quietly.
    for (int vez = 0; vez < 2; ++vez) {
        camada.Est_Tabela_Criar("TABELA_TESTE", "CODIGO TEXT(10), NOME TEXT(20), VELHO TEXT(5)", false);
        camada.Est_Campo_Criar("TABELA_TESTE", "QT LONG", false);
        camada.Est_Campo_AlterarNome("TABELA_TESTE", "NOME", "DESCRICAO", false);
        camada.Est_Campo_Deletar("TABELA_TESTE", "VELHO", false);
        camada.Est_Indice_Criar("TABELA_TESTE", "CODIGO", "IX_TESTE_CODIGO", true, false, false);
        camada.ESTRUTURA_Executar(true);
        camada.BASE_Refresh();
        EXPECT_TRUE(gravador.mensagens().isEmpty()) << vez << ": " << gravador.ultimoTexto().toStdString();
    }
    EXPECT_TRUE(camada.Existe_Campo("TABELA_TESTE", "QT"));
    EXPECT_TRUE(camada.Existe_Campo("TABELA_TESTE", "DESCRICAO"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_TESTE", "NOME"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_TESTE", "VELHO"));
    EXPECT_TRUE(camada.Existe_Indice("TABELA_TESTE", "IX_TESTE_CODIGO"));

    camada.COMANDO_Executar("INSERT INTO TABELA_TESTE (CODIGO) VALUES ('A')");
    // Row 'A' is inserted before QT gets its default, and its QT is then expected to read "0".
    camada.Est_Campo_AlterarValorPadrao("TABELA_TESTE", "QT", "0", false, false);
    camada.Est_Campo_AlterarTamanho("TABELA_TESTE", "CODIGO", 30, false);
    camada.ESTRUTURA_Executar(true);
    camada.BASE_Refresh();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(lidoDeFora("SELECT QT FROM TABELA_TESTE"), "0") << "the default fills the empty values";
    EXPECT_EQ(camada.Tamanho_Campo("TABELA_TESTE", "CODIGO"), 30);

    for (int vez = 0; vez < 2; ++vez) {
        camada.Est_Indice_Deletar("TABELA_TESTE", "IX_TESTE_CODIGO", false);
        camada.Est_Tabela_AlterarNome("TABELA_TESTE", "TABELA_TESTE2", false);
        camada.ESTRUTURA_Executar(true);
        camada.BASE_Refresh();
        EXPECT_TRUE(gravador.mensagens().isEmpty()) << vez << ": " << gravador.ultimoTexto().toStdString();
    }
    // On the server, the renamed table is checked only after Est_Tabela_AtualizarVinculos has run.
    if (noServidor())
        camada.Est_Tabela_AtualizarVinculos();
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_TESTE2"));
    EXPECT_FALSE(camada.Existe_Tabela("TABELA_TESTE"));
    // The same delete queued twice in one batch must also finish with no message.
    camada.Est_Tabela_Deletar("TABELA_TESTE2", false);
    camada.Est_Tabela_Deletar("TABELA_TESTE2", false);
    camada.ESTRUTURA_Executar(true);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_FALSE(camada.Existe_Tabela("TABELA_TESTE2"));
}

// The held table blocks the queued field. The scripted answers Repetir and then Cancelar produce
// two busy prompts and a third failure message. The change stays in EstruturaCampo and is applied
// on the next ESTRUTURA_Executar after release.
TEST_P(EscritaNosDoisDialetos, MudancaNaBaseOcupadaPerguntaSeRepete) {
    segurarProduto1();
    camada.Est_Campo_Criar("TABELA_PRO", "NOVO LONG", false);
    gravador.responder(Resposta::Repetir);
    gravador.responder(Resposta::Cancelar);
    camada.ESTRUTURA_Executar(true);
    ASSERT_EQ(gravador.mensagens().size(), 3) << gravador.ultimoTexto().toStdString();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(gravador.mensagens()[i].texto,
                  "As modificações na base de dados não puderam ser efetuadas pois a "
                  "base de dados está ocupada!\r\n\r\nGostaria de tentar fazer a "
                  "operação novamente?");
    EXPECT_TRUE(gravador.mensagens()[2].texto.contains("Criando Campo"))
        << "cancelled, the failure is reported";
    EXPECT_EQ(camada.EstruturaCampo.size(), 1) << "the queue keeps the change";
    liberar();
    camada.ESTRUTURA_Executar(true);
    camada.BASE_Refresh();
    EXPECT_TRUE(camada.Existe_Campo("TABELA_PRO", "NOVO"));
}

// The index is first created as non-unique, then requested as unique. The check reports the
// mismatch and deletes the index.
TEST_P(EscritaNosDoisDialetos, IndiceNaoConformeEhRefeito) {
    camada.Est_Indice_Criar("TABELA_PRO", "DESCRICAO", "IX_PRO_DESCRICAO", false, false, false);
    camada.ESTRUTURA_Executar(true);
    camada.BASE_Refresh();
    camada.Est_Indice_Criar("TABELA_PRO", "DESCRICAO", "IX_PRO_DESCRICAO", true, false, false);
    QString relatorio;
    camada.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(relatorio);
    // The braces hold the requested properties. After "=>" comes the property that differs, as the
    // database's value <> the requested one.
    EXPECT_EQ(relatorio,
              "Deletar Índice não conforme. (TABELA_PRO.IX_PRO_DESCRICAO) - {Unique: True; Primario: "
              "False; IgnoreNulls: False} => Unique: False <> True");
    camada.BASE_Refresh();
    EXPECT_FALSE(camada.Existe_Indice("TABELA_PRO", "IX_PRO_DESCRICAO"));
}

} // namespace

namespace {

// On the file a counter column is the table's rowid key; a primary index asked for such a table
// was silently skipped (the key counted as a primary index already, its removal failed, 3283 was
// tolerated). The index must exist afterwards and keep its rows unique.
TEST_P(EscritaNosDoisDialetos, IndicePrimarioEmTabelaComContadorExisteEGuardaAUnicidade) {
    // Runs twice: once with the name "PrimaryKey" and once with another name, each on its own
    // table with a COUNTER column. A repeated (A, B) pair must be refused, while ('1','3') is
    // accepted, giving 2 rows.
    for (const QString indice : {"PrimaryKey", "ID_T_CONTADA"}) {
        const QString tabela = indice == u"PrimaryKey" ? "T_CONTADA_A" : "T_CONTADA_B";
        camada.Est_Tabela_Criar(tabela, "ID COUNTER, A TEXT(10), B TEXT(10)", false);
        camada.ESTRUTURA_Executar(true);
        ASSERT_TRUE(camada.Existe_Tabela(tabela)) << gravador.ultimoTexto().toStdString();
        camada.Est_Indice_Criar(tabela, "A, B", indice, true, true, false);
        camada.ESTRUTURA_Executar(true);
        EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
        EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo(tabela, indice)) << indice.toStdString();

        // With true as the second argument, a failure surfaces as an ErroBanco exception; the try
        // block below depends on this.
        camada.COMANDO_Executar("INSERT INTO " + tabela + " (A, B) VALUES ('1', '2')", true);
        try {
            camada.COMANDO_Executar("INSERT INTO " + tabela + " (A, B) VALUES ('1', '2')", true);
            ADD_FAILURE() << "a duplicate went into " << tabela.toStdString();
        } catch (const ErroBanco& e) {
            // On the server, the duplicate-key number comes from the first entry of e.lista when
            // the list is not empty. Otherwise it comes from e.numero.
            const long numero = noServidor() && !e.lista.isEmpty() ? e.lista.first().numero : e.numero;
            EXPECT_EQ(numero, noServidor() ? NumeroErro::ChaveDuplicadaServidor : NumeroErro::ChaveDuplicada)
                << e.descricao.toStdString();
        }
        camada.COMANDO_Executar("INSERT INTO " + tabela + " (A, B) VALUES ('1', '3')", true);
        EXPECT_EQ(lidoDeFora("SELECT COUNT(*) FROM " + tabela), "2");
    }
}

} // namespace

namespace {

// One edit-buffer entry: the field name, the value and the type code passed to EDITAR_CampoValor.
struct CampoDoBuffer {
    const char* campo;
    QVariant valor;
    int tipo;
};

// The edit buffer's record written twice: once through the buffer (its values bound) and once by
// the insert with the literals written into its text, as the layer wrote every record before.
// Both rows must hold the same values, field by field.
void gravarDosDoisJeitos(Camada_BaseDados& camada, const QString& tabela,
                         const QList<CampoDoBuffer>& campos) {
    // The CODIGO field tells the two rows apart. "LIGADO" goes through EDITAR_Executar_INSERT.
    // "LITERAL" builds INSERT text from the same buffer with literalEdicao.
    for (const char* codigo : {"LIGADO", "LITERAL"}) {
        camada.EDITAR_CampoValor("CODIGO", codigo, 0);
        for (const CampoDoBuffer& c : campos)
            camada.EDITAR_CampoValor(c.campo, c.valor, c.tipo);
        if (QString(codigo) == "LIGADO") {
            camada.EDITAR_Executar_INSERT(tabela, true, true, false);
            continue;
        }
        QStringList nomes, literais;
        // The buffer is read before EDITAR_Limpar empties it, so the names and literals match what
        // was just filled.
        for (const auto& item : std::as_const(camada.EditarCampoValor)) {
            nomes << item.comCampo;
            literais << camada.literalEdicao(item.comValor);
        }
        camada.EDITAR_Limpar();
        camada.COMANDO_Executar("INSERT INTO " + tabela + " (" + nomes.join(", ") + ") VALUES (" +
                                    literais.join(", ") + ")",
                                true);
    }
}

} // namespace

// The values target edge cases: quotes and "--" in text, comma-decimal and padded numbers, null
// variants, a leap day with milliseconds, and tiny or long decimals. The value and the variant
// type must both match for each column.
TEST_P(EscritaNosDoisDialetos, ValoresLigadosGravamOMesmoQueOsLiterais) {
    const QList<std::pair<QString, QList<CampoDoBuffer>>> registros{
        {"TABELA_PRO",
         {{"DESCRICAO", " D'ÁVILA \"-- ", 0},
          {"QT_ESTOQUE", 1234.56789, 2},
          {"QT_CONSIGNADA", "1.234,5", 2},
          {"QT_ENCOMENDADA", "7", 1},
          {"QT_MINIMO", "-0.30000000000000004", 6},
          {"QT_MAXIMO", 99999999999.9999, 2},
          {"CUSTO_MEDIO", "10,5", 2},
          {"PRECO_COMPRA", 0.1, 2},
          {"PRECO_REPOSICAO", " -42 ", 1},
          {"PRECO_VENDA", QVariant(), 2},
          {"SITUACAO", true, 5}}},
        {"TABELA_MOV",
         {{"CODIGO_CONTADOR", "-1234567", 1},
          {"UNIDADE_NEGOCIO", 3, 1},
          {"TIPO", "+8", 1},
          {"DIA", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 900)), 4},
          {"DATA_INCLUSAO", "31/01/2024 10:05", 3},
          {"QUANTIDADE", 2.5, 6},
          {"VALOR", "0,0001", 2},
          {"SALDO_QUANTIDADE", 1e-4, 6},
          {"FUNCIONARIO", 0, 0},
          {"COMENTARIO", QVariant(QMetaType::fromType<QString>()), 0},
          {"MOVIMENTACAO", 1, 6}}},
    };
    for (const auto& [tabela, campos] : registros) {
        try {
            gravarDosDoisJeitos(camada, tabela, campos);
        } catch (const ErroBanco& e) {
            // FAIL() returns from the test, so an exception on the first table leaves the second
            // unchecked.
            FAIL() << tabela.toStdString() << ": " << e.descricao.toStdString() << " "
                   << (e.lista.isEmpty() ? std::string() : e.lista.first().descricao.toStdString());
        }
        EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
        auto ligado = camada.CONSULTA_Carregar("SELECT * FROM " + tabela + " WHERE CODIGO = 'LIGADO'");
        auto literal = camada.CONSULTA_Carregar("SELECT * FROM " + tabela + " WHERE CODIGO = 'LITERAL'");
        ASSERT_TRUE(ligado && literal && !ligado->EOF_() && !literal->EOF_()) << tabela.toStdString();
        for (const CampoDoBuffer& c : campos) {
            const QVariant a = ligado->campo(c.campo), b = literal->campo(c.campo);
            // Type ids are compared too. An integer and a double of equal value would therefore
            // fail here.
            EXPECT_TRUE(a == b && a.typeId() == b.typeId())
                << tabela.toStdString() << "." << c.campo << ": bound " << a.toString().toStdString() << " ("
                << a.typeName() << "), literal " << b.toString().toStdString() << " (" << b.typeName() << ")";
        }
    }
}

// Bytes of type code 6 were written as X'01ff', which the server reads as a bit string: their
// insert into a bytes column failed there. They are bound as bytes on both engines.
TEST_P(EscritaNosDoisDialetos, BytesDoTipo6NoServidorEramCadeiaDeBits) {
    // The table is created directly with each engine's bytes column type: BYTEA on the server,
    // LONGBINARY on the file.
    camada.COMANDO_Executar(noServidor() ? "CREATE TABLE TABELA_BYTES (CODIGO VARCHAR(5), DADOS BYTEA)"
                                         : "CREATE TABLE TABELA_BYTES (CODIGO TEXT(5), DADOS LONGBINARY)",
                            true);
    // The explicit length keeps all four bytes, including the zero byte and the quote. Built from
    // the C string alone, the array would stop at the zero byte.
    const QByteArray bytes("\x01\xff\x00'", 4);
    camada.EDITAR_CampoValor("CODIGO", "A", 0);
    camada.EDITAR_CampoValor("DADOS", bytes, 6);
    camada.EDITAR_Executar_INSERT("TABELA_BYTES", true, false, false);
    auto r = camada.CONSULTA_Carregar("SELECT DADOS FROM TABELA_BYTES WHERE CODIGO = 'A'");
    ASSERT_TRUE(r && !r->EOF_());
    EXPECT_EQ(r->campo("DADOS").toByteArray(), bytes);
}
