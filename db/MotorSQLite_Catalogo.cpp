#include "CreateTableSQLite.h"
#include "MapaErros.h"
#include "MotorSQLite.h"
#include "MotorSQLiteDeclaracao.h"

#include <QRegularExpression>
#include <algorithm>
#include <unistd.h>

// The embedded engine's catalogue: tables and their changes, indexes, links and stored queries.

namespace {

using CreateTableSQLite::identificador;

} // namespace

// Physical tables come first, in name order, without the engine's sqlite_ tables and the module's
// brv_sys_ tables. The backslash escapes the underscore, which LIKE would otherwise take as any
// one character. Linked names follow in their own name order, so the result is two sorted runs,
// not one.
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

// A linked name is answered from brv_sys_vinculos alone, with no fields or indexes. Otherwise
// nomeFisico resolves the name to the stored table, and an empty result means there is no such
// table.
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
        // table_info columns read: 1 name, 2 declared type, 4 default (NULL when none), 5 position
        // in the primary key (0 when the column is not part of it).
        Declaracao d(*this, QStringLiteral("PRAGMA table_info(%1)").arg(identificador(fisico)));
        while (d.passo()) {
            DefCampo c;
            c.nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 1)));
            c.tipoDeclarado =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 2)));
            c.tipo = tipoDeDeclarado(c.tipoDeclarado, &c.tamanho);
            // A declared type that tipoDeDeclarado maps to no code (0) is read as text.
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
    // Index names are upper-cased on both sides, so a mark matches its index whatever the case.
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
        // index_list columns read: 1 name, 2 unique flag, 3 origin ('pk' for the index the engine
        // makes for a PRIMARY KEY constraint).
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
            // An index is primary either because the engine made it for the PRIMARY KEY or because
            // marcarIndice marked it so.
            ind.primario = dados.second == u"pk" || marca.first;
            ind.ignorarNulos = marca.second;
            if (dados.second == u"pk") {
                // The engine's automatic name is replaced, so the key's index is reported as
                // PrimaryKey.
                ind.nome = QStringLiteral("PrimaryKey");
                temIndiceDaChave = true;
            }
            // index_info column 2 is the column name, listed in the index's key order.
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
    // Example: in a table whose id is INTEGER PRIMARY KEY, table_info gives pk=1 for id but
    // index_list has no 'pk' index, so a PrimaryKey index on [id] is put first. A composite
    // PRIMARY KEY gets a 'pk' index from the engine, so nothing is added.
    if (!colunasChave.isEmpty() && !temIndiceDaChave && !outroPrimario)
        def.indices.prepend({QStringLiteral("PrimaryKey"), colunasChave, true, true, false, QString(), true});
    return def;
}

// Fails with ItemNaoEncontrado when the old name does not resolve and with TabelaJaExiste when the
// new one already does, both before anything changes.
void MotorSQLite::renomearTabela(const QString& nome, const QString& novoNome) {
    const QString fisico = nomeFisico(nome);
    if (fisico.isEmpty())
        throw ErroBanco(NumeroErro::ItemNaoEncontrado, descricaoErro(NumeroErro::ItemNaoEncontrado, nome));
    if (!nomeFisico(novoNome).isEmpty())
        throw ErroBanco(NumeroErro::TabelaJaExiste, descricaoErro(NumeroErro::TabelaJaExiste, novoNome));
    executar(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(identificador(fisico), identificador(novoNome)));
    // brv_sys_indices keys its marks by physical table name, so they move to the new name;
    // otherwise tabela() would no longer find them.
    if (existeTabelaFisica(QStringLiteral("brv_sys_indices"))) {
        Declaracao d(*this, QStringLiteral("UPDATE brv_sys_indices SET tabela = ? WHERE tabela = ?"));
        d.ligar(1, novoNome);
        d.ligar(2, fisico);
        d.passo();
    }
}

// A linked table is reported as not found, the same as a missing one.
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
    // A change of case alone is allowed: the duplicate check is skipped when the old and new names
    // match ignoring case.
    if (campo.compare(novoNome, Qt::CaseInsensitive) != 0 && temCampo(novoNome))
        throw erroNumerado(NumeroErro::CampoDefinidoDuasVezes, novoNome);
    executar(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                 .arg(identificador(def->nome), identificador(campo), identificador(novoNome)));
}

// The field's declared type, found ignoring case, lets literalPadrao shape the literal. An unknown
// table or field leaves the type empty, and reconstruirComCampo then throws ItemNaoEncontrado.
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

