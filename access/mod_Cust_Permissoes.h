#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What the permission editor shows and saves: the administrative and manager employees with the
// flag that lets them use this module, and the save of the flags in one transaction.

struct PermissaoFuncionario {
    qint32 Codigo = 0;
    QString Nome;
    bool Permitido = false;
};

// The administrative and manager employees by name, each with the module's flag; reading a flag
// that has no row stores it as not allowed. A database failure reaches the caller.
QList<PermissaoFuncionario> fFuncionariosComPermissao();

// Stores every employee's flag in one transaction (only the flags that differ produce a
// statement). On a failure everything is rolled back, the cached flags are dropped (they may hold
// values never stored) and the failure (ErroBanco) reaches the caller.
void pGravarPermissoes(const QList<PermissaoFuncionario>& permissoes);
