#include "ServidorPostgres.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "DataOle.h"
#include "MapaErros.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>
#include <QUuid>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>

void LiberaResultadoPg::operator()(PGresult* r) const {
    PQclear(r);
}

namespace {

// Type OIDs of the server's built-in types.
namespace Oid {
constexpr unsigned Bool = 16, Bytea = 17, Char = 18, Nome = 19, Int8 = 20, Int2 = 21, Int4 = 23, Texto = 25,
                   Oid = 26, Float4 = 700, Float8 = 701, Money = 790, Bpchar = 1042, Varchar = 1043,
                   Date = 1082, Time = 1083, Timestamp = 1114, Timestamptz = 1184, Timetz = 1266,
                   Numeric = 1700;
}

// The advisory lock every transaction of the module takes first, on every station ("BRAVENT").
constexpr qint64 kChaveTransacoes = 0x0042524156454E54;
const char kColunaChave[] = "__brv_chave";

QString identificador(const QString& nome) {
    QString n = nome;
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString textoDoCampo(const PGresult* r, int linha, int coluna) {
    return QString::fromUtf8(PQgetvalue(r, linha, coluna), PQgetlength(r, linha, coluna));
}

// A date, time or both as the server writes them with DateStyle ISO ("2024-01-31 10:05:00.5-03").
// Whole seconds, as the file's engine keeps them.
QVariant dataHoraDoTexto(const QString& texto, unsigned oid) {
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:(\d{4,})-(\d{2})-(\d{2}))?[ T]?(?:(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?)?(?:([+-])(\d{2})(?::?(\d{2}))?(?::?(\d{2}))?)?$)"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return texto; // "infinity" and the like
    QDate dia = m.captured(1).isEmpty()
                    ? QDate(1899, 12, 30)
                    : QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    qint64 ms = 0;
    if (!m.captured(4).isEmpty()) {
        const double fracao =
            m.captured(7).isEmpty() ? 0.0 : QString(QStringLiteral("0.") + m.captured(7)).toDouble();
        ms = (m.captured(4).toLongLong() * 3600 + m.captured(5).toLongLong() * 60 +
              m.captured(6).toLongLong()) *
                 1000 +
             std::llround(fracao) * 1000;
    }
    if (ms >= 86400000) {
        dia = dia.addDays(1);
        ms -= 86400000;
    }
    QDateTime valor(dia, QTime::fromMSecsSinceStartOfDay(int(ms)));
    if (!m.captured(8).isEmpty() && (oid == Oid::Timestamptz || oid == Oid::Timetz)) {
        const int desvio =
            (m.captured(9).toInt() * 3600 + m.captured(10).toInt() * 60 + m.captured(11).toInt()) *
            (m.captured(8) == u"-" ? -1 : 1);
        valor = QDateTime(dia, valor.time(), QTimeZone(desvio)).toLocalTime();
    }
    return valor;
}

// The server's money type is written in its monetary locale ("$1,234.50", "-R$ 3,00"): the digits,
// the sign, and the last separator as the decimal point when cents follow it.
double dinheiroDoTexto(const QString& texto) {
    QString numero;
    for (const QChar c : texto)
        if (c.isDigit() || c == u'.' || c == u',')
            numero += c;
    const qsizetype ultimo = std::max(numero.lastIndexOf(u'.'), numero.lastIndexOf(u','));
    QString inteiro = ultimo >= 0 && numero.size() - ultimo - 1 != 3 ? numero.left(ultimo) : numero;
    const QString decimais = inteiro.size() < numero.size() ? numero.mid(ultimo + 1) : QString();
    inteiro.remove(u'.').remove(u',');
    const double v = QString(inteiro + u'.' + decimais).toDouble();
    return texto.contains(u'-') || texto.contains(u'(') ? -v : v;
}

// A number as the server writes it. Short plain decimals (the common case) are read from the bytes
// as they come, which gives the same value as reading the text; anything else (an exponent,
// "NaN", "Infinity", a number beyond a double's range) goes through the text as before.
double numeroDoTexto(const char* texto, int tamanho) {
    constexpr int kDecimalSimples = 40; // far too short to leave a double's range
    const QByteArrayView bytes(texto, tamanho);
    bool simples = tamanho <= kDecimalSimples;
    for (qsizetype i = 0; simples && i < bytes.size(); ++i) {
        const char c = bytes[i];
        simples = (c >= '0' && c <= '9') || c == '.' || c == '-';
    }
    if (!simples)
        return QString::fromUtf8(bytes).toDouble();
    // Both readings round correctly, so they agree; the direct one is several times cheaper, which
    // counts in reads of tens of thousands of figures. Whatever it does not take whole goes the
    // long way.
    double valor = 0;
    const auto [fim, erro] = std::from_chars(texto, texto + tamanho, valor);
    if (erro == std::errc() && fim == texto + tamanho)
        return valor;
    return QByteArray::fromRawData(texto, tamanho).toDouble();
}

QVariant valorDoCampo(const PGresult* r, int linha, int coluna) {
    if (PQgetisnull(r, linha, coluna))
        return {};
    const unsigned oid = PQftype(r, coluna);
    switch (oid) {
    case Oid::Bool:
        return PQgetvalue(r, linha, coluna)[0] == 't';
    case Oid::Int2:
    case Oid::Int4:
    case Oid::Int8:
    case Oid::Oid:
        return QByteArray(PQgetvalue(r, linha, coluna)).toLongLong();
    case Oid::Float4:
    case Oid::Float8:
    case Oid::Numeric:
        return numeroDoTexto(PQgetvalue(r, linha, coluna), PQgetlength(r, linha, coluna));
    case Oid::Money:
        return dinheiroDoTexto(textoDoCampo(r, linha, coluna));
    case Oid::Date:
    case Oid::Time:
    case Oid::Timetz:
    case Oid::Timestamp:
    case Oid::Timestamptz:
        return dataHoraDoTexto(textoDoCampo(r, linha, coluna), oid);
    case Oid::Bytea: {
        size_t tamanho = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, linha, coluna)), &tamanho);
        QByteArray b(reinterpret_cast<const char*>(bytes), qsizetype(tamanho));
        PQfreemem(bytes);
        return b;
    }
    default:
        return textoDoCampo(r, linha, coluna);
    }
}

