#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// What the fingerprint identification needs of a reader and its vendor's library, and nothing
// more: error codes and texts of the library and of the device, the library's version, opening
// and closing the device, one capture with its quality and end events, the captured template as
// text and the comparison of two text templates. A real backend and the simulated reader of the
// tests and the demo implement it.

// The device identifier that lets the library find the reader by itself.
inline constexpr int kDispositivoAutomatico = 255;

// Receives the events of a capture; they arrive on the same thread while capturar() runs.
class OuvinteCaptura {
public:
    virtual ~OuvinteCaptura() = default;
    // Progress of the capture: the quality of the image so far, 0 to 100.
    virtual void aoProgressoCaptura(int qualidade) = 0;
    // End of the capture: 0 when it completed; 515 and 516 when it was abandoned.
    virtual void aoFimCaptura(int EventID) = 0;
};

struct ParametrosCaptura {
    int estiloJanela = 1;
    QString corDigital = QStringLiteral("000000");
    QString corFundo = QStringLiteral("FFFFFF");
    int tempoLimiteMs = 0;
    quintptr janelaImagem = 0; // handle of the window that shows the fingerprint's image
};

class LeitorBiometrico {
public:
    virtual ~LeitorBiometrico() = default;

    // The library: 0 when its last operation succeeded.
    virtual int erroCodigo() const = 0;
    virtual QString erroDescricao() const = 0;
    virtual int versaoMaior() const = 0;
    virtual int versaoMenor() const = 0;

    // The device: 0 when its last operation succeeded.
    virtual void abrirDispositivo(int idDispositivo) = 0;
    virtual void fecharDispositivo(int idDispositivo) = 0;
    virtual int dispositivoErroCodigo() const = 0;
    virtual QString dispositivoErroDescricao() const = 0;

    // Captures one fingerprint (argument 0: the library's ordinary capture); returns when the
    // capture ends, after the events have reached the listener (when there is one).
    virtual void capturar(const ParametrosCaptura& parametros, int argumento, OuvinteCaptura* ouvinte) = 0;
    // The template of the last capture, in the library's text encoding.
    virtual QString modeloCapturado() const = 0;

    // Compares two text templates: true when they are the same finger.
    virtual bool verificar(const QString& armazenado, const QString& capturado) = 0;
    virtual int comparacaoErroCodigo() const = 0;
    virtual QString comparacaoErroDescricao() const = 0;
};

// Creates the reader's objects afresh (each initialisation replaces the previous ones).
using FabricaLeitor = std::function<std::unique_ptr<LeitorBiometrico>()>;
