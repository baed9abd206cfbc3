#pragma once

#include <QList>
#include <QString>

class Loja;

// What the module's work costs when written by hand as plain prepared statements on the shop's own
// QtSql connection: the yardsticks of the benchmarks. Failures are thrown as std::runtime_error.

// The same reads and writes as CLSGeral::AtualizarBanco, in one transaction: the definitions with
// their cuts; per cut the product's update, the unit stock's read and update, the movement's insert
// and its code exchange; then the bulk product's read and update, its unit stock and withdrawal.
void lancarReferencia(Loja& loja, const QString& produto, double quantidade, double valor);

// One row of the definitions with its cut's description.
struct LinhaDefinicao {
    QString produto;
    QString subProduto;
    QString descricao;
    double porcentagem = 0;
};

// Every definition row with its cut's description, read into memory by one SELECT.
QList<LinhaDefinicao> lerDefinicoesReferencia(Loja& loja);
