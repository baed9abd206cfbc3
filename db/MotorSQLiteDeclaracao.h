#pragma once

#include "DataOle.h"
#include "FormaSQL.h"
#include "MotorSQLite.h"

#include <QHash>
#include <cctype>
#include <sqlite3.h>

// What the embedded engine's sources share: the names of its own catalogue tables and its prepared
// statements (kept by their text, or one of their own). Private to the engine's sources.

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

// Prepared statements kept by their text, for the statements that run again with other values
// bound: the edit buffer's inserts and updates (whose text the table and the fields make), the
// engine's own statements with parameter marks, and the shapes of statements given whole as text
// (FormaSQL). Each is parsed and planned once. A kept statement serves one run at a time and is
// reset as soon as that run ends, so it never holds a lock between runs.
class MotorSQLite::Guardadas {
public:
    explicit Guardadas(sqlite3* db) : m_db(db) {}
    ~Guardadas() {
        for (const Entrada& e : std::as_const(m_entradas))
            sqlite3_finalize(e.st);
        sqlite3_finalize(m_conversorReal);
    }

    // The statement of a text, taken for one run; nullptr when the text does not prepare as one
    // statement alone (the text prepared as it stands then gives the engine's own answer; a missing
    // table may exist by the next run, so nothing is remembered) or its statement is already running.
    sqlite3_stmt* tomar(const QByteArray& texto) {
        auto it = m_entradas.find(texto);
        if (it == m_entradas.end()) {
            sqlite3_stmt* st = nullptr;
            const char* resto = nullptr;
            if (sqlite3_prepare_v3(m_db, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                   &resto) != SQLITE_OK ||
                !st || (resto && !QByteArray(resto).replace(';', ' ').trimmed().isEmpty())) {
                sqlite3_finalize(st);
                return nullptr;
            }
            abrirEspaco();
            it = m_entradas.insert(texto, {st, false, 0});
        }
        if (it->emUso)
            return nullptr;
        it->emUso = true;
        it->uso = ++m_relogio;
        return it->st;
    }

    void devolver(const QByteArray& texto, sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        m_entradas[texto].emUso = false;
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
    // guardar: the statement is one the engine runs again with other values bound, kept prepared
    // by its text. Otherwise a statement given whole is kept by its shape, its literals bound.
    Declaracao(const MotorSQLite& motor, const QString& sql, bool guardar = false)
        : m_motor(motor), m_sql(sql.toUtf8()) {
        if (guardar && motor.m_guardadas && (m_st = motor.m_guardadas->tomar(m_sql))) {
            m_chave = m_sql;
            return;
        }
        if (auto forma = guardar ? std::nullopt : formaSQL(m_sql); forma && motor.m_guardadas) {
            if ((m_st = motor.m_guardadas->tomar(forma->texto))) {
                m_chave = std::move(forma->texto);
                try {
                    ligarLiterais(forma->valores);
                } catch (...) {
                    motor.m_guardadas->devolver(m_chave, m_st);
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
        if (!m_chave.isEmpty())
            m_motor.m_guardadas->devolver(m_chave, m_st);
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

    // A value of the edit buffer, as the statement's text marked it (see MotorSQLite::executarEdicao).
    void ligar(int posicao, const ValorEdicao& v) {
        int rc = SQLITE_OK;
        switch (v.forma) {
        case ValorEdicao::Forma::Nulo:
            rc = sqlite3_bind_null(m_st, posicao);
            break;
        case ValorEdicao::Forma::Numero:
            if (v.inteiro) {
                rc = sqlite3_bind_int64(m_st, posicao, *v.inteiro);
                break;
            }
            [[fallthrough]]; // a real goes as its text, which the statement converts
        case ValorEdicao::Forma::Texto:
        case ValorEdicao::Forma::Expressao: {
            const QByteArray t = v.texto.toUtf8();
            rc = sqlite3_bind_text(m_st, posicao, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case ValorEdicao::Forma::Data:
            // The day number CVDATE gives the date's text: whole seconds, or the day alone.
            rc = sqlite3_bind_double(
                m_st, posicao,
                paraDataOle(v.data.dia,
                            v.comHora ? QTime(v.data.hora.hour(), v.data.hora.minute(), v.data.hora.second())
                                      : QTime(0, 0)));
            break;
        case ValorEdicao::Forma::Booleano:
            rc = sqlite3_bind_int(m_st, posicao, v.booleano ? 1 : 0);
            break;
        case ValorEdicao::Forma::Bytes:
            rc = sqlite3_bind_blob(m_st, posicao, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK)
            m_motor.falhar(rc);
    }

    // The literals lifted out of a text, bound from position desde + 1 on, each as the value its
    // literal stood for.
    void ligarLiterais(const QList<ValorLiteral>& valores, int desde = 0) {
        for (int i = 0; i < valores.size(); ++i) {
            const ValorLiteral& v = valores[i];
            const int posicao = desde + i + 1;
            int rc = SQLITE_OK;
            switch (v.tipo) {
            case ValorLiteral::Tipo::Inteiro:
                rc = sqlite3_bind_int64(m_st, posicao, v.inteiro);
                break;
            case ValorLiteral::Tipo::Real:
                rc = sqlite3_bind_double(m_st, posicao, m_motor.m_guardadas->real(v.texto));
                break;
            case ValorLiteral::Tipo::Texto:
                rc = sqlite3_bind_text(m_st, posicao, v.texto.constData(), int(v.texto.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            if (rc != SQLITE_OK)
                m_motor.falhar(rc);
        }
    }

    // Steps once; true while there is a row.
    bool passo() {
        if (!m_st)
            return false;
        const int rc = sqlite3_step(m_st);
        // A write, or the undoing of writes, may have changed the catalogue (versaoCatalogo).
        if (!sqlite3_stmt_readonly(m_st) || desfazimento())
            ++m_motor.m_escritas;
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_motor.falhar(rc, QString::fromUtf8(m_sql));
        return false;
    }

private:
    // A ROLLBACK counts as a read for the engine, but gives back what the transaction wrote.
    bool desfazimento() const {
        qsizetype i = 0;
        while (i < m_sql.size() && std::isspace(static_cast<unsigned char>(m_sql[i])))
            ++i;
        return m_sql.size() - i >= 8 && qstrnicmp(m_sql.constData() + i, "ROLLBACK", 8) == 0;
    }

    const MotorSQLite& m_motor;
    QByteArray m_sql;
    QByteArray m_chave; // the kept statement's text or shape, given back at the end; empty: finalized
    QByteArray m_resto;
    sqlite3_stmt* m_st = nullptr;
};
