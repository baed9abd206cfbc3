/*
 * Reads one INI file into a table keyed by lower-case names. Every lookup first checks an
 * environment variable built from the key, then the table, then the caller's default. atual builds
 * the single instance on first use, and recarregar replaces it with a fresh reading of the file.
 * The typed getters layer defaults and checks over valor, such as the cipher shifts' range check
 * and the skins folder's fallback.
 */
#include "Ajustes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>
#include <memory>

namespace {

// The function-local static holds the process's single instance. It stays empty until atual or
// recarregar creates it.
std::unique_ptr<Ajustes>& instancia() {
    static std::unique_ptr<Ajustes> a;
    return a;
}

QString caminhoArquivo() {
    // An explicit path in the environment wins. Otherwise the file is a fixed subpath of the
    // user's configuration folder.
    const QString explicito = qEnvironmentVariable("BRAVENT_AJUSTES");
    if (!explicito.isEmpty())
        return explicito;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("bravent/bravent.conf"));
}

QString variavelDeAmbiente(const QString& chave) {
    // For example, "pastas/skins" becomes the prefix plus "PASTAS_SKINS".
    QString nome = QStringLiteral("BRAVENT_") + chave.toUpper();
    nome.replace(u'/', u'_');
    return nome;
}

} // namespace

Ajustes::Ajustes(const QString& arquivo) : m_arquivo(arquivo) {
    QSettings s(arquivo, QSettings::IniFormat);
    // Keys are stored in lower case, so lookups ignore case. A missing file yields no keys, and
    // every lookup then falls back to its default.
    for (const QString& chave : s.allKeys())
        m_valores.insert(chave.toLower(), s.value(chave).toString());
}

const Ajustes& Ajustes::atual() {
    if (!instancia())
        instancia().reset(new Ajustes(caminhoArquivo()));
    return *instancia();
}

void Ajustes::recarregar() {
    instancia().reset(new Ajustes(caminhoArquivo()));
}

QString Ajustes::valor(const QString& chave, const QString& padrao) const {
    const QByteArray nome = variavelDeAmbiente(chave).toLocal8Bit();
    // A variable that is set wins even when its value is empty, which hides the file's value and
    // the default.
    if (qEnvironmentVariableIsSet(nome.constData()))
        return qEnvironmentVariable(nome.constData());
    return m_valores.value(chave.toLower(), padrao);
}

int Ajustes::inteiro(const QString& chave, int padrao) const {
    bool ok = false;
    // A missing or non-numeric value, for example "abc", gives the default.
    const int v = valor(chave).toInt(&ok);
    return ok ? v : padrao;
}

QString Ajustes::senhaBanco() const {
    return valor(QStringLiteral("banco/senha"), QStringLiteral(";pwd=cobrinha"));
}

QStringList Ajustes::senhasAnterioresBanco() const {
    return {valor(QStringLiteral("banco/senha_anterior1"), QStringLiteral(";pwd=girassol")),
            valor(QStringLiteral("banco/senha_anterior2"), QStringLiteral(";pwd=pedreira"))};
}

QStringList Ajustes::senhasBancoConhecidas() const {
    QStringList todas{senhaBanco()};
    todas << senhasAnterioresBanco();
    // Empty entries are dropped, for example a password emptied by an override, so the list holds
    // only real suffixes.
    todas.removeAll(QString());
    return todas;
}

QString Ajustes::senhaServidor() const {
    return valor(QStringLiteral("servidor/senha"));
}

namespace {

// A shift outside 1..255 is a broken setting: the suite's default stands in for it.
int deslocamento(const Ajustes& a, const char* chave, int padrao) {
    const int v = a.inteiro(QLatin1String(chave), padrao);
    // For example, 0 or 300 falls back to the default, while 200 is kept.
    return v >= 1 && v <= 255 ? v : padrao;
}

} // namespace

int Ajustes::deslocamentoCifraImpar() const {
    return deslocamento(*this, "cifra/deslocamento1", 7);
}

int Ajustes::deslocamentoCifraPar() const {
    return deslocamento(*this, "cifra/deslocamento2", 4);
}

QString Ajustes::segredoCodigoDoDia() const {
    return valor(QStringLiteral("mestre/segredo_do_dia"));
}

QString Ajustes::senhaMestrePadraoCifrada() const {
    return valor(QStringLiteral("mestre/senha_padrao"));
}

QString Ajustes::pastaSkins() const {
    const QString configurada = valor(QStringLiteral("pastas/skins"));
    if (!configurada.isEmpty())
        return configurada;
    const QString programa =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    const QString instalada = QDir::cleanPath(programa + QStringLiteral("/../share/bravent/skins"));
    // The installed share folder is preferred when it exists. Otherwise the skins folder beside
    // the program is used.
    return QFileInfo(instalada).isDir() ? instalada : QDir(programa).filePath(QStringLiteral("skins"));
}

QString Ajustes::pastaIni() const {
    // The default is the system's temporary folder.
    return valor(QStringLiteral("pastas/ini"), QDir::tempPath());
}