// A read-only set's rows left in the server's result, each value converted when it is read: a large
// read is not copied value by value into lists first.
class FonteResultadoPg : public FonteRegistros {
public:
    explicit FonteResultadoPg(ResultadoPg r)
        : m_resultado(std::move(r)), m_linhas(PQntuples(m_resultado.get())) {}
    int linhas() const override { return m_linhas; }
    QVariant valor(int linha, int coluna) const override {
        return valorDoCampo(m_resultado.get(), linha, coluna);
    }

private:
    ResultadoPg m_resultado;
    int m_linhas;
};

// A value bound to a statement, as the server reads it in text form (bytes in binary form).
struct Parametros {
    QList<QByteArray> textos;
    std::vector<const char*> valores;
    std::vector<int> tamanhos;
    std::vector<int> formatos;

    explicit Parametros(const QVariantList& lista) {
        textos.reserve(lista.size());
        for (const QVariant& v : lista) {
            int formato = 0;
            if (!v.isValid() || v.isNull()) {
                textos.append(QByteArray());
                valores.push_back(nullptr);
                tamanhos.push_back(0);
                formatos.push_back(0);
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Bool:
                textos.append(v.toBool() ? "t" : "f");
                break;
            case QMetaType::QDateTime:
                textos.append(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8());
                break;
            case QMetaType::QDate:
                textos.append(v.toDate().toString(Qt::ISODate).toUtf8());
                break;
            case QMetaType::QTime:
                textos.append(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                textos.append(QByteArray::number(v.toDouble(), 'g', 17));
                break;
            case QMetaType::QByteArray:
                textos.append(v.toByteArray());
                formato = 1;
                break;
            default:
                textos.append(v.toString().toUtf8());
            }
            valores.push_back(textos.last().constData());
            tamanhos.push_back(int(textos.last().size()));
            formatos.push_back(formato);
        }
    }
};

// Writes the edits of an updatable row set back to its table, finding the row by its physical
// position (ctid), which an update moves: the new one comes back with the row.
class GravadorPostgres : public GravadorRegistros {
public:
    GravadorPostgres(ServidorPostgres& motor, QString tabela, QList<CampoRegistro> campos)
        : m_motor(motor), m_tabela(std::move(tabela)), m_campos(std::move(campos)) {}

