#pragma once

#include <QHash>
#include <QtGlobal>
#include <optional>

// The permission store: yes/no flags per employee and permission code in the suite's table
// TABELA_HABILITA, with the flags of one employee cached in memory. Rows are inserted only for a
// pair that has none and are never deleted. Database failures reach the caller.
class ClassPermissoes {
public:
    // The process-wide object, created on first use.
    static ClassPermissoes& instancia();
    // Drops the process-wide object (a new process, for the tests).
    static void descartarInstancia();

    // Reads (Escrita false: a missing flag is stored with the value and the value returned) or
    // stores (Escrita true: only when the stored flag differs) one flag. Employee -1 (the master
    // login) is always allowed and nothing is stored.
    bool Permissoes(qint32 Codigo, qint32 Funcionario, bool Escrita, bool valor);
    // The same for the ordering number kept beside the flag, without the cache; a reading of a
    // missing row or a null number gives the value and stores nothing.
    qint16 Ordenacao(qint32 Codigo, qint32 Funcionario, bool Escrita, qint16 valor);

    // Forgets the cached flags, so that the next question reads the table again (after a save
    // that was rolled back, the cache may hold values that were never stored).
    void descartarCache();
    // The employee whose flags are cached; -999 while none is.
    qint32 funcionarioEmCache() const { return m_funcionario; }

private:
    void pCarregarPermissoes(qint32 funcionario);

    qint32 m_funcionario = -999;
    std::optional<QHash<qint64, bool>> m_cache; // Codigo -> Habilitado
};
