/*
 * Shows a Mensagem as a modal QMessageBox and turns the clicked button into a Resposta code. The
 * style bits pick the icon, the set of buttons, the default button and the Esc button, and an
 * empty title falls back to the application's title.
 */
#include "ApresentadorQt.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Only the icon bits count; any other value gives no icon.
QMessageBox::Icon icone(int estilo) {
    switch (estilo & Estilo::MascaraIcone) {
    case Estilo::Critico:
        return QMessageBox::Critical;
    case Estilo::Pergunta:
        return QMessageBox::Question;
    case Estilo::Exclamacao:
        return QMessageBox::Warning;
    case Estilo::Informacao:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of each style code, the first being the default one unless the style names another.
QList<QMessageBox::StandardButton> botoes(int estilo) {
    // Only the button bits count; a value not listed, zero included, gives a lone OK.
    switch (estilo & Estilo::MascaraBotoes) {
    case Estilo::OKCancelar:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2: // abort, retry, ignore
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3: // yes, no, cancel
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Estilo::SimNao:
        return {QMessageBox::Yes, QMessageBox::No};
    case Estilo::RepetirCancelar:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

} // namespace

void ApresentadorQt::montar(QMessageBox& caixa, const Mensagem& m) {
    QString texto = m.texto;
    // CRLF pairs become single newlines, so texts such as the not-found message break lines once.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    caixa.setWindowTitle(m.titulo.isEmpty() ? tituloAplicacao() : m.titulo);
    caixa.setText(texto);
    // Plain text, so characters in a message are never read as markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.setIcon(icone(m.estilo));
    const QList<QMessageBox::StandardButton> lista = botoes(m.estilo);
    QMessageBox::StandardButtons padrao;
    for (QMessageBox::StandardButton b : lista)
        padrao |= b;
    caixa.setStandardButtons(padrao);
    // The default-button bits divided by SegundoBotaoPadrao give a position; SegundoBotaoPadrao
    // alone gives 1, the second button, and a position past the list falls back to the first.
    const int padraoPedido = (m.estilo & Estilo::MascaraBotaoPadrao) / Estilo::SegundoBotaoPadrao;
    caixa.setDefaultButton(lista.at(padraoPedido < lista.size() ? padraoPedido : 0));
    // Esc answers the safe button: No, Cancel or the only OK.
    caixa.setEscapeButton(caixa.button(lista.size() == 1 ? lista.first() : lista.last()));
}

// Maps the Qt button to a Resposta code; Abort and Ignore give 3 and 5, and any other value gives
// Cancelar.
int ApresentadorQt::resposta(int botaoQt) {
    switch (botaoQt) {
    case QMessageBox::Ok:
        return Resposta::OK;
    case QMessageBox::Cancel:
        return Resposta::Cancelar;
    case QMessageBox::Abort:
        return 3;
    case QMessageBox::Retry:
        return Resposta::Repetir;
    case QMessageBox::Ignore:
        return 5;
    case QMessageBox::Yes:
        return Resposta::Sim;
    case QMessageBox::No:
        return Resposta::Nao;
    default:
        return Resposta::Cancelar;
    }
}

int ApresentadorQt::apresentar(const Mensagem& mensagem) {
    // The parent is the active window, which may be none at start-up.
    QMessageBox caixa(QApplication::activeWindow());
    montar(caixa, mensagem);
    // A message shown before any window (at start-up) still comes to the front.
    if (!caixa.parentWidget())
        caixa.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec blocks until a button ends the box, and its result is read as that button's value.
    const int r = caixa.exec();
    return resposta(r);
}