    QVariantList atualizar(QVariant& chave, const QHash<QString, QVariant>& alteracoes) override {
        QStringList atribuicoes;
        QVariantList valores;
        for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it) {
            valores << valorPara(it.key(), it.value());
            atribuicoes << identificador(it.key()) + QStringLiteral(" = $") + QString::number(valores.size());
        }
        valores << chave;
        const QString sql =
            atribuicoes.isEmpty()
                ? QStringLiteral("SELECT ctid AS %1, * FROM %2 WHERE ctid = $1::tid")
                      .arg(QLatin1String(kColunaChave), m_tabela)
                : QStringLiteral("UPDATE %1 SET %2 WHERE ctid = $%3::tid RETURNING ctid AS %4, *")
                      .arg(m_tabela, atribuicoes.join(QStringLiteral(", ")))
                      .arg(valores.size())
                      .arg(QLatin1String(kColunaChave));
        const ResultadoPg r = m_motor.executarComValores(sql, valores);
        // The row was changed or deleted by someone else since it was read.
        if (PQntuples(r.get()) == 0)
            throw ErroBanco(NumeroErro::DadosAlteradosPorOutro,
                            descricaoErro(NumeroErro::DadosAlteradosPorOutro));
        chave = textoDoCampo(r.get(), 0, 0);
        return ServidorPostgres::linhaDe(r.get(), 0, 1);
    }

    QVariantList inserir(const QHash<QString, QVariant>& valores, QVariant& chave) override {
        QStringList nomes, marcas;
        QVariantList lista;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            nomes << identificador(it.key());
            lista << valorPara(it.key(), it.value());
            marcas << QStringLiteral("$") + QString::number(lista.size());
        }
        const QString retorno = QStringLiteral(" RETURNING ctid AS %1, *").arg(QLatin1String(kColunaChave));
        const QString sql = nomes.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_tabela) + retorno
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(m_tabela, nomes.join(u','), marcas.join(u',')) +
                                      retorno;
        const ResultadoPg r = m_motor.executarComValores(sql, lista);
        chave = textoDoCampo(r.get(), 0, 0);
        return ServidorPostgres::linhaDe(r.get(), 0, 1);
    }

private:
    // A date typed as the suite writes it goes to a date column as a date.
    QVariant valorPara(const QString& campo, const QVariant& valor) const {
        for (const CampoRegistro& c : m_campos)
            if (c.nome.compare(campo, Qt::CaseInsensitive) == 0 &&
                (c.tipo == TipoCampo::Data || c.tipo == TipoCampo::Hora) &&
                valor.typeId() == QMetaType::QString)
                if (const auto d = lerDataTexto(valor.toString()))
                    return *d;
        return valor;
    }

    ServidorPostgres& m_motor;
    QString m_tabela;
    QList<CampoRegistro> m_campos;
};

} // namespace

ServidorPostgres::ServidorPostgres() = default;

ServidorPostgres::~ServidorPostgres() {
    try {
        desconectar();
    } catch (const std::exception&) {
    }
}

