// Sequence counters (placeholder).

#include "Camada_BaseDados.h"
#include "MapaErros.h"

QString Camada_BaseDados::Editar_Buscar_CodigoFluxo() {
    return {};
}
QString Camada_BaseDados::Editar_Buscar_CodigoMov() {
    return {};
}
QString Camada_BaseDados::Editar_Buscar_CodigoMovBancaria() {
    return {};
}
QString Camada_BaseDados::Editar_Buscar_CodigoCheque() {
    return {};
}
QString Camada_BaseDados::Editar_Buscar_CodigoCredito() {
    return {};
}
QString Camada_BaseDados::Editar_Buscar_CodigoSenha() {
    return {};
}
QString Camada_BaseDados::Editar_Buscar_CodigoCupom() {
    return {};
}
void Camada_BaseDados::Editar_Trocar_CodigoFluxo() {}
void Camada_BaseDados::Editar_Trocar_CodigoMov() {}
void Camada_BaseDados::Editar_Trocar_CodigoMovBancaria() {}
void Camada_BaseDados::Editar_Trocar_CodigoCheque() {}
void Camada_BaseDados::Editar_Trocar_CodigoCredito() {}
void Camada_BaseDados::Editar_Trocar_CodigoSenha() {}
void Camada_BaseDados::Editar_Trocar_CodigoCupom() {}
void Camada_BaseDados::Sub_Aguardar(double) {}
