// The database server of the server mode (placeholder).

#include "Camada_BaseDados.h"
#include "MapaErros.h"
#include "ServidorBanco.h"

std::unique_ptr<Registros> Camada_BaseDados::abrirNoServidor(const QString&, bool, int) {
    throw ErroBanco(NumeroErro::FalhaConexaoOdbc, QStringLiteral("Falha na conexão com o servidor."));
}
long Camada_BaseDados::executarNoServidor(const QString&, int) {
    throw ErroBanco(NumeroErro::FalhaConexaoOdbc, QStringLiteral("Falha na conexão com o servidor."));
}
