/*
 * Tests pUnidadesPermitidas and Func_Nome_Apelido_Func. The fixture creates units 3, 5 and 7,
 * stores one refusal and logs in as employee 9, so the unit lists are answered from employee 9's
 * rows in TABELA_HABILITA. Each unit's flag is kept under 7000000 plus the unit plus 10000 times
 * the permission type. The name tests run the built expressions through the layer's own query call
 * to check the values they produce.
 */
#include "CenarioAcesso.h"
#include "mod_Cust_Modulo.h"

namespace {

class UnidadesTeste : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        criarTabelas({"TABELA_UNIDADE_NEGOCIO", "TABELA_HABILITA", "TABELA_FUN"});
        for (int unidade : {3, 5, 7})
            inserir("TABELA_UNIDADE_NEGOCIO",
                    {{"CODIGO", unidade}, {"DESCRICAO", QStringLiteral("LOJA %1").arg(unidade)}});
        // Unit 7 is refused to employee 9 for permission type 1.
        inserir("TABELA_HABILITA",
                {{"CODIGO", 7000000 + 7 + 10000}, {"FUNCIONARIO", 9}, {"HABILITADO", false}});
        abrirCamada();
        // The logged-in employee's code decides whose flags pUnidadesPermitidas reads.
        UsuarioLogado().Codigo = 9;
    }
};

TEST_F(UnidadesTeste, UnidadesSemLinhaSaoPermitidasEALinhaECriada) {
    QString lista;
    qint16 quantidade = 0;
    // Units 3 and 5 have no type-1 row, so both are allowed and get rows 7010003 and 7010005 set
    // to true. The stored false for unit 7 leaves it out.
    pUnidadesPermitidas(lista, quantidade, 1);
    EXPECT_EQ(lista, "3,5");
    EXPECT_EQ(quantidade, 2);
    EXPECT_EQ(coluna("TABELA_HABILITA", "HABILITADO", "FUNCIONARIO = 9 AND CODIGO IN (7010003, 7010005)"),
              QVariantList({true, true}));
}

TEST_F(UnidadesTeste, ListaQueJaTemTextoGanhaVirgula) {
    QString lista = "1";
    qint16 quantidade = 1;
    // Allowed units are appended after the existing text with a comma, and their number is added
    // to the count: 1 + 2 gives 3.
    pUnidadesPermitidas(lista, quantidade, 1);
    EXPECT_EQ(lista, "1,3,5");
    EXPECT_EQ(quantidade, 3);

    lista = "  ";
    // Type 2 has no refusal, so all three units are allowed. A list made only of blanks is kept as
    // it is, with no comma added.
    pUnidadesPermitidas(lista, quantidade, 2);
    EXPECT_EQ(lista, "  3,5,7") << "a blank list takes no comma";
}

TEST_F(UnidadesTeste, MestreVeTodas) {
    // -1 is the master login, which sees unit 7 despite the refusal row.
    UsuarioLogado().Codigo = -1;
    QString lista;
    qint16 quantidade = 0;
    pUnidadesPermitidas(lista, quantidade, 1);
    EXPECT_EQ(lista, "3,5,7");
}

TEST_F(UnidadesTeste, TabelaQueFaltaEReportadaPelaCamada) {
    motor.executar("DROP TABLE TABELA_UNIDADE_NEGOCIO");
    QString lista;
    qint16 quantidade = 0;
    // Unlike the permission calls, a missing table does not throw here: the list stays empty and
    // exactly one message is logged.
    pUnidadesPermitidas(lista, quantidade, 1);
    EXPECT_EQ(lista, QString());
    EXPECT_EQ(gravador.mensagens().size(), 1);
}

TEST_F(UnidadesTeste, NomeOuApelido) {
    inserir("TABELA_FUN", {{"CODIGO", 1}, {"NOME", "JOAO"}, {"APELIDO", "JOTA"}});
    inserir("TABELA_FUN", {{"CODIGO", 2}, {"NOME", "MARIA"}, {"APELIDO", ""}});
    inserir("TABELA_FUN", {{"CODIGO", 3}, {"NOME", ""}, {"APELIDO", ""}});
    // With no layer and no alias, the expression names Tabela_Fun and uses IIF and Len. An empty
    // alternative adds no fallback.
    const QString e = Func_Nome_Apelido_Func(nullptr, "", "");
    EXPECT_EQ(e, " IIF(Len(Tabela_Fun.Apelido) > 0,Tabela_Fun.Apelido,Tabela_Fun.Nome) ");
    auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
        "SELECT " + e + " AS N FROM Tabela_Fun ORDER BY CODIGO", false, true);
    QStringList nomes;
    for (; !rs->EOF_(); rs->MoveNext())
        nomes << rs->campo(0).toString();
    // JOAO's nickname wins, MARIA's empty nickname falls back to her name, and with both fields
    // empty the result is empty.
    EXPECT_EQ(nomes, QStringList({"JOTA", "MARIA", ""}));

    // With an alias and an alternative, the whole name expression is wrapped so that an empty
    // result becomes 'SEM NOME'.
    const QString comAlternativa = Func_Nome_Apelido_Func(&Camada_BaseDados::instancia(), "F", "'SEM NOME'");
    EXPECT_TRUE(comAlternativa.contains("Len(F.Apelido)"));
    rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
        "SELECT " + comAlternativa + " AS N FROM TABELA_FUN F ORDER BY CODIGO", false, true);
    nomes.clear();
    for (; !rs->EOF_(); rs->MoveNext())
        nomes << rs->campo(0).toString();
    EXPECT_EQ(nomes, QStringList({"JOTA", "MARIA", "SEM NOME"}));
}

TEST(NomeOuApelido, UsavaLenQueOServidorNaoTem) {
    // A separate layer set to the SqlServer dialect: here the expression uses CASE and LENGTH, and
    // the fallback repeats the inner name expression twice.
    Camada_BaseDados servidor;
    servidor.TipoBancoDados = Dialeto::SqlServer;
    const QString e = Func_Nome_Apelido_Func(&servidor, "F", "'SEM NOME'");
    EXPECT_FALSE(e.contains("Len(")) << e.toStdString();
    EXPECT_EQ(
        e, " (CASE WHEN LENGTH( (CASE WHEN LENGTH(F.Apelido) > 0 THEN F.Apelido ELSE F.Nome END) ) > 0 "
           "THEN  (CASE WHEN LENGTH(F.Apelido) > 0 THEN F.Apelido ELSE F.Nome END)  ELSE 'SEM NOME' END) ");
}

} // namespace
