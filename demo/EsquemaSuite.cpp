/*
 * Describes the suite's tables once, built from shorthand column makers, and turns each table into
 * CREATE TABLE and index statements for either the embedded file or the server. The list is built
 * on first use into a function-local static. Lookups by name return pointers into that list. A
 * single flag passed to ddl picks the engine. It decides the type words: the file's own words
 * through the Access dialect, or tipoSuite's words through the SqlServer dialect. It also decides
 * how defaults are written and whether a primary index becomes a constraint or an index. Tables
 * and each table's statements keep the list's order.
 */
#include "EsquemaSuite.h"

#include "Dialeto.h"

#include <initializer_list>

namespace EsquemaSuite {

namespace {

// Shorthands for the column lists below. Quantities, values and flags default to zero; texts,
// dates and codes allow nulls.
Coluna texto(const char* nome, int tamanho) {
    // A text gets a null default, so it allows nulls and no DEFAULT clause is written.
    return {QString::fromLatin1(nome), Tipo::Texto, tamanho, {}};
}
Coluna memo(const char* nome) {
    return {QString::fromLatin1(nome), Tipo::Memo, 0, {}};
}
Coluna inteiro(const char* nome, QVariant padrao = {}) {
    return {QString::fromLatin1(nome), Tipo::Inteiro, 0, padrao};
}
Coluna longo(const char* nome, QVariant padrao = {}) {
    return {QString::fromLatin1(nome), Tipo::Longo, 0, padrao};
}
Coluna moeda(const char* nome) {
    // Currencies and doubles always default to the integer 0, which literalPadrao writes as "0" on
    // both engines.
    return {QString::fromLatin1(nome), Tipo::Moeda, 0, 0};
}
Coluna duplo(const char* nome) {
    return {QString::fromLatin1(nome), Tipo::Duplo, 0, 0};
}
Coluna data(const char* nome) {
    return {QString::fromLatin1(nome), Tipo::DataHora, 0, {}};
}
Coluna booleano(const char* nome) {
    // The default is a QVariant of type bool, so literalPadrao writes FALSE on the server and 0 on
    // the file.
    return {QString::fromLatin1(nome), Tipo::Booleano, 0, false};
}
Coluna contador(const char* nome) {
    // No default: on the server definicao makes this column the PRIMARY KEY instead.
    return {QString::fromLatin1(nome), Tipo::Contador, 0, {}};
}

// Applies the maker to each name in order. Only makers that take just a name fit here, so integers
// and longs with a zero default have their own loops below.
QList<Coluna> varias(Coluna (*fazer)(const char*), std::initializer_list<const char*> nomes) {
    QList<Coluna> lista;
    for (const char* n : nomes)
        lista << fazer(n);
    return lista;
}
// Unlike inteiro's null default, every integer made here defaults to 0 and so never receives
// nulls.
QList<Coluna> variosInteiros(std::initializer_list<const char*> nomes) {
    QList<Coluna> lista;
    for (const char* n : nomes)
        lista << inteiro(n, 0);
    return lista;
}
QList<Coluna> variosLongos(std::initializer_list<const char*> nomes) {
    QList<Coluna> lista;
    for (const char* n : nomes)
        lista << longo(n, 0);
    return lista;
}

Indice primario(const QString& tabela, const QStringList& colunas) {
    // Unique and primary, named after the table: primario("TABELA_PRO", {"CODIGO"}) gives
    // PK_TABELA_PRO on CODIGO.
    return {QStringLiteral("PK_") + tabela, colunas, true, true};
}
Indice indice(const QString& tabela, const QString& coluna) {
    // A single-column plain index: indice("TABELA_MOV", "CODIGO_CONTADOR") gives
    // IX_TABELA_MOV_CODIGO_CONTADOR, neither unique nor primary.
    return {QStringLiteral("IX_") + tabela + u'_' + coluna, {coluna}, false, false};
}

// The configuration row: every column the configuration record reads and writes.
Tabela tabelaConfig() {
    // The table has no index. Its texts allow nulls, while its integers, longs and currencies all
    // default to zero, so an insert naming only a few columns still fills the rest.
    Tabela t{QStringLiteral("TABELA_CONFIG"), {}, {}};
    t.colunas << texto("Versao", 20) << inteiro("MINHA_UN", 0) << texto("UF", 2) << texto("imposto", 10)
              << texto("Calculo_IPI", 1) << texto("Calculo_PIS", 1) << texto("Calculo_PIS_Entrada", 1)
              << texto("Calculo_Cofins", 1) << texto("Calculo_Cofins_Entrada", 1)
              << texto("DescricaoAplicacao", 50) << texto("Legenda_Gerente", 50)
              << texto("Legenda_Agrupamento", 50) << texto("Coletor_Arquivo", 50) << texto("SerieNFE", 3)
              << texto("Men_CupomTroca", 255) << texto("Men_nota1", 255) << texto("Men_nota2", 255)
              << texto("Men_nota3", 255) << texto("LeiRetencao", 255) << texto("NCM", 10)
              << texto("BACKUP_QuandoFoiUltimo", 50) << texto("BACKUP_Onde", 255) << texto("IDToken", 6)
              << texto("Token", 36) << texto("Men_Boleto_Recibo", 255) << texto("Men_Boleto_Ficha", 255)
              << texto("TAMANHO_Email", 255) << texto("Hvinicio", 10) << texto("Hvfinal", 10)
              << texto("Senha", 20);
    t.colunas << variosInteiros({"DigitosInicio",
                                 "CSOSN_Ent_Simples",
                                 "CSOSN_Simples_NE",
                                 "CSOSN_Simples_FE",
                                 "CSOSN_Geral_NE",
                                 "CSOSN_Geral_FE",
                                 "Coletor_Codigo",
                                 "Coletor_Quantidade",
                                 "DiasVenceCertificado",
                                 "DigitosCodigo",
                                 "DigitosPreco",
                                 "validade_troca",
                                 "Situacao_Tributaria_ICM_Saida_NE",
                                 "Situacao_Tributaria_ICM_Saida_FE",
                                 "Situacao_Tributaria_ICM_Entrada",
                                 "Modelo_Determinacao_ICM",
                                 "Modelo_Determinacao_ICM_ST",
                                 "Situacao_Tributaria_IPI",
                                 "Situacao_Tributaria_PIS",
                                 "Situacao_Tributaria_PIS_Entrada",
                                 "Situacao_Tributaria_Cofins",
                                 "Situacao_Tributaria_Cofins_Entrada",
                                 "CODIGO_NATUREZA_RECEITA_PIS_COFINS",
                                 "Grupo_Natureza_Receita_PIS_Cofins",
                                 "Lista_Servico",
                                 "TAMANHO_Maximo"});
    t.colunas << variosLongos({"Tamanho_codigo", "UltimoCodPro", "TabPreco1", "TabPreco2", "TabPreco3",
                               "TabPreWeb", "Dias_Folga", "DiasJuros", "Vencendo", "Vencidos",
                               "TAMANHO_DataAviso"});
    t.colunas << varias(moeda, {"MargemLucro",
                                "Desconto",
                                "Margem_Fixa",
                                "TaxaJuros",
                                "Percent1",
                                "Percent2",
                                "Percent3",
                                "ICM_Frete",
                                "LimiteCaixaPDV",
                                "Limite_Credito",
                                "Base_ICM_Saida_NE",
                                "Base_ICM_Saida_FE",
                                "Aliquota_ICM_Saida_NE",
                                "Margem_Valor_Agregado",
                                "Base_IPI",
                                "Aliquota_IPI_Saida",
                                "Valor_IPI",
                                "Base_PIS",
                                "Aliquota_PIS",
                                "Valor_PIS",
                                "Base_PIS_Entrada",
                                "Aliquota_PIS_Entrada",
                                "Valor_PIS_Entrada",
                                "Base_Cofins",
                                "Aliquota_Cofins",
                                "Valor_Cofins",
                                "Base_Cofins_Entrada",
                                "Aliquota_Cofins_Entrada",
                                "Valor_Cofins_Entrada",
                                "Base_ISS",
                                "Aliquota_ISS",
                                "Multa",
                                "ARREDONDAMENTO",
                                "Taxa_Boleto",
                                "Limite_Taxa_Boleto",
                                "Aliquota_ICM_Simples"});
    return t;
}

// A table whose rows get their code from the layer's counters: the engine numbers the counter
// column, the code column holds the temporary and then the definitive code.
Tabela tabelaContador(const char* nome, const char* colunaContador, const char* colunaCodigo,
                      const char* colunaData, QList<Coluna> outras = {}) {
    const QString n = QString::fromLatin1(nome);
    // The first three columns are always the counter, the code (a long with no default) and the
    // date. Any further columns follow in the order given.
    Tabela t{n, {contador(colunaContador), longo(colunaCodigo), data(colunaData)}, {}};
    t.colunas << outras;
    // Not unique: two stations may write the same temporary code at once.
    t.indices << indice(n, QString::fromLatin1(colunaCodigo));
    return t;
}

QList<Tabela> montarTabelas() {
    QList<Tabela> lista;
    lista << tabelaConfig();
    // Keyed on CODIGO. Quantities and prices default to zero and SITUACAO to false.
    lista << Tabela{QStringLiteral("TABELA_PRO"),
                    {texto("CODIGO", 20), texto("DESCRICAO", 50), duplo("QT_ESTOQUE"), duplo("QT_CONSIGNADA"),
                     duplo("QT_ENCOMENDADA"), duplo("QT_MINIMO"), duplo("QT_MAXIMO"), moeda("CUSTO_MEDIO"),
                     moeda("PRECO_COMPRA"), moeda("PRECO_REPOSICAO"), moeda("PRECO_VENDA"),
                     booleano("SITUACAO")},
                    {primario(QStringLiteral("TABELA_PRO"), {QStringLiteral("CODIGO")})}};
    // The key is the pair of product code and business unit, so each product has at most one stock
    // row per unit.
    lista << Tabela{QStringLiteral("TABELA_ESTOQUE_UN"),
                    {texto("CODIGO", 20), inteiro("UNIDADE_NEGOCIO"), duplo("UN_ESTOQUE"),
                     duplo("UN_CONSIGNADA"), duplo("UN_ENCOMENDADA"), duplo("UN_MINIMO"), duplo("UN_MAXIMO"),
                     data("DATA_VENDA"), data("DATA_CONTAGEM")},
                    {primario(QStringLiteral("TABELA_ESTOQUE_UN"),
                              {QStringLiteral("CODIGO"), QStringLiteral("UNIDADE_NEGOCIO")})}};
    // Here only MOVIMENTACAO defaults to 0. The other integers allow nulls.
    lista << tabelaContador("TABELA_MOV", "CONTADOR", "CODIGO_CONTADOR", "DATA_INCLUSAO",
                            {inteiro("UNIDADE_NEGOCIO"), texto("CODIGO", 20), inteiro("TIPO"), data("DIA"),
                             duplo("QUANTIDADE"), moeda("VALOR"), duplo("SALDO_QUANTIDADE"),
                             texto("FUNCIONARIO", 10), texto("COMENTARIO", 255), inteiro("MOVIMENTACAO", 0)});
    lista << tabelaContador("TABELA_FLUXO", "CODIGO", "CODIGO_FLUXO", "DATA_INCLUSAO");
    lista << tabelaContador("TABELA_MOV_BANCARIA", "CODIGO", "CODIGO_MOV_BANCARIA", "DATA_INCLUSAO");
    lista << tabelaContador("TABELA_CHEQUE", "CONTADOR", "CODIGO", "DATA_INCLUSAO");
    lista << tabelaContador("TABELA_CREDITOS", "CODIGO", "CODIGO_CONTADOR", "DATA_ATUALIZADO");
    lista << tabelaContador("TABELA_USO_SENHA", "CONTADOR", "CODIGO_CONTADOR", "DATA_INCLUSAO");
    lista << tabelaContador("TABELA_USO_CUPONS", "CONTADOR", "CODIGO_CONTADOR", "DATA_ATUALIZADO");
    lista << Tabela{QStringLiteral("TABELA_HABILITA"),
                    {longo("CODIGO"), longo("FUNCIONARIO"), booleano("HABILITADO"), inteiro("ORDEM")},
                    {primario(QStringLiteral("TABELA_HABILITA"),
                              {QStringLiteral("CODIGO"), QStringLiteral("FUNCIONARIO")})}};
    lista << Tabela{QStringLiteral("TABELA_FUN"),
                    {longo("CODIGO"), texto("NOME", 50), texto("APELIDO", 50), texto("SENHA", 20),
                     texto("SENHA_AUXILIAR", 20), booleano("GERENTE"), booleano("ADMINISTRATIVO"),
                     booleano("VENDEDOR"), longo("TemaTarvo")},
                    {primario(QStringLiteral("TABELA_FUN"), {QStringLiteral("CODIGO")})}};
    lista << Tabela{QStringLiteral("TABELA_UNIDADE_NEGOCIO"),
                    {inteiro("CODIGO"), texto("DESCRICAO", 50), booleano("CONCENTRADOR")},
                    {primario(QStringLiteral("TABELA_UNIDADE_NEGOCIO"), {QStringLiteral("CODIGO")})}};
    // The fingerprint tables have no index, so ddl emits only their CREATE TABLE.
    lista << Tabela{QStringLiteral("TABELA_DIGITALFUN"),
                    {longo("FUNCIONARIO"), inteiro("QUALSENHA", 0), memo("IMPRESSAO1"), memo("IMPRESSAO2")},
                    {}};
    lista << Tabela{QStringLiteral("TABELA_DIGITALCLI"),
                    {longo("CLIENTE"), inteiro("AUTORIZADO", 0), memo("IMPRESSAO1"), memo("IMPRESSAO2")},
                    {}};
    lista << Tabela{QStringLiteral("TABELA_CLI"),
                    {longo("CODIGO"), texto("NOME", 50)},
                    {primario(QStringLiteral("TABELA_CLI"), {QStringLiteral("CODIGO")})}};
    lista << Tabela{QStringLiteral("TABELA_FOR"),
                    {longo("CODIGO"), texto("NOME", 50), texto("FANTASIA", 50)},
                    {primario(QStringLiteral("TABELA_FOR"), {QStringLiteral("CODIGO")})}};
    lista << Tabela{QStringLiteral("TABELA_GRADE"), {texto("CODIGO", 20)}, {}};
    lista << Tabela{QStringLiteral("TABELA_OS"), {longo("CODIGO"), longo("NUMERONF")}, {}};
    lista << Tabela{QStringLiteral("TABELA_SPED_CONTABILISTA"), {longo("CODIGO"), texto("NOME", 50)}, {}};
    lista << Tabela{QStringLiteral("Tabela_Nota1"), {longo("CODIGO"), data("DIA")}, {}};
    lista << Tabela{QStringLiteral("TABELA_NF"), {longo("CODIGO"), data("DIA")}, {}};
    // Its identity column takes explicit values on the server when an insert asks for it.
    lista << Tabela{QStringLiteral("TABELA_OPER"), {contador("CODIGO"), texto("DESCRICAO", 50)}, {}};
    return lista;
}

// The file's type words. definicao appends a text's size, and the final return is reached only for
// a value outside the enum.
QString palavraSQLite(Tipo tipo) {
    switch (tipo) {
    case Tipo::Texto:
        return QStringLiteral("TEXT");
    case Tipo::Memo:
        return QStringLiteral("MEMO");
    case Tipo::Byte:
        return QStringLiteral("BYTE");
    case Tipo::Inteiro:
        return QStringLiteral("SHORT");
    case Tipo::Longo:
        return QStringLiteral("LONG");
    case Tipo::Moeda:
        return QStringLiteral("CURRENCY");
    case Tipo::Simples:
        return QStringLiteral("SINGLE");
    case Tipo::Duplo:
        return QStringLiteral("DOUBLE");
    case Tipo::DataHora:
        return QStringLiteral("DATETIME");
    case Tipo::Booleano:
        return QStringLiteral("BIT");
    case Tipo::Contador:
        return QStringLiteral("COUNTER");
    }
    return {};
}

QString literalPadrao(const Coluna& c, bool servidor) {
    // Booleans are written as TRUE/FALSE on the server and as 1/0 on the file.
    if (c.padrao.typeId() == QMetaType::Bool)
        return servidor ? (c.padrao.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                        : (c.padrao.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    // A string is quoted with its quotes doubled: a default of O'Brien becomes 'O''Brien'.
    if (c.padrao.typeId() == QMetaType::QString) {
        QString t = c.padrao.toString();
        return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    // Numbers go through toString: the integer 0 becomes "0".
    return c.padrao.toString();
}

QString definicao(const Coluna& c, bool servidor) {
    // The server takes "name " plus tipoSuite through the SqlServer dialect. The file takes "name
    // " plus the file's word through the Access dialect, and texts add their size there:
    // texto("UF", 2) passes "UF TEXT(2)".
    const QString tipo =
        servidor ? Dialeto::doTipo(Dialeto::SqlServer).trocarTipoCampo(c.nome + u' ' + tipoSuite(c))
                 : Dialeto::doTipo(Dialeto::Access)
                       .trocarTipoCampo(
                           c.nome + u' ' + palavraSQLite(c.tipo) +
                           (c.tipo == Tipo::Texto ? u'(' + QString::number(c.tamanho) + u')' : QString()));
    // The counter is the table's key on both engines (on the file it is the row's own number): the
    // counters' exchange finds each new row by it.
    if (servidor && c.tipo == Tipo::Contador)
        return tipo + QStringLiteral(" PRIMARY KEY");
    // inteiro("MINHA_UN", 0) gets " DEFAULT 0", while texto("UF", 2), with a null default, ends at
    // its type.
    return c.padrao.isNull() ? tipo : tipo + QStringLiteral(" DEFAULT ") + literalPadrao(c, servidor);
}

QStringList ddl(const Tabela& t, bool servidor) {
    QStringList colunas;
    for (const Coluna& c : t.colunas)
        colunas << definicao(c, servidor);
    // One CREATE TABLE per table with the column definitions joined by ", ". Index statements
    // follow it, because they need the table to exist.
    QStringList comandos{QStringLiteral("CREATE TABLE ") + t.nome + QStringLiteral(" (") +
                         colunas.join(QStringLiteral(", ")) + u')'};
    for (const Indice& i : t.indices) {
        // On the server, TABELA_ESTOQUE_UN's key becomes "ALTER TABLE TABELA_ESTOQUE_UN ADD
        // CONSTRAINT PK_TABELA_ESTOQUE_UN PRIMARY KEY (CODIGO, UNIDADE_NEGOCIO)". On the file the
        // same index becomes "CREATE UNIQUE INDEX PK_TABELA_ESTOQUE_UN ON TABELA_ESTOQUE_UN
        // (CODIGO, UNIDADE_NEGOCIO)".
        if (servidor && i.primario)
            comandos << QStringLiteral("ALTER TABLE ") + t.nome + QStringLiteral(" ADD CONSTRAINT ") +
                            i.nome + QStringLiteral(" PRIMARY KEY (") + i.colunas.join(QStringLiteral(", ")) +
                            u')';
        else
            comandos << QStringLiteral("CREATE ") + (i.unico ? QStringLiteral("UNIQUE ") : QString()) +
                            QStringLiteral("INDEX ") + i.nome + QStringLiteral(" ON ") + t.nome +
                            QStringLiteral(" (") + i.colunas.join(QStringLiteral(", ")) + u')';
    }
    return comandos;
}

} // namespace

const QList<Tabela>& tabelas() {
    // Built once on the first call, with thread-safe initialisation as C++ guarantees for
    // function-local statics. References to it and pointers into it stay valid for the rest of the
    // program.
    static const QList<Tabela> lista = montarTabelas();
    return lista;
}

const Tabela* tabela(const QString& nome) {
    // A linear scan that returns the first table whose name matches regardless of case, so
    // "tabela_pro" finds TABELA_PRO.
    for (const Tabela& t : tabelas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString tipoSuite(const Coluna& coluna) {
    switch (coluna.tipo) {
    case Tipo::Texto:
        // texto("CODIGO", 20) gives "TEXT(20)". Integers become INTEGER rather than the file's
        // SHORT, and booleans YESNO rather than BIT. Every other type shares the file's word, such
        // as CURRENCY or COUNTER.
        return QStringLiteral("TEXT(") + QString::number(coluna.tamanho) + u')';
    case Tipo::Inteiro:
        return QStringLiteral("INTEGER");
    case Tipo::Booleano:
        return QStringLiteral("YESNO");
    case Tipo::DataHora:
        return QStringLiteral("DATETIME");
    default:
        return palavraSQLite(coluna.tipo);
    }
}

QStringList ddlSQLite(const Tabela& tabela) {
    return ddl(tabela, false);
}

QStringList ddlPostgreSQL(const Tabela& tabela) {
    return ddl(tabela, true);
}

QStringList ddlPostgreSQL() {
    // Concatenates each table's statements in list order, so every constraint and index comes
    // after its own table's CREATE.
    QStringList todos;
    for (const Tabela& t : tabelas())
        todos << ddlPostgreSQL(t);
    return todos;
}

} // namespace EsquemaSuite
