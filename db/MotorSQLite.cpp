#include "MotorSQLite.h"

#include "Ajustes.h"
#include "CreateTableSQLite.h"
#include "DataOle.h"
#include "FormaSQL.h"
#include "MapaErros.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char kDdlVinculos[] =
    "CREATE TABLE IF NOT EXISTS brv_sys_vinculos (nome TEXT PRIMARY KEY COLLATE NOCASE, "
    "conexao TEXT, origem TEXT, atributos INTEGER)";
const char kDdlConsultas[] =
    "CREATE TABLE IF NOT EXISTS brv_sys_consultas (nome TEXT PRIMARY KEY COLLATE NOCASE, "
    "sql TEXT, conexao TEXT, tempo_limite INTEGER, retorna_registros INTEGER)";
const char kDdlSenha[] = "CREATE TABLE IF NOT EXISTS brv_sys_senha (sal BLOB, hash BLOB)";
const char kDdlIndices[] = "CREATE TABLE IF NOT EXISTS brv_sys_indices (tabela TEXT COLLATE NOCASE, "
                           "indice TEXT COLLATE NOCASE, primario INTEGER, ignorar_nulos INTEGER, "
                           "PRIMARY KEY (tabela, indice))";
const char kColunaChave[] = "__brv_chave";

// Blanks, semicolons and comments only: the end of a statement's text.
bool soSeparadores(const QByteArray& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        if (c == '-' && texto.mid(i, 2) == "--") {
            const qsizetype fim = texto.indexOf('\n', i);
            if (fim < 0)
                return true;
            i = fim;
            continue;
        }
        if (c == '/' && texto.mid(i, 2) == "/*") {
            const qsizetype fim = texto.indexOf("*/", i + 2);
            if (fim < 0)
                return true; // the engine reads an open comment to the end of the text
            i = fim + 1;
            continue;
        }
        return false;
    }
    return true;
}

using CreateTableSQLite::identificador;

QString senhaDe(const QString& conexao) {
    static const QRegularExpression re(QStringLiteral("pwd=([^;]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(conexao);
    return m.hasMatch() ? m.captured(1) : QString();
}

QByteArray resumoSenha(const QByteArray& sal, const QString& senha) {
    return QCryptographicHash::hash(QByteArray(sal + senha.toUtf8()), QCryptographicHash::Sha256);
}

QVariant valorDaColuna(sqlite3_stmt* st, int i, int tipo) {
    const int armazenado = sqlite3_column_type(st, i);
    if (armazenado == SQLITE_NULL)
        return {};
    switch (tipo) {
    case TipoCampo::Booleano:
        return sqlite3_column_int64(st, i) != 0;
    case TipoCampo::Byte:
    case TipoCampo::Inteiro:
    case TipoCampo::Longo:
        if (armazenado == SQLITE_INTEGER || armazenado == SQLITE_FLOAT)
            return qlonglong(sqlite3_column_int64(st, i));
        break;
    case TipoCampo::Moeda:
    case TipoCampo::Simples:
    case TipoCampo::Duplo:
        if (armazenado == SQLITE_INTEGER || armazenado == SQLITE_FLOAT)
            return sqlite3_column_double(st, i);
        break;
    case TipoCampo::Data:
    case TipoCampo::Hora:
        if (armazenado == SQLITE_INTEGER || armazenado == SQLITE_FLOAT)
            return deDataOle(sqlite3_column_double(st, i));
        if (armazenado == SQLITE_TEXT) {
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            if (const auto d = lerDataTexto(t))
                return *d;
            return t;
        }
        break;
    case TipoCampo::Texto:
    case TipoCampo::Memorando:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    default:
        break;
    }
    switch (armazenado) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

int tipoDoArmazenamento(int armazenado) {
    switch (armazenado) {
    case SQLITE_INTEGER:
        return TipoCampo::Longo;
    case SQLITE_FLOAT:
        return TipoCampo::Duplo;
    case SQLITE_BLOB:
        return 11;
    default:
        return TipoCampo::Texto;
    }
}

} // namespace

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
        } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
            rc = sqlite3_bind_double(m_st, posicao, paraDataOle(v.toDateTime()));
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
        } else if ((tipo == TipoCampo::Data || tipo == TipoCampo::Hora) && lerDataTexto(v.toString())) {
            rc = sqlite3_bind_double(m_st, posicao, paraDataOle(*lerDataTexto(v.toString())));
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

namespace {

// Writes the edits of a table row set back by the row's rowid.
class GravadorSQLite : public GravadorRegistros {
public:
    GravadorSQLite(MotorSQLite& motor, QString tabela, QList<CampoRegistro> campos)
        : m_motor(motor), m_tabela(std::move(tabela)), m_campos(std::move(campos)) {}

    QVariantList atualizar(QVariant& chave, const QHash<QString, QVariant>& alteracoes) override {
        if (!alteracoes.isEmpty()) {
            QStringList atribuicoes;
            QVariantList valores;
            for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it) {
                atribuicoes << identificador(it.key()) + QStringLiteral(" = ?");
                valores << it.value();
            }
            executarLigado(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                               .arg(identificador(m_tabela), atribuicoes.join(QStringLiteral(", "))),
                           valores, chave);
        }
        return releitura(chave);
    }

    QVariantList inserir(const QHash<QString, QVariant>& valores, QVariant& chave) override {
        QStringList nomes, marcas;
        QVariantList lista;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            nomes << identificador(it.key());
            marcas << QStringLiteral("?");
            lista << it.value();
        }
        const QString sql = nomes.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(identificador(m_tabela))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(identificador(m_tabela), nomes.join(u','), marcas.join(u','));
        executarLigado(sql, lista, {});
        chave = qlonglong(sqlite3_last_insert_rowid(m_motor.handle()));
        return releitura(chave);
    }

private:
    int tipoDe(const QString& nome) const {
        for (const auto& c : m_campos)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return c.tipo;
        return TipoCampo::Texto;
    }

    void executarLigado(const QString& sql, const QVariantList& valores, const QVariant& chave);
    QVariantList releitura(const QVariant& chave);

    MotorSQLite& m_motor;
    QString m_tabela;
    QList<CampoRegistro> m_campos;
};

} // namespace

