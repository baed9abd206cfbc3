// bravent-cli: the module's work from the command line, for scripts and for shops that feed it
// from other systems. It runs in the folder of Tarvo.mdb and reports on standard error.

#include "Ambiente.h"
#include "LinhaDeComando.h"
#include "SenhaDaEntrada.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bravent"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));

    QTextStream saida(stdout);
    QTextStream erro(stderr);
    const TerminalCli terminal{&saida, &erro, [&erro] { return lerSenhaDaEntrada(STDIN_FILENO, erro); }};
    return executarBraventCli(app.arguments().mid(1), terminal);
}
