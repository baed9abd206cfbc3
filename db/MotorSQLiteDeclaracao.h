#pragma once

#include "DataOle.h"
#include "FormaSQL.h"
#include "MotorSQLite.h"

#include <QHash>
#include <sqlite3.h>

// What the embedded engine's sources share: the names of its own catalogue tables and its prepared
// statements (kept by shape, or one of their own). Private to the engine's sources.

inline constexpr char kDdlVinculos[] =
    "CREATE TABLE IF NOT EXISTS brv_sys_vinculos (nome TEXT PRIMARY KEY COLLATE NOCASE, "
    "conexao TEXT, origem TEXT, atributos INTEGER)";
inline constexpr char kDdlConsultas[] =
    "CREATE TABLE IF NOT EXISTS brv_sys_consultas (nome TEXT PRIMARY KEY COLLATE NOCASE, "
    "sql TEXT, conexao TEXT, tempo_limite INTEGER, retorna_registros INTEGER)";
inline constexpr char kDdlSenha[] = "CREATE TABLE IF NOT EXISTS brv_sys_senha (sal BLOB, hash BLOB)";
inline constexpr char kDdlIndices[] =
    "CREATE TABLE IF NOT EXISTS brv_sys_indices (tabela TEXT COLLATE NOCASE, "
    "indice TEXT COLLATE NOCASE, primario INTEGER, ignorar_nulos INTEGER, "
    "PRIMARY KEY (tabela, indice))";
inline constexpr char kColunaChave[] = "__brv_chave";

// Prepared statements kept by their shape (FormaSQL), so that a statement the layer runs again with
// other values is parsed and planned once. A kept statement serves one run at a time and is reset
// as soon as that run ends, so it never holds a lock between runs.
class MotorSQLite::Guardadas {
public:
    explicit Guardadas(sqlite3* db) : m_db(db) {}
    ~Guardadas() {
        for (const Entrada& e : std::as_const(m_entradas))
            sqlite3_finalize(e.st);
        sqlite3_finalize(m_conversorReal);
    }

    // The statement of a shape, taken for one run; nullptr when the shape does not prepare (the
    // text as it stands then gives the engine's own answer; a missing table may exist by the next
    // run, so nothing is remembered) or its statement is already running.
    sqlite3_stmt* tomar(const QByteArray& forma) {
        auto it = m_entradas.find(forma);
        if (it == m_entradas.end()) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v3(m_db, forma.constData(), int(forma.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                   nullptr) != SQLITE_OK ||
                !st) {
                sqlite3_finalize(st);
                return nullptr;
            }
            abrirEspaco();
            it = m_entradas.insert(forma, {st, false, 0});
        }
        if (it->emUso)
            return nullptr;
        it->emUso = true;
        it->uso = ++m_relogio;
        return it->st;
    }

    void devolver(const QByteArray& forma, sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        m_entradas[forma].emUso = false;
    }

    // A real literal's value: the engine's parser converts the literal's text with the routine
    // that converts a text to a real, so the conversion of the same text gives the same double.
    double real(const QByteArray& literal) {
        if (!m_conversorReal)
            sqlite3_prepare_v3(m_db, "SELECT CAST(?1 AS REAL)", -1, SQLITE_PREPARE_PERSISTENT,
                               &m_conversorReal, nullptr);
        sqlite3_bind_text(m_conversorReal, 1, literal.constData(), int(literal.size()), SQLITE_TRANSIENT);
        const double valor = sqlite3_step(m_conversorReal) == SQLITE_ROW
                                 ? sqlite3_column_double(m_conversorReal, 0)
                                 : literal.toDouble();
        sqlite3_reset(m_conversorReal);
        return valor;
    }

private:
    static constexpr int kMaximo = 64;
    struct Entrada {
        sqlite3_stmt* st;
        bool emUso;
        quint64 uso;
    };

    // Drops the statement used longest ago (not one that is running) when the store is full.
    void abrirEspaco() {
        if (m_entradas.size() < kMaximo)
            return;
        auto antiga = m_entradas.end();
        for (auto it = m_entradas.begin(); it != m_entradas.end(); ++it)
            if (!it->emUso && (antiga == m_entradas.end() || it->uso < antiga->uso))
                antiga = it;
        if (antiga != m_entradas.end()) {
            sqlite3_finalize(antiga->st);
            m_entradas.erase(antiga);
        }
    }

    sqlite3* m_db;
    QHash<QByteArray, Entrada> m_entradas;
    quint64 m_relogio = 0;
    sqlite3_stmt* m_conversorReal = nullptr;
};

