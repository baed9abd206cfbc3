/*
 * Scoped transaction: the constructor begins it on the layer, saying whether failures undo it
 * whole, and m_aberta records whether the destructor still owes a rollback.
 */
#include "TransacaoBanco.h"

#include "Camada_BaseDados.h"

TransacaoBanco::TransacaoBanco(Camada_BaseDados& banco, Falha falha) : m_banco(banco) {
    m_banco.iniciarTransacao(falha == Falha::Inteira);
    m_aberta = true;
}

TransacaoBanco::~TransacaoBanco() {
    try {
        desfazer();
    } catch (...) {
        // A destructor never throws: the engine drops the transaction with its connection.
    }
}

void TransacaoBanco::confirmar(bool vRotinaQueChamaTemTratamentoErro) {
    m_banco.confirmarTransacao(vRotinaQueChamaTemTratamentoErro);
    m_aberta = false;
}

void TransacaoBanco::desfazer() {
    if (!m_aberta)
        return;
    // Cleared before the rollback, so a rollback that throws is never tried again by the
    // destructor.
    m_aberta = false;
    try {
        m_banco.desfazerTransacao();
    } catch (const ErroBanco&) {
    }
}
