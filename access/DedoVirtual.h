#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// The finger of the tests on libfprint's virtual reader with storage (FP_VIRTUAL_DEVICE_STORAGE):
// commands such as "SCAN id" go to the reader's socket, one connection each, from a thread of
// their own, because the reader reads them only while the program waits inside libfprint. Each
// command is sent once the reader has taken the one before (it closes the connection then).
class DedoVirtual {
public:
    explicit DedoVirtual(QString soquete) : m_soquete(std::move(soquete)) {}
    ~DedoVirtual() { esperar(); }
    DedoVirtual(const DedoVirtual&) = delete;
    DedoVirtual& operator=(const DedoVirtual&) = delete;

    // Sends the commands in order, in the background.
    void colocar(const QStringList& comandos) {
        esperar();
        m_envio = std::thread([this, comandos] {
            for (const QString& c : comandos)
                enviar(c.toUtf8());
        });
    }

    // Waits until everything was sent.
    void esperar() {
        if (m_envio.joinable())
            m_envio.join();
    }

private:
    void enviar(const QByteArray& comando) const {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const QByteArray caminho = m_soquete.toLocal8Bit();
        qstrncpy(endereco.sun_path, caminho.constData(), sizeof endereco.sun_path);
        if (::connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 &&
            ::write(s, comando.constData(), size_t(comando.size())) == comando.size()) {
            char resposta[256];
            while (::read(s, resposta, sizeof resposta) > 0) {
            }
        }
        ::close(s);
    }

    QString m_soquete;
    std::thread m_envio;
};
