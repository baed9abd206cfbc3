/*
 * Posts one breakdown receipt with plain prepared statements, all in one transaction. The
 * product's cuts are read from TABELA_BRAVENT. Each cut gets its share of the quantity, a new
 * stock and average cost, its unit stock and a numbered movement. The parent's stock is then
 * reduced with a withdrawal movement. lerDefinicoesReferencia reads every breakdown row with its
 * cut's description.
 */
#include "Referencias.h"

#include "Loja.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <stdexcept>

namespace {

// A statement prepared once and run with new values each time.
class Preparada {
public:
    // Forward-only, as each result is read once, in order.
    Preparada(const QSqlDatabase& banco, const QString& sql) : m_consulta(banco) {
        m_consulta.setForwardOnly(true);
        if (!m_consulta.prepare(sql))
            falhar();
    }
    // Binds the values by position and runs the statement; the same query object is returned, so
    // its rows must be read, or finish() called, before the next call reuses it.
    QSqlQuery& operator()(const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i)
            m_consulta.bindValue(i, valores[i]);
        if (!m_consulta.exec())
            falhar();
        return m_consulta;
    }

private:
    [[noreturn]] void falhar() const {
        const QString texto =
            m_consulta.lastError().text() + QStringLiteral(" em: ") + m_consulta.lastQuery();
        throw std::runtime_error(texto.toStdString());
    }
    QSqlQuery m_consulta;
};

// Rounds to two decimals, for example 2.5 / 3 = 0.8333… gives 0.83.
double emCentavos(double v) {
    return std::round(v * 100.0) / 100.0;
}

struct Corte {
    QString codigo;
    double porcentagem, estoque, custo, consignado;
};

} // namespace

