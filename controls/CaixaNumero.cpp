#include "CaixaNumero.h"

#include "Formatos.h"
#include "LeitorNumeros.h"
#include "Modulo.h"
#include "Moeda.h"

#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Accepts, as it is typed, an optional minus, the integer digits and a comma followed by at most
// the box's count of decimals.
class ValidadorNumero : public QValidator {
public:
    ValidadorNumero(int digitosInteiros, int casas, QObject* pai)
        : QValidator(pai),
          m_forma(QStringLiteral("^-?\\d{0,%1}(,\\d{0,%2})?$").arg(digitosInteiros).arg(casas)) {}

    State validate(QString& texto, int&) const override {
        return m_forma.match(texto).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression m_forma;
};

} // namespace

CaixaNumero::CaixaNumero(int casasDecimais, int digitosInteiros, QWidget* pai)
    : QLineEdit(pai), m_casas(casasDecimais) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ValidadorNumero(digitosInteiros, m_casas, this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_reescrevendo)
            Q_EMIT Change();
    });
    reescrever(textoExibido(0));
}

double CaixaNumero::valor() const {
    const QString numero = numeroDoTexto(text().trimmed());
    if (numero.isEmpty())
        return 0;
    if (const auto v = lerNumeroDigitado(numero))
        return *v;
    return lerNumero(numero).value_or(0);
}

void CaixaNumero::definirValor(double valor) {
    setText(hasFocus() ? formaDigitacao(valor) : formaExibida(valor));
}

void CaixaNumero::esvaziar() {
    setText(QString());
}

QString CaixaNumero::textoExibido(double valor) const {
    return formaExibida(valor);
}

QString CaixaNumero::formaExibida(double valor) const {
    return formaDigitacao(valor);
}

QString CaixaNumero::formaDigitacao(double valor) const {
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounded on the decimal value first, as the suite's formats round.
    return local.toString(arredondar(valor, m_casas), 'f', m_casas);
}

void CaixaNumero::keyPressEvent(QKeyEvent* evento) {
    int tecla = evento->text().size() == 1 ? evento->text().at(0).unicode() : 0;
    if (tecla == '.' && fPontoParaVirgula(tecla) == ',') {
        QKeyEvent virgula(evento->type(), Qt::Key_Comma, evento->modifiers(), QString(QChar(tecla)),
                          evento->isAutoRepeat(), evento->count());
        QLineEdit::keyPressEvent(&virgula);
        evento->setAccepted(virgula.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CaixaNumero::focusInEvent(QFocusEvent* evento) {
    // An emptied box stays empty for the number to be typed in.
    if (!text().isEmpty())
        reescrever(formaDigitacao(valor()));
    QLineEdit::focusInEvent(evento);
    // Typing replaces the number, as the suite's boxes do; a click still places the cursor.
    if (evento->reason() != Qt::MouseFocusReason)
        selectAll();
}

void CaixaNumero::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    // A popup (the context menu) takes the focus for a moment; the box is still being edited.
    if (evento->reason() != Qt::PopupFocusReason)
        reescrever(formaExibida(valor()));
}

void CaixaNumero::reescrever(const QString& texto) {
    if (texto == text())
        return;
    const bool anterior = m_reescrevendo;
    m_reescrevendo = true;
    setText(texto);
    m_reescrevendo = anterior;
}
