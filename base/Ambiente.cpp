/*
 * Holds the process-wide presenter and environment as pointers. They start out as a presenter that
 * answers without showing anything and a base environment. The free functions forward to whatever
 * is installed, and installing null restores the defaults. EncerrarPrograma always throws after
 * the environment's call returns, so no caller continues past it.
 */
#include "Ambiente.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdlib>

namespace {

class ApresentadorSilencioso : public Apresentador {
public:
    // Shows nothing and answers the safe button for the style.
    int apresentar(const Mensagem& m) override { return respostaSegura(m.estilo); }
};

ApresentadorSilencioso g_silencioso;
Ambiente g_ambientePadrao;
Apresentador* g_apresentador = &g_silencioso;
Ambiente* g_ambiente = &g_ambientePadrao;
QString g_nomeExecutavel;

} // namespace

int respostaSegura(int estilo) {
    // Only the button bits decide the answer. For example, SimNao + Pergunta = 36, and 36 & 7 = 4
    // gives No; Critico = 16, and 16 & 7 = 0 gives OK.
    switch (estilo & Estilo::MascaraBotoes) {
    case Estilo::SimNao:
        return Resposta::Nao;
    case Estilo::RepetirCancelar:
    case Estilo::OKCancelar:
        return Resposta::Cancelar;
    default:
        return Resposta::OK;
    }
}

double Ambiente::aleatorio() {
    return QRandomGenerator::global()->generateDouble();
}

void Ambiente::encerrarPrograma(int codigo) {
    std::exit(codigo);
}

void definirApresentador(Apresentador* a) {
    g_apresentador = a ? a : &g_silencioso;
}
void definirAmbiente(Ambiente* a) {
    g_ambiente = a ? a : &g_ambientePadrao;
}
Apresentador& apresentador() {
    return *g_apresentador;
}
Ambiente& ambiente() {
    return *g_ambiente;
}

int MsgBox(const QString& texto, int estilo, const QString& titulo) {
    // An empty title is replaced by the application's title before the message reaches the
    // presenter.
    return g_apresentador->apresentar({texto, estilo, titulo.isEmpty() ? tituloAplicacao() : titulo});
}

void DoEvents() {
    g_ambiente->processarEventos();
}

void EncerrarPrograma(int codigo) {
    g_ambiente->encerrarPrograma(codigo);
    // A test environment returns from encerrarPrograma, so the throw is what keeps the caller from
    // going on.
    throw ProgramaEncerrado{codigo};
}

QDateTime Agora() {
    return g_ambiente->agora();
}
double Rnd() {
    return g_ambiente->aleatorio();
}

QString tituloAplicacao() {
    return nomeExecutavel();
}

QString nomeExecutavel() {
    // A name set explicitly wins. Otherwise the application file's base name is used, or, without
    // an application, the executable link's last path segment up to its first dot.
    if (!g_nomeExecutavel.isEmpty())
        return g_nomeExecutavel;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1).section(u'.', 0, 0);
}

void definirNomeExecutavel(const QString& nome) {
    g_nomeExecutavel = nome;
}
