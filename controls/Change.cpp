/*
 * Paints a fixed 16 × 16 grey square with an SVG picture inset by 2 pixels; each Caption
 * assignment, even an unchanged one, raises aoMudar.
 */
#include "Change.h"

#include <QPainter>
#include <QSvgRenderer>

Change::Change(QWidget* pai) : QWidget(pai) {
    setFixedSize(16, 16);
}

void Change::setCaption(const QString& caption) {
    m_caption = caption;
    Q_EMIT aoMudar();
}

void Change::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    QSvgRenderer(QStringLiteral(":/controles/change.svg")).render(&p, QRectF(rect()).adjusted(2, 2, -2, -2));
}
