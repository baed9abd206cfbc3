#pragma once

#include "DadosDemo.h"

#include <QString>

// The demo database of a shop with several stations: the suite's tables and the demo data on a
// PostgreSQL database, and a Tarvo.mdb whose links point there.
namespace DadosDemoServidor {

// The connect string of the links for the server items given ("SERVER=...;PORT=...;DATABASE=...;
// UID=..."), with the driver named when the items do not name one.
QString conexaoDosVinculos(const QString& itensServidor);

// Creates the demo on the server database the items name, and Tarvo.mdb at caminho (the file
// password conexaoArquivo). Refuses (std::runtime_error with a Portuguese message) when the file
// exists, when the items carry a password (it is never stored in the file: the server password
// comes from the settings or the client library's own sources), or when the database already has
// any of the suite's tables. Everything created is removed again when a step fails.
void criarBaseDemo(const QString& caminho, const QString& conexaoArquivo, const QString& itensServidor,
                   const DadosDemo::Cifra& cifra);

} // namespace DadosDemoServidor
