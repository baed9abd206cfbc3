/*
 * Allows one running copy per user through a lock file in the runtime folder, or in the temporary
 * folder when there is none.
 */
#include "InstanciaUnica.h"

#include <QDir>
#include <QStandardPaths>

InstanciaUnica::InstanciaUnica(const QString& nome)
    : m_trava(QDir(pastaDaTrava()).filePath(nome + u".lock")) {
    // A live holder keeps the lock however long it runs.
    m_trava.setStaleLockTime(0);
}

bool InstanciaUnica::obter() {
    // A wait of 0: it answers at once whether the lock was free.
    return m_trava.tryLock(0);
}

QString InstanciaUnica::pastaDaTrava() {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    QDir().mkpath(pasta);
    return pasta;
}