MotorSQLite::MotorSQLite() = default;

MotorSQLite::~MotorSQLite() {
    try {
        fechar();
    } catch (const std::exception&) {
    }
}

void MotorSQLite::falhar(int rc, const QString& sql) const {
    const int estendido = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString mensagem =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw erroDoSQLite((estendido & 0xFF) == (rc & 0xFF) ? estendido : rc, mensagem, m_caminho, sql);
}

void MotorSQLite::exigirAberto() const {
    if (!m_db)
        throw ErroBanco(3420, QStringLiteral("O objeto é inválido ou não está mais definido."));
}

void MotorSQLite::abrir(const QString& caminho, const QString& conexao, bool exclusivo) {
    fechar();
    const QFileInfo info(caminho);
    if (!info.exists() || info.isDir())
        throw ErroBanco(NumeroErro::ArquivoNaoEncontrado,
                        descricaoErro(NumeroErro::ArquivoNaoEncontrado, caminho));
    // The permission bits count even for a user whom the system would let write anyway: a file
    // marked read-only is not opened for writing.
    const auto permissoes = QFile::permissions(caminho);
    if (!info.isReadable() || !info.isWritable() || !(permissoes & QFileDevice::WriteOwner))
        throw ErroBanco(NumeroErro::SemPermissao, descricaoErro(NumeroErro::SemPermissao, caminho));

    tomarTrava(caminho, exclusivo);
    m_nomeConexao = QStringLiteral("brv_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nomeConexao);
        banco.setDatabaseName(caminho);
        if (!banco.open()) {
            const QString erro = banco.lastError().text();
            banco = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_nomeConexao);
            soltarTrava();
            throw ErroBanco(NumeroErro::SemPermissao,
                            descricaoErro(NumeroErro::SemPermissao, caminho) + u' ' + erro);
        }
        const QVariant h = banco.driver()->handle();
        m_db = *static_cast<sqlite3* const*>(h.data());
    }
    m_guardadas = std::make_unique<Guardadas>(m_db);
    m_caminho = caminho;
    sqlite3_extended_result_codes(m_db, 1);
    registrarFuncoesJet(m_db);
    try {
        // Another station's write in progress makes the first read wait, within the same bound as
        // any other statement.
        sqlite3_busy_timeout(m_db,
                             Ajustes::atual().inteiro(QStringLiteral("banco/espera_ocupado_ms"), 15000));
        Declaracao d(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        d.passo();
        verificarSenha(conexao);
        if (exclusivo) {
            executar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            executar(QStringLiteral("BEGIN EXCLUSIVE"));
            executar(QStringLiteral("COMMIT"));
        }
    } catch (...) {
        fechar();
        throw;
    }
}

