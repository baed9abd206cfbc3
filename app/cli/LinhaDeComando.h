#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>

// Exit codes of bravent-cli.
namespace SaidaCli {
inline constexpr int Sucesso = 0;
inline constexpr int Falha = 1;
inline constexpr int Recusado = 2;
inline constexpr int AcessoNegado = 3;
inline constexpr int Uso = 64;
} // namespace SaidaCli

// What the command-line program reads and writes, so that tests can run it in the process.
struct TerminalCli {
    QTextStream* saida;
    QTextStream* erro;
    std::function<QString()> lerLinha; // the password: first line of standard input
};

// Runs one bravent-cli command (args without the program name) in the current folder, the folder
// of Tarvo.mdb, and returns the exit code. Messages go to terminal.erro; results to terminal.saida.
int executarBraventCli(const QStringList& args, const TerminalCli& terminal);
