// The database layer's behaviour shared by both kinds of database, run on each.

#include "BaseDadosTeste.h"

#include "MapaErros.h"

namespace {

// Every test starts from TABELA_PRO, which has one column of each kind the layer maps, a plain
// index on DESCRICAO and two rows. Code "1" has every column but QT filled; code "2" has only its
// code, so its other columns read NULL and QT reads its default 0.
class CamadaNosDoisDialetos : public BaseDadosTeste {
protected:
    void SetUp() override {
        BaseDadosTeste::SetUp();
        criarTabela("TABELA_PRO", "CODIGO TEXT(20), DESCRICAO TEXT(50), QT_ESTOQUE DOUBLE, CUSTO_MEDIO CURRENCY, "
                                  "SITUACAO BIT, DATA_INCLUSAO DATETIME, OBS MEMO, QT SHORT DEFAULT 0");
        executarNaBase("CREATE INDEX DESCRICAO ON TABELA_PRO (DESCRICAO)");
        inserir("TABELA_PRO", {{"CODIGO", "1"},
                               {"DESCRICAO", "ALCATRA"},
                               {"QT_ESTOQUE", 10.5},
                               {"CUSTO_MEDIO", 5.25},
                               {"SITUACAO", true},
                               {"DATA_INCLUSAO", QDateTime(QDate(2025, 12, 9), QTime(12, 0))},
                               {"OBS", "peça inteira"}});
        inserir("TABELA_PRO", {{"CODIGO", "2"}});
        // The layer is defined only after the table and rows exist, on the database of the dialect
        // the test runs with.
        definir(camada);
    }

    // The value of a field read back through a fresh query.
    QVariant lido(const QString& campo, const QString& codigo) {
        // Reads through a new query with the caller-handles flag set, so a failed read throws
        // instead of showing a message; a missing row gives an invalid QVariant.
        auto r = camada.CONSULTA_Carregar(
            QStringLiteral("SELECT %1 FROM TABELA_PRO WHERE CODIGO = '%2'").arg(campo, codigo), false, true);
        return r->EOF_() ? QVariant() : r->campo(campo);
    }
};

// Every TEST_P below runs once per dialect, and GetParam gives the dialect expected in
// TipoBancoDados.
INSTANCIAR_NOS_DOIS_DIALETOS(CamadaNosDoisDialetos);

// Unit 3 and version "10.2.000" come from the shared setup's configuration; the base version is
// the part before the first dot.
TEST_P(CamadaNosDoisDialetos, DefinicaoLeAUnidadeEAVersao) {
    EXPECT_EQ(camada.TipoBancoDados, GetParam());
    EXPECT_EQ(camada.MinhaUN, 3);
    EXPECT_EQ(camada.VersaoBase, "10");
    EXPECT_EQ(camada.VersaoCompletaBase, "10.2.000");
    EXPECT_EQ(camada.MinhaMaquina, "99");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

// Both dialects must report the columns in creation order, with the same type codes and the same
// QVariant kinds: currency reads as a double and the short integer as a 64-bit integer.
TEST_P(CamadaNosDoisDialetos, LeituraTrazOsMesmosValoresETiposNosDois) {
    auto r = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO ORDER BY CODIGO");
    ASSERT_TRUE(r) << gravador.ultimoTexto().toStdString();
    ASSERT_EQ(r->RecordCount(), 2);
    struct Coluna {
        const char* nome;
        int tipo;
        QMetaType::Type valor;
    };
    const Coluna colunas[] = {
        {"CODIGO", TipoCampo::Texto, QMetaType::QString},    {"DESCRICAO", TipoCampo::Texto, QMetaType::QString},
        {"QT_ESTOQUE", TipoCampo::Duplo, QMetaType::Double}, {"CUSTO_MEDIO", TipoCampo::Moeda, QMetaType::Double},
        {"SITUACAO", TipoCampo::Booleano, QMetaType::Bool},  {"DATA_INCLUSAO", TipoCampo::Data, QMetaType::QDateTime},
        {"OBS", TipoCampo::Memorando, QMetaType::QString},   {"QT", TipoCampo::Inteiro, QMetaType::LongLong},
    };
    ASSERT_EQ(r->campos().size(), int(std::size(colunas)));
    for (int i = 0; i < r->campos().size(); ++i) {
        // Names are compared in upper case, so a dialect that reports them in lower case still
        // passes.
        EXPECT_EQ(r->campos()[i].nome.toUpper(), colunas[i].nome);
        EXPECT_EQ(r->campos()[i].tipo, colunas[i].tipo) << colunas[i].nome;
        EXPECT_EQ(r->campo(i).typeId(), colunas[i].valor) << colunas[i].nome;
    }
    EXPECT_EQ(r->campo("CODIGO").toString(), "1");
    EXPECT_EQ(r->campo("QT_ESTOQUE").toDouble(), 10.5);
    EXPECT_EQ(r->campo("CUSTO_MEDIO").toDouble(), 5.25);
    EXPECT_EQ(r->campo("SITUACAO").toBool(), true);
    EXPECT_EQ(r->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2025, 12, 9), QTime(12, 0)));
    EXPECT_EQ(r->campo("OBS").toString(), "peça inteira");
    r->MoveNext();
    EXPECT_TRUE(r->campo("DESCRICAO").isNull());
    EXPECT_TRUE(r->campo("SITUACAO").isNull());
    EXPECT_EQ(r->campo("QT").toInt(), 0) << "the column's default";
}

