#pragma once

class Camada_BaseDados;

// A transaction on the layer's engine held by scope: begun by the constructor and rolled back by
// the destructor unless confirmar() ran. Whatever leaves the scope early (a database failure, a
// run-time failure, the program-end seam's ProgramaEncerrado, anything else) never leaves it open.
class TransacaoBanco {
public:
    // How a failure inside the transaction is met.
    enum class Falha {
        SoAInstrucao, // a failing statement undoes only itself; the caller may go on
        Inteira,      // the caller undoes the whole transaction (its statements need no savepoint)
    };
    explicit TransacaoBanco(Camada_BaseDados& banco, Falha falha = Falha::SoAInstrucao);
    ~TransacaoBanco();
    TransacaoBanco(const TransacaoBanco&) = delete;
    TransacaoBanco& operator=(const TransacaoBanco&) = delete;

    // Commits (vRotinaQueChamaTemTratamentoErro as the layer's). A failed commit throws, and what
    // is left of the transaction is rolled back when the scope ends.
    void confirmar(bool vRotinaQueChamaTemTratamentoErro = false);
    // Rolls back at once, before a report waits on the user, so that the rows the transaction
    // holds are free for the other stations; a failure of the rollback itself is not reported
    // (the engine ends the transaction either way).
    void desfazer();
    bool aberta() const { return m_aberta; }

private:
    Camada_BaseDados& m_banco;
    bool m_aberta = false;
};
