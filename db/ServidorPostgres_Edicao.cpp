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
    if (const QString antes = prefixo(); !antes.isEmpty())
        executarSimples(antes);
    const QByteArray texto = sql.toUtf8();
    QByteArray chave = texto;
    for (const unsigned tipo : p.tipos)
        chave += ',' + QByteArray::number(tipo);
    const QByteArray* nome = preparada(chave, texto, p.tipos);
    ResultadoPg r(nome ? PQexecPrepared(m_pg, nome->constData(), n, p.valores.data(), p.tamanhos.data(),
                                        p.formatos.data(), 0)
                       : PQexecParams(m_pg, texto.constData(), n, p.tipos.data(), p.valores.data(),
                                      p.tamanhos.data(), p.formatos.data(), 0));
    const auto estado = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
        falhar(r.get(), sql, true);
    if (salvamento)
        executarSimples(QStringLiteral("RELEASE SAVEPOINT brv_instrucao"));
    if (devolver && PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0))
        numero = QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
    const char* contagem = PQcmdTuples(r.get());
    return contagem && *contagem ? std::atol(contagem) : 0;
}

const QByteArray* ServidorPostgres::preparada(const QByteArray& chave, const QByteArray& texto,
                                              const std::vector<unsigned>& tipos) {
    auto it = m_preparadas.find(chave);
    if (it == m_preparadas.end()) {
        // A text seen once may never come again (an update's condition holds its row's key): it
        // runs unnamed, and only a text that comes again is worth a round trip to prepare.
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
    const QByteArray nome = "brv_p" + QByteArray::number(m_nomeadas + 1);
    ResultadoPg r(PQprepare(m_pg, nome.constData(), texto.constData(), int(tipos.size()), tipos.data()));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        falhar(r.get(), QString::fromUtf8(texto), true);
    ++m_nomeadas;
    it->nome = nome;
    return &it->nome;
}