void ServidorPostgres::conectar(const ParametrosServidor& parametros) {
    desconectar();
    m_parametros = parametros;
    m_nomeConexao = QStringLiteral("brv_pg_") + QUuid::createUuid().toString(QUuid::Id128);
    QString erro;
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nomeConexao);
        banco.setHostName(parametros.servidor);
        if (parametros.porta > 0)
            banco.setPort(parametros.porta);
        banco.setDatabaseName(parametros.base);
        banco.setUserName(parametros.usuario);
        const QString senha = Ajustes::atual().senhaServidor();
        if (!senha.isEmpty())
            banco.setPassword(senha);
        QString aplicacao = nomeExecutavel();
        aplicacao.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
        banco.setConnectOptions(
            QStringLiteral("connect_timeout=%1;application_name=%2")
                .arg(Ajustes::atual().inteiro(QStringLiteral("servidor/espera_conexao_s"), 10))
                .arg(aplicacao.isEmpty() ? QStringLiteral("Bravent") : aplicacao));
        if (banco.open()) {
            const QVariant h = banco.driver()->handle();
            if (h.isValid() &&
                (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
                m_pg = *static_cast<PGconn* const*>(h.data());
        } else {
            erro = banco.lastError().text();
        }
    }
    try {
        if (!m_pg)
            throw ErroBanco(
                NumeroErro::FalhaConexaoOdbc,
                descricaoErro(NumeroErro::FalhaConexaoOdbc, parametros.descricao()) + u' ' +
                    erro.simplified(),
                {{NumeroErro::FalhaConexaoOdbc, QStringLiteral("[PostgreSQL] ") + erro.simplified()}});
        configurarSessao();
    } catch (const ErroBanco& e) {
        desconectar();
        m_erros = e.lista;
        throw;
    }
}

void ServidorPostgres::configurarSessao() {
    // A new session: nothing is set or prepared on it yet.
    esquecerAjustes();
    m_preparadas.clear();
    m_nomeadas = 0;
    // The library would print the server's notices on the console.
    PQsetNoticeProcessor(
        m_pg, [](void*, const char*) {}, nullptr);
    // The driver moves the session to UTC; the server's own zone is the one its clock (the
    // timestamps the SQL asks it for) is read in.
    // Texts reach the SQL with their quotes doubled and nothing else: a backslash must stay a
    // backslash whatever the server or the database was configured with.
    executarSimples(QStringLiteral("RESET TimeZone; SET DateStyle TO 'ISO, YMD'; SET bytea_output TO 'hex'; "
                                   "SET client_min_messages TO 'warning'; SET standard_conforming_strings "
                                   "TO on"));
}

