#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The machine's settings: one INI file plus environment overrides.
//
// The suite keeps no settings file for this module; what lives here are the secrets and machine
// paths that the original kept built in, with the suite's values as defaults. The file is
// $BRAVENT_AJUSTES, or bravent.conf in the user's configuration folder; any key can be overridden
// by an environment variable BRAVENT_<GRUPO>_<CHAVE> (upper-case, "/" becomes "_").
class Ajustes {
public:
    static const Ajustes& atual();
    // Rereads the file and the environment (tests change them).
    static void recarregar();

    QString valor(const QString& chave, const QString& padrao = {}) const;
    int inteiro(const QString& chave, int padrao) const;

    // Connect suffix of the database file (";pwd=..."), and the two earlier ones that the
    // password migration tries, in order.
    QString senhaBanco() const;
    QStringList senhasAnterioresBanco() const;
    // Every configured database password suffix: none of them may reach a log.
    QStringList senhasBancoConhecidas() const;
    // Password of the database server (servidor/senha); empty: the client library's own sources
    // (PGPASSWORD, the password file). Links in the database file never carry it.
    QString senhaServidor() const;

    // The password cipher's two shifts, for the characters at odd and at even positions. They are
    // the suite's key: the values the suite enciphered the stored passwords with.
    int deslocamentoCifraImpar() const;
    int deslocamentoCifraPar() const;
    // The secret from which the day's master code is derived; empty means no code of the day.
    QString segredoCodigoDoDia() const;
    // The master password written into a configuration row that had to be created, already
    // enciphered; empty means none (the master password cannot be used until one is stored).
    QString senhaMestrePadraoCifrada() const;
    // The folder shared with the suite that holds its INI files (Tarvo.ini).
    QString pastaIni() const;
    // The folder of the skins, the style sheets named after each skin (pastas/skins): by default
    // the one installed with the program (<prefix>/share/bravent/skins), or else the skins folder
    // beside the executable (the build folder's).
    QString pastaSkins() const;

    QString arquivo() const { return m_arquivo; }

private:
    explicit Ajustes(const QString& arquivo);
    QString m_arquivo;
    QHash<QString, QString> m_valores;
};
