/*
 * Builds the SQL text for the embedded SQLite file. Expressions wrap their arguments in calls such
 * as FORMAT, IIF, CVDATE and DATEDIFF. Schema changes become lists of Passo steps that mix plain
 * SQL with catalogue actions. Error numbers are sorted into the classes the layer reacts to.
 * Expressions chosen by a kind code come from the tables kFormatos, kDiferencas and kSomas through
 * preencher, which gives an empty text for a code outside the table. Most pieces begin and end
 * with a blank so they can be joined straight between other SQL words.
 */
#include "DialetoArquivo.h"

#include "Camada_BaseDados.h"
#include "DataOle.h"
#include "MapaErros.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>

using EstruturaSQL::Mudanca;
using EstruturaSQL::Passo;

namespace {

// The position in this table is the format kind code, so entries must keep their order; there are
// 28 kinds, 0 to 27. Kinds 11 and 27 map months 1 to 12 onto two-month periods 1 to 6 through
// CHOOSE, so a date in March gives 2. Kinds 13 and 26 give half year 1 or 2.
const char* const kFormatos[] = {
    " FORMAT({x},'DD') ",
    " FORMAT({x},'W') ",
    " FORMAT({x},'WW') ",
    " FORMAT({x},'MM/DD') ",
    " FORMAT({x},'MMDD') ",
    " FORMAT({x},'MM') ",
    " FORMAT({x},'MM/YYYY') ",
    " FORMAT({x},'MMMM/YYYY') ",
    " FORMAT({x},'YYYY') ",
    " FORMAT({x},'YYYY/MM') ",
    " FORMAT({x},'YYYYMM') ",
    " FORMAT({x},'YYYY/') || CHOOSE(FORMAT({x},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
    " FORMAT({x},'YYYY/Q') ",
    " FORMAT({x},'YYYY/') || IIF(FORMAT({x},'Q') <= '2', 1, 2) ",
    " FORMAT({x},'Q') ",
    " FORMAT({x},'Q/YYYY') ",
    " FORMAT({x},'DD/MM/YYYY') ",
    " FORMAT({x},'YYYY/MM/DD') ",
    " FORMAT({x},'DD/MM/YYYY HH:MM:SS') ",
    " FORMAT({x},'YYYY/MM/DD HH:MM:SS') ",
    " FORMAT({x},'HH') ",
    " FORMAT({x},'HH:MM:SS') ",
    " FORMAT({x},'0') ",
    " FORMAT({x},'STANDARD') ",
    " FORMAT({x},'CURRENCY') ",
    " FORMAT({x},'MMMM') ",
    " IIF(FORMAT({x},'Q') <= '2', 1, 2) ",
    " CHOOSE(FORMAT({x},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
};

// Kinds 0 days, 1 months, 2 years; {x} is the first date and {y} the second.
const char* const kDiferencas[] = {
    " DATEDIFF('D',{x},{y}) ",
    " DATEDIFF('M',{x},{y}) ",
    " DATEDIFF('YYYY',{x},{y}) ",
};

// Same kind codes as kDiferencas; {x} is the quantity to add and {y} the date.
const char* const kSomas[] = {
    " DATEADD('D',{x},{y}) ",
    " DATEADD('M',{x},{y}) ",
    " DATEADD('YYYY',{x},{y}) ",
};

// The embedded engine numbers a column only as the table's integer key.
const QString kContadorSQLite = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");

// A column list with its auto-numbered columns in SQLite's form, everything else as written.
QString colunasSQLite(const QString& colunas) {
    // Matches a list item whose whole type is COUNTER or AUTOINCREMENT. Group 1 keeps the comma or
    // start before it, group 2 the blanks and the name, and group 3 the trailing blanks. The
    // lookahead needs a comma or the end next, so "Id COUNTER NOT NULL" is left as written, while
    // "Id COUNTER, Nome TEXT(20)" becomes "Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT(20)".
    static const QRegularExpression contador(
        QStringLiteral(R"((^|,)(\s*\S+\s+)(?:COUNTER|AUTOINCREMENT)(\s*)(?=,|$))"),
        QRegularExpression::CaseInsensitiveOption);
    QString resultado = colunas;
    return resultado.replace(contador, QStringLiteral("\\1\\2") + kContadorSQLite + QStringLiteral("\\3"));
}

// Membership test used by the error-number lists below.
bool em(long numero, std::initializer_list<long> lista) {
    return std::find(lista.begin(), lista.end(), numero) != lista.end();
}

} // namespace