void ServidorPostgres::desconectar() {
    if (m_pg && m_profundidade > 0 && !conexaoPerdida())
        PQclear(PQexec(m_pg, "ROLLBACK"));
    m_profundidade = 0;
    m_transacaoDesfeita = false;
    m_transacaoInteira = false;
    m_pg = nullptr;
    if (m_nomeConexao.isEmpty())
        return;
    {
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    m_nomeConexao.clear();
}

bool ServidorPostgres::aberto() const {
    return m_pg != nullptr;
}

qint64 ServidorPostgres::idSessao() const {
    return m_pg ? PQbackendPID(m_pg) : 0;
}

bool ServidorPostgres::conexaoPerdida() const {
    return m_pg && PQstatus(m_pg) == CONNECTION_BAD;
}

bool ServidorPostgres::vitimaDeDeadlock(const QString& sqlstate) {
    return sqlstate == u"40P01" || sqlstate == u"40001";
}

void ServidorPostgres::exigirConexao() {
    if (m_transacaoDesfeita) {
        // Nothing more of a transaction the server undid may run, or it would run on its own.
        const ErroBanco e = erroDoServidor(
            QStringLiteral("40P01"),
            QStringLiteral("a transação foi desfeita pelo servidor para desfazer um impasse (deadlock)"), {});
        m_erros = e.lista;
        throw e;
    }
    if (!m_pg)
        throw ErroBanco(NumeroErro::FalhaConexaoOdbc,
                        descricaoErro(NumeroErro::FalhaConexaoOdbc, m_parametros.descricao()));
    if (!conexaoPerdida())
        return;
    if (m_profundidade > 0) {
        // The server undid the transaction with the session: nothing of it may go on elsewhere.
        const ErroBanco e =
            erroDoServidor(QLatin1String(kSqlstateConexaoPerdida),
                           QStringLiteral("a conexão com o servidor foi perdida durante a transação"), {});
        m_erros = e.lista;
        throw e;
    }
    PQreset(m_pg);
    if (PQstatus(m_pg) != CONNECTION_OK) {
        const QString erro = QString::fromUtf8(PQerrorMessage(m_pg)).simplified();
        const ErroBanco e(NumeroErro::FalhaConexaoOdbc,
                          descricaoErro(NumeroErro::FalhaConexaoOdbc, m_parametros.descricao()) + u' ' + erro,
                          {{NumeroErro::FalhaConexaoOdbc, QStringLiteral("[PostgreSQL] ") + erro}});
        m_erros = e.lista;
        throw e;
    }
    configurarSessao();
}

QStringList ServidorPostgres::instrucoesAntes() {
    // Each setting is sent only when it changes: a statement of the stock posting would otherwise
    // carry two more for the server to run.
    const qint64 tempo = qint64(std::max(0, m_tempoLimite)) * 1000;
    const qint64 bloqueio =
        std::max(0, Ajustes::atual().inteiro(QStringLiteral("servidor/espera_bloqueio_ms"), 0));
    QStringList antes;
    if (m_tempoSessao != tempo) {
        antes << QStringLiteral("SET statement_timeout = %1").arg(tempo);
        m_tempoSessao = tempo;
    }
    if (m_bloqueioSessao != bloqueio) {
        antes << QStringLiteral("SET lock_timeout = %1").arg(bloqueio);
        m_bloqueioSessao = bloqueio;
    }
    if (comSalvamento())
        antes << QStringLiteral("SAVEPOINT brv_instrucao");
    return antes;
}

QString ServidorPostgres::prefixo(int* quantas) {
    const QStringList antes = instrucoesAntes();
    if (quantas)
        *quantas = int(antes.size());
    QString p;
    for (const QString& i : antes)
        p += i + QStringLiteral("; ");
    return p;
}

void ServidorPostgres::esquecerAjustes() {
    m_tempoSessao.reset();
    m_bloqueioSessao.reset();
}

void ServidorPostgres::falhar(const PGresult* r, const QString& sql, bool desfazerInstrucao) {
    QString sqlstate, mensagem;
    if (r) {
        sqlstate = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        mensagem = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        const QString detalhe = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL));
        if (mensagem.isEmpty())
            mensagem = QString::fromUtf8(PQresultErrorMessage(r)).simplified();
        if (!detalhe.isEmpty())
            mensagem += u' ' + detalhe;
    }
    if (mensagem.isEmpty() && m_pg)
        mensagem = QString::fromUtf8(PQerrorMessage(m_pg)).simplified();
    if (conexaoPerdida()) {
        // Without a word from the server (or with a word about something else) the session is gone.
        if (!sqlstate.startsWith(QLatin1String("08")) && !sqlstate.startsWith(QLatin1String("57P")))
            sqlstate = QLatin1String(kSqlstateConexaoPerdida);
    } else {
        if (sqlstate.isEmpty())
            sqlstate = QStringLiteral("XX000");
        if (m_profundidade > 0 && vitimaDeDeadlock(sqlstate)) {
            // The server chose this transaction to break a deadlock: what it did before this
            // statement is as stale as the statement itself, so none of it may be committed.
            PQclear(PQexec(m_pg, "ROLLBACK"));
            m_transacaoDesfeita = true;
        } else if (desfazerInstrucao && comSalvamento()) {
            PQclear(PQexec(m_pg, "ROLLBACK TO SAVEPOINT brv_instrucao; RELEASE SAVEPOINT brv_instrucao"));
        }
    }
    // What the failed statement's batch set is undone with it.
    esquecerAjustes();
    const ErroBanco e = erroDoServidor(sqlstate, mensagem, sql);
    m_erros = e.lista;
    throw e;
}

