#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// A drop-down for choosing one or several of the suite's business units. Closed, it looks like a
// combo box whose text lists the chosen units; opened, it shows a check-box list headed by
// "(Todas)" (several units) or a plain list (one unit). The control never ends with no unit
// chosen, and with exactly two units the choice is one of them or both. The opened list floats
// over the window's other controls, above the combo (or below it with ListaParaBaixo).
class ComboCheckUN : public QWidget {
    Q_OBJECT
    Q_PROPERTY(
        bool Nao_Mostrar_Concentradora READ Nao_Mostrar_Concentradora WRITE setNao_Mostrar_Concentradora)
    Q_PROPERTY(bool MultiplaSelecao READ MultiplaSelecao WRITE setMultiplaSelecao)
    Q_PROPERTY(qint16 ItensNaLista READ ItensNaLista WRITE setItensNaLista)
    Q_PROPERTY(bool ListaParaBaixo READ ListaParaBaixo WRITE setListaParaBaixo)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(qint16 FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString UNsMarcadas READ UNsMarcadas WRITE setUNsMarcadas)
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(bool TodasMarcadas READ TodasMarcadas WRITE setTodasMarcadas)
    Q_PROPERTY(qint16 QuantasMarcadas READ QuantasMarcadas)

public:
    explicit ComboCheckUN(QWidget* pai = nullptr);
    ~ComboCheckUN() override;

    // Loads the units: vTipoPermissao 2 every unit, 3 to 5 those the logged-in employee may use
    // for that kind of permission; then marks the initial choice (MarcarUNInicial).
    void pCarregaCboUnidadeNegocio(qint32 vTipoPermissao, bool vSemTodas, bool vMinhaUN);
    // The installation's own unit (with vMinhaUN), else the default unit (or, in single mode, the
    // own unit), else every unit, or the first with vSemTodas.
    void MarcarUNInicial();
    // Hides (true) or shows the opened list.
    void pFecharLista(bool vFechar);
    bool listaAberta() const;

    bool Nao_Mostrar_Concentradora() const { return m_naoMostrarConcentradora; }
    void setNao_Mostrar_Concentradora(bool v) { m_naoMostrarConcentradora = v; }
    bool MultiplaSelecao() const { return m_multipla; }
    void setMultiplaSelecao(bool v);
    qint16 ItensNaLista() const { return m_itensNaLista; }
    void setItensNaLista(qint16 v) { m_itensNaLista = v; }
    bool ListaParaBaixo() const { return m_listaParaBaixo; }
    void setListaParaBaixo(bool v);
    QColor BackColor() const { return m_corFundo; }
    void setBackColor(const QColor& cor);
    QString FontName() const { return m_fonte; }
    void setFontName(const QString& nome);
    qint16 FontSize() const { return m_tamanhoFonte; }
    void setFontSize(qint16 tamanho);

    // The chosen codes joined by ","; "-1" when none. Setting "" marks the initial choice.
    QString UNsMarcadas() const;
    void setUNsMarcadas(const QString& codigos);
    // -1 when in multiple mode every unit is chosen, else the first chosen code.
    qint32 Value() const;
    void setValue(qint32 codigo);
    QString Text() const;
    bool TodasMarcadas() const;
    void setTodasMarcadas(bool todas);
    qint16 QuantasMarcadas() const;

    QSize sizeHint() const override;

    // The parts, for the window's tests: the closed combo, its label, the arrow, the two lists.
    QFrame* picCombo() const { return m_picCombo; }
    QLabel* lblMarcadas() const { return m_lblMarcadas; }
    QToolButton* Seta() const { return m_seta; }
    QListWidget* lstMarcadas() const { return m_lstMarcadas; }
    QListWidget* lstSelecionadas() const { return m_lstSelecionadas; }

Q_SIGNALS:
    // After every change of the chosen units.
    void Change();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QListWidget* lista() const;
    int primeiroItemUnidade() const { return m_multipla ? 1 : 0; }
    qint32 codigoDoItem(int linha) const;
    bool marcado(int linha) const;
    void definirMarca(int linha, bool marca);
    int linhaDoCodigo(qint32 codigo) const;
    void limparMarcas();
    void aoMarcar(int p);
    void alternarLista();
    void posicionarLista();
    void aplicarAparencia();
    void aplicarFoco(bool comFoco);
    QString textoDoSql(qint32 vTipoPermissao) const;

    QFrame* m_picCombo;
    QLabel* m_lblMarcadas;
    QToolButton* m_seta;
    QListWidget* m_lstMarcadas;
    QListWidget* m_lstSelecionadas;
    QPointer<QListWidget> m_vigiaMarcadas, m_vigiaSelecionadas;

    bool m_naoMostrarConcentradora = false;
    bool m_multipla = true;
    qint16 m_itensNaLista = 8;
    bool m_listaParaBaixo = false;
    QColor m_corFundo{0xFF, 0xFF, 0xFF};
    QString m_fonte = QStringLiteral("MS Sans Serif");
    qint16 m_tamanhoFonte = 8;

    bool m_vMinhaUN = false;
    bool m_vSemTodas = false;
    bool m_guarda = false;     // the control itself is changing the marks
    QString m_codigosMarcados; // the label's tag
};
