// bravent-cli: the module's work from the command line, for scripts and for shops that feed it
// from other systems. It runs in the folder of Tarvo.mdb and reports on standard error.

#include "Ajustes.h"
#include "Ambiente.h"
#include "DadosDemo.h"
#include "DadosDemoServidor.h"
#include "mod_Cust_Modulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <exception>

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
constexpr int kSaidaFalha = 1;

int uso() {
    QTextStream(stderr)
        << "Uso: bravent-cli COMANDO [ARGUMENTOS]\n"
           "  versao                   mostra a versão do programa\n"
           "  criar-base-demo [PASTA]  cria a base de demonstração Tarvo.mdb na pasta\n"
           "                           (a atual, se não for dada); nunca sobrescreve\n"
           "  criar-base-demo --servidor \"SERVER=...;PORT=...;DATABASE=...;UID=...\" [PASTA]\n"
           "                           cria as tabelas e os dados de demonstração nessa base\n"
           "                           do PostgreSQL e um Tarvo.mdb com vínculos para ela; a\n"
           "                           senha vem de PGPASSWORD, ~/.pgpass ou servidor/senha\n";
    return kSaidaUso;
}

// Creates the demo database Tarvo.mdb in the folder, with the file password of the settings and
// the employees' passwords enciphered with the suite's cipher; with --servidor, the data goes to
// that server database and Tarvo.mdb holds the links to it.
int criarBaseDemo(QStringList argumentos) {
    QString servidor;
    const qsizetype opcao = argumentos.indexOf(QStringLiteral("--servidor"));
    if (opcao >= 0) {
        if (opcao + 1 >= argumentos.size())
            return uso();
        servidor = argumentos.at(opcao + 1);
        argumentos.remove(opcao, 2);
    }
    if (argumentos.size() > 1)
        return uso();
    const QString pasta = argumentos.value(0, QStringLiteral("."));
    if (!QDir().mkpath(pasta)) {
        QTextStream(stderr) << "Não foi possível criar a pasta " << pasta << "." << Qt::endl;
        return kSaidaFalha;
    }
    const QString caminho = QDir(pasta).absoluteFilePath(QStringLiteral("Tarvo.mdb"));
    const auto cifra = [](const QString& senha) { return fCodificarSenha(senha, true); };
    try {
        if (servidor.isEmpty())
            DadosDemo::criarBaseDemo(caminho, Ajustes::atual().senhaBanco(), cifra);
        else
            DadosDemoServidor::criarBaseDemo(caminho, Ajustes::atual().senhaBanco(), servidor, cifra);
    } catch (const std::exception& e) {
        QTextStream(stderr) << QString::fromUtf8(e.what()) << Qt::endl;
        return kSaidaFalha;
    }
    QTextStream(stdout) << "Base de demonstração criada em " << QDir::toNativeSeparators(caminho) << "."
                        << Qt::endl;
    return 0;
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
    if (args.first() == u"criar-base-demo") {
        QStringList posicionais = args.mid(1);
        posicionais.removeAll(QStringLiteral("--sim"));
        return criarBaseDemo(posicionais);
    }
    return uso();
}
