/*
 * Starts the program and reports start-up failures. pPrepararAplicacao must run first, once a
 * QApplication exists: it names the application, sets the locale and translations, and registers
 * the file's message-box presenter and environment. Main then takes the single-instance lock,
 * defines the database, loads and shows the main window and runs the event loop until it ends.
 * Exceptions that reach Main become exit codes, and database and execution errors also show the
 * message that fMensagemFalhaInicio picks by the engine's number.
 */
#include "Inicio.h"

#include "AmbienteQt.h"
#include "ApresentadorQt.h"
#include "Camada_BaseDados.h"
#include "ErroExecucao.h"
#include "EstadoProcesso.h"
#include "InstanciaUnica.h"
#include "MapaErros.h"
#include "Principal.h"
#include "Sessao.h"
#include "TraducoesQt.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>
#include <memory>

namespace {

// File-scope objects, so the pointers handed over in pPrepararAplicacao stay valid until the
// process exits.
ApresentadorQt g_apresentador;
AmbienteQt g_ambiente;

// Shows the failure's message and gives exit code 1.
int falhaInicio(long numero) {
    const Mensagem m = fMensagemFalhaInicio(numero);
    MsgBox(m.texto, m.estilo, m.titulo);
    return 1;
}

} // namespace

Mensagem fMensagemFalhaInicio(long numero) {
    switch (numero) {
    case NumeroErro::ArquivoNaoEncontrado:
        return {QStringLiteral(
                    "O programa não encontrou a base de dados. Para instalá-la use o CD original do Tarvo."),
                Estilo::Critico,
                {}};
    case NumeroErro::SenhaInvalida:
        return {QStringLiteral(
                    "O banco de dados do Tarvo não está na versão correta. Por favor, atualize o banco de "
                    "dados."),
                Estilo::Critico,
                {}};
    case NumeroErro::ErroDiscoRede:
        return {
            QStringLiteral("Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para "
                           "solucionar este problema."),
            Estilo::Exclamacao,
            {}};
    // Both numbers ask for the same repair.
    case NumeroErro::NaoEBanco:
    case NumeroErro::FormatoNaoReconhecido:
        return {QStringLiteral(
                    "A Base de dados precisa ser reparada! Utilize a opção Compacta/Repara base de dados."),
                Estilo::Critico,
                {}};
    case NumeroErro::SemPermissao:
        return {
            QStringLiteral("O banco de dados do Tarvo está 'somente para leitura'. Se você estiver em rede, "
                           "verifique o compartilhamento da pasta do Tarvo."),
            Estilo::Critico,
            {}};
    // Any other number goes into the text with no space before it, e.g. 3146 gives "Ocorreu o
    // erro3146. Entre em contato…", under the title "Atenção".
    default:
        return {QStringLiteral("Ocorreu o erro") + QString::number(numero) +
                    QStringLiteral(
                        ". Entre em contato com seu fornecedor, informe o número do erro para solucionar "
                        "este problema."),
                Estilo::Critico, QStringLiteral("Atenção")};
    }
}

void pPrepararAplicacao(const QString& versao) {
    QCoreApplication::setApplicationName(QStringLiteral("Bravent"));
    QCoreApplication::setApplicationVersion(versao);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Bravent"));
    QGuiApplication::setDesktopFileName(QStringLiteral("bravent"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/janelas/emblema.svg")));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));
    // Dereferences the application instance, so a QApplication must already exist.
    carregarTraducoesQt(*QCoreApplication::instance());
    definirApresentador(&g_apresentador);
    definirAmbiente(&g_ambiente);
}

int Main(const QStringList& argumentos) {
    // A second start ends at once, without a word and without touching the database.
    InstanciaUnica instancia;
    if (!instancia.obter())
        return 0;
    try {
        if (!Sessao().definirBase())
            return 1;
        auto janela = std::make_unique<Principal>();
        // The load sequence may end the program with ProgramaEncerrado, which is caught below and
        // returns its own code.
        janela->carregar(argumentos);
        janela->show();
        janela->activateWindow();
        // The start-up benchmark's runs end as soon as the window is shown.
        if (qEnvironmentVariableIsSet("BRAVENT_SAIR_AO_MOSTRAR"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        const int codigo = QApplication::exec();
        janela->close();
        // The window goes before the process's state: taking the skin off then has no widgets to
        // polish again.
        janela.reset();
        reiniciarEstadoProcesso();
        return codigo;
    } catch (const ProgramaEncerrado& e) {
        return e.codigo;
    } catch (const ErroBanco& e) {
        return falhaInicio(e.numero);
    } catch (const ErroExecucao& e) {
        return falhaInicio(e.numero);
    } catch (const std::exception&) {
        return falhaInicio(0);
    }
}