// Who has the file open, and how, is kept by an advisory lock on the file itself (flock, which
// does not touch the engine's own byte-range locks): shared for an ordinary open, exclusive for an
// exclusive one. So a file held exclusively is refused at once, and an exclusive open is refused
// while anyone else has the file, however long their writes take.
void MotorSQLite::tomarTrava(const QString& caminho, bool exclusivo) {
    const QByteArray nome = QFile::encodeName(caminho);
    m_trava = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (m_trava < 0)
        throw ErroBanco(NumeroErro::SemPermissao, descricaoErro(NumeroErro::SemPermissao, caminho));
    if (::flock(m_trava, (exclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        soltarTrava();
        throw ErroBanco(NumeroErro::AbertoExclusivamente,
                        descricaoErro(NumeroErro::AbertoExclusivamente, caminho));
    }
}

void MotorSQLite::soltarTrava() {
    if (m_trava >= 0)
        ::close(m_trava);
    m_trava = -1;
}

void MotorSQLite::verificarSenha(const QString& conexao) {
    if (!existeTabelaFisica(QStringLiteral("brv_sys_senha")))
        return;
    Declaracao d(*this, QStringLiteral("SELECT sal, hash FROM brv_sys_senha LIMIT 1"));
    if (!d.passo())
        return;
    const QByteArray sal(static_cast<const char*>(sqlite3_column_blob(d.st(), 0)),
                         sqlite3_column_bytes(d.st(), 0));
    const QByteArray hash(static_cast<const char*>(sqlite3_column_blob(d.st(), 1)),
                          sqlite3_column_bytes(d.st(), 1));
    if (resumoSenha(sal, senhaDe(conexao)) != hash)
        throw ErroBanco(NumeroErro::SenhaInvalida, descricaoErro(NumeroErro::SenhaInvalida));
}

void MotorSQLite::fechar() {
    if (!m_db)
        return;
    if (m_profundidade > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_profundidade = 0;
    m_guardadas.reset(); // the connection closes only with no statement left
    m_db = nullptr;
    m_caminho.clear();
    {
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    soltarTrava();
}

void MotorSQLite::trocarSenha(const QString& antiga, const QString& nova) {
    exigirAberto();
    verificarSenha(QStringLiteral(";pwd=") + antiga);
    garantirCatalogo(kDdlSenha);
    QByteArray sal(16, '\0');
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    executar(QStringLiteral("DELETE FROM brv_sys_senha"));
    Declaracao d(*this, QStringLiteral("INSERT INTO brv_sys_senha (sal, hash) VALUES (?, ?)"));
    d.ligar(1, sal);
    d.ligar(2, resumoSenha(sal, nova));
    d.passo();
}

void MotorSQLite::criarArquivo(const QString& caminho, const QString& conexao) {
    sqlite3* db = nullptr;
    const QByteArray nome = QFile::encodeName(caminho);
    int rc = sqlite3_open_v2(nome.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, kDdlSenha, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw erroDoSQLite(rc, QString::fromUtf8(sqlite3_errstr(rc)), caminho);
    MotorSQLite motor;
    motor.abrir(caminho, QString(), false);
    motor.trocarSenha(QString(), senhaDe(conexao));
}

long MotorSQLite::executar(const QString& sql) {
    exigirAberto();
    const sqlite3_int64 antes = sqlite3_total_changes64(m_db);
    Declaracao d(*this, sql);
    // A command is one statement, as on the suite's engine: whatever follows it is refused before
    // anything runs, so a second statement can never ride along (nor its rows count as this one's).
    if (!soSeparadores(d.resto()))
        throw erroNumerado(NumeroErro::CaracteresAposFim);
    while (d.passo()) {
    }
    return long(sqlite3_total_changes64(m_db) - antes);
}

int MotorSQLite::tipoDeDeclarado(const QString& declarado, int* tamanho) {
    // Every read asks for each of its columns: the few declared types a database has are worked
    // out once.
    thread_local QHash<QString, std::pair<int, int>> conhecidos;
    auto it = conhecidos.constFind(declarado);
    if (it == conhecidos.cend()) {
        int t = 0;
        const int tipo = tipoDeDeclaradoNovo(declarado, &t);
        it = conhecidos.insert(declarado, {tipo, t});
    }
    if (tamanho)
        *tamanho = it->second;
    return it->first;
}

int MotorSQLite::tipoDeDeclaradoNovo(const QString& declarado, int* tamanho) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z_ ]*?)\s*(?:\(\s*(\d+)[^)]*\))?\s*$)"));
    const auto m = re.match(declarado);
    const QString palavra = (m.hasMatch() ? m.captured(1) : declarado).trimmed().toUpper();
    const int n = m.hasMatch() ? m.captured(2).toInt() : 0;
    auto comTamanho = [&](int tipo, int t) {
        if (tamanho)
            *tamanho = t;
        return tipo;
    };
    if (palavra.isEmpty())
        return comTamanho(0, 0);
    if (palavra == u"BIT" || palavra == u"BOOLEAN" || palavra == u"YESNO" || palavra == u"LOGICAL" ||
        palavra == u"BOOL")
        return comTamanho(TipoCampo::Booleano, 1);
    if (palavra == u"BYTE" || palavra == u"TINYINT")
        return comTamanho(TipoCampo::Byte, 1);
    if (palavra == u"SHORT" || palavra == u"SMALLINT" || palavra == u"INTEGER2")
        return comTamanho(TipoCampo::Inteiro, 2);
    if (palavra == u"INTEGER" || palavra == u"INT" || palavra == u"LONG" || palavra == u"COUNTER" ||
        palavra == u"AUTOINCREMENT" || palavra == u"INTEGER4" || palavra == u"BIGINT")
        return comTamanho(TipoCampo::Longo, 4);
    if (palavra == u"CURRENCY" || palavra == u"MONEY")
        return comTamanho(TipoCampo::Moeda, 8);
    if (palavra == u"SINGLE" || palavra == u"REAL" || palavra == u"FLOAT4")
        return comTamanho(TipoCampo::Simples, 4);
    if (palavra == u"DOUBLE" || palavra == u"FLOAT" || palavra == u"NUMBER" || palavra == u"NUMERIC" ||
        palavra == u"DECIMAL" || palavra == u"FLOAT8" || palavra == u"DOUBLE PRECISION")
        return comTamanho(TipoCampo::Duplo, 8);
    if (palavra == u"DATETIME" || palavra == u"DATE" || palavra == u"TIMESTAMP")
        return comTamanho(TipoCampo::Data, 8);
    if (palavra == u"TIME")
        return comTamanho(TipoCampo::Hora, 8);
    if (palavra == u"MEMO" || palavra == u"LONGTEXT" || palavra == u"LONGCHAR" || palavra == u"NOTE" ||
        palavra == u"NTEXT")
        return comTamanho(TipoCampo::Memorando, 0);
    if (palavra == u"TEXT" || palavra == u"VARCHAR" || palavra == u"CHAR" || palavra == u"NVARCHAR" ||
        palavra == u"STRING" || palavra == u"ALPHANUMERIC" || palavra == u"CHARACTER")
        return comTamanho(TipoCampo::Texto, n > 0 ? n : 255);
    if (palavra == u"BLOB" || palavra == u"LONGBINARY" || palavra == u"IMAGE")
        return comTamanho(11, 0);
    return comTamanho(TipoCampo::Texto, 255);
}

