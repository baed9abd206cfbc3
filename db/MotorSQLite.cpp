/*
 * Implements the database-file engine on SQLite: it opens a file under an advisory lock and a
 * salted password check, runs single statements and bound edits, reads row sets wholly into memory
 * with the suite's type codes, and nests transactions as savepoints. abrir must succeed first,
 * since most entry points go through exigirAberto and use the raw connection handle taken from the
 * Qt SQL driver. fechar undoes an open transaction and releases the Qt connection and the lock. An
 * updatable row set carries each row's rowid as a hidden first column, and a GravadorSQLite writes
 * edits back by that rowid and rereads the row through abrirRegistros.
 */
#include "MotorSQLite.h"

#include "Ajustes.h"
#include "CreateTableSQLite.h"
#include "DataOle.h"
#include "FormaSQL.h"
#include "MapaErros.h"
#include "MotorSQLiteDeclaracao.h"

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
#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using CreateTableSQLite::identificador;

// Blanks, semicolons and comments only: the end of a statement's text.
bool soSeparadores(const QByteArray& texto) {
    // Scans byte by byte and skips separators and whole comments. For example, "; -- note" gives
    // true and "; SELECT 1" gives false. A line comment without a newline runs to the end of the
    // text.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        if (c == '-' && texto.mid(i, 2) == "--") {
            const qsizetype fim = texto.indexOf('\n', i);
            if (fim < 0)
                return true;
            // The loop's ++i then moves past the newline. In the block case, i lands on the
            // closing '/' so that ++i moves past it.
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

// Takes the text between "pwd=" and the next ';' in any letter case, so ";PWD=abc;x=1" gives
// "abc". With no pwd part it gives an empty string, which is compared like any other password.
QString senhaDe(const QString& conexao) {
    static const QRegularExpression re(QStringLiteral("pwd=([^;]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(conexao);
    return m.hasMatch() ? m.captured(1) : QString();
}

// SHA-256 over the salt bytes followed by the password's UTF-8 bytes, so the same password gives a
// different hash for each salt.
QByteArray resumoSenha(const QByteArray& sal, const QString& senha) {
    return QCryptographicHash::hash(QByteArray(sal + senha.toUtf8()), QCryptographicHash::Sha256);
}

// Converts one column of the current row to a QVariant by the suite's type code. A stored null is
// always an invalid QVariant. A stored value that does not suit the code falls through to the
// second switch, which goes by the storage class alone; type 0 always takes that path.
QVariant valorDaColuna(sqlite3_stmt* st, int i, int tipo) {
    const int armazenado = sqlite3_column_type(st, i);
    if (armazenado == SQLITE_NULL)
        return {};
    switch (tipo) {
    case TipoCampo::Booleano:
        // Any nonzero stored value reads as true.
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
        // A date stored as text is parsed by lerDataTexto. If the text is not a date, it comes
        // back unchanged as text instead of failing the read.
        if (armazenado == SQLITE_TEXT) {
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            if (const auto d = lerDataTexto(t))
                return *d;
            return t;
        }
        break;
    case TipoCampo::Texto:
    case TipoCampo::Memorando:
        // Uses the explicit byte length, so text holding embedded nul characters is kept whole.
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

// Gives the type of a column with no declared type from the storage class of its first non-null
// value. A text or a null maps to Texto.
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

namespace {

// Writes the edits of a table row set back by the row's rowid.
class GravadorSQLite : public GravadorRegistros {
public:
    GravadorSQLite(MotorSQLite& motor, QString tabela, QList<CampoRegistro> campos)
        : m_motor(motor), m_tabela(std::move(tabela)), m_campos(std::move(campos)) {}

    // Builds one "field = ?" per changed field, and executarLigado appends the rowid as the final
    // parameter. With no changes, nothing is written and the row is only reread. The return value
    // is the row as the file now holds it.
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
        // A row with no values given is inserted with every column at its default.
        const QString sql = nomes.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(identificador(m_tabela))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(identificador(m_tabela), nomes.join(u','), marcas.join(u','));
        executarLigado(sql, lista, {});
        // The new row's rowid becomes the caller's key for later updates. It is read right after
        // the insert, before any other statement on this connection.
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

    // A reference: the engine must outlive every updatable row set it has handed out.
    MotorSQLite& m_motor;
    QString m_tabela;
    QList<CampoRegistro> m_campos;
};

} // namespace

MotorSQLite::MotorSQLite() = default;

// A destructor must not throw, so a failure while closing is dropped here.
MotorSQLite::~MotorSQLite() {
    try {
        fechar();
    } catch (const std::exception&) {
    }
}

// Reports the connection's extended code only when its low byte, which is the primary code,
// matches rc. For example, rc SQLITE_BUSY with extended SQLITE_BUSY_SNAPSHOT keeps the extended
// code. An extended code that belongs to another error falls back to rc. With no connection, the
// message comes from the code alone.
void MotorSQLite::falhar(int rc, const QString& sql) const {
    const int estendido = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString mensagem =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw erroDoSQLite((estendido & 0xFF) == (rc & 0xFF) ? estendido : rc, mensagem, m_caminho, sql);
}

void MotorSQLite::exigirAberto() const {
    if (!m_db)
        throw erroNumerado(NumeroErro::ObjetoInvalido);
}

// Any engine already open is closed first. Each check below throws before the lock is taken, and
// each later failure releases what was taken, so a failed open leaves the engine closed.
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

    // The lock comes before the engine opens the file, so a file held exclusively elsewhere is
    // refused before any read.
    tomarTrava(caminho, exclusivo);
    // Each open registers its own uniquely named Qt connection, so several engines can be open in
    // one process without sharing a connection.
    m_nomeConexao = QStringLiteral("brv_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nomeConexao);
        banco.setDatabaseName(caminho);
        if (!banco.open()) {
            const QString erro = banco.lastError().text();
            // Drops the local handle before removeDatabase, which otherwise finds the connection
            // still in use.
            banco = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_nomeConexao);
            soltarTrava();
            throw ErroBanco(NumeroErro::SemPermissao,
                            descricaoErro(NumeroErro::SemPermissao, caminho) + u' ' + erro);
        }
        const QVariant h = banco.driver()->handle();
        // The Qt SQLite driver's handle is a QVariant holding the sqlite3 pointer. The connection
        // stays owned by Qt and is closed through the Qt connection in fechar.
        m_db = *static_cast<sqlite3* const*>(h.data());
    }
    m_guardadas = std::make_unique<Guardadas>(m_db);
    m_caminho = caminho;
    static std::atomic<quint64> aberturas{0};
    // Gives each open a distinct number across all engines in the process. The atomic keeps the
    // numbers distinct across threads.
    m_abertura = ++aberturas;
    sqlite3_extended_result_codes(m_db, 1);
    registrarFuncoesJet(m_db);
    try {
        // Another station's write in progress makes the first read wait, within the same bound as
        // any other statement.
        sqlite3_busy_timeout(m_db,
                             Ajustes::atual().inteiro(QStringLiteral("banco/espera_ocupado_ms"), 15000));
        // Forces a first real read of the file inside the try, so a file that is not a database,
        // or one that stays busy past the timeout, fails here and is closed again.
        Declaracao d(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        d.passo();
        verificarSenha(conexao);
        // In the exclusive locking mode, the engine keeps a lock once it has taken it. The empty
        // exclusive transaction takes the lock now, so it is held until close.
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
    // Read-only is enough for flock. O_CLOEXEC keeps the descriptor, and with it the lock, out of
    // child processes. The lock lasts as long as the descriptor stays open.
    m_trava = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (m_trava < 0)
        throw ErroBanco(NumeroErro::SemPermissao, descricaoErro(NumeroErro::SemPermissao, caminho));
    // Non-blocking: a shared request fails only against an exclusive holder, and an exclusive
    // request fails against any holder. Either failure is reported as opened exclusively.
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

// A file with no password table, or with an empty one, accepts any connect string. Otherwise the
// hash of the stored salt plus the given password must equal the stored hash.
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
    // The whole transaction is undone, whatever its savepoint depth, and the counter is reset so a
    // later open starts at zero.
    if (m_profundidade > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_profundidade = 0;
    // The statements must be released before the connection is closed, which is why m_db is
    // cleared only after this.
    m_guardadas.reset(); // the connection closes only with no statement left
    m_db = nullptr;
    m_caminho.clear();
    {
        // The local handle is scoped so it is gone before removeDatabase runs.
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    soltarTrava();
}

// The old password must pass verificarSenha first, which throws SenhaInvalida when it does not
// match. The table then always holds exactly one row, with a fresh 16-byte salt from the system
// generator.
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

// The file is created and given its password table through the raw library, outside any engine. It
// is then opened with an empty password, which the empty table accepts, and the password from
// conexao is stored. Without a pwd part, the stored hash is that of an empty password.
void MotorSQLite::criarArquivo(const QString& caminho, const QString& conexao) {
    sqlite3* db = nullptr;
    const QByteArray nome = QFile::encodeName(caminho);
    int rc = sqlite3_open_v2(nome.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, kDdlSenha, nullptr, nullptr, nullptr);
    // Closing a null handle is a no-op, so this also covers a failed open.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw erroDoSQLite(rc, QString::fromUtf8(sqlite3_errstr(rc)), caminho);
    MotorSQLite motor;
    motor.abrir(caminho, QString(), false);
    motor.trocarSenha(QString(), senhaDe(conexao));
}

// Returns the change in the connection's total-changes counter across the statement. A statement
// that changes no rows, such as a SELECT or a CREATE, returns 0. Any rows a statement yields are
// stepped through and discarded.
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

long MotorSQLite::executarEdicao(const InstrucaoEdicao& instrucao, std::optional<qint64>& numero) {
    exigirAberto();
    // The marks are numbered in the order of the values bound. A real is written in the statement
    // as the engine's conversion of its text, so that it is the same double to the last bit as the
    // literal the value stands for.
    int n = 0;
    // An unbound value goes into the text as it stands. Bound ones get numbered marks. For
    // example, the values [bound 5, unbound "Date()", bound 1.5] become "?1", "Date()" and
    // "CAST(?2 AS REAL)".
    auto marca = [&n](const ValorEdicao& v) {
        if (!v.ligado())
            return v.texto;
        const QString m = u'?' + QString::number(++n);
        return v.forma == ValorEdicao::Forma::Numero && !v.inteiro
                   ? QStringLiteral("CAST(") + m + QStringLiteral(" AS REAL)")
                   : m;
    };
    // An update's condition is the caller's text: its literals (a row's key) go out of it as for a
    // statement given whole, so that the updates of every row share one statement; they are bound
    // after the fields' values.
    QList<ValorLiteral> daCondicao;
    const InstrucaoEdicao* aExecutar = &instrucao;
    InstrucaoEdicao comCondicaoLigada;
    // The condition is wrapped as a whole DELETE so that formaSQL can parse it as a statement. Its
    // result is used only when literals were found and the wrapper came back unchanged; otherwise
    // the condition runs as given.
    if (!instrucao.insercao && !instrucao.condicao.trimmed().isEmpty()) {
        static const QByteArray inicio("DELETE FROM T WHERE ");
        auto forma = formaSQL(inicio + instrucao.condicao.toUtf8());
        if (forma && !forma->valores.isEmpty() && forma->texto.startsWith(inicio)) {
            comCondicaoLigada = instrucao;
            comCondicaoLigada.condicao = QString::fromUtf8(forma->texto.mid(inicio.size()));
            daCondicao = std::move(forma->valores);
            aExecutar = &comCondicaoLigada;
        }
    }
    // textoEdicao calls marca for each value, so n holds the last mark number once the text is
    // built.
    const QString sql = textoEdicao(*aExecutar, marca);
    const sqlite3_int64 antes = sqlite3_total_changes64(m_db);
    Declaracao d(*this, sql, true);
    if (!soSeparadores(d.resto()))
        throw erroNumerado(NumeroErro::CaracteresAposFim);
    // The counter is reset, so the binding below numbers the bound values in the same order as the
    // marks. The condition's literals then take the numbers after the last value.
    n = 0;
    for (const ValorEdicao& v : instrucao.valores)
        if (v.ligado())
            d.ligar(++n, v);
    d.ligarLiterais(daCondicao, n);
    while (d.passo()) {
    }
    // Only an insert fills numero, from ultimoNumeroAutomatico(). An update leaves it untouched.
    if (instrucao.insercao)
        numero = ultimoNumeroAutomatico();
    return long(sqlite3_total_changes64(m_db) - antes);
}

// The cache is per thread, so it needs no lock. It is keyed by the exact declared text, so "text"
// and "TEXT" are separate entries. When tamanho is null, the size is not reported.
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

// The pattern takes a word of letters, underscores and spaces, and optionally the first number in
// parentheses. "VARCHAR(30)" gives Texto of 30, and "DECIMAL(10,2)" gives Duplo of 8, with the
// number ignored. "VARCHAR2" does not match the pattern and falls through to Texto of 255.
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
    // Type 0 marks a column with no declaration. abrirRegistros then infers its type from the
    // stored values.
    if (palavra.isEmpty())
        return comTamanho(0, 0);
    if (palavra == u"BIT" || palavra == u"BOOLEAN" || palavra == u"YESNO" || palavra == u"LOGICAL" ||
        palavra == u"BOOL")
        return comTamanho(TipoCampo::Booleano, 1);
    if (palavra == u"BYTE" || palavra == u"TINYINT")
        return comTamanho(TipoCampo::Byte, 1);
    if (palavra == u"SHORT" || palavra == u"SMALLINT" || palavra == u"INTEGER2")
        return comTamanho(TipoCampo::Inteiro, 2);
    // Every integer spelling, BIGINT included, reports a size of 4.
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

// Reads every row into memory before returning. A bare name that is a stored query, with no
// physical table of that name, runs the query's SQL and cannot be updated. Any other bare name, or
// a non-snapshot "SELECT * FROM name ...", becomes updatable when the name is a physical table.
std::unique_ptr<Registros> MotorSQLite::abrirRegistros(const QString& fonte, TipoRegistros tipo) {
    exigirAberto();
    static const QRegularExpression nomeSimples(QStringLiteral(R"(^\s*\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*$)"));
    static const QRegularExpression selecaoTabela(
        QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?(\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QString sql = fonte;
    QString tabelaEditavel, restoDaSelecao;
    // A read with a condition or a column list is no bare name: most reads skip that match.
    const bool podeSerNome = !fonte.contains(u'=') && !fonte.contains(u'*');
    if (const auto m = podeSerNome ? nomeSimples.match(fonte) : QRegularExpressionMatch(); m.hasMatch()) {
        if (const auto c = consulta(m.captured(1)); c && !existeTabelaFisica(m.captured(1))) {
            sql = c->sql;
        } else {
            sql = QStringLiteral("SELECT * FROM ") + identificador(m.captured(1));
            tabelaEditavel = m.captured(1);
        }
    } else if (tipo != TipoRegistros::Instantaneo) {
        // Only an updatable set needs its table.
        if (const auto s = selecaoTabela.match(fonte); s.hasMatch()) {
            tabelaEditavel = s.captured(1);
            restoDaSelecao = s.captured(2);
        }
    }
    const bool editavel =
        tipo != TipoRegistros::Instantaneo && !tabelaEditavel.isEmpty() && existeTabelaFisica(tabelaEditavel);
    // For example, "SELECT * FROM Clientes WHERE Id > 3" becomes a select of Clientes.rowid AS
    // kColunaChave, followed by *, with the same condition. Column 0 is then the key, and it is
    // kept out of the fields.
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
    // Expressions have no declared type: each of their values is read as it is stored, and the
    // column's type is that of its first value that is not null, widened to a fraction if one follows.
    QList<bool> semDeclaracao;
    for (const CampoRegistro& c : std::as_const(campos))
        semDeclaracao.append(c.tipo == 0);
    QList<QVariantList> linhas;
    QList<QVariant> chaves;
    // For a column with no declared type, the first non-null value sets its type, and a later real
    // widens an integer type to Duplo. For example, the values null, 3, 2.5 go from 0 to Longo to
    // Duplo. Values that were already read are not converted.
    for (; haLinha; haLinha = d.passo()) {
        QVariantList linha;
        linha.reserve(n - primeira);
        for (int i = primeira; i < n; ++i) {
            CampoRegistro& campo = campos[i - primeira];
            if (!semDeclaracao[i - primeira]) {
                linha.append(valorDaColuna(d.st(), i, campo.tipo));
                continue;
            }
            const int armazenado = sqlite3_column_type(d.st(), i);
            if (campo.tipo == 0 && armazenado != SQLITE_NULL)
                campo.tipo = tipoDoArmazenamento(armazenado);
            else if (campo.tipo == TipoCampo::Longo && armazenado == SQLITE_FLOAT)
                campo.tipo = TipoCampo::Duplo;
            linha.append(valorDaColuna(d.st(), i, 0));
        }
        linhas.append(std::move(linha));
        if (editavel)
            chaves.append(qlonglong(sqlite3_column_int64(d.st(), 0)));
    }
    // A column that held only nulls is reported as Texto.
    for (auto& c : campos)
        if (c.tipo == 0)
            c.tipo = TipoCampo::Texto;
    if (!editavel)
        return std::make_unique<Registros>(std::move(campos), std::move(linhas), fonte);
    // The writer gets a copy of the fields, because campos is moved into the row set on the next
    // line.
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

// Rereads through the snapshot path, so the values come back with their declared types. If the
// rowid no longer finds a row, the list is empty.
QVariantList GravadorSQLite::releitura(const QVariant& chave) {
    auto r = m_motor.abrirRegistros(QStringLiteral("SELECT * FROM %1 WHERE rowid = %2")
                                        .arg(identificador(m_tabela), QString::number(chave.toLongLong())),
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

// Matches only tables, not views or indexes, without regard to case, and returns the stored
// spelling. For example, "clientes" gives "Clientes"; an unknown name gives an empty string.
QString MotorSQLite::nomeFisico(const QString& nome) {
    exigirAberto();
    Declaracao d(
        *this,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        true);
    d.ligar(1, nome);
    return d.passo() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)))
                     : QString();
}

void MotorSQLite::executarComValores(const QString& sql, const QVariantList& valores) {
    exigirAberto();
    Declaracao d(*this, sql, true);
    // Values are bound to parameters 1 to n in list order. Unlike executar, nothing checks for
    // text after the first statement.
    for (int i = 0; i < valores.size(); ++i)
        d.ligar(i + 1, valores[i]);
    while (d.passo()) {
    }
}

void MotorSQLite::garantirCatalogo(const char* ddl) {
    // Goes through executar, so the DDL must be a single statement.
    executar(QString::fromUtf8(ddl));
}

// The outermost level takes the write lock at once; deeper levels open savepoints named by depth.
// For example, the first call runs BEGIN IMMEDIATE and sets depth 1, and the second runs SAVEPOINT
// brv_t1 and sets depth 2. If the statement fails, the depth is not raised.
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
        throw erroNumerado(NumeroErro::TransacaoNaoIniciada);
    // The depth is lowered only after success, so a failing COMMIT or RELEASE leaves the
    // transaction counted as open, to be retried or undone.
    executar(m_profundidade == 1 ? QStringLiteral("COMMIT")
                                 : QStringLiteral("RELEASE brv_t%1").arg(m_profundidade - 1));
    --m_profundidade;
}

void MotorSQLite::desfazerTransacao() {
    if (m_profundidade == 0)
        throw erroNumerado(NumeroErro::TransacaoNaoIniciada);
    // The counter is lowered before the statement runs, so it stays lowered even if the statement
    // fails.
    --m_profundidade;
    if (m_profundidade == 0)
        executar(QStringLiteral("ROLLBACK"));
    else {
        // ROLLBACK TO leaves its savepoint open, so it is released to match the lowered depth.
        executar(QStringLiteral("ROLLBACK TO brv_t%1").arg(m_profundidade));
        executar(QStringLiteral("RELEASE brv_t%1").arg(m_profundidade));
    }
}
