/*
 * Builds suite tables and rows through a MotorBanco: each table's DDL comes from EsquemaSuite in
 * SQLite form, its primary indexes are then marked on the engine, and rows go in as parameterized
 * INSERTs. criarTodasAsTabelas wraps the whole schema in one engine transaction, rolling back and
 * rethrowing on any failure. criarTabelaBravent instead uses Camada_BaseDados's schema routines on
 * the file and turns its error fields into an ErroBanco.
 */
#include "BaseSuite.h"

#include "Ajustes.h"
#include "Camada_BaseDados.h"
#include "EsquemaSuite.h"
#include "FabricaMotor.h"

#include <stdexcept>

namespace BaseSuite {

void criarArquivo(const QString& caminho) {
    // Takes the password from the current Ajustes when the caller gives none.
    criarArquivo(caminho, Ajustes::atual().senhaBanco());
}

void criarArquivo(const QString& caminho, const QString& conexao) {
    criarArquivoBanco(caminho, conexao);
}

void criarTabela(MotorBanco& motor, const QString& nome) {
    const EsquemaSuite::Tabela* t = EsquemaSuite::tabela(nome);
    if (!t)
        throw std::invalid_argument("tabela desconhecida da suíte: " + nome.toStdString());
    for (const QString& comando : EsquemaSuite::ddlSQLite(*t))
        motor.executar(comando);
    // Only the indexes flagged primario are marked, after the table's DDL has run.
    for (const EsquemaSuite::Indice& i : t->indices)
        if (i.primario)
            motor.marcarIndice(t->nome, i.nome, true, false);
}

void criarTabelas(MotorBanco& motor, const QStringList& nomes) {
    for (const QString& nome : nomes)
        criarTabela(motor, nome);
}

void criarTodasAsTabelas(MotorBanco& motor) {
    // One transaction: one write to the disk instead of one per statement.
    motor.iniciarTransacao();
    try {
        for (const EsquemaSuite::Tabela& t : EsquemaSuite::tabelas())
            criarTabela(motor, t.nome);
        motor.confirmarTransacao();
    } catch (...) {
        motor.desfazerTransacao();
        // Rethrown after the rollback so the caller still sees the original failure.
        throw;
    }
}

void inserir(MotorBanco& motor, const QString& tabela, const Valores& valores) {
    QStringList colunas, marcas;
    QVariantList lista;
    for (const auto& [coluna, valor] : valores) {
        colunas << coluna;
        marcas << QStringLiteral("?");
        lista << valor;
    }
    // Example: {{"A",1},{"B","x"}} gives INSERT INTO t (A, B) VALUES (?, ?) with 1 and "x" bound
    // in that order; an empty list gives empty parentheses.
    motor.executarComValores(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") +
                                 colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                 marcas.join(QStringLiteral(", ")) + u')',
                             lista);
}

void criarTabelaConfig(MotorBanco& motor, int minhaUn, const QString& versao) {
    criarTabela(motor, QStringLiteral("TABELA_CONFIG"));
    inserir(motor, QStringLiteral("TABELA_CONFIG"),
            {{QStringLiteral("MINHA_UN"), minhaUn}, {QStringLiteral("Versao"), versao}});
}

QVariantList coluna(MotorBanco& motor, const QString& tabela, const QString& nome, const QString& condicao) {
    // The condition is pasted in as SQL text, and an empty one drops the WHERE; ordering by rowid
    // gives the write order.
    auto rs =
        motor.abrirRegistros(QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM ") + tabela +
                                 (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) +
                                 QStringLiteral(" ORDER BY rowid"),
                             TipoRegistros::Instantaneo);
    QVariantList valores;
    // Reads column 0 of each row until EOF_; an empty result gives an empty list.
    for (; !rs->EOF_(); rs->MoveNext())
        valores << rs->campo(0);
    return valores;
}

Valores camposDoProduto(const Produto& p) {
    return {{QStringLiteral("CODIGO"), p.codigo},
            {QStringLiteral("DESCRICAO"), p.descricao},
            {QStringLiteral("QT_ESTOQUE"), p.estoque},
            {QStringLiteral("QT_CONSIGNADA"), p.consignado},
            {QStringLiteral("CUSTO_MEDIO"), p.custoMedio},
            {QStringLiteral("PRECO_COMPRA"), p.custoMedio},
            {QStringLiteral("PRECO_REPOSICAO"), p.custoMedio},
            {QStringLiteral("PRECO_VENDA"), p.precoVenda},
            {QStringLiteral("SITUACAO"), p.ativo}};
}

void inserirProduto(MotorBanco& motor, const Produto& p) {
    // Creates TABELA_PRO only when the engine does not report it, so later products share the
    // table.
    if (!motor.tabela(QStringLiteral("TABELA_PRO")))
        criarTabela(motor, QStringLiteral("TABELA_PRO"));
    inserir(motor, QStringLiteral("TABELA_PRO"), camposDoProduto(p));
}

void criarTabelaBravent(const QString& caminho, const QString& conexao) {
    Camada_BaseDados camada;
    camada.BASE_Definir(caminho, conexao, true, true, false, false, false, false);
    camada.Est_Tabela_Criar(QStringLiteral("Tabela_Bravent"),
                            QStringLiteral("Produto TEXT(20), SubProduto TEXT(20), Porcentagem CURRENCY, "
                                           "Data_Atualizado DATE"),
                            false);
    camada.ESTRUTURA_Executar(false);
    // The index is created only when the table step left ErroNumero at zero; either failure then
    // surfaces as ErroBanco.
    if (camada.ErroNumero == 0) {
        camada.Est_Indice_Criar(QStringLiteral("Tabela_Bravent"), QStringLiteral("Produto, SubProduto"),
                                QStringLiteral("ID_Bravent"), true, true, false);
        camada.ESTRUTURA_Executar(false);
    }
    if (camada.ErroNumero != 0)
        throw ErroBanco(camada.ErroNumero, camada.ErroDescricao);
}

} // namespace BaseSuite
