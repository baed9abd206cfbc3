/*
 * Builds the fixed-size loading window with an hourglass icon and its text, and shows it centred
 * and already painted before the caller's loading blocks the thread.
 */
#include "frm_Msg_Carregando.h"

#include "Twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>

frm_Msg_Carregando::frm_Msg_Carregando(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_Msg_Carregando"));
    setWindowTitle(QApplication::applicationDisplayName());
    setFixedSize(twips(5505), twips(1095));
    // Deleted when closed, so whoever closes it needs no other release.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Image1"));
    icone->setPixmap(QIcon(QStringLiteral(":/janelas/ampulheta.svg")).pixmap(32, 32));
    auto* texto = new QLabel(QStringLiteral("Carregando cadastros. Aguarde ..."), this);
    texto->setObjectName(QStringLiteral("Label1"));
    auto* leiaute = new QHBoxLayout(this);
    leiaute->setContentsMargins(16, 8, 16, 8);
    leiaute->setSpacing(12);
    leiaute->addWidget(icone);
    leiaute->addWidget(texto, 1);
}

void frm_Msg_Carregando::mostrarJa() {
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    // repaint paints at once instead of scheduling an update that the busy thread would not reach.
    repaint();
    // The window system gets to map and paint it before the loading takes the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