ResultadoPg ServidorPostgres::executarSimples(const QString& sql) {
    ResultadoPg r(PQexec(m_pg, sql.toUtf8().constData()));
    const auto estado = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK && estado != PGRES_EMPTY_QUERY)
        falhar(r.get(), sql, false);
    return r;
}

std::vector<ResultadoPg> ServidorPostgres::enviar(const QString& sql) {
    exigirConexao();
    const bool salvamento = comSalvamento();
    int quantas = 0;
    // The caller's text may end in a comment: the closing statements start on a line of their own.
    QString texto = prefixo(&quantas) + u'\n' + sql + QStringLiteral("\n;");
    const std::size_t antes = std::size_t(quantas); // the time-outs, and the statement's savepoint
    const std::size_t depois = salvamento ? 1 : 0;
    if (salvamento)
        texto += QStringLiteral(" RELEASE SAVEPOINT brv_instrucao");
    if (!PQsendQuery(m_pg, texto.toUtf8().constData()))
        falhar(nullptr, sql, false);
    std::vector<ResultadoPg> todos;
    ResultadoPg erro;
    while (PGresult* proximo = PQgetResult(m_pg)) {
        ResultadoPg r(proximo);
        const auto estado = PQresultStatus(proximo);
        if (estado == PGRES_FATAL_ERROR || estado == PGRES_BAD_RESPONSE) {
            if (!erro)
                erro = std::move(r);
        } else if (estado == PGRES_COPY_IN || estado == PGRES_COPY_OUT || estado == PGRES_COPY_BOTH) {
            // The module never copies; a copy someone sends is ended at once.
            PQputCopyEnd(m_pg, "não suportado");
        } else {
            todos.push_back(std::move(r));
        }
    }
    if (erro || conexaoPerdida())
        falhar(erro.get(), sql, true);
    std::vector<ResultadoPg> doChamador;
    for (std::size_t i = antes; i + depois < todos.size(); ++i)
        doChamador.push_back(std::move(todos[i]));
    return doChamador;
}

ResultadoPg ServidorPostgres::executarComValores(const QString& sql, const QVariantList& valores) {
    exigirConexao();
    const bool salvamento = comSalvamento();
    if (const QString p = prefixo(); !p.isEmpty())
        executarSimples(p);
    const Parametros p(valores);
    ResultadoPg r(PQexecParams(m_pg, sql.toUtf8().constData(), int(p.valores.size()), nullptr,
                               p.valores.data(), p.tamanhos.data(), p.formatos.data(), 0));
    const auto estado = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
        falhar(r.get(), sql, true);
    if (salvamento)
        executarSimples(QStringLiteral("RELEASE SAVEPOINT brv_instrucao"));
    return r;
}

long ServidorPostgres::executarLigado(const QString& sql, const QVariantList& valores) {
    const ResultadoPg r = executarComValores(sql, valores);
    const char* contagem = PQcmdTuples(r.get());
    return contagem && *contagem ? std::atol(contagem) : 0;
}

long ServidorPostgres::executar(const QString& sql) {
    long afetados = 0;
    for (const ResultadoPg& r : enviar(sql)) {
        const char* contagem = PQcmdTuples(r.get());
        if (contagem && *contagem)
            afetados = std::atol(contagem);
    }
    return afetados;
}

