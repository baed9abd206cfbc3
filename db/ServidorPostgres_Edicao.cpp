// The edit buffer's inserts and updates on the server: the values bound, and each statement text
// that comes again prepared once on the session and run by name.

#include "DataOle.h"
#include "ServidorPostgres.h"

#include <libpq-fe.h>

namespace {

// Type OIDs of the parameters: 0 leaves the type to where the value stands.
namespace Oid {
constexpr unsigned Indefinido = 0, Bool = 16, Bytea = 17, Int8 = 20, Numeric = 1700;
}

// Statement texts prepared on a session, and texts remembered as run once.
constexpr int kMaximoNomeadas = 128;
constexpr int kMaximoVistas = 1024;

// The values as the server reads them, each with the type its literal would have had: a number's
// type (a whole one as a big integer, a decimal one as numeric), a boolean, bytes (in binary
// form); a quoted text or date has none, so the column it goes to reads it, as it read the literal.
struct ValoresLigados {
    QList<QByteArray> textos;
    std::vector<const char*> valores;
    std::vector<int> tamanhos;
    std::vector<int> formatos;
    std::vector<unsigned> tipos;

    explicit ValoresLigados(const QList<ValorEdicao>& lista) {
        textos.reserve(lista.size());
        for (const ValorEdicao& v : lista) {
            if (!v.ligado())
                continue;
            unsigned tipo = Oid::Indefinido;
            int formato = 0;
            switch (v.forma) {
            case ValorEdicao::Forma::Nulo:
            case ValorEdicao::Forma::Expressao:
                break;
            case ValorEdicao::Forma::Texto:
                textos.append(v.texto.toUtf8());
                break;
            case ValorEdicao::Forma::Numero:
                textos.append(v.inteiro ? QByteArray::number(*v.inteiro) : v.texto.toUtf8());
                tipo = v.inteiro ? Oid::Int8 : Oid::Numeric;
                break;
            case ValorEdicao::Forma::Data:
                // Year first, as the dialect writes a date for the server.
                textos.append(
                    textoDataHora(v.data, v.comHora ? u"yyyy/MM/dd HH:mm:ss" : u"yyyy/MM/dd").toUtf8());
                break;
            case ValorEdicao::Forma::Booleano:
                textos.append(v.booleano ? "t" : "f");
                tipo = Oid::Bool;
                break;
            case ValorEdicao::Forma::Bytes:
                textos.append(v.bytes);
                tipo = Oid::Bytea;
                formato = 1;
                break;
            }
            const bool nulo = v.forma == ValorEdicao::Forma::Nulo;
            valores.push_back(nulo ? nullptr : textos.last().constData());
            tamanhos.push_back(nulo ? 0 : int(textos.last().size()));
            formatos.push_back(formato);
            tipos.push_back(tipo);
        }
    }
};

} // namespace

void ServidorPostgres::iniciarTransacaoInteira() {
    const bool externa = m_profundidade == 0;
    iniciarTransacao();
    if (externa)
        m_transacaoInteira = true;
}

long ServidorPostgres::executarEdicao(const InstrucaoEdicao& instrucao, std::optional<qint64>& numero) {
    int n = 0;
    QString sql = textoEdicao(
        instrucao, [&n](const ValorEdicao& v) { return v.ligado() ? u'$' + QString::number(++n) : v.texto; });
    // The new row's number comes back with the insert itself, in the same round trip.
    const bool devolver = instrucao.insercao && !instrucao.colunaNumerada.isEmpty();
    if (devolver)
        sql += QStringLiteral(" RETURNING ") + instrucao.colunaNumerada;
    const ValoresLigados p(instrucao.valores);

    exigirConexao();
    const bool salvamento = comSalvamento();
    const QStringList antes = instrucoesAntes();
    const QByteArray texto = sql.toUtf8();
    QByteArray chave = texto;
    for (const unsigned tipo : p.tipos)
        chave += ',' + QByteArray::number(tipo);
    bool preparar = false;
    const QByteArray* nome = preparada(chave, preparar);
    ResultadoPg r;
    if (antes.isEmpty() && !salvamento && !preparar) {
        r.reset(nome ? PQexecPrepared(m_pg, nome->constData(), n, p.valores.data(), p.tamanhos.data(),
                                      p.formatos.data(), 0)
                     : PQexecParams(m_pg, texto.constData(), n, p.tipos.data(), p.valores.data(),
                                    p.tamanhos.data(), p.formatos.data(), 0));
    } else {
        r = emSequencia(antes, texto, nome, preparar, p.tipos, p.valores, p.tamanhos, p.formatos, salvamento);
    }
    const auto estado = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) {
        if (preparar)
            esquecerPreparada(chave);
        falhar(r.get(), sql, true);
    }
    if (devolver && PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0))
        numero = QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
    const char* contagem = PQcmdTuples(r.get());
    return contagem && *contagem ? std::atol(contagem) : 0;
}

