#pragma once

#include "BaseSuite.h"

#include <QList>
#include <QString>
#include <functional>

// The demo database: a small shop of the suite with a carcass and a forequarter to break down,
// two business units and three employees.
namespace DadosDemo {

// Enciphers a password the way the suite stores it (upper-cased, then shifted).
using Cifra = std::function<QString(const QString&)>;

struct Linha {
    QString tabela;
    BaseSuite::Valores valores;
};

// The rows of the demo, engine-neutral (typed values), in an order that any engine can insert.
// The rows of Tabela_Bravent come last: that table is the module's, created the module's way.
QList<Linha> linhas(const Cifra& cifra);

// The master password of the demo's configuration row, before enciphering.
QString senhaMestreDemo();

// Creates the demo database file; refuses (std::runtime_error with a Portuguese message) when the
// file exists. Everything created is removed again when a step fails.
void criarBaseDemo(const QString& caminho, const QString& conexao, const Cifra& cifra);

} // namespace DadosDemo
