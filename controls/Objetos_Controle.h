#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Binds one editable control of a window for the uniform look: every edit marks it light yellow
// (unless it shows the button face, the read-only look); a check box is marked whatever its colour;
// the window's Change indicator brings the whole window back to the clean state. Buttons, tabs and
// progress bars are bound to nothing.
class Objetos_Controle : public QObject {
    Q_OBJECT

public:
    explicit Objetos_Controle(QObject* pai = nullptr);

    // Binds the control to the first kind it is of.
    void Inicializar(QWidget* controle);

    QWidget* controle() const { return m_controle; }
    QWidget* cForm() const { return m_cForm; }

    // The clean state of every control of the window: the edit kinds white (unless they show the
    // button face), check boxes white under theme 2899 and the button face under the others.
    static void pEstadoLimpo(QWidget* janela);

private:
    void marcar();
    void marcarCaixa();

    QPointer<QWidget> m_controle;
    QPointer<QWidget> m_cForm;
};
