/*
 * Offers linking only when DesmArq.dat exists. Vinculado continues the start, Cancelado ends with
 * 0, and any other outcome ends with 1.
 */
#include "OfertaVinculacao.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "Modulo.h"
#include "frm_Ope_Inserir_Produto.h"

#include <QDir>

void pOfertaVinculacao() {
    const QString arquivo = QStringLiteral("DesmArq.dat");
    if (!fExisteArquivo(arquivo))
        return;
    frm_Ope_Inserir_Produto::Desfecho desfecho;
    {
        frm_Ope_Inserir_Produto janela(Camada_BaseDados::instancia(), QDir::current().filePath(arquivo));
        desfecho = janela.executar();
    }
    if (desfecho == frm_Ope_Inserir_Produto::Desfecho::Vinculado)
        return;
    Camada_BaseDados::descartarInstancia();
    EncerrarPrograma(desfecho == frm_Ope_Inserir_Produto::Desfecho::Cancelado ? 0 : 1);
}