TEST_P(CamadaNosDoisDialetos, NomeDeTabelaSozinhoLeATabelaInteira) {
    // A bare table name in either case reads all rows.
    for (const char* nome : {"TABELA_PRO", "tabela_pro"}) {
        auto r = camada.CONSULTA_Carregar(nome);
        ASSERT_TRUE(r) << nome << ": " << gravador.ultimoTexto().toStdString();
        EXPECT_EQ(r->RecordCount(), 2) << nome;
    }
}

TEST_P(CamadaNosDoisDialetos, CatalogoRespondeIgualNosDois) {
    EXPECT_TRUE(camada.Existe_Tabela("TABELA_PRO"));
    EXPECT_TRUE(camada.Existe_Tabela("tabela_pro"));
    EXPECT_FALSE(camada.Existe_Tabela("TABELA_NADA"));
    EXPECT_TRUE(camada.Existe_Campo("TABELA_PRO", "qt_estoque"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_PRO", "NADA"));
    EXPECT_FALSE(camada.Existe_Campo("TABELA_NADA", "CODIGO"));
    EXPECT_TRUE(camada.Existe_Indice("TABELA_PRO", "DESCRICAO"));
    EXPECT_FALSE(camada.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "DESCRICAO"));
    EXPECT_EQ(camada.Tamanho_Campo("TABELA_PRO", "CODIGO"), 20);
    EXPECT_EQ(camada.Tamanho_Campo("TABELA_PRO", "DESCRICAO"), 50);
    EXPECT_EQ(camada.Tipo_Campo_Tabela("TABELA_PRO", "SITUACAO"), TipoCampo::Booleano);
    EXPECT_EQ(camada.Tipo_Campo_Tabela("TABELA_PRO", "CUSTO_MEDIO"), TipoCampo::Moeda);
    EXPECT_EQ(camada.Tipo_Campo_Tabela("TABELA_PRO", "DATA_INCLUSAO"), TipoCampo::Data);
    // A field that does not exist gives type 0 rather than an error.
    EXPECT_EQ(camada.Tipo_Campo_Tabela("TABELA_PRO", "NADA"), 0);
}

TEST_P(CamadaNosDoisDialetos, ConjuntoAtualizavelGravaNaBase) {
    // The second argument true asks for an updatable set, and the third true makes failures throw.
    // Edits go through Edit, definir and Update, and a date may be given as day-first text.
    auto r = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", true, true);
    ASSERT_TRUE(r && r->atualizavel());
    r->Edit();
    r->definir("QT_ESTOQUE", 7.25);
    r->definir("DATA_INCLUSAO", "31/01/2024 10:05");
    r->Update();
    EXPECT_EQ(r->campo("QT_ESTOQUE").toDouble(), 7.25);
    r->Edit();
    r->definir("SITUACAO", false);
    r->Update();
    r->AddNew();
    r->definir("CODIGO", "3");
    r->definir("CUSTO_MEDIO", 1.5);
    r->Update();
    // The row added through AddNew counts in the open set, which held only code "1" before: 1 + 1
    // = 2.
    EXPECT_EQ(r->RecordCount(), 2);
    EXPECT_EQ(lido("QT_ESTOQUE", "1").toDouble(), 7.25) << "the second edit of the row did not undo the first";
    EXPECT_EQ(lido("SITUACAO", "1").toBool(), false);
    EXPECT_EQ(lido("DATA_INCLUSAO", "1").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 5)));
    EXPECT_EQ(lido("CUSTO_MEDIO", "3").toDouble(), 1.5);
}