int DialetoArquivo::tipo() const {
    return Access;
}

bool DialetoArquivo::noServidor() const {
    return false;
}

QString DialetoArquivo::nomeMotor() const {
    return QStringLiteral("SQLite");
}

QString DialetoArquivo::iif(const QString& expressao, const QString& verdadeira, const QString& falsa,
                            bool naoFinalizar) const {
    // With naoFinalizar the IIF is left open, and the caller must write the closing parenthesis.
    return QStringLiteral(" IIF(") + expressao + u',' + verdadeira + u',' + falsa +
           (naoFinalizar ? QString() : QStringLiteral(") "));
}

QString DialetoArquivo::comoData(const QString& expressao) const {
    return QStringLiteral("DateValue(") + expressao + u')';
}

// A date typed in day/month/year order stays day first, where CVDATE reads it back; it is
// rewritten only when asked to be formatted. A text that is not a date is kept as it is.
QString DialetoArquivo::dataHora(const QString& expressao, bool comHora, bool comFormatacao,
                                 bool comApostrofe, bool soHora) const {
    QString padrao;
    // A time-only request without comHora has no pattern, so the value passes through unformatted.
    if (soHora)
        padrao = comHora ? QStringLiteral("HH:mm:ss") : QString();
    else
        padrao = QStringLiteral("dd/MM/yyyy") + (comHora ? QStringLiteral(" HH:mm:ss") : QString());
    QString valor = expressao;
    // The text is rewritten only when a pattern exists and lerDataHoraTexto reads it as a date;
    // otherwise the expression goes through as given.
    if (comFormatacao)
        if (const auto data = lerDataHoraTexto(expressao); data && !padrao.isEmpty())
            valor = textoDataHora(*data, padrao);
    // Between quote marks the value is a text and must stay one.
    const QString q = comApostrofe ? QStringLiteral("'") : QString();
    // Unquoted, the value is an SQL expression and is left exactly as written.
    if (comApostrofe)
        valor = dobrarApostrofos(valor);
    // For "31/12/2024", quoted, this gives " CDBL(CVDATE('31/12/2024')) ".
    return QStringLiteral(" CDBL(CVDATE(") + q + valor + q + QStringLiteral(")) ");
}

QString DialetoArquivo::isDate(const QString& expressao) const {
    return QStringLiteral(" ISDATE(") + expressao + QStringLiteral(") ");
}

QString DialetoArquivo::valor(const QString& numero, bool divisao) const {
    Q_UNUSED(divisao);
    // The number is returned as written; divisao changes nothing on this engine.
    return numero;
}

QString DialetoArquivo::inteiro(const QString& expressao) const {
    return QStringLiteral(" Int(") + expressao + QStringLiteral(") ");
}

QString DialetoArquivo::val(const QString& expressao) const {
    return QStringLiteral(" VAL(") + expressao + QStringLiteral(") ");
}

QString DialetoArquivo::mid(const QString& expressao, const QString& inicio, const QString& tamanho) const {
    return QStringLiteral(" MID(") + expressao + u',' + inicio + u',' + tamanho + QStringLiteral(") ");
}

// The text searched for loses its apostrophes; capitals and small letters compare equal.
QString DialetoArquivo::inStr(const QString& expressao, const QString& procurado, int inicio) const {
    // "d'a" is searched as 'da'. With inicio 3 the call is INSTR(3,x,'da'), the start written
    // before the text; with inicio 0 or below no start is written.
    const QString p = QString(procurado).remove(u'\'');
    return QStringLiteral(" INSTR(") + (inicio > 0 ? QString::number(inicio) + u',' : QString()) + expressao +
           QStringLiteral(",'") + p + QStringLiteral("') ");
}

