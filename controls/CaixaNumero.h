#pragma once

#include <QLineEdit>

// The module's number box: a line edit that holds a number with a fixed count of decimals, in the
// Brazilian form (decimal comma, no thousands separator while typing). A full stop typed is taken as
// the decimal comma; anything that is not part of a number is refused as it is typed. On leaving,
// the text is shown again in the box's fixed form ("0,000" for three decimals).
class CaixaNumero : public QLineEdit {
    Q_OBJECT
public:
    explicit CaixaNumero(int casasDecimais, QWidget* pai = nullptr) : CaixaNumero(casasDecimais, 9, pai) {}

    int casasDecimais() const { return m_casas; }
    // The number the text stands for; an empty or unreadable text is 0.
    double valor() const;
    // Shows the value in the box's fixed form; raises Change when the text changes.
    void definirValor(double valor);
    // Empties the box (its value reads 0); raises Change when it had text.
    void esvaziar();
    // The text of a value in the form shown when the box is left.
    QString textoExibido(double valor) const;

Q_SIGNALS:
    // The text changed, by typing or by the program; reformatting the same value does not count.
    void Change();

protected:
    // digitosInteiros: the largest count of integer digits accepted.
    CaixaNumero(int casasDecimais, int digitosInteiros, QWidget* pai);

    // Derived boxes show the number in their own form around the typed digits.
    virtual QString formaExibida(double valor) const;
    virtual QString formaDigitacao(double valor) const;
    // The typed number inside the text, without what formaExibida adds around it.
    virtual QString numeroDoTexto(const QString& texto) const { return texto; }

    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

    // Rewrites the text without raising Change (the value is the same).
    void reescrever(const QString& texto);

private:
    int m_casas;
    bool m_reescrevendo = false;
};
