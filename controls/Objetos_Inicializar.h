#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Objetos_Controle;
class QWidget;

// The uniform look of a window, set up once when it loads and kept for its lifetime (it is a child
// of the window): the theme on the window, the business-unit combos' lists closed when the window
// or its selection frame (a frame named "SELECAO", any case) is clicked or the window resized, and,
// when asked, the edit marking of every control but labels.
class Objetos_Inicializar : public QObject {
    Q_OBJECT

public:
    explicit Objetos_Inicializar(QObject* pai = nullptr);

    // The window itself and its controls.
    void Inicializar(QWidget* janela, bool vMostrarEditaveis, bool vSemJanela, bool vNaoAlterarGrids,
                     bool vNaoTrocarFundoForm, bool vNaoMudarFontSize);
    // A list of controls; their window is the first control's.
    void Inicializar(const QList<QWidget*>& vListaDeControls, bool vMostrarEditaveis, bool vSemJanela,
                     bool vNaoAlterarGrids, bool vNaoTrocarFundoForm, bool vNaoMudarFontSize);

    QWidget* cForm() const { return m_cForm; }
    QWidget* cFrameSelecao() const { return m_cFrameSelecao; }
    const QList<Objetos_Controle*>& controles() const { return m_controles; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void vincular(const QList<QWidget*>& lista, bool vMostrarEditaveis);
    void fecharListas();

    QPointer<QWidget> m_cForm;
    QPointer<QWidget> m_cFrameSelecao;
    QList<Objetos_Controle*> m_controles;
};