TEST_P(CamadaNosDoisDialetos, TransacaoCobreLeiturasEEscritasDaCamada) {
    // Transactions nest: the inner rollback removes only the 50.0 write, the outer one removes the
    // 99.0 write, and the original 10.5 remains.
    camada.iniciarTransacao();
    EXPECT_TRUE(camada.transacaoAberta());
    auto r = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", true, true);
    r->Edit();
    r->definir("QT_ESTOQUE", 99.0);
    r->Update();
    EXPECT_EQ(lido("QT_ESTOQUE", "1").toDouble(), 99.0) << "the transaction's own reads see its writes";
    camada.iniciarTransacao();
    r->Edit();
    r->definir("QT_ESTOQUE", 50.0);
    r->Update();
    camada.desfazerTransacao();
    EXPECT_EQ(lido("QT_ESTOQUE", "1").toDouble(), 99.0) << "an inner transaction undoes only its own writes";
    camada.desfazerTransacao();
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(lido("QT_ESTOQUE", "1").toDouble(), 10.5);

    camada.iniciarTransacao();
    r = camada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO WHERE CODIGO = '1'", true, true);
    r->Edit();
    r->definir("QT_ESTOQUE", 11.0);
    r->Update();
    camada.confirmarTransacao();
    // A second layer on its own connection sees the committed 11.0, so the confirm reached the
    // database itself.
    Camada_BaseDados outraEstacao;
    definir(outraEstacao);
    auto deFora = outraEstacao.CONSULTA_Carregar("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'");
    EXPECT_EQ(deFora->campo("QT_ESTOQUE").toDouble(), 11.0);
}

TEST_P(CamadaNosDoisDialetos, LeituraQueFalhaEhRelatadaPelaCamada) {
    // The server reports a missing table with its own number, 208; the file uses the mapped
    // NumeroErro.
    const long numero = noServidor() ? 208 : NumeroErro::TabelaEntradaNaoEncontrada;
    EXPECT_FALSE(camada.CONSULTA_Carregar("SELECT * FROM TABELA_NADA"));
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Ocorreu o erro %1 na base de dados %2 ").arg(numero).arg(nomeNaMensagem())))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains("A movimentação não foi efetuada. Você deve refazer a operação."));
    EXPECT_TRUE(m.texto.endsWith("(Camada_BaseDados.CONSULTA_Carregar)"));
    // The style must be exactly Critico, with no button bits.
    EXPECT_EQ(m.estilo, Estilo::Critico);
    EXPECT_EQ(camada.ErroNumero, numero);
    EXPECT_FALSE(ambienteTeste.encerrado());

    // When the caller handles it on the server, the thrown number is the engine's ODBC call
    // failure. The driver's 208 is first in the list and the call failure second, and
    // Func_Get_Error_DAO formats both.
    try {
        camada.CONSULTA_Carregar("SELECT * FROM TABELA_NADA", false, true);
        ADD_FAILURE() << "the caller handles the failure";
    } catch (const ErroBanco& e) {
        if (noServidor()) {
            EXPECT_EQ(e.numero, NumeroErro::FalhaChamadaOdbc) << "the server's failures come through the engine";
            ASSERT_EQ(e.lista.size(), 2);
            EXPECT_EQ(e.lista[0].numero, 208);
            EXPECT_EQ(e.lista[1].numero, NumeroErro::FalhaChamadaOdbc);
            EXPECT_EQ(camada.Func_Get_Error_DAO(),
                      "\r\n(208-" + e.lista[0].descricao + ")(3146-ODBC--falha na chamada.)");
        } else {
            EXPECT_EQ(e.numero, numero);
        }
    }
    EXPECT_EQ(gravador.mensagens().size(), 1) << "nothing shown when the caller handles it";
}

TEST_P(CamadaNosDoisDialetos, SemBaseAbertaNadaAconteceNemSeRelata) {
    // An undefined layer answers queries and catalog calls with empty results and shows nothing,
    // but starting a transaction throws ErroBanco.
    Camada_BaseDados fechada;
    EXPECT_FALSE(fechada.CONSULTA_Carregar("SELECT * FROM TABELA_PRO"));
    EXPECT_FALSE(fechada.Existe_Tabela("TABELA_PRO"));
    EXPECT_EQ(fechada.Tamanho_Campo("TABELA_PRO", "CODIGO"), 0);
    EXPECT_FALSE(fechada.transacaoAberta());
    EXPECT_THROW(fechada.iniciarTransacao(), ErroBanco);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

} // namespace
