/*
 * Implements the fixture behind the database layer's tests on both dialects. SetUp writes the
 * settings and an empty Tarvo.mdb; on the server dialect it also creates a temporary PostgreSQL
 * database and puts its password in the environment. Every helper then branches on noServidor():
 * it either goes straight into the file through its own MotorSQLite or through a PostgreSQL
 * session. Tests can therefore prepare and inspect data without passing through the layer under
 * test. Column declarations in the suite's types are translated for the server by regular
 * expressions, and values are turned into texts the server reads.
 */
#include "BaseDadosTeste.h"

#include "Ajustes.h"
#include "BaseSuite.h"
#include "EsquemaSuite.h"
#include "MotorSQLite.h"

#include <QRegularExpression>

std::string nomeDialeto(const ::testing::TestParamInfo<int>& info) {
    // Any parameter other than the server dialect is named Arquivo.
    return info.param == Dialeto::SqlServer ? "Servidor" : "Arquivo";
}

void BaseDadosCenario::SetUp() {
    Cenario::SetUp();
    // The settings are written first, so the short waits and the user folder inside this test's
    // directory apply to everything created afterwards.
    escreverAjustes(QStringLiteral("[banco]\nespera_abertura_ms=200\nespera_ocupado_ms=300\n"
                                   "[pastas]\nusuario=%1\n")
                        .arg(caminho(QStringLiteral("usuario"))));
    BaseSuite::criarArquivo(caminho(QStringLiteral("Tarvo.mdb")));
    if (noServidor()) {
        QString erro;
        // ASSERT_TRUE returns from SetUp on failure, so an unreachable server fails the test
        // before any table is created.
        ASSERT_TRUE(basePg.criar(&erro)) << erro.toStdString();
        conexao = basePg.conexaoOdbc();
        qputenv("BRAVENT_SERVIDOR_SENHA", itemConninfoTeste("password").toUtf8());
        // Reloaded after the environment variable is set, so settings read from here on see it.
        Ajustes::recarregar();
    }
    // Every test starts with this row. Outros_Buscar_Dados_CFG reads it as MinhaUN 3 and
    // VersaoBase "10".
    criarTabela(QStringLiteral("TABELA_CONFIG"),
                QStringLiteral("CODIGO LONG, MINHA_UN SHORT, VERSAO TEXT(20)"));
    inserir(QStringLiteral("TABELA_CONFIG"), {{"CODIGO", 1}, {"MINHA_UN", 3}, {"VERSAO", "10.2.000"}});
}

void BaseDadosCenario::TearDown() {
    // Unset before the base TearDown, so the password does not reach the next test, whichever
    // dialect that test runs.
    qunsetenv("BRAVENT_SERVIDOR_SENHA");
    Cenario::TearDown();
}

QString BaseDadosCenario::nomeNaMensagem() const {
    return noServidor() ? QStringLiteral("(PostgreSQL).") : QStringLiteral("(SQLite).");
}

QString BaseDadosCenario::colunasServidor(const QString& colunas) {
    struct Troca {
        const char* suite;
        const char* servidor;
    };
    // The rules apply in order. TEXT(n) becomes VARCHAR(n) before MEMO becomes TEXT, so a TEXT
    // made from MEMO is never taken for a sized one. Example: "CODIGO LONG, VERSAO TEXT(20)" gives
    // "CODIGO INTEGER, VERSAO VARCHAR(20)".
    static const Troca trocas[] = {
        {R"(\bTEXT\s*\((\d+)\))", "VARCHAR(\\1)"},
        {R"(\bMEMO\b)", "TEXT"},
        {R"(\bDOUBLE\b)", "DOUBLE PRECISION"},
        {R"(\bCURRENCY\b)", "NUMERIC(19,4)"},
        {R"(\bBIT\b)", "BOOLEAN"},
        {R"(\bDATETIME\b)", "TIMESTAMP"},
        {R"(\bSHORT\b)", "SMALLINT"},
        {R"(\bLONG\b)", "INTEGER"},
        {R"(\bCOUNTER\b)", "SERIAL"},
        {R"(\bSINGLE\b)", "REAL"},
    };
    QString c = colunas;
    for (const Troca& t : trocas)
        c.replace(QRegularExpression(QString::fromUtf8(t.suite), QRegularExpression::CaseInsensitiveOption),
                  QString::fromUtf8(t.servidor));
    return c;
}

void BaseDadosCenario::criarTabela(const QString& nome, const QString& colunas, bool vincular) {
    if (!noServidor()) {
        // On the file, the suite's declarations are used as written.
        executarNaBase(QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, colunas));
        return;
    }
    executarNaBase(QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, colunasServidor(colunas)));
    // Without vincular, Tarvo.mdb gets no link to the new server table.
    if (!vincular)
        return;
    MotorSQLite arquivo;
    arquivo.abrir(caminho(QStringLiteral("Tarvo.mdb")), Ajustes::atual().senhaBanco(), false);
    // The link names the same table on both sides and uses the connect string kept from SetUp.
    arquivo.gravarVinculo({nome, conexao, nome, kAtributoGuardarSenhaVinculo, {}, {}});
}

