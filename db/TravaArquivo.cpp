/*
 * Wraps flock advisory locks on a descriptor the object owns and closes on destruction, which
 * releases the lock. The two factories open the file and lock it, blocking, and hand back the
 * descriptor only when both steps succeed. emUso probes with a non-blocking exclusive lock on a
 * fresh descriptor and closes it at once.
 */
#include "TravaArquivo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int abrir(const QString& caminho, int modo) {
    const QByteArray nome = QFile::encodeName(caminho);
    int fd;
    // Retried while a signal interrupts the call; O_CLOEXEC keeps the descriptor, and with it the
    // lock, out of programs started by exec.
    do
        fd = ::open(nome.constData(), modo | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool travar(int fd, int operacao) {
    int rc;
    do
        rc = ::flock(fd, operacao);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

TravaArquivo::~TravaArquivo() { ::close(m_descritor); }

std::unique_ptr<TravaArquivo> TravaArquivo::compartilhada(const QString& caminho) {
    const int fd = abrir(caminho, O_RDWR | O_CREAT);
    if (fd < 0)
        return nullptr;
    if (!travar(fd, LOCK_SH)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TravaArquivo>(new TravaArquivo(fd));
}

std::unique_ptr<TravaArquivo> TravaArquivo::exclusiva(const QString& caminho) {
    const int fd = abrir(caminho, O_RDONLY);
    if (fd < 0)
        return nullptr;
    if (!travar(fd, LOCK_EX)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TravaArquivo>(new TravaArquivo(fd));
}

bool TravaArquivo::emUso(const QString& caminho) {
    const int fd = abrir(caminho, O_RDONLY);
    if (fd < 0)
        return false;
    // A lock of another open of the file (another process, or another layer object of this one)
    // conflicts with this open's exclusive request.
    const bool livre = travar(fd, LOCK_EX | LOCK_NB);
    ::close(fd);
    // A failed non-blocking request means another open holds the lock; an unopenable file counts
    // as not in use.
    return !livre;
}
