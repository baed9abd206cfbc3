// Sequence counters: the seven tables whose rows carry a code made of the business unit and the
// row's own auto-numbered value. A row is written with a temporary code and given its definitive
// code right after the insert, once the engine has numbered it.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "MapaErros.h"

#include <limits>

struct Camada_BaseDados::Contador {
    QString Camada_BaseDados::*campo; // holds the temporary code, then the definitive one
    const char* tabela;
    const char* colunaContador; // numbered by the engine
    const char* colunaCodigo;   // the code the suite keys on
    const char* colunaData;     // set to today by the exchange
};

namespace {

using Contador = Camada_BaseDados::Contador;

const Contador kFluxo{&Camada_BaseDados::CodigoFluxoTemp, "TABELA_FLUXO", "CODIGO", "CODIGO_FLUXO",
                      "DATA_INCLUSAO"};
const Contador kMov{&Camada_BaseDados::CodigoMovTemp, "TABELA_MOV", "CONTADOR", "CODIGO_CONTADOR",
                    "DATA_INCLUSAO"};
const Contador kMovBancaria{&Camada_BaseDados::CodigoMovBancariaTemp, "TABELA_MOV_BANCARIA", "CODIGO",
                            "CODIGO_MOV_BANCARIA", "DATA_INCLUSAO"};
const Contador kCheque{&Camada_BaseDados::CodigoChequeTemp, "TABELA_CHEQUE", "CONTADOR", "CODIGO",
                       "DATA_INCLUSAO"};
const Contador kCredito{&Camada_BaseDados::CodigoCreditoTemp, "TABELA_CREDITOS", "CODIGO", "CODIGO_CONTADOR",
                        "DATA_ATUALIZADO"};
const Contador kSenha{&Camada_BaseDados::CodigoSenhaTemp, "TABELA_USO_SENHA", "CONTADOR", "CODIGO_CONTADOR",
                      "DATA_INCLUSAO"};
const Contador kCupom{&Camada_BaseDados::CodigoCupomTemp, "TABELA_USO_CUPONS", "CONTADOR", "CODIGO_CONTADOR",
                      "DATA_ATUALIZADO"};

constexpr int kTentativas = 10;
constexpr double kPausaSegundos = 0.5;

} // namespace

const Camada_BaseDados::Contador* Camada_BaseDados::contadorDaTabela(const QString& tabela) {
    for (const Contador* c : {&kFluxo, &kMov, &kMovBancaria, &kCheque, &kCredito, &kSenha, &kCupom})
        if (tabela == QLatin1String(c->tabela))
            return c;
    return nullptr;
}

QString Camada_BaseDados::colunaNumerada(const Contador& c) {
    const QString coluna = QLatin1String(c.colunaContador);
    // The file's engine gives the new row's number (its rowid) whatever the statement; the server
    // returns the column with the insert, so it must be one the table has.
    if (!dialeto().noServidor())
        return coluna;
    const QString tabela = QLatin1String(c.tabela);
    auto it = m_colunasNumeradas.constFind(tabela);
    if (it == m_colunasNumeradas.cend())
        it = m_colunasNumeradas.insert(tabela, Existe_Campo(tabela, coluna) ? coluna : QString());
    return *it;
}

QString Camada_BaseDados::buscarCodigoTemporario(const Contador& c) {
    // Negative, so that it never equals a definitive code; the machine number ends it.
    const int sorteio = int(987 * Rnd()) + 1;
    const QTime hora = Agora().time();
    const QString digitos = QStringLiteral("%1").arg(sorteio, 3, 10, QLatin1Char('0')) +
                            hora.toString(QStringLiteral("mm")) + hora.toString(QStringLiteral("ss"));
    const QString codigo = QString::number(-digitos.toLongLong()) + MinhaMaquina;
    this->*c.campo = codigo;
    return codigo;
}

