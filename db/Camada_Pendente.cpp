// Operations still to come: record editing, counters, schema changes, links, server.

#include "Camada_BaseDados.h"

#include "MapaErros.h"
#include "ServidorBanco.h"

// These three Add methods ignore their arguments and keep nothing; AddCampoValor only stores its
// pair in comCampo and comValor, so each call replaces the one before.
void Camada_BaseDados_Estrutura::AddTabela(int, const QString&, const QString&, const QString&, bool) {}
void Camada_BaseDados_Estrutura::AddCampo(int, const QString&, const QString&, const QString&, const QString&, bool, bool) {}
void Camada_BaseDados_Estrutura::AddIndice(int, const QString&, const QString&, const QString&, bool, bool, const QString&, bool) {}
void Camada_BaseDados_Estrutura::AddCampoValor(const QString& c, const QString& v) { comCampo = c; comValor = v; }

// Neither COMANDO_Executar overload runs anything here, and EDITAR_CampoValor keeps no value, so
// clearing EditarCampoValor in EDITAR_Limpar is the only state change among these editing calls.
void Camada_BaseDados::COMANDO_Executar(QString&, bool, bool, bool, int) {}
void Camada_BaseDados::COMANDO_Executar(const QString&, bool) {}
void Camada_BaseDados::EDITAR_CampoValor(const QString&, const QVariant&, int) {}
void Camada_BaseDados::EDITAR_Limpar() { EditarCampoValor.clear(); }
void Camada_BaseDados::EDITAR_Executar_INSERT(const QString&, bool, bool, bool) {}
void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString&, const QString&, bool, bool, int) {}
// The UPDATE text comes back empty, and copying records answers false for every input.
QString Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(const QString&, const QString&, bool, bool, int) const { return {}; }
bool Camada_BaseDados::EDITAR_CopiarRegistros(Registros&, const QString&, const QString&, const QString&) { return false; }

// Each Buscar returns an empty text, and each Trocar returns without effect, whatever the counter.
QString Camada_BaseDados::Editar_Buscar_CodigoFluxo() { return {}; }
QString Camada_BaseDados::Editar_Buscar_CodigoMov() { return {}; }
QString Camada_BaseDados::Editar_Buscar_CodigoMovBancaria() { return {}; }
QString Camada_BaseDados::Editar_Buscar_CodigoCheque() { return {}; }
QString Camada_BaseDados::Editar_Buscar_CodigoCredito() { return {}; }
QString Camada_BaseDados::Editar_Buscar_CodigoSenha() { return {}; }
QString Camada_BaseDados::Editar_Buscar_CodigoCupom() { return {}; }
void Camada_BaseDados::Editar_Trocar_CodigoFluxo() {}
void Camada_BaseDados::Editar_Trocar_CodigoMov() {}
void Camada_BaseDados::Editar_Trocar_CodigoMovBancaria() {}
void Camada_BaseDados::Editar_Trocar_CodigoCheque() {}
void Camada_BaseDados::Editar_Trocar_CodigoCredito() {}
void Camada_BaseDados::Editar_Trocar_CodigoSenha() {}
void Camada_BaseDados::Editar_Trocar_CodigoCupom() {}
// Returns at once, whatever the value given.
void Camada_BaseDados::Sub_Aguardar(double) {}

// The schema calls from here to ESTRUTURA_Executar do nothing, and both Criado checks answer false
// for any table and name.
void Camada_BaseDados::Est_Tabela_Criar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Tabela_Deletar(const QString&, bool) {}
void Camada_BaseDados::Est_Tabela_AlterarNome(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_Criar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_Deletar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_AlterarNome(const QString&, const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Campo_AlterarValorPadrao(const QString&, const QString&, const QString&, bool, bool) {}
void Camada_BaseDados::Est_Campo_AlterarTamanho(const QString&, const QString&, int, bool) {}
void Camada_BaseDados::Est_Indice_Criar(const QString&, const QString&, const QString&, bool, bool, bool) {}
void Camada_BaseDados::Est_Indice_Deletar(const QString&, const QString&, bool) {}
void Camada_BaseDados::Est_Indice_AlterarNome(const QString&, const QString&, const QString&, bool) {}
bool Camada_BaseDados::Est_Campo_Criado(int, const QString&, const QString&) const { return false; }
bool Camada_BaseDados::Est_Indice_Criado(int, const QString&, const QString&) const { return false; }
void Camada_BaseDados::ESTRUTURA_Executar(bool) {}
// The type name passes through unchanged, and the index check below leaves its argument as given.
QString Camada_BaseDados::Est_TrocarTipoCampo(const QString& c) const { return c; }
void Camada_BaseDados::Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString&) {}

// Linking, refreshing the links, the version update and the password change all return without
// touching the file or the text passed in.
void Camada_BaseDados::Est_Tabela_Vincular(const QString&) {}
void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {}
void Camada_BaseDados::Atualizar_6x7(QString&) {}
void Camada_BaseDados::Sub_Trocar_Senha_Base(const QString&, const QString&) {}

// Every call on the server path ends here in an ErroBanco numbered FalhaConexaoOdbc with the
// connection-failure text, so no caller gets records or a row count back.
std::unique_ptr<Registros> Camada_BaseDados::abrirNoServidor(const QString&, bool, int) {
    throw ErroBanco(NumeroErro::FalhaConexaoOdbc, QStringLiteral("Falha na conexão com o servidor."));
}
long Camada_BaseDados::executarNoServidor(const QString&, int) {
    throw ErroBanco(NumeroErro::FalhaConexaoOdbc, QStringLiteral("Falha na conexão com o servidor."));
}
