#include "Modulo.h"

#include "Ambiente.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// The waits are measured on a monotonic clock, so a wait across midnight still ends after 5 s.
constexpr qint64 kEsperaMs = 5000;

} // namespace

bool fExisteArquivo(const QString& caminho) {
    DoEvents();
    if (caminho.isEmpty() || QFileInfo(caminho).isDir())
        return false;
    QFile arquivo(caminho);
    const bool aberto = arquivo.open(QIODevice::ReadOnly);
    arquivo.close();
    return aberto;
}

void pExcluirArquivo(const QString& caminho, bool aguardarAntes) {
    QElapsedTimer relogio;
    if (aguardarAntes) {
        relogio.start();
        while (fExisteArquivo(caminho) && relogio.elapsed() < kEsperaMs)
            DoEvents();
    }
    relogio.start();
    while (fExisteArquivo(caminho) && relogio.elapsed() < kEsperaMs) {
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner);
        DoEvents();
        QFile::remove(caminho);
    }
}

void pRenomearArquivo(const QString& antigo, const QString& novo) {
    if (!fExisteArquivo(antigo))
        return;
    pExcluirArquivo(novo, false);
    if (!QFile::rename(antigo, novo))
        throw std::runtime_error(
            QStringLiteral("Não foi possível renomear %1 para %2.").arg(antigo, novo).toStdString());
}

bool fExistePasta(const QString& caminho) {
    return !caminho.isEmpty() && QFileInfo(caminho).isDir();
}

void pCriarPasta(const QString& caminho) {
    if (!fExistePasta(caminho))
        QDir().mkdir(caminho);
}

int fPontoParaVirgula(int& tecla) {
    if (tecla == '.')
        tecla = ',';
    return tecla;
}

bool fTextoValido(const QString& texto, bool verificacaoCurta) {
    static const QString curtos = QStringLiteral("*'\"&");
    static const QString completos = QStringLiteral(";/'*?!:<>{}[]@#=\\&\"");
    const QString& proibidos = verificacaoCurta ? curtos : completos;
    for (const QChar c : texto)
        if (proibidos.contains(c))
            return false;
    return true;
}

int fMensagem(const QString& texto, int estilo) {
    return MsgBox(texto, estilo);
}
