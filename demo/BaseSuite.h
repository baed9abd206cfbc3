#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

class MotorBanco;

// Builds the suite's database (the tables the module reads and writes) on the embedded file, for
// the tests and the demo: each test creates what it needs in a few lines.
namespace BaseSuite {

// Creates an empty database file with the file password (the configured suffix by default).
void criarArquivo(const QString& caminho);
void criarArquivo(const QString& caminho, const QString& conexao);

// Creates suite tables (see EsquemaSuite) with their indexes; an unknown name throws
// std::invalid_argument.
void criarTabela(MotorBanco& motor, const QString& nome);
void criarTabelas(MotorBanco& motor, const QStringList& nomes);
void criarTodasAsTabelas(MotorBanco& motor);

// One row, its values bound (never pasted into the statement).
using Valores = QList<std::pair<QString, QVariant>>;
void inserir(MotorBanco& motor, const QString& tabela, const Valores& valores);

// The values of one column of a table, in the order the rows were written (rowid), for tests
// that look at the rows behind the module's back.
QVariantList coluna(MotorBanco& motor, const QString& tabela, const QString& nome,
                    const QString& condicao = {});

// Creates TABELA_CONFIG with one row: the installation's unit and the database version.
void criarTabelaConfig(MotorBanco& motor, int minhaUn = 1,
                       const QString& versao = QStringLiteral("10.00.000"));

struct Produto {
    QString codigo;
    QString descricao;
    double estoque = 0;
    double custoMedio = 0;
    double precoVenda = 0;
    bool ativo = true;
    double consignado = 0;
};
// The product's row of TABELA_PRO: its purchase and replacement prices are its average cost.
Valores camposDoProduto(const Produto& produto);
// Inserts a product into TABELA_PRO (created when missing), as camposDoProduto gives it.
void inserirProduto(MotorBanco& motor, const Produto& produto);

// Creates the module's own table the way the module does on its first start.
void criarTabelaBravent(const QString& caminho, const QString& conexao);

} // namespace BaseSuite
