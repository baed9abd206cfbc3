// Schema change queue and execution (placeholder).

#include "Camada_BaseDados.h"
#include "MapaErros.h"

void Camada_BaseDados::Est_Tabela_Criar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Tabela_Deletar(const QString&, bool) {}
void Camada_BaseDados::Est_Tabela_AlterarNome(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_Criar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_Deletar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_AlterarNome(const QString&, const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_AlterarValorPadrao(const QString&, const QString&, const QString&, bool,
                                                    bool) {}
void Camada_BaseDados::Est_Campo_AlterarTamanho(const QString&, const QString&, int, bool) {}
void Camada_BaseDados::Est_Indice_Criar(const QString&, const QString&, const QString&, bool, bool, bool) {}
void Camada_BaseDados::Est_Indice_Deletar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Indice_AlterarNome(const QString&, const QString&, const QString&, bool) {}
bool Camada_BaseDados::Est_Campo_Criado(int, const QString&, const QString&) const {
    return false;
}
bool Camada_BaseDados::Est_Indice_Criado(int, const QString&, const QString&) const {
    return false;
}
void Camada_BaseDados::ESTRUTURA_Executar(bool) {}
QString Camada_BaseDados::Est_TrocarTipoCampo(const QString& c) const {
    return c;
}
void Camada_BaseDados::Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString&) {}
