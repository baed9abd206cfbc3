#pragma once

#include <QDateTime>
#include <QString>

// The seams between the module and its surroundings: message boxes, letting pending window events
// run, ending the program, the clock and the random source. The application installs the real
// ones, the tests scripted ones, the command-line program a console presenter.

// Message box style codes (buttons + icon, added together), as the suite writes them.
namespace Estilo {
inline constexpr int OK = 0;
inline constexpr int OKCancelar = 1;
inline constexpr int SimNao = 4;
inline constexpr int RepetirCancelar = 5;
inline constexpr int Critico = 16;
inline constexpr int Pergunta = 32;
inline constexpr int Exclamacao = 48;
inline constexpr int Informacao = 64;
inline constexpr int SegundoBotaoPadrao = 256; // the second button, not the first, is the default
inline constexpr int TerceiroBotaoPadrao = 512;
inline constexpr int MascaraBotoes = 7;
inline constexpr int MascaraIcone = 112;
inline constexpr int MascaraBotaoPadrao = SegundoBotaoPadrao | TerceiroBotaoPadrao;
} // namespace Estilo

// Codes of the button pressed.
namespace Resposta {
inline constexpr int OK = 1;
inline constexpr int Cancelar = 2;
inline constexpr int Repetir = 4;
inline constexpr int Sim = 6;
inline constexpr int Nao = 7;
} // namespace Resposta

struct Mensagem {
    QString texto;
    int estilo = Estilo::OK;
    QString titulo; // the application's title when empty
};

// The answer given when nobody answers: OK, No or Cancel, never the button that changes data.
int respostaSegura(int estilo);

class Apresentador {
public:
    virtual ~Apresentador() = default;
    // Shows the message and returns the code of the button pressed.
    virtual int apresentar(const Mensagem& mensagem) = 0;
};

class Ambiente {
public:
    virtual ~Ambiente() = default;
    virtual void processarEventos() {}
    virtual QDateTime agora() const { return QDateTime::currentDateTime(); }
    // A fraction in [0, 1).
    virtual double aleatorio();
    // Ends the process. A test environment records the call and returns; the caller then
    // unwinds with ProgramaEncerrado, so no further work is done either way.
    virtual void encerrarPrograma(int codigo);
};

// Thrown when the program was asked to end and the environment did not end the process.
// Deliberately not a std::exception: handlers that ignore failures must not swallow it.
struct ProgramaEncerrado {
    int codigo;
};

// Installs the seams for the process (nullptr restores the defaults: a presenter that answers
// the first button without showing anything, the real clock, no events).
void definirApresentador(Apresentador* apresentador);
void definirAmbiente(Ambiente* ambiente);
Apresentador& apresentador();
Ambiente& ambiente();

// The one way to show a message box.
int MsgBox(const QString& texto, int estilo = Estilo::OK, const QString& titulo = {});
void DoEvents();
[[noreturn]] void EncerrarPrograma(int codigo = 1);
QDateTime Agora();
double Rnd();

// The application's title, shown on message boxes without their own title.
QString tituloAplicacao();
// The program's executable name without folder or extension ("Bravent" in the application).
QString nomeExecutavel();
void definirNomeExecutavel(const QString& nome);
