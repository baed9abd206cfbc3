// bravent: the module's windows. It runs in the folder of Tarvo.mdb.
#include "Inicio.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pPrepararAplicacao(QStringLiteral(BRAVENT_VERSAO));
    return Main(app.arguments().mid(1));
}
