#pragma once

#include <QString>
#include <QWidget>

// The clean-state indicator of a window: a small grey square with a picture. Assigning its Caption
// raises Change, which tells the window's control binding that every edit is saved (the marked
// controls turn white again). It keeps its 16 × 16 size.
class Change : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit Change(QWidget* pai = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    QSize sizeHint() const override { return {16, 16}; }

Q_SIGNALS:
    void aoMudar();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString m_caption;
};
