/*
 * Holds the demo shop's fixed data in static tables and turns them into engine-neutral rows, which
 * criarBaseDemo writes into a new database file. It creates the file, creates the module's table
 * through the layer, opens an engine on the file, and creates every suite table and inserts every
 * row from linhas inside a transaction before closing the engine. Passwords pass through the
 * caller's Cifra, so the same rows can serve any engine. On any failure the file is removed, and
 * an ErroBanco becomes a std::runtime_error with its number and description.
 */
#include "DadosDemo.h"

#include "Ambiente.h"
#include "BaseSuite.h"
#include "ErroBanco.h"
#include "EsquemaSuite.h"
#include "FabricaMotor.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace DadosDemo {

namespace {

// Code of this module's permission in the permission store.
constexpr int kPermissaoModulo = 9999019;

// One product: its stock goes to TABELA_PRO and to unit 1's TABELA_ESTOQUE_UN, and its cost fills
// the average, purchase and replacement prices.
struct ProdutoDemo {
    const char* codigo;
    const char* descricao;
    double estoque;
    double custo;
    double venda;
};

// Share, in percent, of a parent product (produto) yielded by a subproduct; subproducts 108 and
// 109 appear under both parents, 108 with 12 and 25.
struct Definicao {
    const char* produto;
    const char* subproduto;
    double porcentagem;
};

const ProdutoDemo kProdutos[] = {
    {"100", "CARCAÇA BOVINA", 480, 17.90, 22.90},
    {"101", "ALCATRA", 12.5, 38.90, 54.90},
    {"102", "PICANHA", 4.2, 69.90, 99.90},
    {"103", "CONTRAFILÉ", 10, 42.50, 59.90},
    {"104", "FILÉ MIGNON", 3.5, 72.00, 109.90},
    {"105", "COSTELA", 25, 19.90, 29.90},
    {"106", "PATINHO", 9, 33.00, 45.90},
    {"107", "COXÃO MOLE", 11, 34.50, 47.90},
    {"108", "ACÉM", 18, 24.90, 34.90},
    {"109", "MÚSCULO", 8, 22.00, 31.90},
    {"110", "OSSO E APARAS", 40, 2.50, 4.90},
    {"200", "QUARTO DIANTEIRO BOVINO", 220, 15.40, 19.90},
    {"201", "PALETA", 14, 27.50, 38.90},
    {"202", "PEITO", 7.5, 21.90, 29.90},
    {"203", "CUPIM", 3, 36.00, 49.90},
};

// The carcass yields all of itself; the forequarter 85 percent (the rest is not posted).
const Definicao kDefinicoes[] = {
    {"100", "101", 6},  {"100", "102", 2},  {"100", "103", 8},  {"100", "104", 3},  {"100", "105", 15},
    {"100", "106", 7},  {"100", "107", 9},  {"100", "108", 12}, {"100", "109", 6},  {"100", "110", 32},
    {"200", "201", 30}, {"200", "202", 15}, {"200", "203", 5},  {"200", "108", 25}, {"200", "109", 10},
};

// An employee: senha is stored only through the Cifra, and the three flags give the role.
struct Funcionario {
    int codigo;
    const char* nome;
    const char* senha;
    bool administrativo;
    bool gerente;
    bool vendedor;
};

const Funcionario kFuncionarios[] = {
    {1, "ADMINISTRADOR", "admin", true, false, false},
    {2, "GERENTE", "gerente", false, true, false},
    {3, "VENDEDOR", "vendedor", false, false, true},
};

// The static strings hold accented UTF-8 text, so they are decoded explicitly.
QString texto(const char* t) {
    return QString::fromUtf8(t);
}

} // namespace

// The plain master password; linhas writes it only through the Cifra.
QString senhaMestreDemo() {
    return QStringLiteral("tarvo");
}