int ServidorPostgres::tipoDaColuna(unsigned oid, int modificador, int* tamanho) {
    auto comTamanho = [&](int tipo, int t) {
        if (tamanho)
            *tamanho = t;
        return tipo;
    };
    switch (oid) {
    case Oid::Bool:
        return comTamanho(TipoCampo::Booleano, 1);
    case Oid::Int2:
        return comTamanho(TipoCampo::Inteiro, 2);
    case Oid::Int4:
    case Oid::Int8:
    case Oid::Oid:
        return comTamanho(TipoCampo::Longo, 4);
    case Oid::Money:
        return comTamanho(TipoCampo::Moeda, 8);
    case Oid::Numeric:
        // Four decimals are the currency columns (fixed point); other numbers are decimals.
        if (modificador >= 4 && ((modificador - 4) & 0xFFFF) == 4)
            return comTamanho(TipoCampo::Moeda, 8);
        return comTamanho(TipoCampo::Duplo, 8);
    case Oid::Float4:
        return comTamanho(TipoCampo::Simples, 4);
    case Oid::Float8:
        return comTamanho(TipoCampo::Duplo, 8);
    case Oid::Date:
    case Oid::Timestamp:
    case Oid::Timestamptz:
        return comTamanho(TipoCampo::Data, 8);
    case Oid::Time:
    case Oid::Timetz:
        return comTamanho(TipoCampo::Hora, 8);
    case Oid::Varchar:
    case Oid::Bpchar:
        // Without a length the column holds any text, as a memo.
        return modificador > 4 ? comTamanho(TipoCampo::Texto, modificador - 4)
                               : comTamanho(TipoCampo::Memorando, 0);
    case Oid::Texto:
        return comTamanho(TipoCampo::Memorando, 0);
    case Oid::Nome:
        return comTamanho(TipoCampo::Texto, 63);
    case Oid::Char:
        return comTamanho(TipoCampo::Texto, 1);
    case Oid::Bytea:
        return comTamanho(11, 0);
    default:
        return comTamanho(TipoCampo::Texto, 255);
    }
}

QVariantList ServidorPostgres::linhaDe(const PGresult* r, int linha, int pular) {
    QVariantList valores;
    const int n = PQnfields(r);
    valores.reserve(n - pular);
    for (int c = pular; c < n; ++c)
        valores.append(valorDoCampo(r, linha, c));
    return valores;
}

QList<CampoRegistro> ServidorPostgres::camposDe(const PGresult* r, int pular) {
    QList<CampoRegistro> campos;
    for (int c = pular; r && c < PQnfields(r); ++c)
        campos.append({QString::fromUtf8(PQfname(r, c)), tipoDaColuna(PQftype(r, c), PQfmod(r, c))});
    return campos;
}

std::unique_ptr<Registros> ServidorPostgres::registrosDe(const PGresult* r, const QString& nome, int pular) {
    QList<QVariantList> linhas;
    for (int l = 0; r && l < PQntuples(r); ++l)
        linhas.append(linhaDe(r, l, pular));
    return std::make_unique<Registros>(camposDe(r, pular), std::move(linhas), nome);
}