void lancarReferencia(Loja& loja, const QString& produto, double Q, double V) {
    const QSqlDatabase banco = loja.sql();
    const int un = 1;
    // The unit price: for example V 1000 for Q 100 gives 10.00.
    const double U = emCentavos(V / Q);
    const QDateTime agora = QDateTime::currentDateTime();
    const QVariant dia = loja.valorData(agora);
    // dia carries the time of posting, hoje today's date at midnight.
    const QVariant hoje = loja.valorData(QDateTime(agora.date(), QTime()));

    loja.executar(loja.inicioTransacao());
    try {
        if (loja.motor() == Motor::Servidor) {
            // The rows the posting reads and then rewrites, held until the commit (the file's
            // transaction holds the whole file from its start).
            const QString produtos = QStringLiteral(
                "(CODIGO = ? OR CODIGO IN (SELECT SUBPRODUTO FROM TABELA_BRAVENT WHERE PRODUTO = ?))");
            Preparada(banco, QStringLiteral("SELECT 1 FROM TABELA_PRO WHERE ") + produtos +
                                 QStringLiteral(" FOR UPDATE"))({produto, produto});
            Preparada(banco,
                      QStringLiteral("SELECT 1 FROM TABELA_ESTOQUE_UN WHERE UNIDADE_NEGOCIO = ? AND ") +
                          produtos + QStringLiteral(" FOR UPDATE"))({un, produto, produto});
        }
        Preparada definicoes(banco,
                             QStringLiteral("SELECT TABELA_BRAVENT.PORCENTAGEM, TABELA_PRO.DESCRICAO, "
                                            "TABELA_PRO.QT_ESTOQUE, TABELA_PRO.CUSTO_MEDIO, "
                                            "TABELA_PRO.QT_CONSIGNADA, TABELA_PRO.PRECO_COMPRA, "
                                            "TABELA_PRO.CODIGO FROM TABELA_BRAVENT LEFT JOIN TABELA_PRO ON "
                                            "TABELA_BRAVENT.SUBPRODUTO = TABELA_PRO.CODIGO "
                                            "WHERE TABELA_BRAVENT.PRODUTO = ?"));
        Preparada atualizarProduto(banco,
                                   QStringLiteral("UPDATE TABELA_PRO SET QT_ESTOQUE = ?, PRECO_COMPRA = ?, "
                                                  "PRECO_REPOSICAO = ?, CUSTO_MEDIO = ?, SITUACAO = ? "
                                                  "WHERE CODIGO = ?"));
        // SELECT *, as the unit's stock is then read by column name.
        Preparada lerUnidade(banco, QStringLiteral("SELECT * FROM TABELA_ESTOQUE_UN WHERE CODIGO = ? AND "
                                                   "UNIDADE_NEGOCIO = ?"));
        Preparada gravarUnidade(banco,
                                QStringLiteral("UPDATE TABELA_ESTOQUE_UN SET UN_ESTOQUE = ? WHERE CODIGO = ? "
                                               "AND UNIDADE_NEGOCIO = ?"));
        Preparada inserirMovimento(
            banco,
            QStringLiteral("INSERT INTO TABELA_MOV (CODIGO_CONTADOR, UNIDADE_NEGOCIO, CODIGO, TIPO, DIA, "
                           "QUANTIDADE, VALOR, SALDO_QUANTIDADE, DATA_INCLUSAO, FUNCIONARIO, COMENTARIO, "
                           "MOVIMENTACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CONTADOR"));
        Preparada acharMovimento(banco,
                                 QStringLiteral("SELECT CONTADOR FROM TABELA_MOV WHERE CODIGO_CONTADOR = ? "
                                                "AND CONTADOR = ?"));
        Preparada trocarCodigo(banco,
                               QStringLiteral("UPDATE TABELA_MOV SET CODIGO_CONTADOR = ?, DATA_INCLUSAO = ? "
                                              "WHERE CONTADOR = ?"));
        Preparada lerBruto(banco, QStringLiteral("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = ?"));
        Preparada gravarBruto(banco, QStringLiteral("UPDATE TABELA_PRO SET QT_ESTOQUE = ? WHERE CODIGO = ?"));

        // Adds quantidade to the unit's stock, rounded to three decimals; a missing stock row
        // aborts the posting.
        auto estoqueDaUnidade = [&](const QString& codigo, double quantidade) {
            QSqlQuery& linha = lerUnidade({codigo, un});
            if (!linha.next())
                throw std::runtime_error("sem estoque da unidade: " + codigo.toStdString());
            const double novo =
                std::round((linha.value(QStringLiteral("UN_ESTOQUE")).toDouble() + quantidade) * 1000) / 1000;
            gravarUnidade({novo, codigo, un});
        };
        auto movimento = [&](const QString& codigo, int tipo, double quantidade, double valorMovido,
                             double saldo, const QString& comentario) {
            // A negative temporary code from -9,999,998 to -1,000,000 marks the row until its
            // number is known.
            const qint64 temporario = -qint64(QRandomGenerator::global()->bounded(1000000, 9999999));
            QSqlQuery& inserido =
                inserirMovimento({temporario, un, codigo, tipo, dia, quantidade, valorMovido, saldo, hoje,
                                  QStringLiteral("0"), comentario, 1});
            if (!inserido.next())
                throw std::runtime_error("o movimento não voltou numerado");
            const qint64 contador = inserido.value(0).toLongLong();
            // Releases the RETURNING result before another statement runs on the connection.
            inserido.finish();
            QSqlQuery& achado = acharMovimento({temporario, contador});
            if (!achado.next())
                throw std::runtime_error("movimento não encontrado");
            // The final code is the unit times 100000000 plus the row's number: unit 1 and
            // CONTADOR 42 give 100000042.
            trocarCodigo({qint64(un) * 100000000 + contador, hoje, contador});
        };

        QList<Corte> cortes;
        // Columns 6, 0, 2, 3 and 4 are the code, percentage, stock, average cost and consigned
        // quantity; every row is read before any is changed.
        for (QSqlQuery& q = definicoes({produto}); q.next();)
            cortes.append({q.value(6).toString(), q.value(0).toDouble(), q.value(2).toDouble(),
                           q.value(3).toDouble(), q.value(4).toDouble()});
        for (const Corte& c : cortes) {
            // The cut's share: for example Q 100 at 25 % is 25.
            const double q = Q * c.porcentagem / 100.0;
            // S is the new stock, rounded to four decimals.
            const double S = std::round((q + c.estoque) * 10000) / 10000;
            const double a = c.custo < 0 ? 0 : c.custo;
            // A zero or negative prior cost takes the unit price V / Q; otherwise the cost is (S·a
            // + V) / (S + Q), so S 125, a 8, V 1000 and Q 100 give 2000 / 225 = 8.89.
            const double custo = emCentavos(a == 0 ? V / Q : (S * a + V) / (S + Q));
            // The purchase and replacement prices both become U; the product is active when it has
            // consigned or positive stock.
            atualizarProduto({S, U, U, custo, c.consignado > 0 || S > 0, c.codigo});
            estoqueDaUnidade(c.codigo, q);
            // Type 8 receipt, whose balance is the consigned quantity plus the new stock.
            movimento(c.codigo, 8, q, emCentavos(q * U), c.consignado + S,
                      QStringLiteral("Recebimento do Bravent"));
        }
        QSqlQuery& bruto = lerBruto({produto});
        // Without a parent row in TABELA_PRO, no withdrawal is posted.
        if (bruto.next()) {
            // The new parent stock B, rounded to four decimals; nothing stops it going below zero.
            const double B = std::round((bruto.value(0).toDouble() - Q) * 10000) / 10000;
            bruto.finish();
            gravarBruto({B, produto});
            estoqueDaUnidade(produto, -Q);
            // Type 7 withdrawal of the whole quantity and value.
            movimento(produto, 7, Q, V, B, QStringLiteral("Retirada do Bravent"));
        }
        loja.executar(QStringLiteral("COMMIT"));
    } catch (...) {
        // Any failure undoes the whole posting and rethrows.
        loja.executar(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QList<LinhaDefinicao> lerDefinicoesReferencia(Loja& loja) {
    QSqlQuery q(loja.sql());
    q.setForwardOnly(true);
    // The LEFT JOIN keeps breakdown rows whose cut is not in TABELA_PRO; their description comes
    // back empty.
    if (!q.exec(
            QStringLiteral("SELECT tabela_bravent.produto, tabela_bravent.subproduto, tabela_pro.descricao, "
                           "tabela_bravent.porcentagem FROM tabela_bravent LEFT JOIN tabela_pro ON "
                           "tabela_bravent.subproduto = tabela_pro.codigo")))
        throw std::runtime_error(q.lastError().text().toStdString());
    QList<LinhaDefinicao> linhas;
    while (q.next())
        linhas.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
    return linhas;
}