QList<Linha> linhas(const Cifra& cifra) {
    QList<Linha> lista;
    // The configuration row comes first; MINHA_UN 1 is the unit that receives the stock rows
    // below.
    lista << Linha{QStringLiteral("TABELA_CONFIG"),
                   {{QStringLiteral("Versao"), QStringLiteral("10.00.000")},
                    {QStringLiteral("MINHA_UN"), 1},
                    {QStringLiteral("UF"), QStringLiteral("RS")},
                    {QStringLiteral("Tamanho_codigo"), 4},
                    {QStringLiteral("DigitosInicio"), 2},
                    {QStringLiteral("DigitosCodigo"), 4},
                    {QStringLiteral("DigitosPreco"), 7},
                    {QStringLiteral("MargemLucro"), 60},
                    {QStringLiteral("Aliquota_ICM_Saida_NE"), 17},
                    {QStringLiteral("Base_ICM_Saida_NE"), 100},
                    {QStringLiteral("imposto"), QStringLiteral("0")},
                    {QStringLiteral("DescricaoAplicacao"), QStringLiteral("Aplicação")},
                    {QStringLiteral("Legenda_Gerente"), QStringLiteral("Gerente")},
                    {QStringLiteral("Coletor_Arquivo"), QStringLiteral("Produto")},
                    {QStringLiteral("Coletor_Codigo"), 14},
                    {QStringLiteral("Coletor_Quantidade"), 6},
                    {QStringLiteral("Senha"), cifra(senhaMestreDemo())}}};
    lista << Linha{
        QStringLiteral("TABELA_UNIDADE_NEGOCIO"),
        {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("LOJA CENTRO")}}};
    lista << Linha{
        QStringLiteral("TABELA_UNIDADE_NEGOCIO"),
        {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("LOJA BAIRRO")}}};
    for (const ProdutoDemo& p : kProdutos) {
        lista << Linha{QStringLiteral("TABELA_PRO"),
                       {{QStringLiteral("CODIGO"), texto(p.codigo)},
                        {QStringLiteral("DESCRICAO"), texto(p.descricao)},
                        {QStringLiteral("QT_ESTOQUE"), p.estoque},
                        {QStringLiteral("CUSTO_MEDIO"), p.custo},
                        {QStringLiteral("PRECO_COMPRA"), p.custo},
                        {QStringLiteral("PRECO_REPOSICAO"), p.custo},
                        {QStringLiteral("PRECO_VENDA"), p.venda},
                        {QStringLiteral("SITUACAO"), true}}};
        // Stock is repeated for unit 1 only, so unit 2 starts with no stock rows.
        lista << Linha{QStringLiteral("TABELA_ESTOQUE_UN"),
                       {{QStringLiteral("CODIGO"), texto(p.codigo)},
                        {QStringLiteral("UNIDADE_NEGOCIO"), 1},
                        {QStringLiteral("UN_ESTOQUE"), p.estoque}}};
    }
    for (const Funcionario& f : kFuncionarios)
        lista << Linha{QStringLiteral("TABELA_FUN"),
                       {{QStringLiteral("CODIGO"), f.codigo},
                        {QStringLiteral("NOME"), texto(f.nome)},
                        {QStringLiteral("SENHA"), cifra(texto(f.senha))},
                        {QStringLiteral("ADMINISTRATIVO"), f.administrativo},
                        {QStringLiteral("GERENTE"), f.gerente},
                        {QStringLiteral("VENDEDOR"), f.vendedor}}};
    // Only employee 1 gets the module's permission.
    lista << Linha{QStringLiteral("TABELA_HABILITA"),
                   {{QStringLiteral("CODIGO"), kPermissaoModulo},
                    {QStringLiteral("FUNCIONARIO"), 1},
                    {QStringLiteral("HABILITADO"), true}}};
    // Agora is read once, so every definition carries the same date, today at midnight.
    const QDate hoje = Agora().date();
    for (const Definicao& d : kDefinicoes)
        lista << Linha{QStringLiteral("Tabela_Bravent"),
                       {{QStringLiteral("Produto"), texto(d.produto)},
                        {QStringLiteral("SubProduto"), texto(d.subproduto)},
                        {QStringLiteral("Porcentagem"), d.porcentagem},
                        {QStringLiteral("Data_Atualizado"), QDateTime(hoje, QTime(0, 0))}}};
    return lista;
}

void criarBaseDemo(const QString& caminho, const QString& conexao, const Cifra& cifra) {
    // Refuses before the try block, so the cleanup below never removes a file that already
    // existed.
    if (QFileInfo::exists(caminho))
        throw std::runtime_error(
            QStringLiteral(
                "O arquivo %1 já existe; a base de demonstração não foi criada para não sobrescrevê-lo.")
                .arg(QFileInfo(caminho).absoluteFilePath())
                .toStdString());
    try {
        BaseSuite::criarArquivo(caminho, conexao);
        // The module's table is created through the layer and its own open of the file; the engine
        // opens the file only after that layer object is gone.
        BaseSuite::criarTabelaBravent(caminho, conexao);
        const auto motor = criarMotorArquivo();
        motor->abrir(caminho, conexao, false);
        motor->iniciarTransacao();
        BaseSuite::criarTodasAsTabelas(*motor);
        // Tabela_Bravent rows come last in linhas and find the table created above.
        for (const Linha& l : linhas(cifra))
            BaseSuite::inserir(*motor, l.tabela, l.valores);
        motor->confirmarTransacao();
        motor->fechar();
    } catch (const ErroBanco& e) {
        // Removing the file undoes every step, whatever had already been written.
        QFile::remove(caminho);
        throw std::runtime_error(QStringLiteral("A base de demonstração não foi criada: erro %1 - %2")
                                     .arg(e.numero)
                                     .arg(e.descricao)
                                     .toStdString());
    } catch (...) {
        // Other exceptions are rethrown unchanged after the same cleanup.
        QFile::remove(caminho);
        throw;
    }
}

} // namespace DadosDemo