std::unique_ptr<Registros> ServidorPostgres::abrirRegistros(const QString& fonte, TipoRegistros tipo) {
    static const QRegularExpression nomeSimples(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*;?\s*$)"));
    static const QRegularExpression selecaoTabela(
        QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+([A-Za-z_][A-Za-z0-9_]*)(\s.*?)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QString sql = fonte;
    QString tabelaEditavel, resto;
    if (const auto m = nomeSimples.match(fonte); m.hasMatch()) {
        tabelaEditavel = m.captured(1);
        sql = QStringLiteral("SELECT * FROM ") + tabelaEditavel;
    } else if (const auto s = selecaoTabela.match(fonte); s.hasMatch()) {
        tabelaEditavel = s.captured(1);
        resto = s.captured(2);
    }
    std::optional<DefTabela> def;
    if (tipo != TipoRegistros::Instantaneo && !tabelaEditavel.isEmpty())
        def = tabela(tabelaEditavel);
    if (!def) {
        std::vector<ResultadoPg> resultados = enviar(sql);
        ResultadoPg* ultimo = nullptr;
        for (ResultadoPg& r : resultados)
            if (PQresultStatus(r.get()) == PGRES_TUPLES_OK)
                ultimo = &r;
        if (!ultimo)
            return registrosDe(nullptr, fonte);
        QList<CampoRegistro> campos = camposDe(ultimo->get());
        return std::make_unique<Registros>(std::move(campos),
                                           std::make_unique<FonteResultadoPg>(std::move(*ultimo)), fonte);
    }

    // Rows read to be changed inside a transaction are locked until it ends (those of the table
    // changed: the other side of an outer join may have no row to lock).
    sql = QStringLiteral("SELECT %2.ctid AS %1, * FROM %2%3%4")
              .arg(QLatin1String(kColunaChave), tabelaEditavel, resto,
                   emTransacao() ? QStringLiteral(" FOR UPDATE OF ") + tabelaEditavel : QString());
    const std::vector<ResultadoPg> resultados = enviar(sql);
    const PGresult* r = resultados.empty() ? nullptr : resultados.back().get();
    auto semChave = registrosDe(r, fonte, 1);
    QList<QVariant> chaves;
    QList<QVariantList> linhas;
    for (int l = 0; r && l < PQntuples(r); ++l) {
        chaves.append(textoDoCampo(r, l, 0));
        linhas.append(linhaDe(r, l, 1));
    }
    auto gravador = std::make_unique<GravadorPostgres>(*this, identificador(def->nome), semChave->campos());
    return std::make_unique<Registros>(semChave->campos(), std::move(linhas), std::move(chaves),
                                       std::move(gravador), fonte);
}

void ServidorPostgres::iniciarTransacao() {
    exigirConexao();
    if (m_profundidade > 0) {
        executarSimples(QStringLiteral("SAVEPOINT brv_t%1").arg(m_profundidade));
        ++m_profundidade;
        return;
    }
    executarSimples(QStringLiteral("BEGIN"));
    m_profundidade = 1;
    m_transacaoInteira = false;
    try {
        const int espera = Ajustes::atual().inteiro(QStringLiteral("servidor/espera_transacao_s"), 30);
        const qint64 tempo = qint64(std::max(0, espera)) * 1000;
        executarSimples(QStringLiteral("SET statement_timeout = %1; SET lock_timeout = 0; "
                                       "SELECT pg_advisory_xact_lock(%2)")
                            .arg(tempo)
                            .arg(kChaveTransacoes));
        m_tempoSessao = tempo;
        m_bloqueioSessao = 0;
    } catch (const ErroBanco&) {
        m_profundidade = 0;
        if (!conexaoPerdida())
            PQclear(PQexec(m_pg, "ROLLBACK"));
        throw;
    }
}

void ServidorPostgres::confirmarTransacao() {
    if (m_profundidade == 0)
        throw erroNumerado(NumeroErro::TransacaoNaoIniciada);
    if (m_profundidade > 1) {
        --m_profundidade;
        executarSimples(QStringLiteral("RELEASE SAVEPOINT brv_t%1").arg(m_profundidade));
        return;
    }
    // A session known to be gone (or a transaction the server undid) fails here as the transaction's
    // loss; otherwise, whatever the answer, the transaction is over once COMMIT is sent.
    exigirConexao();
    m_profundidade = 0;
    m_transacaoInteira = false;
    const ResultadoPg r = executarSimples(QStringLiteral("COMMIT"));
    // A transaction the server had already given up on ends undone.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
        esquecerAjustes();
        const ErroBanco e = erroDoServidor(
            QStringLiteral("25P02"), QStringLiteral("a transação foi desfeita"), QStringLiteral("COMMIT"));
        m_erros = e.lista;
        throw e;
    }
}

void ServidorPostgres::desfazerTransacao() {
    if (m_profundidade == 0)
        throw erroNumerado(NumeroErro::TransacaoNaoIniciada);
    --m_profundidade;
    // The settings made inside what is undone are undone with it.
    esquecerAjustes();
    if (m_profundidade == 0)
        m_transacaoInteira = false;
    // A session that is gone took its transaction with it; so did the server's undoing of it.
    if (m_transacaoDesfeita) {
        if (m_profundidade == 0)
            m_transacaoDesfeita = false;
        return;
    }
    if (!m_pg || conexaoPerdida())
        return;
    if (m_profundidade == 0)
        executarSimples(QStringLiteral("ROLLBACK"));
    else
        executarSimples(
            QStringLiteral("ROLLBACK TO SAVEPOINT brv_t%1; RELEASE SAVEPOINT brv_t%1").arg(m_profundidade));
}