QString DialetoArquivo::isNumeric(const QString& expressao, bool numerico) const {
    return QStringLiteral(" ISNUMERIC(") + expressao + QStringLiteral(") = ") +
           (numerico ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

QString DialetoArquivo::asc(const QString& expressao) const {
    return QStringLiteral(" ASC(") + expressao + QStringLiteral(") ");
}

// On the suite's engine the year interval is 'YYYY' ('Y' would count days).
QString DialetoArquivo::dateDiff(int tipoDiferenca, const QString& data1, const QString& data2) const {
    return preencher(kDiferencas, tipoDiferenca, data1, data2);
}

QString DialetoArquivo::dateAdd(int tipoDiferenca, const QString& quantidade, const QString& data) const {
    return preencher(kSomas, tipoDiferenca, quantidade, data);
}

QString DialetoArquivo::agora() const {
    return QStringLiteral(" NOW() ");
}

// SQLite reads "&" as a bitwise AND and compares a text with a number without converting, so the
// texts join with "||" and compare the quarter with '2'.
QString DialetoArquivo::format(const QString& expressao, int tipoFormatacao) const {
    return preencher(kFormatos, tipoFormatacao, expressao);
}

QString DialetoArquivo::formatZero(const QString& expressao, int zeros) const {
    // A negative count counts as 0; zeros 3 gives FORMAT(x,'000').
    return QStringLiteral(" FORMAT(") + expressao + QStringLiteral(",'") + QString(qMax(zeros, 0), u'0') +
           QStringLiteral("') ");
}

QString DialetoArquivo::formatCasasDecimais(const QString& expressao, int casas) const {
    // casas 2 gives FORMAT(x,'0.00'); casas 0 leaves the pattern '0.'.
    return QStringLiteral(" FORMAT(") + expressao + QStringLiteral(",'0.") + QString(qMax(casas, 0), u'0') +
           QStringLiteral("') ");
}

// CDBL makes the division a decimal one (SQLite divides whole numbers as whole numbers).
QString DialetoArquivo::formatTextoEmValor(const QString& expressao, bool monetario, int divisor) const {
    // divisor is a count of zeros, not the number itself: divisor 2 gives "/100", so 1234 is
    // formatted as 12.34.
    const QString w = divisor > 0 ? QStringLiteral("/1") + QString(divisor, u'0') : QString();
    return QStringLiteral(" FORMAT(CDBL(") + expressao + u')' + w +
           (monetario ? QStringLiteral(",'CURRENCY') ") : QStringLiteral(",'STANDARD') "));
}

QString DialetoArquivo::trim(const QString& expressao) const {
    return QStringLiteral(" Trim(") + expressao + QStringLiteral(") ");
}

QString DialetoArquivo::ucase(const QString& expressao) const {
    return QStringLiteral(" UCASE(") + expressao + QStringLiteral(") ");
}

QString DialetoArquivo::str(const QString& expressao) const {
    // Only padded with blanks; no conversion is written here.
    return u' ' + expressao + u' ';
}

QString DialetoArquivo::len(const QString& expressao) const {
    return QStringLiteral("Len(") + expressao + u')';
}

QString DialetoArquivo::money(const QString& expressao) const {
    return expressao;
}

// ISNULL(x) cannot stand here (ISNULL is a keyword of SQLite's grammar).
QString DialetoArquivo::isNull(const QString& expressao, bool negar) const {
    // negar puts NOT before the bracketed test: " NOT  (x IS NULL) ".
    return (negar ? QStringLiteral(" NOT ") : QString()) + QStringLiteral(" (") + expressao +
           QStringLiteral(" IS NULL) ");
}

QString DialetoArquivo::negacao(const QString& campo) const {
    return QStringLiteral(" NOT ") + campo + u' ';
}

// The file's transactions hold its write lock from the start.
QString DialetoArquivo::bloqueioLinhas(const QString& tabela, const QString& condicao) const {
    Q_UNUSED(tabela);
    Q_UNUSED(condicao);
    return {};
}

bool DialetoArquivo::identidadeExplicita() const {
    return false;
}

int DialetoArquivo::colunasChaveMaximas() const {
    // A key lookup here compares at most five columns.
    return 5;
}

// Everything after the first blank is taken as the type and compared upper-cased, so "Id counter"
// gives "Id INTEGER PRIMARY KEY AUTOINCREMENT". Any other type, or a type followed by more words
// such as NOT NULL, returns the definition unchanged. A text with no blank is taken as a bare type
// and gives the key text with no name.
QString DialetoArquivo::trocarTipoCampo(const QString& campo) const {
    const qsizetype branco = campo.indexOf(u' ');
    const QString tipo = (branco < 0 ? campo : campo.mid(branco + 1)).toUpper().trimmed();
    const QString nome = branco < 0 ? QString() : campo.left(branco + 1);
    return tipo == u"COUNTER" || tipo == u"AUTOINCREMENT" ? nome + kContadorSQLite : campo;
}

QList<Passo> DialetoArquivo::passos(const Camada_BaseDados_Estrutura& r, Mudanca mudanca,
                                    const EstruturaSQL::Citar& citar) const {
    using EstruturaSQL::catalogo;
    using EstruturaSQL::sql;
    using A = Passo::Acao;
    const QString& T = r.Tabela;
    const QString& C = r.Campo;
    const QString& I = r.Indice;
    switch (mudanca) {
    case Mudanca::CriarTabela:
        // Auto-numbered columns are rewritten to SQLite's integer key before the table is created.
        return {sql(QStringLiteral("CREATE TABLE ") + T + u'(' + colunasSQLite(r.CamposSeparadosPorVirgula) +
                    u')')};
    case Mudanca::ExcluirTabela:
        return {sql(QStringLiteral("DROP TABLE ") + T)};
    case Mudanca::RenomearTabela:
        // Renames of tables, columns and indexes are catalogue actions, not SQL text.
        return {catalogo(A::RenomearTabela, {T, r.TabelaDestino})};
    case Mudanca::CriarCampo:
        return {
            sql(QStringLiteral("ALTER TABLE ") + T + QStringLiteral(" ADD COLUMN ") + trocarTipoCampo(C))};
    case Mudanca::ExcluirCampo:
        return {sql(QStringLiteral("ALTER TABLE ") + T + QStringLiteral(" DROP COLUMN ") + C)};
    case Mudanca::RenomearCampo:
        return {catalogo(A::RenomearCampo, {T, C, r.CampoDestino})};
    case Mudanca::ValorPadrao: {
        // The UPDATE needs the value quoted by citar when the column is a text; the catalogue step
        // is given the value as it stands.
        const QString valor = r.CampoTexto ? citar(r.ValorPadrao) : r.ValorPadrao;
        // Besides changing the stored default, rows holding NULL in the column get the value, as
        // in UPDATE T SET Qt = 7 WHERE Qt IS NULL.
        return {catalogo(A::DefinirValorPadrao, {T, C, r.ValorPadrao}),
                sql(QStringLiteral("UPDATE ") + T + QStringLiteral(" SET ") + C + QStringLiteral(" = ") +
                    valor + QStringLiteral(" WHERE ") + C + QStringLiteral(" IS NULL"))};
    }
    case Mudanca::Tamanho: {
        // The new type is TEXT followed by CampoDestino as given, so "(40)" gives TEXT(40).
        const QString tipo = QStringLiteral("TEXT") + r.CampoDestino;
        return {catalogo(A::AlterarTipoCampo, {T, C, tipo},
                         QStringLiteral("ALTER TABLE ") + T + QStringLiteral(" ALTER COLUMN ") + C + u' ' +
                             tipo)};
    }
    case Mudanca::CriarIndice: {
        // A primary index is unique; the primary flag lives in the file's catalogue.
        const QString criar = QStringLiteral("CREATE ") +
                              (r.Unico || r.Primario ? QStringLiteral("UNIQUE") : QString()) +
                              QStringLiteral(" INDEX ") + I + QStringLiteral(" ON ") + T +
                              QStringLiteral(" (") + r.CamposSeparadosPorVirgula + u')';
        QList<Passo> lista;
        // Only a primary index gets a VerificarPrimario step before the CREATE, and that step is
        // given the CREATE text.
        if (r.Primario)
            lista << catalogo(A::VerificarPrimario, {T, I}, criar);
        // Once the index exists, its primary flag is recorded in the catalogue as "1" or "0".
        lista << sql(criar, true)
              << catalogo(A::MarcarIndice, {T, I, r.Primario ? QStringLiteral("1") : QStringLiteral("0")}, {},
                          true);
        return lista;
    }
    case Mudanca::ExcluirIndice:
        // Index names are one namespace in the file: only the table's own index may go.
        return {catalogo(A::VerificarIndice, {T, I},
                         QStringLiteral("DROP INDEX ") + I + QStringLiteral(" ON ") + T),
                sql(QStringLiteral("DROP INDEX ") + I, true)};
    case Mudanca::RenomearIndice:
        return {catalogo(A::RenomearIndice, {T, I, r.IndiceDestino})};
    case Mudanca::Nenhuma:
        break;
    }
    return {};
}

// Each change lists the error numbers that mean its effect is already in place, such as creating a
// table that exists. Default and size changes list none, so any failure there counts.
bool DialetoArquivo::tolerado(Mudanca mudanca, long numero) const {
    using namespace NumeroErro;
    switch (mudanca) {
    case Mudanca::CriarTabela:
        return em(numero, {TabelaJaExiste});
    case Mudanca::ExcluirTabela:
        return em(numero, {TabelaNaoExiste, ItemNaoEncontrado});
    case Mudanca::RenomearTabela:
        return em(numero, {TabelaJaExiste, ItemNaoEncontrado});
    case Mudanca::CriarCampo:
        return em(numero, {CampoJaExiste, ItemNaoEncontrado});
    case Mudanca::ExcluirCampo:
        return em(numero, {CampoNaoExiste, ItemNaoEncontrado, TabelaOuRestricaoNaoEncontrada});
    case Mudanca::RenomearCampo:
        return em(numero, {CampoDefinidoDuasVezes, ItemNaoEncontrado});
    case Mudanca::ValorPadrao:
    case Mudanca::Tamanho:
        return false;
    case Mudanca::CriarIndice:
        // ChavePrimariaJaExiste is also the number substituiChavePrimaria answers to.
        return em(numero, {IndiceJaExiste, ChavePrimariaJaExiste});
    case Mudanca::ExcluirIndice:
        return em(numero, {IndiceNaoExiste, ItemNaoEncontrado, TabelaOuRestricaoNaoEncontrada});
    case Mudanca::RenomearIndice:
        return em(numero, {IndiceJaExisteCatalogo, ItemNaoEncontrado});
    case Mudanca::Nenhuma:
        break;
    }
    return false;
}

bool DialetoArquivo::indicesDeNomeUnico() const {
    return true;
}

bool DialetoArquivo::substituiChavePrimaria(long numero) const {
    return numero == NumeroErro::ChavePrimariaJaExiste;
}

const ErroMotor* DialetoArquivo::erroDoMotor(const ErroBanco& erro) const {
    Q_UNUSED(erro);
    // No engine error is ever returned here, so Dialeto::erroDecisivo gives null for this dialect.
    return nullptr;
}

bool DialetoArquivo::bancoBloqueado(long numero) const {
    // A lock on the database, a table or a record all count as a locked database.
    return em(numero,
              {NumeroErro::BancoBloqueado, NumeroErro::TabelaBloqueada, NumeroErro::RegistroBloqueado});
}

bool DialetoArquivo::chaveDuplicada(long numero) const {
    return numero == NumeroErro::ChaveDuplicada;
}

bool DialetoArquivo::vitimaDeadlock(long numero) const {
    // This dialect reports no deadlock victim for any number, so no operation is run again on that
    // ground.
    Q_UNUSED(numero);
    return false;
}

// The file is on this machine (or its share): there is no connection to lose.
bool DialetoArquivo::conexaoPerdida(long numero) const {
    Q_UNUSED(numero);
    return false;
}

bool DialetoArquivo::bancoCheio(const ErroBanco& erro) const {
    Q_UNUSED(erro);
    return false;
}
