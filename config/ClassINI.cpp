#include "ClassINI.h"

#include "Ajustes.h"
#include "Modulo.h"
#include "mod_TratamentoErro.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace {

// Blanks around names and values are not part of them.
QString aparado(QStringView texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && (texto[inicio] == u' ' || texto[inicio] == u'\t'))
        ++inicio;
    while (fim > inicio && (texto[fim - 1] == u' ' || texto[fim - 1] == u'\t' || texto[fim - 1] == u'\r'))
        --fim;
    return texto.mid(inicio, fim - inicio).toString();
}

QStringList lerLinhas(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = deWindows1252(arquivo.readAll()).split(u'\n');
    for (QString& linha : linhas)
        if (linha.endsWith(u'\r'))
            linha.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The section named by a "[...]" line; nothing for any other line.
std::optional<QString> secaoDaLinha(const QString& linha) {
    const QString t = aparado(linha);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype fecha = t.indexOf(u']');
    return aparado(QStringView(t).mid(1, fecha < 0 ? -1 : fecha - 1));
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key sits in the lines: the index of its line, or of the section's last entry when the
// key is missing (-1 when the section is missing too).
struct Posicao {
    qsizetype secao = -1;
    qsizetype chave = -1;
    qsizetype ultimaDaSecao = -1;
};

Posicao localizar(const QStringList& linhas, const QString& secao, const QString& chave) {
    Posicao p;
    bool dentro = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (const auto nome = secaoDaLinha(linhas[i])) {
            if (dentro)
                break; // the first section of that name is the one read and written
            dentro = mesmoNome(*nome, secao);
            if (dentro)
                p.secao = p.ultimaDaSecao = i;
            continue;
        }
        if (!dentro)
            continue;
        const QString t = aparado(linhas[i]);
        if (t.isEmpty() || t.startsWith(u';'))
            continue;
        p.ultimaDaSecao = i;
        const qsizetype igual = t.indexOf(u'=');
        if (igual >= 0 && mesmoNome(aparado(QStringView(t).left(igual)), chave)) {
            p.chave = i;
            break;
        }
    }
    return p;
}

std::optional<QString> lerValor(const QString& caminho, const QString& secao, const QString& chave) {
    const QStringList linhas = lerLinhas(caminho);
    const Posicao p = localizar(linhas, secao, chave);
    if (p.chave < 0)
        return std::nullopt;
    const QString& linha = linhas[p.chave];
    QString valor = aparado(QStringView(linha).mid(linha.indexOf(u'=') + 1));
    // A value enclosed in a pair of the same quotes is read without them.
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') &&
        valor.back() == valor.front())
        valor = valor.mid(1, valor.size() - 2);
    return valor;
}

// The system call the suite relies on: the value or the default, cut to the buffer's size less
// the terminating character.
QString lerTexto(const QString& caminho, const QString& secao, const QString& chave, const QString& padrao,
                 qint32 tamanho) {
    if (tamanho <= 0)
        return {};
    QString texto = lerValor(caminho, secao, chave).value_or(aparado(padrao));
    texto.truncate(tamanho - 1);
    return texto;
}

// The leading whole number of a text (decimal, or hexadecimal after 0x), as the suite's system
// reads integer settings; nothing when the text holds no digit at its start.
std::optional<qint64> numeroInicial(const QString& texto) {
    const QString t = aparado(texto);
    const auto digito = [](QChar c, int base) {
        const char16_t u = c.toLower().unicode();
        return (u >= u'0' && u <= u'9') || (base == 16 && u >= u'a' && u <= u'f');
    };
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    int base = 10;
    if (t.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0 && i + 2 < t.size() && digito(t[i + 2], 16)) {
        base = 16;
        i += 2;
    }
    qsizetype fim = i;
    while (fim < t.size() && fim - i < 12 && digito(t[fim], base)) // 12 digits overflow no 64 bits
        ++fim;
    if (fim == i)
        return std::nullopt;
    const qint64 v = t.mid(i, fim - i).toLongLong(nullptr, base);
    return negativo ? -v : v;
}

} // namespace

QString ClassINI::GetIniFileName(const QString& FileName) const {
    return QDir(Ajustes::atual().pastaIni()).filePath(FileName);
}

QString ClassINI::GetString(const QString& Appname, const QString& KeyName, const QString& DEFAULT,
                            qint32 MaxSize, const QString& FileName) const {
    return lerTexto(GetIniFileName(FileName), Appname, KeyName, DEFAULT, MaxSize);
}

qint16 ClassINI::GetInt(const QString& Appname, const QString& KeyName, qint16 DEFAULT,
                        const QString& FileName) const {
    const auto valor = lerValor(GetIniFileName(FileName), Appname, KeyName);
    if (!valor || valor->isEmpty())
        return DEFAULT;
    const qint64 n = numeroInicial(*valor).value_or(0);
    return n >= -32768 && n <= 32767 ? qint16(n) : DEFAULT;
}

qint32 ClassINI::GetLong(const QString& Appname, const QString& KeyName, qint32 DEFAULT, qint16 MaxSize,
                         const QString& FileName) const {
    const QString padrao = QString::number(DEFAULT);
    QString texto = lerTexto(GetIniFileName(FileName), Appname, KeyName, padrao, MaxSize);
    if (texto.isEmpty())
        texto = padrao;
    // Text that is not a whole number counts as missing: the caller expects a number.
    bool ok = false;
    const qint32 n = aparado(texto).toInt(&ok, 10);
    return ok ? n : DEFAULT;
}

qint16 ClassINI::WriteString(const QString& Appname, const QString& KeyName, const QString& NewString,
                             const QString& FileName) const {
    QString valor = NewString;
    valor.remove(QStringLiteral("\r\n"));
    valor.remove(u'\r');
    valor.remove(u'\n');

    const QString caminho = GetIniFileName(FileName);
    QStringList linhas = lerLinhas(caminho);
    const Posicao p = localizar(linhas, Appname, KeyName);
    if (p.chave >= 0) {
        const QString& antiga = linhas[p.chave];
        linhas[p.chave] = aparado(QStringView(antiga).left(antiga.indexOf(u'='))) + u'=' + valor;
    } else if (p.secao >= 0) {
        linhas.insert(p.ultimaDaSecao + 1, KeyName + u'=' + valor);
    } else {
        linhas << u'[' + Appname + u']' << KeyName + u'=' + valor;
    }

    // The file is replaced whole, so another program never reads it half written.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return 0;
    arquivo.write(paraWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return arquivo.commit() ? 1 : 0;
}
