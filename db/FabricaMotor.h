#pragma once

#include "MotorBanco.h"
#include "ServidorBanco.h"

#include <memory>

// The one place that knows which class serves each engine.

// The engine of the database file (Tarvo.mdb).
std::unique_ptr<MotorBanco> criarMotorArquivo();

// Creates an empty database file; conexao is the connect suffix (";pwd=...").
void criarArquivoBanco(const QString& caminho, const QString& conexao);

// The engine of the server named by a link's DRIVER= item; a driver no engine serves fails with
// 3151 (the connection cannot be made).
std::unique_ptr<ServidorBanco> criarMotorServidor(const QString& driver);
