#include "FabricaMotor.h"

#include "MapaErros.h"
#include "MotorSQLite.h"
#include "ServidorPostgres.h"

std::unique_ptr<MotorBanco> criarMotorArquivo() {
    return std::make_unique<MotorSQLite>();
}

void criarArquivoBanco(const QString& caminho, const QString& conexao) {
    MotorSQLite::criarArquivo(caminho, conexao);
}

std::unique_ptr<ServidorBanco> criarMotorServidor(const QString& driver) {
    // Links written before a driver was named (or naming it in braces) still reach the server.
    if (driver.trimmed().isEmpty() || driver.contains(QLatin1String("postgres"), Qt::CaseInsensitive))
        return std::make_unique<ServidorPostgres>();
    throw ErroBanco(NumeroErro::FalhaConexaoOdbc,
                    descricaoErro(NumeroErro::FalhaConexaoOdbc, driver) +
                        QStringLiteral(" (nenhum mecanismo atende o driver '%1')").arg(driver));
}
