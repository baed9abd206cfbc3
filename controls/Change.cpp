#include "Change.h"

#include <QPainter>
#include <QSvgRenderer>

// The picture lives in a static library: its resources are registered by hand.
static void registrarImagens() {
    Q_INIT_RESOURCE(controls);
}

Change::Change(QWidget* pai) : QWidget(pai) {
    registrarImagens();
    setFixedSize(16, 16);
}

void Change::setCaption(const QString& caption) {
    m_caption = caption;
    Q_EMIT aoMudar();
}

void Change::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    QSvgRenderer(QStringLiteral(":/controls/change.svg")).render(&p, QRectF(rect()).adjusted(2, 2, -2, -2));
}