void BaseDadosCenario::criarTabelaSuite(const QString& nome) {
    if (!noServidor()) {
        MotorSQLite arquivo;
        arquivo.abrir(caminho(QStringLiteral("Tarvo.mdb")), Ajustes::atual().senhaBanco(), false);
        BaseSuite::criarTabela(arquivo, nome);
        return;
    }
    // An unknown table name fails the test here.
    const EsquemaSuite::Tabela* t = EsquemaSuite::tabela(nome);
    ASSERT_TRUE(t) << nome.toStdString();
    for (const QString& comando : EsquemaSuite::ddlPostgreSQL(*t))
        executarNaBase(comando);
    MotorSQLite arquivo;
    arquivo.abrir(caminho(QStringLiteral("Tarvo.mdb")), Ajustes::atual().senhaBanco(), false);
    arquivo.gravarVinculo({t->nome, conexao, t->nome, kAtributoGuardarSenhaVinculo, {}, {}});
}

QString BaseDadosCenario::lidoDeFora(const QString& sql) {
    // value(0) gives an empty string when the query returns no row.
    return colunaDeFora(sql).value(0);
}

QStringList BaseDadosCenario::colunaDeFora(const QString& sql) {
    if (noServidor()) {
        SessaoPg s(basePg.nome());
        return s.coluna(sql);
    }
    MotorSQLite arquivo;
    arquivo.abrir(caminho(QStringLiteral("Tarvo.mdb")), Ajustes::atual().senhaBanco(), false);
    QStringList linhas;
    for (auto r = arquivo.abrirRegistros(sql, TipoRegistros::Instantaneo); !r->EOF_(); r->MoveNext()) {
        const QVariant v = r->campo(0);
        // As the server writes it: whole numbers without decimals, booleans as t/f.
        if (v.typeId() == QMetaType::Double && v.toDouble() == double(qint64(v.toDouble())))
            linhas << QString::number(qint64(v.toDouble()));
        else if (v.typeId() == QMetaType::Bool)
            linhas << (v.toBool() ? QStringLiteral("t") : QStringLiteral("f"));
        else
            linhas << v.toString();
    }
    return linhas;
}

void BaseDadosCenario::executarNaBase(const QString& sql) {
    if (noServidor()) {
        SessaoPg s(basePg.nome());
        ASSERT_TRUE(s.conectada()) << s.erro().toStdString();
        const QString erro = s.executar(sql);
        ASSERT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
        return;
    }
    MotorSQLite arquivo;
    arquivo.abrir(caminho(QStringLiteral("Tarvo.mdb")), Ajustes::atual().senhaBanco(), false);
    arquivo.executar(sql);
}

void BaseDadosCenario::inserir(const QString& tabela, const QVariantMap& valores) {
    QStringList marcas;
    QVariantList lista;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        lista << it.value();
        // PostgreSQL takes numbered placeholders and the file takes "?". A QVariantMap iterates in
        // key order, which is also the order keys() gives the column list. Example: CODIGO,
        // MINHA_UN, VERSAO give "(CODIGO,MINHA_UN,VERSAO) VALUES ($1,$2,$3)".
        marcas << (noServidor() ? QStringLiteral("$%1").arg(lista.size()) : QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, QStringList(valores.keys()).join(u','), marcas.join(u','));
    if (!noServidor()) {
        MotorSQLite arquivo;
        arquivo.abrir(caminho(QStringLiteral("Tarvo.mdb")), Ajustes::atual().senhaBanco(), false);
        arquivo.executarComValores(sql, lista);
        return;
    }
    // The server reads dates and booleans from their ISO and t/f texts.
    for (QVariant& v : lista) {
        if (v.typeId() == QMetaType::QDateTime)
            v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else if (v.typeId() == QMetaType::Bool)
            v = v.toBool() ? QStringLiteral("t") : QStringLiteral("f");
    }
    SessaoPg s(basePg.nome());
    const QString erro = s.executar(sql, lista);
    ASSERT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
}

void BaseDadosCenario::inserirProduto(const BaseSuite::Produto& p) {
    QVariantMap valores;
    // Each field of the product becomes one column of the row.
    for (const auto& [campo, valor] : BaseSuite::camposDoProduto(p))
        valores.insert(campo, valor);
    inserir(QStringLiteral("TABELA_PRO"), valores);
}

void BaseDadosCenario::definir(Camada_BaseDados& c) {
    try {
        // The layer's own error handling is off (third argument false). A failed definition that
        // ends the program therefore surfaces as ProgramaEncerrado, and it is turned into a test
        // failure carrying the recorder's last text.
        c.BASE_Definir(QStringLiteral("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, true, false, false,
                       false, false);
    } catch (const ProgramaEncerrado&) {
        FAIL() << "the definition ended the program: " << gravador.ultimoTexto().toStdString();
    }
}