void Camada_BaseDados::trocarCodigoTemporario(const Contador& c) {
    const QString tabela = QLatin1String(c.tabela);
    const QString colunaContador = QLatin1String(c.colunaContador);
    const QString colunaCodigo = QLatin1String(c.colunaCodigo);
    const QString temporario = this->*c.campo;

    // The row is the one the engine numbered for this layer's insert: a temporary code alone can
    // be shared by another station's row or by a row whose earlier exchange failed.
    std::optional<qint64> numerado;
    bool insercaoFalhou = false;
    if (m_tabelaInserida == tabela) {
        numerado = m_numeroAutomatico;
        insercaoFalhou = ErroNumero != 0;
    }
    m_tabelaInserida.clear();

    // The code goes into the text of the query: only a number may.
    bool numerico = false;
    temporario.toLongLong(&numerico);

    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        qint64 valor = 0;
        if (!insercaoFalhou && numerico) {
            QString sql = QStringLiteral("SELECT ") + colunaContador + QStringLiteral(" FROM ") + tabela +
                          QStringLiteral(" WHERE ") + colunaCodigo + QStringLiteral(" = ") + temporario;
            if (numerado)
                sql += QStringLiteral(" AND ") + colunaContador + QStringLiteral(" = ") +
                       QString::number(*numerado);
            int tempo = 270;
            auto rs = CONSULTA_Carregar(sql, false, false, tempo);
            if (!rs)
                throw erroNumerado(NumeroErro::ObjetoNaoDefinido);
            // Without the engine's number only an unambiguous row will do.
            if (!rs->EOF_() && (numerado || rs->RecordCount() == 1))
                valor = rs->campo(colunaContador).toLongLong();
            rs->Close();
        }
        if (valor > 0) {
            const QString digitos = QStringLiteral("%1").arg(MinhaUN, 2, 10, QLatin1Char('0')) +
                                    QStringLiteral("%1").arg(valor, 8, 10, QLatin1Char('0'));
            bool ok = false;
            const qint64 definitivo = digitos.toLongLong(&ok);
            if (!ok || definitivo > std::numeric_limits<qint32>::max())
                throw erroNumerado(NumeroErro::Estouro);
            EDITAR_CampoValor(colunaCodigo, definitivo, 1);
            EDITAR_CampoValor(QLatin1String(c.colunaData), Agora().date(), 3);
            EDITAR_Executar_UPDATE(tabela, colunaContador + QStringLiteral(" = ") + QString::number(valor),
                                   false, false, 3);
            // The field names the code the row really has: after a failed update, the temporary one.
            if (ErroNumero == 0)
                this->*c.campo = QString::number(definitivo);
            return;
        }
        if (tentativa < kTentativas)
            Sub_Aguardar(kPausaSegundos);
    }
}

void Camada_BaseDados::Sub_Aguardar(double segundos) {
    // Elapsed time is summed in steps of the clock, so a wait across midnight or a clock set back
    // still ends after the given time has passed.
    const qint64 limite = qint64(segundos * 1000);
    qint64 decorrido = 0;
    QDateTime anterior = Agora();
    while (limite > decorrido) {
        DoEvents();
        const QDateTime agora = Agora();
        decorrido += std::max<qint64>(0, anterior.msecsTo(agora));
        anterior = agora;
    }
}

QString Camada_BaseDados::Editar_Buscar_CodigoFluxo() {
    return buscarCodigoTemporario(kFluxo);
}
QString Camada_BaseDados::Editar_Buscar_CodigoMov() {
    return buscarCodigoTemporario(kMov);
}
QString Camada_BaseDados::Editar_Buscar_CodigoMovBancaria() {
    return buscarCodigoTemporario(kMovBancaria);
}
QString Camada_BaseDados::Editar_Buscar_CodigoCheque() {
    return buscarCodigoTemporario(kCheque);
}
QString Camada_BaseDados::Editar_Buscar_CodigoCredito() {
    return buscarCodigoTemporario(kCredito);
}
QString Camada_BaseDados::Editar_Buscar_CodigoSenha() {
    return buscarCodigoTemporario(kSenha);
}
QString Camada_BaseDados::Editar_Buscar_CodigoCupom() {
    return buscarCodigoTemporario(kCupom);
}
void Camada_BaseDados::Editar_Trocar_CodigoFluxo() {
    trocarCodigoTemporario(kFluxo);
}
void Camada_BaseDados::Editar_Trocar_CodigoMov() {
    trocarCodigoTemporario(kMov);
}
void Camada_BaseDados::Editar_Trocar_CodigoMovBancaria() {
    trocarCodigoTemporario(kMovBancaria);
}
void Camada_BaseDados::Editar_Trocar_CodigoCheque() {
    trocarCodigoTemporario(kCheque);
}
void Camada_BaseDados::Editar_Trocar_CodigoCredito() {
    trocarCodigoTemporario(kCredito);
}
void Camada_BaseDados::Editar_Trocar_CodigoSenha() {
    trocarCodigoTemporario(kSenha);
}
void Camada_BaseDados::Editar_Trocar_CodigoCupom() {
    trocarCodigoTemporario(kCupom);
}
