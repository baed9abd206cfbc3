#pragma once

#include "LeitorBiometrico.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

// One capture as the simulated reader plays it: the quality events, the end event and the
// template the capture yields.
struct CapturaSimulada {
    QList<int> qualidades;
    int EventID = 0;
    QString modelo;
};

// The script of a simulated reader, shared by every reader object the factory creates (each
// initialisation creates a new one) and by whoever wrote it, who also reads what was done.
struct RoteiroLeitor {
    int erroPrincipal = 0;
    QString descricaoErroPrincipal;
    int erroDispositivo = 0; // reported once the device has been opened
    QString descricaoErroDispositivo;
    int versaoMaior = 1;
    int versaoMenor = 0;
    // Captures in the order they will be made; with none left a capture times out (event 1,
    // no template).
    std::deque<CapturaSimulada> capturas;
    int erroComparacao = 0; // reported by every comparison
    QString descricaoErroComparacao;

    // What the readers did: "abrir 255", "fechar 255", "capturar 0", "verificar".
    QStringList chamadas;
    QList<ParametrosCaptura> parametros;
    int leitoresCriados = 0;
};

// A reader that plays a script: two templates are the same finger when their texts are equal.
class LeitorSimulado : public LeitorBiometrico {
public:
    explicit LeitorSimulado(std::shared_ptr<RoteiroLeitor> roteiro);

    int erroCodigo() const override { return m_roteiro->erroPrincipal; }
    QString erroDescricao() const override { return m_roteiro->descricaoErroPrincipal; }
    int versaoMaior() const override { return m_roteiro->versaoMaior; }
    int versaoMenor() const override { return m_roteiro->versaoMenor; }
    void abrirDispositivo(int idDispositivo) override;
    void fecharDispositivo(int idDispositivo) override;
    int dispositivoErroCodigo() const override { return m_aberto ? m_roteiro->erroDispositivo : 0; }
    QString dispositivoErroDescricao() const override;
    void capturar(const ParametrosCaptura& parametros, int argumento, OuvinteCaptura* ouvinte) override;
    QString modeloCapturado() const override { return m_modelo; }
    bool verificar(const QString& armazenado, const QString& capturado) override;
    int comparacaoErroCodigo() const override { return m_comparou ? m_roteiro->erroComparacao : 0; }
    QString comparacaoErroDescricao() const override;

private:
    std::shared_ptr<RoteiroLeitor> m_roteiro;
    QString m_modelo;
    bool m_aberto = false; // the device was opened at least once
    bool m_comparou = false;
};

// The factory to install with definirFabricaLeitor.
FabricaLeitor fabricaLeitorSimulado(std::shared_ptr<RoteiroLeitor> roteiro);
