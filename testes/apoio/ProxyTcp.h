#pragma once

#include <QByteArray>
#include <atomic>
#include <thread>

// A TCP relay between the module and the test server, on a port of its own on loopback: what one
// side sends reaches the other, until the relay is told to cut the connection right after the
// server's answer holds a given text (the answer itself never reaches the module). It stands for
// a network that drops a connection at the worst moment: after the server did the work, before
// the module heard of it; or before the server heard of it. The module's side must not use
// encryption (PGSSLMODE=disable).
class ProxyTcp {
public:
    ProxyTcp(const QByteArray& hostDestino, int portaDestino);
    ~ProxyTcp();
    ProxyTcp(const ProxyTcp&) = delete;
    ProxyTcp& operator=(const ProxyTcp&) = delete;

    // The port the module connects to (0 when the relay could not listen).
    int porta() const { return m_porta; }
    // Cuts the connection, unanswered, when the server's answer holds texto.
    void cortarAposResposta(const QByteArray& texto) {
        m_corte = texto;
        m_doServidor = true;
        m_cortar = true;
    }
    // Cuts the connection when the module sends texto, which never reaches the server.
    void cortarAoEnviar(const QByteArray& texto) {
        m_corte = texto;
        m_doServidor = false;
        m_cortar = true;
    }
    bool cortou() const { return m_cortou; }

private:
    void atender();
    void retransmitir(int cliente);

    QByteArray m_host;
    int m_portaDestino;
    int m_escuta = -1;
    int m_porta = 0;
    QByteArray m_corte;
    bool m_doServidor = true;
    std::atomic<bool> m_cortar{false};
    std::atomic<bool> m_cortou{false};
    std::atomic<bool> m_parar{false};
    std::thread m_linha;
};
