#include "Ambiente.h"

#include <QCoreApplication>
#ifdef BRAVENT_TESTE_JANELAS
#include <QApplication>
using Aplicacao = QApplication; // the tests of windows drive real widgets
#else
using Aplicacao = QCoreApplication;
#endif
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Windows are driven off screen, also when ctest lists the tests (without the tests' environment).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
