#pragma once

#include <QLockFile>
#include <QString>

// One running program per user: a lock file in the user's runtime folder, held while the program
// runs. A lock left by a process that died is taken over.
class InstanciaUnica {
public:
    explicit InstanciaUnica(const QString& nome = QStringLiteral("bravent"));
    // True when this process is the only one running (it now holds the lock).
    bool obter();

    static QString pastaDaTrava();

private:
    QLockFile m_trava;
};
