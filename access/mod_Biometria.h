#pragma once

#include "LeitorBiometrico.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Identification of an employee (or a customer) by a fingerprint: one capture compared with the
// templates the suite keeps, with a running log in the hosting window. The reader comes from the
// factory installed with definirFabricaLeitor; with none installed there is no reader.

// What the routines need of the window that hosts them: its log box and the handle of the picture
// box that shows the fingerprint's image.
class JanelaBiometria {
public:
    virtual ~JanelaBiometria() = default;
    virtual QString txtHistorico() const = 0;
    // Replaces the log box's text and puts the caret at its end.
    virtual void definirTxtHistorico(const QString& texto) = 0;
    virtual quintptr picDigital() const = 0;
};

// The capture state the login dialog keeps, written by the reader's events during a capture: the
// last quality seen, whether the capture is good enough, whether the user gave it up.
class EventosCapturaDigital : public OuvinteCaptura {
public:
    explicit EventosCapturaDigital(JanelaBiometria& janela) : m_janela(janela) {}

    void aoProgressoCaptura(int qualidade) override { UltimaQualidade = qualidade; }
    void aoFimCaptura(int EventID) override;

    qint32 UltimaQualidade = 0; // kept from one capture to the next
    bool DigitalAceita = false;
    bool DigitalAbandonada = false;

private:
    JanelaBiometria& m_janela;
};

// Installs the reader's factory (nullptr: no reader).
void definirFabricaLeitor(FabricaLeitor fabrica);
// Whether a factory is installed.
bool fFabricaLeitorInstalada();
// Every stored template of the mode's table (both columns, blank ones left out), in table order:
// the gallery a reader that identifies by itself compares the scan with. A table that cannot be
// read has been reported by the layer and gives none.
QStringList fModelosArmazenados();
// Employee mode (true: TABELA_DIGITALFUN, owners in TABELA_FUN) or customer mode (TABELA_DIGITALCLI).
bool& ModoFuncionario();
// The listener that receives the capture events (the login dialog's capture state).
void pAssinarEventosCaptura(OuvinteCaptura* ouvinte);

// Creates the reader's objects, opens the device and closes it again: true when neither the
// library nor the device reports an error. With mostrarErros a failure is shown; with detalhado
// the outcome is logged in the window.
bool fInicializarLeitor(JanelaBiometria& janela, bool mostrarErros, bool detalhado);
// One capture with that time-out; its template is kept for the identification.
void pCapturarDigital(JanelaBiometria& janela, qint16 segundos);
// Looks the kept template up in the mode's template table: true when the first matching row's
// owner exists, with the owner's code and the row's second column.
bool fIdentificarDigital(JanelaBiometria& janela, qint32& codigo, qint16& segundaColuna);
bool fIdentificarDigital(JanelaBiometria& janela);
bool fDigitalConfere(const QString& armazenado, const QString& capturado);
bool fTemDigitalCapturada();
// Appends a piece to the window's log: line breaks before and after, six blanks per indent step,
// optionally the date and time. A log of 20000 characters or more is first cut to its last 1000.
void pHistorico(JanelaBiometria& janela, qint16 quebrasAntes, qint16 quebrasDepois, qint16 recuos,
                bool comData, const QString& texto);
QString fNomeDedo(qint16 dedo);
// Releases the reader's objects.
void pFinalizarLeitor();
// Forgets the reader, its factory, the kept template, the listener and the mode (a new process,
// for the tests).
void reiniciarBiometria();
