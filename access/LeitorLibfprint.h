#pragma once

#include "LeitorBiometrico.h"

#include <QString>
#include <QStringList>
#include <functional>

// A real fingerprint reader through libfprint. A capture is libfprint's identification of one
// scan against the gallery of the stored templates (serialized FpPrint objects written as base64
// text), so the "captured template" is the stored template the scan matched; two templates then
// "compare" when their texts are the same. libfprint has no image quality: a completed scan counts
// 100, a scan the reader asks to repeat 40 (not accepted). The end of a capture: 0 when the finger
// was read (matched or not), 515 when it was cancelled, 516 when nobody put a finger on the reader
// within the time-out, 1 when the reader failed.
//
// The library's context lives from the first reader to the end of the process (or to
// descartarContexto, or the process's reset), so a reader that keeps prints on the device sees what
// was enrolled before.
class LeitorLibfprint : public LeitorBiometrico {
public:
    // The stored templates the capture identifies against (read when the capture starts).
    using FonteGaleria = std::function<QStringList()>;

    explicit LeitorLibfprint(FonteGaleria galeria);
    ~LeitorLibfprint() override;
    LeitorLibfprint(const LeitorLibfprint&) = delete;
    LeitorLibfprint& operator=(const LeitorLibfprint&) = delete;

    int erroCodigo() const override { return m_erro; }
    QString erroDescricao() const override { return m_descricaoErro; }
    int versaoMaior() const override;
    int versaoMenor() const override;

    void abrirDispositivo(int idDispositivo) override;
    void fecharDispositivo(int idDispositivo) override;
    int dispositivoErroCodigo() const override { return m_erroDispositivo; }
    QString dispositivoErroDescricao() const override { return m_descricaoErroDispositivo; }

    void capturar(const ParametrosCaptura& parametros, int argumento, OuvinteCaptura* ouvinte) override;
    QString modeloCapturado() const override { return m_modelo; }

    bool verificar(const QString& armazenado, const QString& capturado) override;
    int comparacaoErroCodigo() const override { return 0; }
    QString comparacaoErroDescricao() const override { return {}; }

    // Enrols one finger (numbered as fNomeDedo numbers them) with as many scans as the reader asks
    // for, and gives its template as text; empty on failure, with the reason in erro. The device is
    // opened and closed around it.
    QString cadastrarDigital(qint16 dedo, QString& erro);

    // Called each time the reader waits for a finger (to tell the user, or, in the tests, to put
    // the virtual finger on the virtual reader).
    std::function<void()> aoPedirDedo;

    // The name of the reader that was opened (empty before).
    QString nomeDispositivo() const { return m_nome; }

    // Drops the library's context; the next reader enumerates the devices again (for the tests).
    static void descartarContexto();

    struct Privado;

private:
    void falhaDispositivo(int codigo, const QString& descricao);

    FonteGaleria m_galeria;
    Privado* m_p;
    int m_erro = 0;
    QString m_descricaoErro;
    int m_erroDispositivo = 0;
    QString m_descricaoErroDispositivo;
    QString m_modelo;
    QString m_nome;
};

// The reader the settings choose (biometria/leitor): "libfprint" (the default) or "nenhum" (no
// reader: the login offers no fingerprint). The gallery is the current mode's stored templates.
FabricaLeitor fabricaLeitorDosAjustes();
