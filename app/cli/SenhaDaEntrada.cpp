#include "SenhaDaEntrada.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's settings while its echo is off, for the signal handler that puts them back.
int g_terminal = -1;
termios g_original;

void restaurarEInterromper(int sinal) {
    tcsetattr(g_terminal, TCSANOW, &g_original);
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// One line, without its line break; a read that ends early gives what came.
QByteArray lerLinha(int descritor) {
    QByteArray linha;
    char c;
    for (;;) {
        const ssize_t lido = ::read(descritor, &c, 1);
        if (lido < 0 && errno == EINTR)
            continue;
        if (lido != 1 || c == '\n')
            break;
        linha += c;
    }
    if (linha.endsWith('\r'))
        linha.chop(1);
    return linha;
}

// Echo off while the password is typed; Ctrl+C and the end of the session put the echo back.
class EcoDesligado {
public:
    explicit EcoDesligado(int terminal) {
        tcgetattr(terminal, &g_original);
        g_terminal = terminal;
        m_int = std::signal(SIGINT, restaurarEInterromper);
        m_term = std::signal(SIGTERM, restaurarEInterromper);
        m_hup = std::signal(SIGHUP, restaurarEInterromper);
        termios semEco = g_original;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        semEco.c_lflag |= ECHONL;
        tcsetattr(terminal, TCSANOW, &semEco);
    }
    ~EcoDesligado() {
        tcsetattr(g_terminal, TCSANOW, &g_original);
        std::signal(SIGINT, m_int);
        std::signal(SIGTERM, m_term);
        std::signal(SIGHUP, m_hup);
        g_terminal = -1;
    }
    EcoDesligado(const EcoDesligado&) = delete;
    EcoDesligado& operator=(const EcoDesligado&) = delete;

private:
    void (*m_int)(int);
    void (*m_term)(int);
    void (*m_hup)(int);
};

} // namespace

QString lerSenhaDaEntrada(int descritor, QTextStream& erro) {
    if (!isatty(descritor))
        return QString::fromUtf8(lerLinha(descritor));
    erro << QStringLiteral("Senha: ") << Qt::flush;
    EcoDesligado eco(descritor);
    return QString::fromUtf8(lerLinha(descritor));
}
