// The bare Qt Widgets program the start-up benchmark compares the module with: one empty window of
// the main window's size, shown, and the program ends at once.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setFixedSize(716, 415);
    janela.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
