// bravent-cli: the module's work from the command line, for scripts and for shops that feed it
// from other systems. It runs in the folder of Tarvo.mdb and reports on standard error.

#include "Ambiente.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

namespace {

// Messages go to standard error; questions get the answer given on the command line.
class ApresentadorConsole : public Apresentador {
public:
    explicit ApresentadorConsole(bool respostaSim) : m_respostaSim(respostaSim) {}
    int apresentar(const Mensagem& m) override {
        QString texto = m.texto;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTextStream(stderr) << texto << Qt::endl;
        switch (m.estilo & Estilo::MascaraBotoes) {
        case Estilo::SimNao:
            return m_respostaSim ? Resposta::Sim : Resposta::Nao;
        case Estilo::RepetirCancelar:
        case Estilo::OKCancelar:
            return Resposta::Cancelar;
        default:
            return Resposta::OK;
        }
    }

private:
    bool m_respostaSim;
};

constexpr int kSaidaUso = 64;

int uso() {
    QTextStream(stderr) << "Uso: bravent-cli COMANDO [ARGUMENTOS]\n"
                           "  versao    mostra a versão do programa\n";
    return kSaidaUso;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bravent"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRAVENT_VERSAO));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));
    const QStringList args = app.arguments().mid(1);
    ApresentadorConsole console(args.contains(QStringLiteral("--sim")));
    definirApresentador(&console);

    if (args.isEmpty())
        return uso();
    if (args.first() == u"versao") {
        QTextStream(stdout) << "Bravent " << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    }
    return uso();
}