std::unique_ptr<Registros> MotorSQLite::abrirRegistros(const QString& fonte, TipoRegistros tipo) {
    exigirAberto();
    static const QRegularExpression nomeSimples(QStringLiteral(R"(^\s*\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*$)"));
    static const QRegularExpression selecaoTabela(
        QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?(\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QString sql = fonte;
    QString tabelaEditavel, restoDaSelecao;
    if (const auto m = nomeSimples.match(fonte); m.hasMatch()) {
        if (const auto c = consulta(m.captured(1)); c && !existeTabelaFisica(m.captured(1))) {
            sql = c->sql;
        } else {
            sql = QStringLiteral("SELECT * FROM ") + identificador(m.captured(1));
            tabelaEditavel = m.captured(1);
        }
    } else if (const auto s = selecaoTabela.match(fonte); s.hasMatch()) {
        tabelaEditavel = s.captured(1);
        restoDaSelecao = s.captured(2);
    }
    const bool editavel =
        tipo != TipoRegistros::Instantaneo && !tabelaEditavel.isEmpty() && existeTabelaFisica(tabelaEditavel);
    if (editavel)
        sql = QStringLiteral("SELECT %2.rowid AS %1, * FROM %2%3")
                  .arg(QLatin1String(kColunaChave), identificador(tabelaEditavel), restoDaSelecao);

    Declaracao d(*this, sql);
    // The first step comes before the columns are read: a statement prepared before another
    // process changed the table's schema is prepared again by that step, with the new columns.
    bool haLinha = d.passo();
    const int n = sqlite3_column_count(d.st());
    const int primeira = editavel ? 1 : 0;
    QList<CampoRegistro> campos;
    for (int i = primeira; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(d.st(), i);
        campos.append({QString::fromUtf8(sqlite3_column_name(d.st(), i)),
                       decl ? tipoDeDeclarado(QString::fromUtf8(decl)) : 0});
    }
    QList<QVariantList> linhas;
    QList<QVariant> chaves;
    bool primeiraLinha = true;
    for (; haLinha; haLinha = d.passo()) {
        if (primeiraLinha) {
            // Expressions have no declared type: the first row's values decide.
            for (int i = primeira; i < n; ++i)
                if (campos[i - primeira].tipo == 0 && sqlite3_column_type(d.st(), i) != SQLITE_NULL)
                    campos[i - primeira].tipo = tipoDoArmazenamento(sqlite3_column_type(d.st(), i));
            primeiraLinha = false;
        }
        QVariantList linha;
        linha.reserve(n - primeira);
        for (int i = primeira; i < n; ++i)
            linha.append(valorDaColuna(d.st(), i, campos[i - primeira].tipo));
        linhas.append(std::move(linha));
        if (editavel)
            chaves.append(qlonglong(sqlite3_column_int64(d.st(), 0)));
    }
    for (auto& c : campos)
        if (c.tipo == 0)
            c.tipo = TipoCampo::Texto;
    if (!editavel)
        return std::make_unique<Registros>(std::move(campos), std::move(linhas), fonte);
    auto gravador = std::make_unique<GravadorSQLite>(*this, tabelaEditavel, campos);
    return std::make_unique<Registros>(std::move(campos), std::move(linhas), std::move(chaves),
                                       std::move(gravador), fonte);
}

void GravadorSQLite::executarLigado(const QString& sql, const QVariantList& valores, const QVariant& chave) {
    // The hidden key rides as the last parameter of an update.
    QVariantList todos = valores;
    if (chave.isValid())
        todos << chave;
    m_motor.executarComValores(sql, todos);
}

QVariantList GravadorSQLite::releitura(const QVariant& chave) {
    auto r = m_motor.abrirRegistros(QStringLiteral("SELECT * FROM %1 WHERE rowid = %2")
                                        .arg(identificador(m_tabela))
                                        .arg(chave.toLongLong()),
                                    TipoRegistros::Instantaneo);
    QVariantList linha;
    if (!r->EOF_())
        for (int i = 0; i < r->campos().size(); ++i)
            linha << r->campo(i);
    return linha;
}

bool MotorSQLite::existeTabelaFisica(const QString& nome) {
    return !nomeFisico(nome).isEmpty();
}

QString MotorSQLite::nomeFisico(const QString& nome) {
    exigirAberto();
    Declaracao d(
        *this,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    d.ligar(1, nome);
    return d.passo() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)))
                     : QString();
}

