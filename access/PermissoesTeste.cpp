/*
 * Tests fPermissao and ClassPermissoes::Ordenacao against TABELA_HABILITA, which holds one row per
 * code and employee. The fixture creates that table and starts counting writes to it before
 * opening the layer, so every test begins with an empty table and a write count of zero. Answers
 * come from the ClassPermissoes singleton, whose cache holds one employee's rows at a time. Tests
 * drop the instance or its cache to force a fresh read from the table.
 */
#include "CenarioAcesso.h"
#include "mod_Cust_Modulo.h"

namespace {

class PermissoesTeste : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        criarTabelas({"TABELA_HABILITA"});
        contarEscritas("TABELA_HABILITA");
        abrirCamada();
    }

    // Returns the HABILITADO value of every row with that code and employee, so an empty list
    // means there is no row.
    QVariantList habilitado(int codigo, int funcionario) {
        return coluna("TABELA_HABILITA", "HABILITADO",
                      QStringLiteral("CODIGO = %1 AND FUNCIONARIO = %2").arg(codigo).arg(funcionario));
    }
};

TEST_F(PermissoesTeste, LerSemLinhaGuardaOPadraoELerDeNovoDevolveOGuardado) {
    // Reading (third argument false) with no row inserts the given default, false, and returns it.
    // The next read, with another code, does the same with true, which makes exactly two writes.
    EXPECT_FALSE(fPermissao(kCodigoCustomizacaoBravent, 5, false, false));
    EXPECT_EQ(habilitado(kCodigoCustomizacaoBravent, 5), QVariantList{false});
    EXPECT_TRUE(fPermissao(7000003, 5, false, true));
    EXPECT_EQ(habilitado(7000003, 5), QVariantList{true});
    EXPECT_EQ(escritas("TABELA_HABILITA"), 2);

    // With a row present the default is ignored: true is passed, the stored false comes back, and
    // nothing is written.
    EXPECT_FALSE(fPermissao(kCodigoCustomizacaoBravent, 5, false, true))
        << "the stored flag, not the default";
    // Dropping the singleton empties its cache, so the next answer has to come from the table
    // itself.
    ClassPermissoes::descartarInstancia();
    EXPECT_TRUE(fPermissao(7000003, 5, false, false)) << "also when read from the table";
    EXPECT_EQ(escritas("TABELA_HABILITA"), 2);
}

TEST_F(PermissoesTeste, GravarOValorGuardadoNaoExecutaNada) {
    inserir("TABELA_HABILITA", {{"CODIGO", 9999019}, {"FUNCIONARIO", 5}, {"HABILITADO", true}});
    // Writing (third argument true) the value already stored returns it without issuing an UPDATE.
    EXPECT_TRUE(fPermissao(9999019, 5, true, true));
    EXPECT_EQ(escritas("TABELA_HABILITA"), 1) << "only the arrangement's insert";

    // Writing a different value updates the row once. Repeating it finds the value already stored
    // and writes nothing, and a later read ignores its default of true.
    EXPECT_FALSE(fPermissao(9999019, 5, true, false));
    EXPECT_EQ(escritas("TABELA_HABILITA", "UPDATE"), 1);
    EXPECT_EQ(habilitado(9999019, 5), QVariantList{false});
    EXPECT_FALSE(fPermissao(9999019, 5, true, false));
    EXPECT_EQ(escritas("TABELA_HABILITA", "UPDATE"), 1) << "already stored: nothing more";
    EXPECT_FALSE(fPermissao(9999019, 5, false, true));
}

TEST_F(PermissoesTeste, GravarSemLinhaInsereOValor) {
    // Writing with no row inserts one. Employee 0 is handled as an ordinary employee, unlike -1.
    EXPECT_TRUE(fPermissao(9003, 0, true, true));
    EXPECT_EQ(habilitado(9003, 0), QVariantList{true});
    EXPECT_EQ(escritas("TABELA_HABILITA", "INSERT"), 1);
}

