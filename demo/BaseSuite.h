#pragma once

#include <QString>

class MotorBanco;

// Builds the suite's database (the tables the module reads and writes) for the tests and the demo.
namespace BaseSuite {

// Creates an empty database file with the file password (the configured suffix by default).
void criarArquivo(const QString& caminho);
void criarArquivo(const QString& caminho, const QString& conexao);

// Creates TABELA_CONFIG with one row: the installation's unit and the database version.
void criarTabelaConfig(MotorBanco& motor, int minhaUn = 1,
                       const QString& versao = QStringLiteral("10.00.000"));

} // namespace BaseSuite
