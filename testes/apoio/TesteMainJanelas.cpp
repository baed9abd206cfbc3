// The main of the widget tests: a QApplication (on the offscreen platform the tests set), the
// Brazilian locale and the program's name. Linked into a test program in place of TesteMain.
#include "Ambiente.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Also when ctest lists the tests, which it does outside the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
