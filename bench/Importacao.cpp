/*
 * Builds the legacy import file in memory, and imports already parsed rows with plain prepared
 * inserts inside one transaction on the shop's connection.
 */
#include "Importacao.h"

#include "Loja.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

QByteArray arquivoImportacao() {
    QByteArray dados;
    for (int p = 1; p <= kProdutosImportacao; ++p)
        for (int c = 1; c <= kCortesImportacao; ++c)
            dados += "CARCA\xC7"
                     "A " +
                     QByteArray::number(p) + "\tP" + QByteArray::number(p) + '.' + QByteArray::number(c) +
                     "\t5\r\n";
    return dados;
}

void importarReferencia(Loja& loja, const QList<LinhaDesmArq>& linhas) {
    // Every row gets today's date at midnight, in the engine's own date form.
    const QVariant hoje = loja.valorData(QDateTime(QDate::currentDate(), QTime()));
    loja.executar(loja.inicioTransacao());
    try {
        loja.executar(QStringLiteral("DELETE FROM TABELA_BRAVENT"));
        QSqlQuery insercao(loja.sql());
        if (!insercao.prepare(QStringLiteral("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM, "
                                             "DATA_ATUALIZADO) VALUES (?, ?, ?, ?)")))
            throw std::runtime_error(insercao.lastError().text().toStdString());
        for (const LinhaDesmArq& l : linhas) {
            insercao.bindValue(0, l.Codigo);
            insercao.bindValue(1, l.SubProduto);
            insercao.bindValue(2, l.valor.paraDouble());
            insercao.bindValue(3, hoje);
            if (!insercao.exec())
                throw std::runtime_error(insercao.lastError().text().toStdString());
        }
        loja.executar(QStringLiteral("COMMIT"));
    } catch (...) {
        loja.executar(QStringLiteral("ROLLBACK"));
        throw;
    }
}
