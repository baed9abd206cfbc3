/*
 * Keeps yes/no permission flags and an ordering number per employee and code in TABELA_HABILITA,
 * behind one process-wide object. The first flag question for an employee loads all of that
 * employee's flags into a hash, and later questions are answered from it. A write goes to the
 * table first and then to the hash. Ordering numbers are read from the table on every call. All
 * statements go through the process-wide database layer with one fixed timeout.
 */
#include "ClassPermissoes.h"

#include "Camada_BaseDados.h"
#include "EstadoProcesso.h"
#include "MapaErros.h"
#include "mod_Cust_Modulo.h"

#include <memory>

namespace {

constexpr int kTempoLimite = 270;

std::unique_ptr<ClassPermissoes>& instanciaGlobal() {
    // A function-local static, so the first use creates it and a reset empties it.
    static std::unique_ptr<ClassPermissoes> permissoes;
    return permissoes;
}

void executar(QString sql) {
    Camada_BaseDados::instancia().COMANDO_Executar(sql, true, false, true, kTempoLimite);
}

std::unique_ptr<Registros> consultar(const QString& sql) {
    int tempo = kTempoLimite;
    return Camada_BaseDados::instancia().CONSULTA_Carregar(sql, false, true, tempo);
}

// For example, chave(5, 10) gives " WHERE CODIGO = 5 AND FUNCIONARIO = 10".
QString chave(qint32 codigo, qint32 funcionario) {
    return QStringLiteral(" WHERE CODIGO = ") + QString::number(codigo) +
           QStringLiteral(" AND FUNCIONARIO = ") + QString::number(funcionario);
}

} // namespace

ClassPermissoes& ClassPermissoes::instancia() {
    auto& p = instanciaGlobal();
    if (!p) {
        p = std::make_unique<ClassPermissoes>();
        // The reset hook is registered each time the object is created, so a restart drops it and
        // the next call builds a new one.
        registrarReinicio(&ClassPermissoes::descartarInstancia);
    }
    return *p;
}

void ClassPermissoes::descartarInstancia() {
    instanciaGlobal().reset();
}

void ClassPermissoes::descartarCache() {
    m_cache.reset();
    m_funcionario = -999;
}

void ClassPermissoes::pCarregarPermissoes(qint32 funcionario) {
    // The cache is reused only for the same employee, and only when it exists.
    if (funcionario == m_funcionario && m_cache)
        return;
    // The hash is emptied and the employee marked -999 before the query. If the query throws or
    // returns nothing, no employee is recorded, and the next question loads again.
    m_cache.emplace();
    m_funcionario = -999;
    auto rs =
        consultar(QStringLiteral("SELECT Codigo, Habilitado FROM Tabela_Habilita WHERE Funcionario = ") +
                  QString::number(funcionario));
    if (!rs)
        throw erroNumerado(NumeroErro::ObjetoInvalido); // no database
    m_funcionario = funcionario;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const qint64 codigo = rs->campo(0).toLongLong();
        if (!m_cache->contains(codigo)) // the first row of a pair is the one that counts
            m_cache->insert(codigo, rs->campo(1).toBool());
    }
    rs->Close();
}

bool ClassPermissoes::Permissoes(qint32 Codigo, qint32 Funcionario, bool Escrita, bool valor) {
    if (Funcionario == -1)
        return true;
    // Loading may throw, so the cache is known to exist after this line.
    pCarregarPermissoes(Funcionario);
    Camada_BaseDados& camada = Camada_BaseDados::instancia();
    const auto linha = m_cache->find(Codigo);
    if (linha == m_cache->end()) {
        // Stored before it is cached: a failed insert must not leave the cache believing it.
        executar(QStringLiteral("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (") +
                 QString::number(Codigo) + u',' + QString::number(Funcionario) + u',' +
                 camada.Con_Boolean(valor) + u')');
        m_cache->insert(Codigo, valor);
        return valor;
    }
    // A read answers from the cache. A write touches the table only when the value changes, and
    // either way returns the value given.
    if (!Escrita)
        return linha.value();
    if (linha.value() != valor) {
        executar(QStringLiteral("UPDATE TABELA_HABILITA SET HABILITADO = ") + camada.Con_Boolean(valor) +
                 chave(Codigo, Funcionario));
        linha.value() = valor;
    }
    return valor;
}

// Unlike flags, the number is not cached. A write always inserts or updates the row; a read of a
// null or missing number gives back the value passed in.
qint16 ClassPermissoes::Ordenacao(qint32 Codigo, qint32 Funcionario, bool Escrita, qint16 valor) {
    if (Funcionario == -1)
        return valor;
    auto rs = consultar(QStringLiteral("SELECT ORDEM FROM TABELA_HABILITA") + chave(Codigo, Funcionario));
    // With no result set, the given value is returned and nothing is stored.
    if (!rs)
        return valor;
    if (rs->EOF_()) {
        rs->Close();
        if (Escrita)
            executar(QStringLiteral("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, ORDEM) VALUES (") +
                     QString::number(Codigo) + u',' + QString::number(Funcionario) + u',' +
                     QString::number(valor) + u')');
        return valor;
    }
    if (Escrita) {
        rs->Close();
        executar(QStringLiteral("UPDATE TABELA_HABILITA SET ORDEM = ") + QString::number(valor) +
                 chave(Codigo, Funcionario));
        return valor;
    }
    const QVariant ordem = rs->campo(0);
    rs->Close();
    return ordem.isNull() ? valor : qint16(ordem.toInt());
}

bool fPermissao(qint32 Codigo, qint32 Funcionario, bool Escrita, bool valor) {
    return ClassPermissoes::instancia().Permissoes(Codigo, Funcionario, Escrita, valor);
}
