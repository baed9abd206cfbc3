/*
 * Small free functions for files, folders, typed input and the Windows-1252 code page, none
 * keeping state. A file exists only when it opens for reading; deletion and renaming build on that
 * look. The two code-page conversions share one 32-entry table for the bytes 0x80-0x9F.
 */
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

// Characters 0x80-0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr char16_t k1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

bool fExisteArquivo(const QString& caminho) {
    // Every look first lets pending events run; the loops of pExcluirArquivo call this once per
    // pass.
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
    // Each pass restores the owner's write bit, lets events run and tries the removal, until the
    // file no longer opens or 5 s pass; a removal that keeps failing is not reported.
    while (fExisteArquivo(caminho) && relogio.elapsed() < kEsperaMs) {
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner);
        DoEvents();
        QFile::remove(caminho);
    }
}

void pRenomearArquivo(const QString& antigo, const QString& novo) {
    if (!fExisteArquivo(antigo))
        return;
    // QFile::rename does not overwrite an existing target, so novo is removed first.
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

QByteArray paraWindows1252(const QString& texto) {
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // ASCII and 0xA0-0xFF keep their code as the byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            saida.append(char(u));
            continue;
        }
        char byte = '?';
        // Looks the character up among the 32 table entries; a hit at index i gives byte 0x80 + i,
        // and U+FFFD is never matched, so it is written as '?'.
        for (int i = 0; i < 32; ++i)
            if (k1252[i] == u && u != 0xFFFD)
                byte = char(0x80 + i);
        saida.append(byte);
    }
    return saida;
}

QString deWindows1252(QByteArrayView bytes) {
    // One character per byte, as every table entry and every Latin-1 code is a single UTF-16 unit.
    QString saida(bytes.size(), Qt::Uninitialized);
    QChar* destino = saida.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *destino++ = u >= 0x80 && u < 0xA0 ? QChar(k1252[u - 0x80]) : QChar(u);
    }
    return saida;
}