// A prepared statement for one run: a kept one for a statement with a shape, else one of its own
// that is finalized at the end.
class MotorSQLite::Declaracao {
public:
    Declaracao(const MotorSQLite& motor, const QString& sql) : m_motor(motor), m_sql(sql.toUtf8()) {
        if (auto forma = formaSQL(m_sql); forma && motor.m_guardadas) {
            if ((m_st = motor.m_guardadas->tomar(forma->texto))) {
                m_forma = std::move(forma->texto);
                try {
                    ligarLiterais(forma->valores);
                } catch (...) {
                    motor.m_guardadas->devolver(m_forma, m_st);
                    throw;
                }
                return;
            }
        }
        const char* resto = nullptr;
        const int rc = sqlite3_prepare_v2(motor.m_db, m_sql.constData(), int(m_sql.size()), &m_st, &resto);
        if (rc != SQLITE_OK)
            motor.falhar(rc, sql);
        m_resto = resto ? QByteArray(resto).trimmed() : QByteArray();
    }
    ~Declaracao() {
        if (!m_forma.isEmpty())
            m_motor.m_guardadas->devolver(m_forma, m_st);
        else
            sqlite3_finalize(m_st);
    }
    Declaracao(const Declaracao&) = delete;
    Declaracao& operator=(const Declaracao&) = delete;

    sqlite3_stmt* st() const { return m_st; }
    const QByteArray& resto() const { return m_resto; }

    void ligar(int posicao, const QVariant& v, int tipo = 0) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_st, posicao);
        } else if (v.typeId() == QMetaType::QDateTime) {
            rc = sqlite3_bind_double(m_st, posicao, paraDataOle(v.toDateTime()));
        } else if (v.typeId() == QMetaType::QDate) {
            rc = sqlite3_bind_double(m_st, posicao, paraDataOle(v.toDate(), QTime(0, 0)));
        } else if (v.typeId() == QMetaType::Bool) {
            rc = sqlite3_bind_int(m_st, posicao, v.toBool() ? 1 : 0);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            rc = sqlite3_bind_double(m_st, posicao, v.toDouble());
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                   v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Short) {
            rc = sqlite3_bind_int64(m_st, posicao, v.toLongLong());
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(m_st, posicao, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else if (const auto dias = tipo == TipoCampo::Data || tipo == TipoCampo::Hora
                                         ? lerDataOleTexto(v.toString())
                                         : std::nullopt) {
            rc = sqlite3_bind_double(m_st, posicao, *dias);
        } else {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_st, posicao, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            m_motor.falhar(rc);
    }

    // Steps once; true while there is a row.
    bool passo() {
        if (!m_st)
            return false;
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_motor.falhar(rc, QString::fromUtf8(m_sql));
        return false;
    }

private:
    // The shape's values, each bound as the value its literal stood for.
    void ligarLiterais(const QList<ValorLiteral>& valores) {
        for (int i = 0; i < valores.size(); ++i) {
            const ValorLiteral& v = valores[i];
            int rc = SQLITE_OK;
            switch (v.tipo) {
            case ValorLiteral::Tipo::Inteiro:
                rc = sqlite3_bind_int64(m_st, i + 1, v.inteiro);
                break;
            case ValorLiteral::Tipo::Real:
                rc = sqlite3_bind_double(m_st, i + 1, m_motor.m_guardadas->real(v.texto));
                break;
            case ValorLiteral::Tipo::Texto:
                rc = sqlite3_bind_text(m_st, i + 1, v.texto.constData(), int(v.texto.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            if (rc != SQLITE_OK)
                m_motor.falhar(rc);
        }
    }

    const MotorSQLite& m_motor;
    QByteArray m_sql;
    QByteArray m_forma; // the kept statement's shape; empty for a statement of its own
    QByteArray m_resto;
    sqlite3_stmt* m_st = nullptr;
};
