/*
 * Checks the server's schema-change statements against a real test server. Each round builds a
 * layer set to the server dialect, lets the test queue changes in it, asks the dialect for the
 * steps of every queued change, tables first, then columns, then indexes, and runs only the SQL
 * steps. The test then checks in the server catalogue that each change did what it says.
 */
#include "Camada_BaseDados.h"
#include "CenarioServidor.h"
#include "EstruturaSQL.h"
#include "PostgresTeste.h"

namespace {

using EstruturaSQL::Passo;

// The server's statements of every schema change, run in order on the test server: each must
// run there and do what the change says.
class EstruturaNoServidor : public CenarioServidor {
protected:
    void rodar(const std::function<void(Camada_BaseDados&)>& enfileirar) {
        Camada_BaseDados camada;
        camada.TipoBancoDados = Dialeto::SqlServer;
        // The layer is never opened: it only holds the queues and quotes text.
        enfileirar(camada);
        using EstruturaSQL::Fila;
        const std::pair<QList<Camada_BaseDados_Estrutura>*, Fila> filas[] = {
            {&camada.EstruturaTabela, Fila::Tabela},
            {&camada.EstruturaCampo, Fila::Campo},
            {&camada.EstruturaIndice, Fila::Indice}};
        for (const auto& [fila, tipo] : filas)
            for (const Camada_BaseDados_Estrutura& r : *fila) {
                const auto passos =
                    Dialeto::doTipo(Dialeto::SqlServer)
                        .passos(r, EstruturaSQL::mudancaDe(tipo, r.TipoOperacao),
                                [&](const QString& v) { return camada.Con_Texto(v).trimmed(); });
                for (const Passo& p : passos)
                    if (p.acao == Passo::Acao::Sql)
                        executar(p.sql);
            }
    }
};

TEST_F(EstruturaNoServidor, TodasAsMudancasRodam) {
    rodar([](Camada_BaseDados& c) {
        c.Est_Tabela_Criar(
            "Tabela_Bravent",
            "Produto TEXT(20), SubProduto TEXT(20), Porcentagem CURRENCY, Data_Atualizado DATE", false);
        c.Est_Tabela_Criar("T", "Codigo COUNTER, Nome TEXT(10), Qt LONG, Obs MEMO, Ativo YESNO", false);
        c.Est_Indice_Criar("Tabela_Bravent", "Produto, SubProduto", "ID_Bravent", true, true, false);
    });
    // A row with Qt still null is inserted before the default is changed, so the test can see
    // whether existing nulls receive it.
    executar("INSERT INTO T (Nome) VALUES ('A')");
    rodar([](Camada_BaseDados& c) {
        c.Est_Campo_Criar("T", "Dia DATETIME", false);
        c.Est_Campo_AlterarValorPadrao("T", "Qt", "0", false, false);
        // The apostrophe checks that a text default is quoted correctly.
        c.Est_Campo_AlterarValorPadrao("T", "Obs", "D'Ávila", true, false);
        c.Est_Campo_AlterarTamanho("T", "Nome", 30, false);
        c.Est_Indice_Criar("T", "Nome", "IX_Nome", false, false, false);
    });
    EXPECT_EQ(valor("SELECT Qt FROM T").toInt(), 0) << "nulls get the new default";
    EXPECT_EQ(valor("SELECT Obs FROM T").toString(), u"D'Ávila"_qs);
    EXPECT_EQ(valor("SELECT character_maximum_length FROM information_schema.columns WHERE table_schema = "
                    "current_schema() AND table_name = 't' AND column_name = 'nome'")
                  .toInt(),
              30);
    // A primary index is created as unique and clustered, under the server name made of the table
    // name, two underscores and the index name, in lower case.
    EXPECT_EQ(valor("SELECT indisclustered AND indisunique FROM pg_index WHERE indexrelid = "
                    "'tabela_bravent__id_bravent'::regclass")
                  .toBool(),
              true);
    rodar([](Camada_BaseDados& c) {
        c.Est_Campo_AlterarNome("T", "Obs", "Observacao", false);
        c.Est_Indice_AlterarNome("T", "IX_Nome", "IX_Nome2", false);
        // The rename and the column delete run in one round.
        c.Est_Campo_Deletar("T", "Dia", false);
    });
    EXPECT_EQ(valor("SELECT obj_description('t__ix_nome2'::regclass, 'pg_class')").toString(), "IX_Nome2")
        << "the suite's name of the index, for the catalogue";
    rodar([](Camada_BaseDados& c) { c.Est_Indice_Deletar("T", "IX_Nome2", false); });
    EXPECT_EQ(valor("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND tablename = 't'")
                  .toInt(),
              0);
    rodar([](Camada_BaseDados& c) { c.Est_Tabela_AlterarNome("T", "U", false); });
    executar("INSERT INTO U (Nome) VALUES ('B')");
    EXPECT_EQ(valor("SELECT Observacao FROM U WHERE Nome = 'B'").toString(), u"D'Ávila"_qs);
    // The first row got 1, so after the table rename the identity column still numbers rows,
    // giving 2.
    EXPECT_EQ(valor("SELECT max(Codigo) FROM U").toInt(), 2) << "the identity column numbers the rows";
    rodar([](Camada_BaseDados& c) { c.Est_Tabela_Deletar("U", false); });
    // Only Tabela_Bravent is left.
    EXPECT_EQ(
        valor("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()").toInt(),
        1);
}

} // namespace
