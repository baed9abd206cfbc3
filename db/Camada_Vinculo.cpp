// Links and database upgrade (placeholder).

#include "Camada_BaseDados.h"
#include "MapaErros.h"

void Camada_BaseDados::Est_Tabela_Vincular(const QString&) {}
void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {}
void Camada_BaseDados::Atualizar_6x7(QString&) {}
void Camada_BaseDados::Sub_Trocar_Senha_Base(const QString&, const QString&) {}