TEST_F(PermissoesTeste, MestreSempreTemPermissaoENadaEGuardado) {
    // Employee -1 gets true both when reading and when writing false, Ordenacao hands back the
    // number it was given, and the table stays empty.
    EXPECT_TRUE(fPermissao(9999019, -1, false, false));
    EXPECT_TRUE(fPermissao(9999019, -1, true, false));
    EXPECT_EQ(ClassPermissoes::instancia().Ordenacao(9999019, -1, true, 7), 7);
    EXPECT_EQ(contar("TABELA_HABILITA"), 0);
}

TEST_F(PermissoesTeste, CacheGuardaUmFuncionarioPorVez) {
    inserir("TABELA_HABILITA", {{"CODIGO", 9999019}, {"FUNCIONARIO", 5}, {"HABILITADO", true}});
    // This read loads employee 5 into the cache. An UPDATE sent straight to the engine bypasses
    // the cache until a read for employee 6 replaces the cached rows.
    EXPECT_TRUE(fPermissao(9999019, 5, false, false));
    EXPECT_EQ(ClassPermissoes::instancia().funcionarioEmCache(), 5);
    motor.executar("UPDATE TABELA_HABILITA SET HABILITADO = 0 WHERE FUNCIONARIO = 5");
    EXPECT_TRUE(fPermissao(9999019, 5, false, false)) << "a change by another program is not seen yet";
    fPermissao(9999019, 6, false, false);
    EXPECT_FALSE(fPermissao(9999019, 5, false, false)) << "reloaded after another employee";

    motor.executar("UPDATE TABELA_HABILITA SET HABILITADO = 1 WHERE FUNCIONARIO = 5");
    // descartarCache empties the cache but keeps the instance, so the next read sees the restored
    // 1.
    ClassPermissoes::instancia().descartarCache();
    EXPECT_TRUE(fPermissao(9999019, 5, false, false));
}

// Regression: the cache used to take the flag before the insert ran, so a failed insert left a
// flag that was never stored answering later questions.
TEST_F(PermissoesTeste, InsercaoQueFalhaNaoFicaNoCache) {
    motor.executar("CREATE TRIGGER teste_recusa BEFORE INSERT ON TABELA_HABILITA WHEN NEW.CODIGO = 42 "
                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // The trigger makes only code 42's insert fail, and the exception comes out of a read that
    // tried to store its default of true. Once the trigger is gone, a read with default false must
    // insert false, which shows the true never reached the cache.
    EXPECT_THROW(fPermissao(42, 5, false, true), ErroBanco);
    motor.executar("DROP TRIGGER teste_recusa");
    EXPECT_FALSE(fPermissao(42, 5, false, false));
    EXPECT_EQ(habilitado(42, 5), QVariantList{false});
}

TEST_F(PermissoesTeste, FalhaDoBancoChegaAQuemChama) {
    motor.executar("DROP TABLE TABELA_HABILITA");
    EXPECT_THROW(fPermissao(9999019, 5, false, false), ErroBanco);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << "the caller decides what to say";
}

TEST_F(PermissoesTeste, Ordenacao) {
    ClassPermissoes& p = ClassPermissoes::instancia();
    // Unlike fPermissao, reading a missing order returns the given value and inserts nothing.
    // Writing 4 creates the row with ORDEM 4. Later reads return the stored number whatever value
    // is passed, and writing 9 replaces it.
    EXPECT_EQ(p.Ordenacao(9999019, 5, false, 3), 3);
    EXPECT_EQ(contar("TABELA_HABILITA"), 0) << "reading a missing row stores nothing";
    EXPECT_EQ(p.Ordenacao(9999019, 5, true, 4), 4);
    EXPECT_EQ(coluna("TABELA_HABILITA", "ORDEM", "CODIGO = 9999019 AND FUNCIONARIO = 5"), QVariantList{4});
    EXPECT_EQ(p.Ordenacao(9999019, 5, false, 0), 4);
    EXPECT_EQ(p.Ordenacao(9999019, 5, true, 9), 9);
    EXPECT_EQ(p.Ordenacao(9999019, 5, false, 0), 9);

    inserir("TABELA_HABILITA",
            {{"CODIGO", 9002}, {"FUNCIONARIO", 0}, {"HABILITADO", true}, {"ORDEM", QVariant()}});
    EXPECT_EQ(p.Ordenacao(9002, 0, false, 12), 12) << "a null number gives the value";
}

} // namespace