void MotorSQLite::executarComValores(const QString& sql, const QVariantList& valores) {
    exigirAberto();
    Declaracao d(*this, sql);
    for (int i = 0; i < valores.size(); ++i)
        d.ligar(i + 1, valores[i]);
    while (d.passo()) {
    }
}

void MotorSQLite::garantirCatalogo(const char* ddl) {
    executar(QString::fromUtf8(ddl));
}

QStringList MotorSQLite::tabelas() {
    exigirAberto();
    QStringList nomes;
    {
        Declaracao d(*this,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                    "'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'brv\\_sys\\_%' ESCAPE '\\' "
                                    "ORDER BY name"));
        while (d.passo())
            nomes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    }
    if (existeTabelaFisica(QStringLiteral("brv_sys_vinculos"))) {
        Declaracao d(*this, QStringLiteral("SELECT nome FROM brv_sys_vinculos ORDER BY nome"));
        while (d.passo())
            nomes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    }
    return nomes;
}

std::optional<DefTabela> MotorSQLite::tabela(const QString& nome) {
    exigirAberto();
    if (existeTabelaFisica(QStringLiteral("brv_sys_vinculos"))) {
        Declaracao d(
            *this,
            QStringLiteral("SELECT nome, conexao, origem, atributos FROM brv_sys_vinculos WHERE nome = ?"));
        d.ligar(1, nome);
        if (d.passo()) {
            DefTabela v;
            v.nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
            v.conexao = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 1)));
            v.tabelaOrigem = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 2)));
            v.atributos = long(sqlite3_column_int64(d.st(), 3));
            return v;
        }
    }
    const QString fisico = nomeFisico(nome);
    if (fisico.isEmpty())
        return std::nullopt;

    DefTabela def;
    def.nome = fisico;
    QStringList colunasChave;
    {
        Declaracao d(*this, QStringLiteral("PRAGMA table_info(%1)").arg(identificador(fisico)));
        while (d.passo()) {
            DefCampo c;
            c.nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 1)));
            c.tipoDeclarado =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 2)));
            c.tipo = tipoDeDeclarado(c.tipoDeclarado, &c.tamanho);
            if (c.tipo == 0)
                c.tipo = TipoCampo::Texto;
            if (sqlite3_column_type(d.st(), 4) != SQLITE_NULL)
                c.valorPadrao =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 4)));
            if (sqlite3_column_int(d.st(), 5) > 0)
                colunasChave << c.nome;
            def.campos.append(c);
        }
    }
    QHash<QString, std::pair<bool, bool>> marcas; // index -> (primary, ignore nulls)
    if (existeTabelaFisica(QStringLiteral("brv_sys_indices"))) {
        Declaracao d(
            *this,
            QStringLiteral("SELECT indice, primario, ignorar_nulos FROM brv_sys_indices WHERE tabela = ?"));
        d.ligar(1, fisico);
        while (d.passo())
            marcas.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0))).toUpper(),
                {sqlite3_column_int(d.st(), 1) != 0, sqlite3_column_int(d.st(), 2) != 0});
    }
    bool temIndiceDaChave = false;
    {
        Declaracao d(*this, QStringLiteral("PRAGMA index_list(%1)").arg(identificador(fisico)));
        QList<std::pair<QString, std::pair<bool, QString>>> lista;
        while (d.passo())
            lista.append(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 1))),
                 {sqlite3_column_int(d.st(), 2) != 0,
                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 3)))}});
        // index_list lists the newest first; the catalogue's order is the order of creation.
        std::reverse(lista.begin(), lista.end());
        for (const auto& [nomeIndice, dados] : lista) {
            DefIndice ind;
            ind.nome = nomeIndice;
            ind.unico = dados.first;
            const auto marca = marcas.value(nomeIndice.toUpper(), {false, false});
            ind.primario = dados.second == u"pk" || marca.first;
            ind.ignorarNulos = marca.second;
            if (dados.second == u"pk") {
                ind.nome = QStringLiteral("PrimaryKey");
                temIndiceDaChave = true;
            }
            Declaracao di(*this, QStringLiteral("PRAGMA index_info(%1)").arg(identificador(nomeIndice)));
            while (di.passo())
                ind.campos << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(di.st(), 2)));
            def.indices.append(ind);
        }
    }
    // A counter column is the rows' own number, which the engine keeps unique without an index.
    // It stands for the table's primary index until one of the table's indexes is made primary:
    // then the counter is only a counter, as a counter column is on the suite's engine.
    const bool outroPrimario =
        std::any_of(def.indices.cbegin(), def.indices.cend(), [](const DefIndice& i) { return i.primario; });
    if (!colunasChave.isEmpty() && !temIndiceDaChave && !outroPrimario)
        def.indices.prepend({QStringLiteral("PrimaryKey"), colunasChave, true, true, false, true});
    return def;
}