const QByteArray* ServidorPostgres::preparada(const QByteArray& chave, bool& preparar) {
    preparar = false;
    auto it = m_preparadas.find(chave);
    if (it == m_preparadas.end()) {
        // A text seen once may never come again (an update's condition holds its row's key): it
        // runs unnamed, and only a text that comes again is prepared, within the same round trip.
        if (m_preparadas.size() >= kMaximoVistas) {
            for (auto e = m_preparadas.begin(); e != m_preparadas.end();)
                e = e->nome.isEmpty() ? m_preparadas.erase(e) : std::next(e);
        }
        m_preparadas.insert(chave, {1, {}});
        return nullptr;
    }
    if (!it->nome.isEmpty())
        return &it->nome;
    if (++it->usos < 2 || m_nomeadas >= kMaximoNomeadas)
        return nullptr;
    it->nome = "brv_p" + QByteArray::number(++m_nomeadas);
    preparar = true;
    return &it->nome;
}

void ServidorPostgres::esquecerPreparada(const QByteArray& chave) {
    // A statement that failed to run may not have been prepared either: it is prepared again when
    // it comes again.
    m_preparadas.remove(chave);
}

ResultadoPg ServidorPostgres::emSequencia(const QStringList& antes, const QByteArray& texto,
                                          const QByteArray* nome, bool preparar,
                                          const std::vector<unsigned>& tipos,
                                          const std::vector<const char*>& valores,
                                          const std::vector<int>& tamanhos, const std::vector<int>& formatos,
                                          bool salvamento) {
    // One round trip: the settings and the savepoint, the statement (prepared first when its text
    // has come again), the savepoint's release, then one synchronization.
    if (!PQenterPipelineMode(m_pg))
        falhar(nullptr, QString::fromUtf8(texto), false);
    QList<QByteArray> textos;
    for (const QString& i : antes)
        textos << i.toUtf8();
    int enviadas = 0, principal = -1;
    bool ok = true;
    for (const QByteArray& t : std::as_const(textos)) {
        ok = ok && PQsendQueryParams(m_pg, t.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        ++enviadas;
    }
    const int n = int(valores.size());
    if (preparar) {
        ok = ok && PQsendPrepare(m_pg, nome->constData(), texto.constData(), int(tipos.size()), tipos.data());
        ++enviadas;
    }
    principal = enviadas++;
    ok = ok && (nome ? PQsendQueryPrepared(m_pg, nome->constData(), n, valores.data(), tamanhos.data(),
                                           formatos.data(), 0)
                     : PQsendQueryParams(m_pg, texto.constData(), n, tipos.data(), valores.data(),
                                         tamanhos.data(), formatos.data(), 0));
    if (salvamento) {
        ok = ok && PQsendQueryParams(m_pg, "RELEASE SAVEPOINT brv_instrucao", 0, nullptr, nullptr, nullptr,
                                     nullptr, 0);
        ++enviadas;
    }
    ok = ok && PQpipelineSync(m_pg);
    // Every result is read, up to the synchronization, before the pipeline is left.
    ResultadoPg doPrincipal, erro;
    for (int i = 0; ok && i < enviadas; ++i) {
        while (PGresult* proximo = PQgetResult(m_pg)) {
            ResultadoPg res(proximo);
            const auto estado = PQresultStatus(proximo);
            if ((estado == PGRES_FATAL_ERROR || estado == PGRES_BAD_RESPONSE) && !erro)
                erro = std::move(res);
            else if (i == principal && estado != PGRES_PIPELINE_ABORTED)
                doPrincipal = std::move(res);
        }
    }
    while (ok) {
        PGresult* fim = PQgetResult(m_pg);
        if (!fim)
            break;
        const bool sincronizado = PQresultStatus(fim) == PGRES_PIPELINE_SYNC;
        PQclear(fim);
        if (sincronizado)
            break;
    }
    PQexitPipelineMode(m_pg);
    if (!ok || erro)
        return erro ? std::move(erro) : ResultadoPg();
    return doPrincipal;
}
