/*
 * Plays a RoteiroLeitor script as a LeitorBiometrico. Every reader the factory builds shares the
 * same script: each one takes the queued captures in order and appends to the same call log, so a
 * test can queue results before the login and read the calls afterwards. Device errors show only
 * after that reader has opened the device, and comparison errors only after it has compared.
 */
#include "LeitorSimulado.h"

LeitorSimulado::LeitorSimulado(std::shared_ptr<RoteiroLeitor> roteiro) : m_roteiro(std::move(roteiro)) {
    ++m_roteiro->leitoresCriados;
}

void LeitorSimulado::abrirDispositivo(int idDispositivo) {
    m_aberto = true;
    m_roteiro->chamadas << QStringLiteral("abrir %1").arg(idDispositivo);
}

void LeitorSimulado::fecharDispositivo(int idDispositivo) {
    m_roteiro->chamadas << QStringLiteral("fechar %1").arg(idDispositivo);
}

QString LeitorSimulado::dispositivoErroDescricao() const {
    return m_aberto ? m_roteiro->descricaoErroDispositivo : QString();
}

void LeitorSimulado::capturar(const ParametrosCaptura& parametros, int argumento, OuvinteCaptura* ouvinte) {
    m_roteiro->chamadas << QStringLiteral("capturar %1").arg(argumento);
    m_roteiro->parametros << parametros;
    // With the queue empty, a capture plays as a failure: no quality events, end event 1 and an
    // empty template.
    CapturaSimulada captura{{}, 1, {}};
    if (!m_roteiro->capturas.empty()) {
        captura = m_roteiro->capturas.front();
        m_roteiro->capturas.pop_front();
    }
    if (ouvinte) {
        for (int q : captura.qualidades)
            ouvinte->aoProgressoCaptura(q);
        ouvinte->aoFimCaptura(captura.EventID);
    }
    // The template is stored after the events, so a listener that reads modeloCapturado inside
    // aoFimCaptura still sees the previous one.
    m_modelo = captura.modelo;
}

bool LeitorSimulado::verificar(const QString& armazenado, const QString& capturado) {
    m_roteiro->chamadas << QStringLiteral("verificar");
    m_comparou = true;
    return m_roteiro->erroComparacao == 0 && !capturado.isEmpty() && armazenado == capturado;
}

QString LeitorSimulado::comparacaoErroDescricao() const {
    return m_comparou ? m_roteiro->descricaoErroComparacao : QString();
}

FabricaLeitor fabricaLeitorSimulado(std::shared_ptr<RoteiroLeitor> roteiro) {
    return [roteiro] { return std::make_unique<LeitorSimulado>(roteiro); };
}
