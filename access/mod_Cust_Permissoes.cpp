/*
 * Loads the administrative and manager employees by name, then reads each one's flag for the
 * customization code through fPermissao. Saving writes every flag inside one TransacaoBanco with
 * the layer marked as in a transaction. On failure it clears that mark, drops the permission cache
 * and rethrows.
 */
#include "mod_Cust_Permissoes.h"

#include "Camada_BaseDados.h"
#include "ClassPermissoes.h"
#include "TransacaoBanco.h"
#include "UsuarioLogado.h"
#include "mod_Cust_Modulo.h"

QList<PermissaoFuncionario> fFuncionariosComPermissao() {
    Camada_BaseDados& camada = Camada_BaseDados::instancia();
    int tempo = 270;
    auto rs = camada.CONSULTA_Carregar(
        QStringLiteral("SELECT CODIGO, NOME FROM TABELA_FUN WHERE (ADMINISTRATIVO = ") +
            camada.Con_Boolean(true) + QStringLiteral("       OR GERENTE = ") + camada.Con_Boolean(true) +
            QStringLiteral(") ORDER BY NOME"),
        false, true, tempo);
    QList<PermissaoFuncionario> lista;
    for (; rs && !rs->EOF_(); rs->MoveNext())
        lista << PermissaoFuncionario{rs->campo(0).toInt(), rs->campo(1).toString(), false};
    if (rs)
        rs->Close();
    // The flags are read only after the list is complete and its result set is closed.
    for (PermissaoFuncionario& p : lista)
        p.Permitido = fPermissao(CodigoCustomizacao(), p.Codigo, false, false);
    return lista;
}

void pGravarPermissoes(const QList<PermissaoFuncionario>& permissoes) {
    Camada_BaseDados& camada = Camada_BaseDados::instancia();
    try {
        TransacaoBanco transacao(camada);
        camada.EmTransacao = true; // reads inside the transaction wait no longer than its writes
        for (const PermissaoFuncionario& p : permissoes)
            fPermissao(CodigoCustomizacao(), p.Codigo, true, p.Permitido);
        // This confirms only after every flag is written; an exception before it leaves the
        // rollback to the transaction's scope.
        transacao.confirmar();
    } catch (...) {
        // The scope has rolled the transaction back; the cache may hold flags never stored.
        camada.EmTransacao = false;
        ClassPermissoes::instancia().descartarCache();
        throw;
    }
    // The mark is cleared on success too, so later reads outside the transaction are not treated
    // as inside one.
    camada.EmTransacao = false;
}
