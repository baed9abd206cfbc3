// The scoped transaction on both kinds of database: whatever leaves its scope, it is never left open.

#include "BaseDadosTeste.h"
#include "ErroBanco.h"
#include "TransacaoBanco.h"

#include <functional>
#include <stdexcept>

namespace {

// Runs on both dialects: each case starts from one product with stock 10, and the stock read
// afterwards shows whether the change to 99 was kept.
class TransacaoBancoTeste : public BaseDadosTeste {
protected:
    void SetUp() override {
        BaseDadosTeste::SetUp();
        criarTabela("TABELA_PRO", "CODIGO TEXT(20), QT_ESTOQUE DOUBLE");
        inserir("TABELA_PRO", {{"CODIGO", "1"}, {"QT_ESTOQUE", 10.0}});
        definir(camada);
    }

    // Changes the stock inside a transaction, then leaves the scope the way the case says.
    void alterarESair(const std::function<void(TransacaoBanco&)>& saida) {
        // Uses the default Falha::SoAInstrucao; the destructor runs after saida, whether
        // alterarESair returns normally or unwinds.
        TransacaoBanco transacao(camada);
        EXPECT_TRUE(camada.transacaoAberta());
        camada.COMANDO_Executar(QStringLiteral("UPDATE TABELA_PRO SET QT_ESTOQUE = 99 WHERE CODIGO = '1'"),
                                true);
        saida(transacao);
    }

    QString estoque() { return lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'"); }
};

INSTANCIAR_NOS_DOIS_DIALETOS(TransacaoBancoTeste);

// confirmar clears m_aberta, so the destructor leaves the committed change alone and the stock
// reads 99.
TEST_P(TransacaoBancoTeste, ConfirmadaGrava) {
    alterarESair([](TransacaoBanco& t) { t.confirmar(); });
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(estoque().toDouble(), 99.0);
}

TEST_P(TransacaoBancoTeste, FimDoEscopoSemConfirmarDesfaz) {
    alterarESair([](TransacaoBanco&) {});
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(estoque().toDouble(), 10.0);
}

// The explicit desfazer clears m_aberta, so the destructor's desfazer returns at once instead of
// rolling back a second time.
TEST_P(TransacaoBancoTeste, DesfeitaAntesDoFimNaoDesfazDuasVezes) {
    alterarESair([this](TransacaoBanco& t) {
        t.desfazer();
        EXPECT_FALSE(t.aberta());
        EXPECT_FALSE(camada.transacaoAberta());
    });
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(estoque().toDouble(), 10.0);
}

// The exception leaves saida, the destructor rolls back during unwinding, and EXPECT_THROW still
// sees the ErroBanco.
TEST_P(TransacaoBancoTeste, FalhaDoBancoDesfaz) {
    EXPECT_THROW(alterarESair([](TransacaoBanco&) { throw ErroBanco(3021, QStringLiteral("falha")); }),
                 ErroBanco);
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(estoque().toDouble(), 10.0);
}

TEST_P(TransacaoBancoTeste, FalhaQualquerDesfaz) {
    EXPECT_THROW(alterarESair([](TransacaoBanco&) { throw std::runtime_error("falha"); }),
                 std::runtime_error);
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(estoque().toDouble(), 10.0);
}

// Under the test environment EncerrarPrograma(1) throws ProgramaEncerrado, which unwinds through
// the transaction's scope like any exception; ambienteTeste keeps the code 1.
TEST_P(TransacaoBancoTeste, FimDoProgramaDesfaz) {
    EXPECT_THROW(alterarESair([](TransacaoBanco&) { EncerrarPrograma(1); }), ProgramaEncerrado);
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    EXPECT_FALSE(camada.transacaoAberta());
    EXPECT_EQ(estoque().toDouble(), 10.0);
}

} // namespace
