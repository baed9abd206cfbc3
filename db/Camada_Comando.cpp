// Commands and record editing (placeholder).

#include "Camada_BaseDados.h"
#include "MapaErros.h"

void Camada_BaseDados_Estrutura::AddTabela(int, const QString&, const QString&, const QString&, bool) {}
void Camada_BaseDados_Estrutura::AddCampo(int, const QString&, const QString&, const QString&, const QString&,
                                          bool, bool) {}
void Camada_BaseDados_Estrutura::AddIndice(int, const QString&, const QString&, const QString&, bool, bool,
                                           const QString&, bool) {}
void Camada_BaseDados_Estrutura::AddCampoValor(const QString& c, const QString& v) {
    comCampo = c;
    comValor = v;
}
void Camada_BaseDados::COMANDO_Executar(QString&, bool, bool, bool, int) {}
void Camada_BaseDados::COMANDO_Executar(const QString&, bool) {}
void Camada_BaseDados::EDITAR_CampoValor(const QString&, const QVariant&, int) {}
void Camada_BaseDados::EDITAR_Limpar() {
    EditarCampoValor.clear();
}
void Camada_BaseDados::EDITAR_Executar_INSERT(const QString&, bool, bool, bool) {}
void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString&, const QString&, bool, bool, int) {}
QString Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(const QString&, const QString&, bool, bool,
                                                              int) const {
    return {};
}
bool Camada_BaseDados::EDITAR_CopiarRegistros(Registros&, const QString&, const QString&, const QString&) {
    return false;
}