void MotorSQLite::renomearTabela(const QString& nome, const QString& novoNome) {
    const QString fisico = nomeFisico(nome);
    if (fisico.isEmpty())
        throw ErroBanco(NumeroErro::ItemNaoEncontrado, descricaoErro(NumeroErro::ItemNaoEncontrado, nome));
    if (!nomeFisico(novoNome).isEmpty())
        throw ErroBanco(NumeroErro::TabelaJaExiste, descricaoErro(NumeroErro::TabelaJaExiste, novoNome));
    executar(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(identificador(fisico), identificador(novoNome)));
    if (existeTabelaFisica(QStringLiteral("brv_sys_indices"))) {
        Declaracao d(*this, QStringLiteral("UPDATE brv_sys_indices SET tabela = ? WHERE tabela = ?"));
        d.ligar(1, novoNome);
        d.ligar(2, fisico);
        d.passo();
    }
}

void MotorSQLite::renomearCampo(const QString& tabela, const QString& campo, const QString& novoNome) {
    const auto def = this->tabela(tabela);
    if (!def || def->vinculada())
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, tabela);
    auto temCampo = [&](const QString& nome) {
        return std::any_of(def->campos.cbegin(), def->campos.cend(),
                           [&](const DefCampo& c) { return c.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    };
    if (!temCampo(campo))
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, campo);
    if (campo.compare(novoNome, Qt::CaseInsensitive) != 0 && temCampo(novoNome))
        throw erroNumerado(NumeroErro::CampoDefinidoDuasVezes, novoNome);
    executar(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                 .arg(identificador(def->nome), identificador(campo), identificador(novoNome)));
}

void MotorSQLite::definirValorPadrao(const QString& tabela, const QString& campo, const QString& valor) {
    QString tipo;
    if (const auto def = this->tabela(tabela))
        for (const DefCampo& c : def->campos)
            if (c.nome.compare(campo, Qt::CaseInsensitive) == 0)
                tipo = c.tipoDeclarado;
    const QString literal = CreateTableSQLite::literalPadrao(valor, tipo);
    reconstruirComCampo(tabela, campo, [&](const QString& parte) {
        return CreateTableSQLite::comValorPadrao(parte, literal);
    });
}

void MotorSQLite::alterarTipoCampo(const QString& tabela, const QString& campo, const QString& tipo) {
    reconstruirComCampo(tabela, campo,
                        [&](const QString& parte) { return CreateTableSQLite::comTipo(parte, tipo); });
}