// Only the matching column's definition is rewritten, through the same rebuild as
// definirValorPadrao.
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
        // The table's CREATE text sorts first; indexes and triggers follow in rowid order, which
        // is the order they are recreated in. Automatic indexes have NULL sql and are left out,
        // because the rebuilt CREATE text makes them again.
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
    // A CREATE text that separar cannot split is reported as a missing table.
    auto definicao = CreateTableSQLite::separar(sqlTabela);
    if (!definicao)
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, tabela);
    bool achou = false;
    // Only the first part whose column name matches, ignoring case, is rewritten; no match throws
    // ItemNaoEncontrado for the field.
    for (QString& parte : definicao->partes)
        if (CreateTableSQLite::nomeDaColuna(parte).compare(campo, Qt::CaseInsensitive) == 0) {
            parte = reescrever(parte);
            achou = true;
            break;
        }
    if (!achou)
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, campo);

    // The AUTOINCREMENT counter is read before the drop, because dropping a table also removes its
    // sqlite_sequence row.
    std::optional<qint64> sequencia;
    if (existeTabelaFisica(QStringLiteral("sqlite_sequence"))) {
        Declaracao d(*this, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
        d.ligar(1, fisico);
        if (d.passo())
            sequencia = sqlite3_column_int64(d.st(), 0);
    }
    // The rebuilt table is created under this name, filled, and then renamed over the dropped
    // original.
    const QString temporaria = QStringLiteral("brv_reconstrucao_") + fisico;
    executar(QStringLiteral("SAVEPOINT brv_reconstruir"));
    try {
        executar(CreateTableSQLite::montar(*definicao, temporaria));
        // SELECT * copies the columns by position, so the rewritten parts must keep the same
        // columns in the same order.
        executar(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                     .arg(identificador(temporaria), identificador(fisico)));
        executar(QStringLiteral("DROP TABLE ") + identificador(fisico));
        executar(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                     .arg(identificador(temporaria), identificador(fisico)));
        // Indexes and triggers went away with the old table; they are recreated from their saved
        // text after the rename, so they name the final table.
        for (const QString& sql : dependentes)
            executar(sql);
        // Copying the rows leaves the counter at the highest copied rowid. Example: rows 8 to 10
        // were deleted, so the rows reach 7 while seq holds 10; the copy sets 7, and writing back
        // 10 keeps numbers 8 to 10 from being handed out again.
        if (sequencia) {
            Declaracao d(*this, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"));
            d.ligar(1, *sequencia);
            d.ligar(2, fisico);
            d.passo();
        }
        executar(QStringLiteral("RELEASE brv_reconstruir"));
    } catch (...) {
        // sqlite3_exec is called directly with its errors ignored, so a failing rollback cannot
        // replace the original exception, which is rethrown.
        sqlite3_exec(m_db, "ROLLBACK TO brv_reconstruir; RELEASE brv_reconstruir", nullptr, nullptr, nullptr);
        throw;
    }
}

// sqlite3_last_insert_rowid covers the whole connection: it is the rowid of its latest successful
// insert into any table, and 0 when there was none, which becomes nothing here.
std::optional<qint64> MotorSQLite::ultimoNumeroAutomatico() {
    if (!m_db)
        return std::nullopt;
    const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// The engine cannot rename an index: its saved CREATE INDEX text is rewritten with the new name,
// and the index is dropped and created again inside a savepoint.
void MotorSQLite::renomearIndice(const QString& tabela, const QString& indice, const QString& novoNome) {
    exigirAberto();
    QString sqlOriginal;
    {
        Declaracao d(*this,
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE "
                                    "NOCASE AND tbl_name = ? COLLATE NOCASE"));
        d.ligar(1, indice);
        d.ligar(2, tabela);
        // An index with NULL sql was made automatically by a constraint and cannot be recreated
        // from text, so it counts as not found.
        if (!d.passo() || sqlite3_column_type(d.st(), 0) == SQLITE_NULL)
            throw ErroBanco(NumeroErro::ItemNaoEncontrado,
                            descricaoErro(NumeroErro::ItemNaoEncontrado, indice));
        sqlOriginal = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    }
    {
        // The clash check spans every table, since an index name is unique in the whole database.
        Declaracao d(
            *this,
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"));
        d.ligar(1, novoNome);
        if (d.passo())
            throw erroNumerado(NumeroErro::IndiceJaExisteCatalogo, novoNome);
    }
    // Group 1 keeps the leading CREATE [UNIQUE] INDEX and its spacing; the name is the first run
    // of non-space characters after it. Example: in CREATE INDEX ix_a ON t(a), ix_a is replaced by
    // identificador(novoNome), and ON t(a) is kept.
    static const QRegularExpression nomeNoTexto(
        QStringLiteral(R"(^(\s*CREATE\s+(?:UNIQUE\s+)?INDEX\s+)(\S+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString novoSql = sqlOriginal;
    novoSql.replace(nomeNoTexto, QStringLiteral("\\1") + identificador(novoNome));
    executar(QStringLiteral("SAVEPOINT brv_renomear_indice"));
    try {
        executar(QStringLiteral("DROP INDEX ") + identificador(indice));
        executar(novoSql);
        // Any mark recorded for the index follows it to its new name.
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

// garantirCatalogo makes the marks table exist first; INSERT OR REPLACE removes any row that
// conflicts with the new one on a unique key of that table.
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
    // An empty tabelaOrigem is stored as the link's own name.
    d.ligar(3, v.tabelaOrigem.isEmpty() ? v.nome : v.tabelaOrigem);
    d.ligar(4, qlonglong(v.atributos));
    d.passo();
}

// A missing link is an error: both a missing catalogue table and a DELETE that removed no row
// throw ItemNaoEncontrado.
void MotorSQLite::excluirVinculo(const QString& nome) {
    if (!existeTabelaFisica(QStringLiteral("brv_sys_vinculos")))
        throw ErroBanco(NumeroErro::ItemNaoEncontrado, descricaoErro(NumeroErro::ItemNaoEncontrado, nome));
    Declaracao d(*this, QStringLiteral("DELETE FROM brv_sys_vinculos WHERE nome = ?"));
    d.ligar(1, nome);
    d.passo();
    // sqlite3_changes counts the rows changed by the connection's latest completed statement, the
    // DELETE just stepped.
    if (sqlite3_changes(m_db) == 0)
        throw ErroBanco(NumeroErro::ItemNaoEncontrado, descricaoErro(NumeroErro::ItemNaoEncontrado, nome));
}

// With no catalogue table, there are no stored queries: the result is an empty list, not an error.
QStringList MotorSQLite::consultas() {
    QStringList nomes;
    if (!existeTabelaFisica(QStringLiteral("brv_sys_consultas")))
        return nomes;
    Declaracao d(*this, QStringLiteral("SELECT nome FROM brv_sys_consultas ORDER BY nome"));
    while (d.passo())
        nomes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d.st(), 0)));
    return nomes;
}

// Returns nothing both when the catalogue table is missing and when the name is not stored.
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
    // Any nonzero stored flag reads as true.
    c.retornaRegistros = sqlite3_column_int(d.st(), 4) != 0;
    return c;
}

std::optional<VersaoCatalogo> MotorSQLite::versaoCatalogo() {
    exigirAberto();
    // The file's change counter (bytes 24-27 of its header), which every commit to the file moves,
    // read straight from the file: no lock and no statement, as the server mode asks at every
    // statement. A commit still under way is seen at the next look. A file kept with a write-ahead
    // log (format versions 2) moves no counter: the engine is asked instead.
    unsigned char cabecalho[10];
    qint64 dados = 0;
    // m_trava is read with pread, so it is a file descriptor, and a negative value means none, in
    // which case the engine is asked. The 10 bytes from offset 18 cover the two format-version
    // bytes (cabecalho[0] and [1]) and the counter (cabecalho[6] to [9]).
    if (m_trava >= 0 && ::pread(m_trava, cabecalho, sizeof cabecalho, 18) == qint64(sizeof cabecalho) &&
        cabecalho[0] == 1 && cabecalho[1] == 1) {
        // Big-endian: bytes 00 00 01 2C give 300.
        dados = (qint64(cabecalho[6]) << 24) | (qint64(cabecalho[7]) << 16) | (qint64(cabecalho[8]) << 8) |
                qint64(cabecalho[9]);
    } else {
        Declaracao d(*this, QStringLiteral("PRAGMA data_version"), true);
        if (!d.passo())
            return std::nullopt;
        // Negated so that a value asked from the engine falls outside the range of the header
        // counter, which is never negative.
        dados = -sqlite3_column_int64(d.st(), 0);
    }
    // sqlite3_total_changes64 counts the rows changed through this connection since it was opened.
    return VersaoCatalogo{m_abertura, dados, m_escritas, sqlite3_total_changes64(m_db)};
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

// Deleting a query that is not stored, or with no catalogue table, does nothing and raises no
// error.
void MotorSQLite::excluirConsulta(const QString& nome) {
    if (!existeTabelaFisica(QStringLiteral("brv_sys_consultas")))
        return;
    Declaracao d(*this, QStringLiteral("DELETE FROM brv_sys_consultas WHERE nome = ?"));
    d.ligar(1, nome);
    d.passo();
}
