#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class Camada_BaseDados;
class QComboBox;
class QToolButton;

// What the control keeps from its design (written only when it differs from the default).
struct PropriedadesAtualizaCombo {
    QString Tabela;   // the FROM part: a table, or a table expression with joins, WHERE, GROUP BY, ORDER BY
    QString Campo1;   // the column (or expression) shown
    QString Campo2;   // the value column; empty for a one-column list
    QString Mensagem; // the list's name, for the refresh tooltip and the failure message
    QString PrimeiraLinha; // an extra first line of value -1 ("all", "none")
    bool BotaoEsquerda = false;
    bool CarregarAoInciar = true;
    bool CarregarNoGotFocus = true;
    bool MostrarBotao = true;
    bool ZerarAoAtualizar = false;
    bool FormatarStandart = false;
    bool PrimeiraLinhaRecebidaSemParenteses = false;
    QString DataField;
    bool Enabled = true;
    QColor BackColor = Qt::white;
    QString FontName = QStringLiteral("MS Sans Serif");
    int FontSize = 8;
};

// The combo box that fills itself from a table of the suite's database: it shows one column of the
// rows and keeps a second as each item's value. A small button beside it reloads the list. Each load
// defines, uses and releases a database layer object of the control's own.
//
// The combo is editable: typing finds the items that contain the typed text, and a text that equals
// an item's text chooses that item.
class AtualizaCombo : public QWidget {
    Q_OBJECT
public:
    explicit AtualizaCombo(const PropriedadesAtualizaCombo& propriedades = {}, QWidget* pai = nullptr);
    ~AtualizaCombo() override;

    // Reloads the list, exactly as a click on the refresh button.
    void Atualizar();
    // Loads the list when it has not been loaded yet (as the first focus or the first drop-down
    // would): a list not yet needed costs nothing.
    void CarregarSePreciso();
    // Fills vObjeto from the query on vTabela; changes to vCampo1 (supplier names) and vPadrao (the
    // first line, formatted) stay with the caller. Failures are shown; the items added so far stay.
    void pCarregarCombo(QComboBox& vObjeto, const QString& vTabela, QString& vCampo1, const QString& vCampo2,
                        const QString& vMensagem, QString& vPadrao, bool vFormatarStandart,
                        bool vPrimeiraSemParenteses);

    // "-1" when no item is chosen, else the chosen item's value column. Setting it chooses the item
    // of that value (none when there is no such item) and raises Click.
    QString Value() const;
    void setValue(const QString& valor);
    // The chosen item's value as a whole number; -1 when no item is chosen. Setting it raises nothing.
    qint32 Codigo() const;
    void setCodigo(qint32 codigo);
    // The text shown. Setting it chooses the item of that text (none when there is no such item).
    QString Text() const;
    void setText(const QString& texto);
    int ListIndex() const;
    void setListIndex(int indice);
    int ListCount() const;
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool alterado) { m_dataChanged = alterado; }
    bool Carregado() const { return m_carregado; }
    void setEnabled(bool habilitado);
    bool Enabled() const;
    void setBackColorImage(const QColor& cor);

    // The persisted properties; a change takes effect at the next load.
    PropriedadesAtualizaCombo& propriedades() { return m_p; }
    void setTabela(const QString& tabela) { m_p.Tabela = tabela; }
    const QString& Tabela() const { return m_p.Tabela; }
    // The last query the control ran.
    const QString& ultimaConsulta() const { return m_ultimaConsulta; }

    QComboBox* combo() const { return m_combo; }
    QToolButton* botao() const { return m_botao; }

Q_SIGNALS:
    // An item was chosen in the list, or Value was set.
    void Click();
    // The shown text changed (typed, or by a choice).
    void Change();
    // The focus left the control for another control of the window.
    void Validate();
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void pCarregar();
    void aplicarPropriedades();
    void adicionarPrimeiraLinha(QComboBox& vObjeto, QString& vPadrao, bool vFormatarStandart,
                                bool vPrimeiraSemParenteses, bool comValor);
    void focoMudou(QWidget* antes, QWidget* depois);
    int indiceDoValor(const QString& valor) const;
    void escolher(int indice);

    PropriedadesAtualizaCombo m_p;
    QComboBox* m_combo;
    QToolButton* m_botao;
    // The application's focus changes reach the control until its own part is gone: the focus
    // moves while the base widget destroys the children, when this object is no combo any more.
    QMetaObject::Connection m_foco;
    Camada_BaseDados* m_banco = nullptr; // the control's own, while a load runs
    bool m_carregado = false;
    bool m_dataChanged = false;
    QString m_ultimaConsulta;
};