void MotorSQLite::reconstruirComCampo(const QString& tabela, const QString& campo,
                                      const std::function<QString(const QString&)>& reescrever) {
    // SQLite keeps a column's type and default only in the table's CREATE text: the table is
    // built anew from the rewritten text, its rows, indexes, triggers and counter carried over.
    const QString fisico = nomeFisico(tabela);
    if (fisico.isEmpty())
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, tabela);
    QString sqlTabela;
    QStringList dependentes;
    {
        Declaracao d(*this, QStringLiteral(
                                "SELECT type, sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL "
                                "ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid"));
        d.ligar(1, fisico);
        while (d.passo()) {
            const QString sql =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 1)));
            if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0))) == u"table")
                sqlTabela = sql;
            else
                dependentes << sql;
        }
    }
    auto definicao = CreateTableSQLite::separar(sqlTabela);
    if (!definicao)
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, tabela);
    bool achou = false;
    for (QString& parte : definicao->partes)
        if (CreateTableSQLite::nomeDaColuna(parte).compare(campo, Qt::CaseInsensitive) == 0) {
            parte = reescrever(parte);
            achou = true;
            break;
        }
    if (!achou)
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, campo);

    std::optional<qint64> sequencia;
    if (existeTabelaFisica(QStringLiteral("sqlite_sequence"))) {
        Declaracao d(*this, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
        d.ligar(1, fisico);
        if (d.passo())
            sequencia = sqlite3_column_int64(d.st(), 0);
    }
    const QString temporaria = QStringLiteral("brv_reconstrucao_") + fisico;
    executar(QStringLiteral("SAVEPOINT brv_reconstruir"));
    try {
        executar(CreateTableSQLite::montar(*definicao, temporaria));
        executar(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                     .arg(identificador(temporaria), identificador(fisico)));
        executar(QStringLiteral("DROP TABLE ") + identificador(fisico));
        executar(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                     .arg(identificador(temporaria), identificador(fisico)));
        for (const QString& sql : dependentes)
            executar(sql);
        if (sequencia) {
            Declaracao d(*this, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"));
            d.ligar(1, *sequencia);
            d.ligar(2, fisico);
            d.passo();
        }
        executar(QStringLiteral("RELEASE brv_reconstruir"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO brv_reconstruir; RELEASE brv_reconstruir", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<qint64> MotorSQLite::ultimoNumeroAutomatico() {
    if (!m_db)
        return std::nullopt;
    const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

void MotorSQLite::renomearIndice(const QString& tabela, const QString& indice, const QString& novoNome) {
    exigirAberto();
    QString sqlOriginal;
    {
        Declaracao d(*this,
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE "
                                    "NOCASE AND tbl_name = ? COLLATE NOCASE"));
        d.ligar(1, indice);
        d.ligar(2, tabela);
        if (!d.passo() || sqlite3_column_type(d.st(), 0) == SQLITE_NULL)
            throw ErroBanco(NumeroErro::ItemNaoEncontrado,
                            descricaoErro(NumeroErro::ItemNaoEncontrado, indice));
        sqlOriginal = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    }
    {
        Declaracao d(
            *this,
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"));
        d.ligar(1, novoNome);
        if (d.passo())
            throw ErroBanco(3284, QStringLiteral("O índice '%1' já existe.").arg(novoNome));
    }
    static const QRegularExpression nomeNoTexto(
        QStringLiteral(R"(^(\s*CREATE\s+(?:UNIQUE\s+)?INDEX\s+)(\S+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString novoSql = sqlOriginal;
    novoSql.replace(nomeNoTexto, QStringLiteral("\\1") + identificador(novoNome));
    executar(QStringLiteral("SAVEPOINT brv_renomear_indice"));
    try {
        executar(QStringLiteral("DROP INDEX ") + identificador(indice));
        executar(novoSql);
        if (existeTabelaFisica(QStringLiteral("brv_sys_indices"))) {
            Declaracao d(*this, QStringLiteral(
                                    "UPDATE brv_sys_indices SET indice = ? WHERE indice = ? AND tabela = ?"));
            d.ligar(1, novoNome);
            d.ligar(2, indice);
            d.ligar(3, tabela);
            d.passo();
        }
        executar(QStringLiteral("RELEASE brv_renomear_indice"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO brv_renomear_indice; RELEASE brv_renomear_indice", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

void MotorSQLite::marcarIndice(const QString& tabela, const QString& indice, bool primario,
                               bool ignorarNulos) {
    garantirCatalogo(kDdlIndices);
    Declaracao d(
        *this,
        QStringLiteral("INSERT OR REPLACE INTO brv_sys_indices (tabela, indice, primario, ignorar_nulos) "
                       "VALUES (?, ?, ?, ?)"));
    d.ligar(1, tabela);
    d.ligar(2, indice);
    d.ligar(3, primario);
    d.ligar(4, ignorarNulos);
    d.passo();
}

void MotorSQLite::gravarVinculo(const DefTabela& v) {
    garantirCatalogo(kDdlVinculos);
    Declaracao d(*this,
                 QStringLiteral("INSERT OR REPLACE INTO brv_sys_vinculos (nome, conexao, origem, atributos) "
                                "VALUES (?, ?, ?, ?)"));
    d.ligar(1, v.nome);
    d.ligar(2, v.conexao);
    d.ligar(3, v.tabelaOrigem.isEmpty() ? v.nome : v.tabelaOrigem);
    d.ligar(4, qlonglong(v.atributos));
    d.passo();
}

void MotorSQLite::excluirVinculo(const QString& nome) {
    if (!existeTabelaFisica(QStringLiteral("brv_sys_vinculos")))
        throw ErroBanco(NumeroErro::ItemNaoEncontrado, descricaoErro(NumeroErro::ItemNaoEncontrado, nome));
    Declaracao d(*this, QStringLiteral("DELETE FROM brv_sys_vinculos WHERE nome = ?"));
    d.ligar(1, nome);
    d.passo();
    if (sqlite3_changes(m_db) == 0)
        throw ErroBanco(NumeroErro::ItemNaoEncontrado, descricaoErro(NumeroErro::ItemNaoEncontrado, nome));
}

QStringList MotorSQLite::consultas() {
    QStringList nomes;
    if (!existeTabelaFisica(QStringLiteral("brv_sys_consultas")))
        return nomes;
    Declaracao d(*this, QStringLiteral("SELECT nome FROM brv_sys_consultas ORDER BY nome"));
    while (d.passo())
        nomes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    return nomes;
}

std::optional<DefConsulta> MotorSQLite::consulta(const QString& nome) {
    if (!existeTabelaFisica(QStringLiteral("brv_sys_consultas")))
        return std::nullopt;
    Declaracao d(*this, QStringLiteral("SELECT nome, sql, conexao, tempo_limite, retorna_registros FROM "
                                       "brv_sys_consultas WHERE nome = ?"));
    d.ligar(1, nome);
    if (!d.passo())
        return std::nullopt;
    DefConsulta c;
    c.nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    c.sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 1)));
    c.conexao = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 2)));
    c.tempoLimite = sqlite3_column_int(d.st(), 3);
    c.retornaRegistros = sqlite3_column_int(d.st(), 4) != 0;
    return c;
}

void MotorSQLite::gravarConsulta(const DefConsulta& c) {
    garantirCatalogo(kDdlConsultas);
    Declaracao d(*this,
                 QStringLiteral("INSERT OR REPLACE INTO brv_sys_consultas (nome, sql, conexao, tempo_limite, "
                                "retorna_registros) VALUES (?, ?, ?, ?, ?)"));
    d.ligar(1, c.nome);
    d.ligar(2, c.sql);
    d.ligar(3, c.conexao);
    d.ligar(4, c.tempoLimite);
    d.ligar(5, c.retornaRegistros);
    d.passo();
}

void MotorSQLite::excluirConsulta(const QString& nome) {
    if (!existeTabelaFisica(QStringLiteral("brv_sys_consultas")))
        return;
    Declaracao d(*this, QStringLiteral("DELETE FROM brv_sys_consultas WHERE nome = ?"));
    d.ligar(1, nome);
    d.passo();
}

void MotorSQLite::iniciarTransacao() {
    exigirAberto();
    // The write lock is taken at once: a read that decides a write inside the transaction cannot
    // be overtaken by another station's write.
    executar(m_profundidade == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                 : QStringLiteral("SAVEPOINT brv_t%1").arg(m_profundidade));
    ++m_profundidade;
}

void MotorSQLite::confirmarTransacao() {
    if (m_profundidade == 0)
        throw ErroBanco(
            3034, QStringLiteral("Você tentou confirmar ou reverter uma transação sem antes iniciá-la."));
    executar(m_profundidade == 1 ? QStringLiteral("COMMIT")
                                 : QStringLiteral("RELEASE brv_t%1").arg(m_profundidade - 1));
    --m_profundidade;
}

void MotorSQLite::desfazerTransacao() {
    if (m_profundidade == 0)
        throw ErroBanco(
            3034, QStringLiteral("Você tentou confirmar ou reverter uma transação sem antes iniciá-la."));
    --m_profundidade;
    if (m_profundidade == 0)
        executar(QStringLiteral("ROLLBACK"));
    else {
        executar(QStringLiteral("ROLLBACK TO brv_t%1").arg(m_profundidade));
        executar(QStringLiteral("RELEASE brv_t%1").arg(m_profundidade));
    }
}
