/*
 * Tests Camada_BaseDados's Con_* builders of SQL fragments in two dialects: the file dialect of a
 * default layer and the SqlServer dialect. First it compares the exact text each builder writes
 * for both dialects. Then it runs each fragment as "SELECT <expr> AS R FROM TESTE" over a one-row
 * table, on the file engine (MotorSQLite) and on the server, and compares the results after
 * normalizar turns them into text. A last group runs the file engine's own functions with no
 * table. The file fixtures fix the clock at kAgoraFixo before the file is created, so NOW cases
 * can expect a set value.
 */
#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "CenarioServidor.h"
#include "MotorSQLite.h"
#include "PostgresTeste.h"
#include "ZonaLocal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <string>
#include <vector>

namespace {

using Fragmento = std::function<QString(const Camada_BaseDados&)>;

// Lambdas use this to return an empty fragment for the server where only the file text is checked,
// or to pick a different check on the server, as in DataHoraSoHora and Now.
bool servidor(const Camada_BaseDados& c) {
    return c.TipoBancoDados == Dialeto::SqlServer;
}

// 1 when the condition holds, 0 otherwise, in the dialect's own IIf.
QString sim(const Camada_BaseDados& c, const QString& condicao) {
    // Turning a predicate into a value lets a boolean check go through the same "SELECT ... AS R"
    // path as any other expression. The branches are the unquoted literals 1 and 0, so each engine
    // returns a number, which normalizar writes as "1" or "0".
    return c.Con_IIf(condicao, "1", "0");
}

// A value read back from either engine, written the same way: booleans as 1/0, whole numbers
// without decimals, dates day first.
QString normalizar(const QVariant& v) {
    // A SQL NULL reaches here as a null or invalid QVariant and becomes the text "NULL". Cases
    // such as FormatDeNulo, InStrDeNulo and AscDeVazio expect that literal word.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // All integer widths are widened to long long, so 7 read from the file's LONG column and 7
    // from the server's INTEGER column both print as "7".
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    // A whole double prints as an integer, so 1234.0 gives "1234". Any other double prints with 15
    // significant digits, so VALOR / 2 gives "617.2839" and not a longer binary expansion.
    case QMetaType::Double: {
        const double d = v.toDouble();
        return d == std::trunc(d) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    // Date-times print day first with a 24-hour clock, which is why expectations read "31/01/2024
    // 10:05:00" on both engines.
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        // Strings and every other type fall through to toString. Text results such as "BRIE" or
        // "R$ 1.234,56" are compared as the engine returned them.
        return v.toString();
    }
}

// --- The text of each fragment ------------------------------------------------------------------

struct CasoTexto {
    // The case name. nomeDoCaso and PrintTo use it, so within one instantiation it must be unique
    // and made only of letters, digits and underscores.
    std::string nome;
    // Builds the fragment from a layer. The same lambda runs once per dialect.
    Fragmento fragmento;
    // The exact text expected from a default-constructed layer. Leading and trailing spaces count,
    // because callers join fragments by plain concatenation.
    QString access;
    // The exact text expected from a layer set to Dialeto::SqlServer. It is empty where the lambda
    // returns nothing for the server.
    QString servidor;
};

std::vector<CasoTexto> casosTexto() {
    // Example: Con_IIf("N > 1", "'a'", "'b'") gives " IIF(N > 1,'a','b') " on the file and " (CASE
    // WHEN N > 1 THEN 'a' ELSE 'b' END) " on the server. With its fourth argument true, both forms
    // stay open at the end, as IIfSemFinalizar shows.
    return {
        {"TextoDobraApostrofos", [](auto& c) -> QString { return c.Con_Texto("O'BRIEN"); }, " 'O''BRIEN' ",
         " 'O''BRIEN' "},
        {"BooleanVerdadeiro", [](auto& c) -> QString { return c.Con_Boolean(true); }, " TRUE ", " TRUE "},
        {"BooleanFalso", [](auto& c) -> QString { return c.Con_Boolean(false); }, " FALSE ", " FALSE "},
        {"IIf", [](auto& c) -> QString { return c.Con_IIf("N > 1", "'a'", "'b'"); }, " IIF(N > 1,'a','b') ",
         " (CASE WHEN N > 1 THEN 'a' ELSE 'b' END) "},
        {"IIfSemFinalizar", [](auto& c) -> QString { return c.Con_IIf("N > 1", "1", "2", true); },
         " IIF(N > 1,1,2", " (CASE WHEN N > 1 THEN 1 ELSE 2"},
        {"DataDeColuna", [](auto& c) -> QString { return c.Con_Data("DATA"); }, "DateValue(DATA)",
         "CAST(DATA AS DATE)"},
        {"DataDeTextoComAlias", [](auto& c) -> QString { return c.Con_Data("31/01/2024", "DIA"); },
         "DateValue(CDBL(CVDATE('31/01/2024'))) AS DIA", "CAST('2024/01/31' AS DATE) AS DIA"},
        {"DataHoraComHora",
         [](auto& c) -> QString { return c.Con_DataHora("31/01/2024 10:05:00", true, true, true, false); },
         " CDBL(CVDATE('31/01/2024 10:05:00')) ", " '2024/01/31 10:05:00' "},
        {"DataHoraSemHoraCompletaOsDigitos",
         [](auto& c) -> QString { return c.Con_DataHora("1/2/2024 10:05", false, true, true, false); },
         " CDBL(CVDATE('01/02/2024')) ", " '2024/02/01' "},
        {"DataHoraSemFormatacaoMantemOTextoNoArquivo",
         [](auto& c) -> QString { return c.Con_DataHora("2024-01-31", false, false, true, false); },
         " CDBL(CVDATE('2024-01-31')) ", " '2024/01/31' "},
        {"DataHoraDeColunaSemApostrofo",
         [](auto& c) -> QString { return c.Con_DataHora("DATA", true, true, false, false); },
         " CDBL(CVDATE(DATA)) ", " DATA "},
        {"DataHoraSoHora",
         [](auto& c) -> QString { return c.Con_DataHora("31/01/2024 10:05", true, true, true, true); },
         " CDBL(CVDATE('10:05:00')) ", " '10:05:00' "},
        {"DataHoraSoHoraSemHoraMantemOTexto",
         [](auto& c) -> QString { return c.Con_DataHora("31/01/2024 10:05", false, true, true, true); },
         " CDBL(CVDATE('31/01/2024 10:05')) ", " '31/01/2024 10:05' "},
        {"DataHoraQueNaoEDataFicaDentroDasAspas",
         [](auto& c) -> QString { return c.Con_DataHora("x' OR 1=1 --", false, true, true, false); },
         " CDBL(CVDATE('x'' OR 1=1 --')) ", " 'x'' OR 1=1 --' "},
        // The server's patterns for dates and numbers are checked by running them.
        {"IsDate", [](auto& c) -> QString { return servidor(c) ? QString() : c.Con_IsDate("TEXTO"); },
         " ISDATE(TEXTO) ", ""},
        {"ValorComMilharesEDecimais",
         [](auto& c) -> QString {
             // Con_Valor takes the caller's QString by non-const reference, so each lambda passes
             // its own local copy. "1.234,56" becomes 1234.56 on the file and "(1234.56)" on the
             // server.
             QString v = "1.234,56";
             return c.Con_Valor(v);
         },
         "1234.56", "(1234.56)"},
        {"ValorParaDivisao",
         [](auto& c) -> QString {
             QString v = "2,5";
             // With the second argument true, the server wraps the number as CAST('2.5' AS
             // NUMERIC), while the file gets the bare "2.5".
             return c.Con_Valor(v, true);
         },
         "2.5", "(CAST('2.5' AS NUMERIC))"},
        {"ValorExpressao",
         [](auto& c) -> QString {
             QString v = "PRECO*2";
             // An expression that is not a number passes unchanged on the file and is only put in
             // parentheses on the server.
             return c.Con_Valor(v);
         },
         "PRECO*2", "(PRECO*2)"},
        {"Inteiro", [](auto& c) -> QString { return c.Con_Inteiro("VALOR"); }, " Int(VALOR) ",
         " CAST(TRUNC(CAST((VALOR) AS NUMERIC)) AS INTEGER) "},
        {"Val", [](auto& c) -> QString { return c.Con_Val("TEXTO"); }, " VAL(TEXTO) ",
         " CAST('0' || SUBSTRING(CAST(TEXTO AS VARCHAR) FROM '^[0-9]*') AS INTEGER) "},
        {"Mid", [](auto& c) -> QString { return c.Con_Mid("NOME", "2", "3"); }, " MID(NOME,2,3) ",
         " SUBSTRING(NOME,2,3) "},
        {"InStrSemInicio", [](auto& c) -> QString { return c.Con_InStr("NOME", "BRI", 0); },
         " INSTR(NOME,'BRI') ", " POSITION(UPPER('BRI') IN UPPER(NOME)) "},
        {"InStrComInicioTiraApostrofos", [](auto& c) -> QString { return c.Con_InStr("NOME", "O'B", 3); },
         " INSTR(3,NOME,'OB') ",
         " COALESCE(NULLIF(POSITION(UPPER('OB') IN UPPER(SUBSTRING(NOME FROM 3))), 0) + 3 - 1, 0) "},
        {"IsNumeric",
         [](auto& c) -> QString { return servidor(c) ? QString() : c.Con_IsNumeric("CODIGO", false); },
         " ISNUMERIC(CODIGO) = FALSE", ""},
        {"Asc", [](auto& c) -> QString { return c.Con_ASC("NOME"); }, " ASC(NOME) ", " ASCII(NOME) "},
        {"DateDiffDias", [](auto& c) -> QString { return c.Con_DateDiff(0, "A", "B"); },
         " DATEDIFF('D',A,B) ", " (- (CAST(A AS DATE) - CAST(B AS DATE))) "},
        {"DateDiffAnos", [](auto& c) -> QString { return c.Con_DateDiff(2, "A", "B"); },
         " DATEDIFF('YYYY',A,B) ",
         " CAST(- (EXTRACT(YEAR FROM CAST(A AS TIMESTAMP)) - EXTRACT(YEAR FROM CAST(B AS TIMESTAMP))) AS "
         "INTEGER) "},
        {"DateDiffTipoDesconhecido", [](auto& c) -> QString { return c.Con_DateDiff(3, "A", "B"); }, "", ""},
        {"DateAddMeses", [](auto& c) -> QString { return c.Con_DateAdd(1, "1", "DATA"); },
         " DATEADD('M',1,DATA) ",
         " (CAST(TRUNC(CAST(1 AS NUMERIC)) AS INTEGER) * INTERVAL '1 MONTH' + CAST(DATA AS TIMESTAMP)) "},
        {"Len", [](auto& c) -> QString { return c.Con_Len("NOME"); }, "Len(NOME)", "LENGTH(NOME)"},
        {"DateAddTipoDesconhecido", [](auto& c) -> QString { return c.Con_DateAdd(-1, "1", "DATA"); }, "",
         ""},
        {"Now", [](auto& c) -> QString { return c.Con_Now(); }, " NOW() ",
         " CAST(STATEMENT_TIMESTAMP() AS TIMESTAMP) "},
        {"Idioma", [](auto& c) -> QString { return c.Con_Idioma(); }, "", ""},
        {"FormatDia", [](auto& c) -> QString { return c.Con_Format("DATA", 0); }, " FORMAT(DATA,'DD') ",
         " CAST(EXTRACT(DAY FROM CAST(DATA AS TIMESTAMP)) AS INTEGER) "},
        {"FormatAnoESemestre", [](auto& c) -> QString { return c.Con_Format("DATA", 13); },
         " FORMAT(DATA,'YYYY/') || IIF(FORMAT(DATA,'Q') <= '2', 1, 2) ",
         " (TO_CHAR(CAST(DATA AS TIMESTAMP), 'YYYY/') || CASE WHEN EXTRACT(QUARTER FROM CAST(DATA AS "
         "TIMESTAMP)) "
         "<= 2 THEN '1' ELSE '2' END) "},
        {"FormatCodigo28", [](auto& c) -> QString { return c.Con_Format("DATA", 28); }, "", ""},
        {"FormatCodigoNegativo", [](auto& c) -> QString { return c.Con_Format("DATA", -1); }, "", ""},
        {"FormatZero", [](auto& c) -> QString { return c.Con_FormatZero("CODIGO", 6); },
         " FORMAT(CODIGO,'000000') ",
         " SUBSTRING(CAST('1000000' + CAST(CODIGO AS NUMERIC) AS VARCHAR),2,6) "},
        {"FormatCasasDecimais", [](auto& c) -> QString { return c.Con_FormatCasasDecimais("VALOR", 2); },
         " FORMAT(VALOR,'0.00') ", " CAST (VALOR AS NUMERIC(12,2) ) "},
        {"FormatTextoEmValorMonetario",
         [](auto& c) -> QString { return c.Con_FormatTextoEmValor("T", true, 2); },
         " FORMAT(CDBL(T)/100,'CURRENCY') ",
         " 'R$' ||  REPLACE(CAST(CAST( CAST(REPLACE(T, '.', '') AS NUMERIC(19,4))/100 AS NUMERIC(10, 2)) AS "
         "VARCHAR), '.', ',') "},
        {"FormatTextoEmValorSemDivisor",
         [](auto& c) -> QString { return c.Con_FormatTextoEmValor("T", false, 0); },
         " FORMAT(CDBL(T),'STANDARD') ",
         " REPLACE(CAST(CAST( CAST(REPLACE(T, '.', '') AS NUMERIC(19,4)) AS NUMERIC(10, 2)) AS VARCHAR), "
         "'.', ',') "},
        {"Trim", [](auto& c) -> QString { return c.Con_Trim("NOME"); }, " Trim(NOME) ",
         " LTrim(RTrim(NOME)) "},
        {"Ucase", [](auto& c) -> QString { return c.Con_Ucase("NOME"); }, " UCASE(NOME) ", " UPPER(NOME) "},
        {"Str", [](auto& c) -> QString { return c.Con_Str("N"); }, " N ",
         " (CASE WHEN LENGTH(CAST(ROUND(CAST(N AS NUMERIC)) AS VARCHAR)) > 10 THEN '**********' ELSE "
         "LPAD(CAST(ROUND(CAST(N AS NUMERIC)) AS VARCHAR), 10) END) "},
        {"Money", [](auto& c) -> QString { return c.Con_Money("VALOR"); }, "VALOR",
         " CAST(VALOR AS NUMERIC(19,4)) "},
        {"CaracterEspecial", [](auto& c) -> QString { return c.Con_CaracterEspecial("'A*B?C'"); }, "'A%B_C'",
         "'A%B_C'"},
        {"IsNull", [](auto& c) -> QString { return c.Con_IsNull("CAMPO"); }, " (CAMPO IS NULL) ",
         " CAMPO IS  NULL "},
        {"IsNullNegado", [](auto& c) -> QString { return c.Con_IsNull("CAMPO", true); },
         " NOT  (CAMPO IS NULL) ", " CAMPO IS  NOT  NULL "},
        {"Not", [](auto& c) -> QString { return c.Con_Not("ATIVO"); }, " NOT ATIVO ", " (NOT ATIVO) "},
    };
}

// Cases print as their names in the test listing.
void PrintTo(const CasoTexto& caso, std::ostream* os) {
    *os << caso.nome;
}

// Test-name generator for INSTANTIATE_TEST_SUITE_P. It returns the case's nome, so a repeated name
// within one list fails registration.
template <typename Caso> std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& info) {
    return info.param.nome;
}

// Google Test builds a new fixture for each test, so every case gets two fresh layers.
class ConTexto : public ::testing::TestWithParam<CasoTexto> {
protected:
    // noArquivo keeps the layer's default dialect. Only noServidor is switched, in the
    // constructor, before any test body runs.
    ConTexto() { noServidor.TipoBancoDados = Dialeto::SqlServer; }
    Camada_BaseDados noArquivo;
    Camada_BaseDados noServidor;
};

TEST_P(ConTexto, EscreveOTextoDoDialeto) {
    const CasoTexto& caso = GetParam();
    // The streamed label, "arquivo" or "servidor", tells which of the two dialect checks failed.
    EXPECT_EQ(caso.fragmento(noArquivo), caso.access) << "arquivo";
    EXPECT_EQ(caso.fragmento(noServidor), caso.servidor) << "servidor";
}

// ValuesIn copies the vector built by casosTexto when the suite is registered.
INSTANTIATE_TEST_SUITE_P(Fragmentos, ConTexto, ::testing::ValuesIn(casosTexto()), nomeDoCaso<CasoTexto>);

// Checks what Con_Valor does to its argument, not only what it returns, in both dialects.
TEST(ConValor, TiraOsPontosDeMilharDoValorDoChamador) {
    for (const int dialeto : {Dialeto::Access, Dialeto::SqlServer}) {
        Camada_BaseDados c;
        c.TipoBancoDados = dialeto;
        QString comDecimais = "1.234,56";
        // The return value is dropped here. Only the change to the caller's string is checked: the
        // thousands point goes away and the decimal comma stays, so "1.234,56" becomes "1234,56".
        c.Con_Valor(comDecimais);
        EXPECT_EQ(comDecimais, "1234,56") << "dialeto " << dialeto;
        QString soPontos = "1.234";
        // With only a point, "1.234" is returned unchanged on the file and in parentheses on the
        // server, and the variable keeps its text.
        EXPECT_EQ(c.Con_Valor(soPontos), dialeto == Dialeto::Access ? "1.234" : "(1.234)");
        EXPECT_EQ(soPontos, "1.234") << "a point alone is a decimal point";
    }
}

// --- Every expression run on its engine ---------------------------------------------------------

// The row both engines hold: DATA 31/01/2024 10:05:00 (a Wednesday), DATA2 15/08/2025,
// TEXTO '12abc', CODIGO '123', VALOR 1234.5678, N 7, NOME O'BRIEN, ATIVO true, NULO null,
// NEGATIVO -2.5.
struct CasoExecucao {
    std::string nome;
    // Must be a single scalar expression over TESTE's columns. Each fixture puts it between
    // "SELECT " and " AS R FROM TESTE".
    Fragmento expressao;
    QString access;   // what the file gives
    QString servidor; // what the server gives
};

void PrintTo(const CasoExecucao& caso, std::ostream* os) {
    *os << caso.nome;
}

// The file fixtures install this clock with definirAgora. The Now case then expects "05/06/2024
// 07:08:09", and the 450 ms let NowEmSegundosInteiros check that NOW drops the fraction of a
// second. The server fixture installs no clock, so its Now case compares against LOCALTIMESTAMP
// instead.
const QDateTime kAgoraFixo(QDate(2024, 6, 5), QTime(7, 8, 9, 450));

std::vector<CasoExecucao> casosExecucao() {
    // Each case carries the value after normalizar on both engines. Equal columns show the two
    // dialects agree. Differing ones, such as InteiroNegativo (-3 on the file, -2 on the server)
    // or Str, record where the engines answer differently.
    std::vector<CasoExecucao> casos = {
        {"BooleanVerdadeiro", [](auto& c) -> QString { return sim(c, "ATIVO = " + c.Con_Boolean(true)); },
         "1", "1"},
        {"BooleanFalso", [](auto& c) -> QString { return sim(c, "ATIVO = " + c.Con_Boolean(false)); }, "0",
         "0"},
        {"IIf", [](auto& c) -> QString { return c.Con_IIf("N > 5", "'grande'", "'pequeno'"); }, "grande",
         "grande"},
        {"IIfContinuadoPeloChamador",
         [](auto& c) -> QString {
             // Passing true leaves the outer IIf open, so the caller must close it: " END) " on
             // the server and ") " on the file. With N = 7, N > 50 is false and the inner IIf
             // gives 'medio'.
             return c.Con_IIf("N > 50", "'grande'", c.Con_IIf("N > 5", "'medio'", "'pequeno'"), true) +
                    (servidor(c) ? " END) " : ") ");
         },
         "medio", "medio"},
        {"DataDeColuna", [](auto& c) -> QString { return c.Con_Format(c.Con_Data("DATA"), 18); },
         "31/01/2024 00:00:00", "31/01/2024 00:00:00"},
        {"DataDeTextoIgualAoDiaGravado",
         [](auto& c) -> QString { return sim(c, c.Con_Data("DATA") + " = " + c.Con_Data("31/01/2024")); },
         "1", "1"},
        {"DataHoraIgualADataGravada",
         [](auto& c) -> QString {
             // DATA holds 10:05:00. With hora true the written value keeps its time, so equality
             // holds only if the literal matches the stored value to the second.
             return sim(c, "DATA = " + c.Con_DataHora("31/01/2024 10:05:00", true, true, true, false));
         },
         "1", "1"},
        {"DataHoraOrdenaComAsDatasGravadas",
         [](auto& c) -> QString {
             // All three bounds must hold for "1". DATA is below 01/02/2024, written without a
             // time and so at midnight. DATA is above 10:04:59, one second before its stored time.
             // DATA2 (15/08/2025) is above 14/08/2025. This checks that written dates order with
             // stored ones as dates.
             return sim(c, "DATA < " + c.Con_DataHora("01/02/2024", false, true, true, false) +
                               " AND DATA > " +
                               c.Con_DataHora("31/01/2024 10:04:59", true, true, true, false) +
                               " AND DATA2 > " + c.Con_DataHora("14/08/2025", false, true, true, false));
         },
         "1", "1"},
        {"DataHoraSoHora",
         [](auto& c) -> QString {
             // The last true keeps only the time, "10:05:00".
             const QString hora = c.Con_DataHora("31/01/2024 10:05:00", true, true, true, true);
             // On the file, Con_Format code 21 reads that time back as "10:05:00". On the server,
             // the written time is compared with CAST(DATA AS TIME), which gives 1.
             return servidor(c) ? sim(c, "CAST(DATA AS TIME) = " + hora) : c.Con_Format(hora, 21);
         },
         "10:05:00", "1"},
        // The server reads only year-first dates whatever its date style, as its ISDATE answers.
        {"IsDateDeTextoDiaPrimeiro",
         [](auto& c) -> QString { return sim(c, c.Con_IsDate("'31/01/2024'") + " = TRUE"); }, "1", "0"},
        {"IsDateDeTextoAnoPrimeiro",
         [](auto& c) -> QString { return sim(c, c.Con_IsDate("'2024/1/31'") + " = TRUE"); }, "1", "1"},
        {"IsDateDeTextoAnoPrimeiroComHora",
         [](auto& c) -> QString { return sim(c, c.Con_IsDate("'2024-01-31 10:05:00'") + " = TRUE"); }, "1",
         "1"},
        {"IsDateDeMesInvalido",
         [](auto& c) -> QString { return sim(c, c.Con_IsDate("'31/13/2024'") + " = TRUE"); }, "0", "0"},
        {"IsDateDeTextoQualquer",
         [](auto& c) -> QString { return sim(c, c.Con_IsDate("TEXTO") + " = TRUE"); }, "0", "0"},
        {"IsDateDeNulo", [](auto& c) -> QString { return sim(c, c.Con_IsDate("NULO") + " = TRUE"); }, "0",
         "0"},
        {"IsDateDeColunaDeData", [](auto& c) -> QString { return sim(c, c.Con_IsDate("DATA") + " = TRUE"); },
         "1", "1"},
        {"ValorComMilharesEDecimais",
         [](auto& c) -> QString {
             QString v = "1.234,56";
             // The same input as the text case, now run: both engines return the number 1234.56.
             return c.Con_Valor(v);
         },
         "1234.56", "1234.56"},
        {"ValorParaDivisao",
         [](auto& c) -> QString {
             QString v = "2";
             // VALOR is 1234.5678, and 1234.5678 / 2 = 617.2839 on both engines.
             return "VALOR / " + c.Con_Valor(v, true);
         },
         "617.2839", "617.2839"},
        {"TextoComApostrofo", [](auto& c) -> QString { return sim(c, "NOME = " + c.Con_Texto("O'BRIEN")); },
         "1", "1"},
        {"TextoNaoSaiDasAspas", [](auto& c) -> QString { return c.Con_Texto("a\\'; DROP TABLE TESTE; --"); },
         "a\\'; DROP TABLE TESTE; --", "a\\'; DROP TABLE TESTE; --"},
        {"Inteiro", [](auto& c) -> QString { return c.Con_Inteiro("VALOR"); }, "1234", "1234"},
        // The file's Int goes down, the server's conversion drops the fraction.
        {"InteiroNegativo", [](auto& c) -> QString { return c.Con_Inteiro("NEGATIVO"); }, "-3", "-2"},
        {"Val", [](auto& c) -> QString { return c.Con_Val("TEXTO"); }, "12", "12"},
        {"ValSemNumero", [](auto& c) -> QString { return c.Con_Val("NOME"); }, "0", "0"},
        {"Mid", [](auto& c) -> QString { return c.Con_Mid("NOME", "3", "4"); }, "BRIE", "BRIE"},
        {"InStrSemDiferencaDeCaixa", [](auto& c) -> QString { return c.Con_InStr("NOME", "bri", 0); }, "3",
         "3"},
        {"InStrComInicio", [](auto& c) -> QString { return c.Con_InStr("NOME", "E", 3); }, "6", "6"},
        {"InStrComInicioDepoisDoTexto", [](auto& c) -> QString { return c.Con_InStr("NOME", "O", 2); }, "0",
         "0"},
        {"InStrAusente", [](auto& c) -> QString { return c.Con_InStr("NOME", "X", 0); }, "0", "0"},
        {"IsNumericDeCodigo", [](auto& c) -> QString { return sim(c, c.Con_IsNumeric("CODIGO", true)); }, "1",
         "1"},
        {"IsNumericDeTexto", [](auto& c) -> QString { return sim(c, c.Con_IsNumeric("TEXTO", true)); }, "0",
         "0"},
        {"IsNumericNegado", [](auto& c) -> QString { return sim(c, c.Con_IsNumeric("TEXTO", false)); }, "1",
         "1"},
        {"IsNumericDeValor", [](auto& c) -> QString { return sim(c, c.Con_IsNumeric("VALOR", true)); }, "1",
         "1"},
        {"IsNumericDeTextoComVirgula",
         [](auto& c) -> QString { return sim(c, c.Con_IsNumeric("'1.234,5'", true)); }, "1", "1"},
        {"Asc", [](auto& c) -> QString { return c.Con_ASC("NOME"); }, "79", "79"},
        {"DateDiffDias", [](auto& c) -> QString { return c.Con_DateDiff(0, "DATA", "DATA2"); }, "562", "562"},
        {"DateDiffDiasAoContrario", [](auto& c) -> QString { return c.Con_DateDiff(0, "DATA2", "DATA"); },
         "-562", "-562"},
        {"DateDiffMeses", [](auto& c) -> QString { return c.Con_DateDiff(1, "DATA", "DATA2"); }, "19", "19"},
        {"DateDiffAnos", [](auto& c) -> QString { return c.Con_DateDiff(2, "DATA", "DATA2"); }, "1", "1"},
        {"DateDiffComDataEscrita",
         [](auto& c) -> QString {
             // Days from 25/01/2024 to DATA (31/01/2024 10:05) count as 6. The sign follows
             // DateDiffDias, where DATA to DATA2 is +562: 366 days to 31/01/2025, then 196 more to
             // 15/08/2025.
             return c.Con_DateDiff(0, c.Con_DataHora("25/01/2024", false, true, true, false), "DATA");
         },
         "6", "6"},
        {"DateAddDias", [](auto& c) -> QString { return c.Con_Format(c.Con_DateAdd(0, "30", "DATA"), 18); },
         "01/03/2024 10:05:00", "01/03/2024 10:05:00"},
        {"DateAddMesesParaNoFimDoMes",
         [](auto& c) -> QString { return c.Con_Format(c.Con_DateAdd(1, "1", "DATA"), 16); }, "29/02/2024",
         "29/02/2024"},
        {"DateAddAnosNegativos",
         [](auto& c) -> QString { return c.Con_Format(c.Con_DateAdd(2, "-1", "DATA"), 16); }, "31/01/2023",
         "31/01/2023"},
        {"Now",
         [](auto& c) -> QString {
             // The server layer's Now must equal LOCALTIMESTAMP within the same statement. The
             // file shows the fixed clock through Con_Format code 18.
             return servidor(c) ? sim(c, c.Con_Now() + " = LOCALTIMESTAMP") : c.Con_Format(c.Con_Now(), 18);
         },
         "05/06/2024 07:08:09", "1"},
        {"FormatZeroDeNumero", [](auto& c) -> QString { return c.Con_FormatZero("N", 6); }, "000007",
         "000007"},
        {"FormatZeroDeCodigoEmTexto", [](auto& c) -> QString { return c.Con_FormatZero("CODIGO", 6); },
         "000123", "000123"},
        {"FormatCasasDecimais", [](auto& c) -> QString { return c.Con_FormatCasasDecimais("VALOR", 2); },
         "1234,57", "1234.57"},
        {"FormatSemCasasDecimais", [](auto& c) -> QString { return c.Con_FormatCasasDecimais("VALOR", 0); },
         "1235,", "1235"},
        {"FormatTextoEmValorMonetario",
         [](auto& c) -> QString { return c.Con_FormatTextoEmValor(c.Con_Texto("123456"), true, 2); },
         "R$ 1.234,56", "R$1234,56"},
        {"FormatTextoEmValorComMilhares",
         [](auto& c) -> QString { return c.Con_FormatTextoEmValor(c.Con_Texto("1.234.567"), false, 2); },
         "12.345,67", "12345,67"},
        {"Trim", [](auto& c) -> QString { return c.Con_Trim(c.Con_Texto("  a b  ")); }, "a b", "a b"},
        {"Ucase", [](auto& c) -> QString { return c.Con_Ucase(c.Con_Texto("ação")); }, "AÇÃO", "AÇÃO"},
        {"Str", [](auto& c) -> QString { return c.Con_Str("N") + " || 'x'"; }, "7x", "         7x"},
        // The server's Str rounds to a whole number and right-aligns it in ten characters.
        {"StrNoServidorDezDeLarguraArredondado", [](auto& c) -> QString { return c.Con_Str("VALOR"); },
         "1234.5678", "      1235"},
        {"StrNoServidorNegativoArredondaParaLongeDoZero",
         [](auto& c) -> QString { return c.Con_Str("NEGATIVO"); }, "-2.5", "        -3"},
        {"StrNoServidorQueNaoCabeViraAsteriscos",
         [](auto& c) -> QString { return c.Con_Str("VALOR * 100000000"); }, "123456780000", "**********"},
        // A fractional amount of intervals drops its fraction on both engines.
        {"DateAddNoServidorTruncaAFracao",
         [](auto& c) -> QString { return c.Con_Format(c.Con_DateAdd(0, "2.7", "DATA"), 16); }, "02/02/2024",
         "02/02/2024"},
        {"DateAddNoServidorTruncaAFracaoNegativa",
         [](auto& c) -> QString { return c.Con_Format(c.Con_DateAdd(0, "-1.7", "DATA"), 16); }, "30/01/2024",
         "30/01/2024"},
        {"LenRodaNosDoisMotores", [](auto& c) -> QString { return c.Con_Len("NOME"); }, "7", "7"},
        {"LenDeNulo", [](auto& c) -> QString { return sim(c, c.Con_Len("NULO") + " IS NULL"); }, "1", "1"},
        {"Money", [](auto& c) -> QString { return c.Con_Money("VALOR"); }, "1234.5678", "1234.5678"},
        {"CaracterEspecial",
         [](auto& c) -> QString { return sim(c, "NOME LIKE " + c.Con_CaracterEspecial("'O*BRI?N'")); }, "1",
         "1"},
        {"IsNull", [](auto& c) -> QString { return sim(c, c.Con_IsNull("NULO")); }, "1", "1"},
        {"IsNullNegado", [](auto& c) -> QString { return sim(c, c.Con_IsNull("NULO", true)); }, "0", "0"},
        {"IsNullNegadoDepoisDeOr",
         [](auto& c) -> QString { return sim(c, "NOME = 'X' OR" + c.Con_IsNull("NOME", true)); }, "1", "1"},
        {"Not", [](auto& c) -> QString { return sim(c, c.Con_Not("ATIVO")); }, "0", "0"},
        {"NotDepoisDeOr",
         [](auto& c) -> QString { return sim(c, "N = 0 OR" + c.Con_Not("ATIVO") + "OR N = 7"); }, "1", "1"},
        {"NotNaAtribuicao",
         [](auto& c) -> QString { return sim(c, c.Con_Not("ATIVO") + " = " + c.Con_Boolean(false)); }, "1",
         "1"},
    };

    // Every kind of Con_Format, on DATA (31/01/2024 10:05:00) and, for the kinds that count
    // periods, on DATA2 (15/08/2025). On the server the names are English, as the server gave them.
    struct Formato {
        // A Con_Format code, run on the column named by coluna.
        int codigo;
        const char* coluna;
        // Expected texts as UTF-8. The file gives month names in Portuguese and the server in
        // English, as in code 7 ("janeiro/2024" against "January/2024").
        const char* access;
        const char* servidor;
    };
    // Code 13 maps quarters 1 and 2 to 1 and quarters 3 and 4 to 2, as its text case shows, so
    // DATA gives "2024/1" and DATA2 gives "2025/2". For codes 22 to 24 on VALOR the two engines
    // give different texts.
    const Formato formatos[] = {
        {0, "DATA", "31", "31"},
        {1, "DATA", "4", "4"},
        {1, "DATA2", "6", "6"},
        {2, "DATA", "5", "5"},
        {2, "DATA2", "33", "33"},
        {3, "DATA", "01/31", "01/31"},
        {4, "DATA", "0131", "0131"},
        {5, "DATA", "01", "01"},
        {6, "DATA", "01/2024", "01/2024"},
        {7, "DATA", "janeiro/2024", "January/2024"},
        {8, "DATA", "2024", "2024"},
        {9, "DATA", "2024/01", "2024/01"},
        {10, "DATA", "202401", "202401"},
        {11, "DATA", "2024/1", "2024/1"},
        {11, "DATA2", "2025/4", "2025/4"},
        {12, "DATA2", "2025/3", "2025/3"},
        {13, "DATA", "2024/1", "2024/1"},
        {13, "DATA2", "2025/2", "2025/2"},
        {14, "DATA2", "3", "3"},
        {15, "DATA2", "3/2025", "3/2025"},
        {16, "DATA", "31/01/2024", "31/01/2024"},
        {17, "DATA", "2024/01/31", "2024/01/31"},
        {18, "DATA", "31/01/2024 10:05:00", "31/01/2024 10:05:00"},
        {19, "DATA", "2024/01/31 10:05:00", "2024/01/31 10:05:00"},
        {20, "DATA", "10", "10"},
        {21, "DATA", "10:05:00", "10:05:00"},
        {22, "VALOR", "1235", "1234"},
        {23, "VALOR", "1.234,57", "1234.5678"},
        {24, "VALOR", "R$ 1.234,57", "1234.5678"},
        {25, "DATA2", "agosto", "August"},
        {26, "DATA", "1", "1"},
        {26, "DATA2", "2", "2"},
        {27, "DATA", "1", "1"},
        {27, "DATA2", "4", "4"},
    };
    // Appends one execution case per table row.
    for (const Formato& f : formatos) {
        const int codigo = f.codigo;
        // Column names are ASCII, so Latin-1 decoding is enough. Expected texts go through
        // fromUtf8 because they may hold accented letters.
        const QString coluna = QString::fromLatin1(f.coluna);
        // The name joins code and column, as in "Format11DeDATA2". Each (code, column) pair
        // appears once, so names stay unique. codigo and coluna are captured by value because the
        // std::function outlives this loop.
        casos.push_back({"Format" + std::to_string(codigo) + "De" + f.coluna,
                         [codigo, coluna](auto& c) -> QString { return c.Con_Format(coluna, codigo); },
                         QString::fromUtf8(f.access), QString::fromUtf8(f.servidor)});
    }
    return casos;
}

// Runs every execution case on the file engine against a new file and table for each test.
class ConNoArquivo : public Cenario, public ::testing::WithParamInterface<CasoExecucao> {
protected:
    void SetUp() override {
        // The base setup runs first. The clock, the file and the table all come after it.
        Cenario::SetUp();
        // The clock is fixed before the file is opened.
        ambienteTeste.definirAgora(kAgoraFixo);
        const QString arquivo = caminho("Tarvo.mdb");
        BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
        // The file is opened with the same connection suffix it was created with.
        motor.abrir(arquivo, ";pwd=cobrinha", false);
        // Column types are in the file dialect: CURRENCY for VALOR, BIT for ATIVO, LONG for N.
        motor.executar("CREATE TABLE TESTE (DATA DATETIME, DATA2 DATETIME, TEXTO TEXT(20), CODIGO TEXT(20), "
                       "VALOR CURRENCY, N LONG, NOME TEXT(50), ATIVO BIT, NULO TEXT(10), NEGATIVO DOUBLE)");
        // Values are bound to placeholders, so O'BRIEN needs no doubled apostrophe here, unlike
        // the server's literal INSERT. The empty QVariant stores NULO as NULL.
        motor.executarComValores("INSERT INTO TESTE VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {QDateTime(QDate(2024, 1, 31), QTime(10, 5)),
                                  QDateTime(QDate(2025, 8, 15), QTime()), "12abc", "123", 1234.5678, 7,
                                  "O'BRIEN", true, QVariant(), -2.5});
    }

    // The value of one expression over the row; a failure of the engine fails the test.
    QString avaliar(const QString& expressao) {
        // The table has a single row, so field R of the result is the one value the expression
        // gives.
        const QString sql = "SELECT " + expressao + " AS R FROM TESTE";
        try {
            auto r = motor.abrirRegistros(sql, TipoRegistros::Instantaneo);
            return normalizar(r->campo("R"));
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << e.numero << " " << e.descricao.toStdString() << "\n  SQL: " << sql.toStdString();
            return {};
        }
    }

    // Default-constructed, so it writes the file dialect.
    Camada_BaseDados camada;
    MotorSQLite motor;
};

TEST_P(ConNoArquivo, DaOValorEsperado) {
    const CasoExecucao& caso = GetParam();
    // The expression is built a second time only for the failure message. The lambdas keep no
    // state, so both calls give the same text.
    EXPECT_EQ(avaliar(caso.expressao(camada)), caso.access) << caso.expressao(camada).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fragmentos, ConNoArquivo, ::testing::ValuesIn(casosExecucao()),
                         nomeDoCaso<CasoExecucao>);

// Runs the same execution cases on the server, comparing against each case's servidor value.
class ConNoServidor : public CenarioServidor, public ::testing::WithParamInterface<CasoExecucao> {
protected:
    void SetUp() override {
        CenarioServidor::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this check stops
        // the derived SetUp before it creates the table.
        if (HasFatalFailure())
            return;
        // Set before any fragment is built, so every case writes the server dialect.
        camada.TipoBancoDados = Dialeto::SqlServer;
        // Column types mirror the file's table: TIMESTAMP, NUMERIC(19,4) for the currency value,
        // BOOLEAN for ATIVO.
        executar(
            "CREATE TABLE TESTE (DATA TIMESTAMP, DATA2 TIMESTAMP, TEXTO VARCHAR(20), CODIGO VARCHAR(20), "
            "VALOR NUMERIC(19,4), N INTEGER, NOME VARCHAR(50), ATIVO BOOLEAN, NULO VARCHAR(10), "
            "NEGATIVO DOUBLE PRECISION)");
        // Dates are written year first and the apostrophe is doubled, since the row is inserted as
        // literal SQL and not through bound values.
        executar(
            "INSERT INTO TESTE VALUES ('2024-01-31 10:05:00', '2025-08-15', '12abc', '123', 1234.5678, 7, "
            "'O''BRIEN', TRUE, NULL, -2.5)");
    }

    QString avaliar(const QString& expressao) {
        // Hands the query to the base fixture's valor and passes the result through the same
        // normalizar as the file side.
        return normalizar(valor("SELECT " + expressao + " AS R FROM TESTE"));
    }

    Camada_BaseDados camada;
};

TEST_P(ConNoServidor, DaOValorEsperado) {
    const CasoExecucao& caso = GetParam();
    // Same form as the file test, but compared against caso.servidor.
    EXPECT_EQ(avaliar(caso.expressao(camada)), caso.servidor) << caso.expressao(camada).toStdString();
}

// Uses the same case list as the file suite, so adding a case sets both expectations at once.
INSTANTIATE_TEST_SUITE_P(Fragmentos, ConNoServidor, ::testing::ValuesIn(casosExecucao()),
                         nomeDoCaso<CasoExecucao>);

using ConServidor = ConNoServidor;

// The alias gives this test its own suite name, since Google Test does not allow TEST_F and TEST_P
// in the same suite.
TEST_F(ConServidor, DataEscritaELidaCertoEmQualquerEstiloDeData) {
    // Built once, before any style change. The text case shows the server writes this as the
    // year-first literal '2024/01/31 10:05:00'.
    const QString data = camada.Con_DataHora("31/01/2024 10:05:00", true, true, true, false);
    for (const char* estilo : {"ISO, MDY", "ISO, DMY", "SQL, DMY", "SQL, MDY", "German", "Postgres, YMD"}) {
        // Each SET changes the session's style for the rest of the test. Each following read
        // therefore parses the same literal under a different style.
        executar(QStringLiteral("SET DATESTYLE TO %1").arg(estilo));
        // TO_CHAR with a fixed pattern takes the session style out of the output, so only the
        // parsing of the literal is being tested.
        EXPECT_EQ(avaliar("TO_CHAR(CAST(" + data + " AS TIMESTAMP), 'YYYY-MM-DD HH24:MI:SS')"),
                  "2024-01-31 10:05:00")
            << estilo;
    }
}

// --- The suite's functions on the file, beyond what the fragments use ---------------------------

struct CasoFuncao {
    std::string nome;
    // Raw SQL in the file dialect, run as "SELECT <expr> AS R" with no table.
    const char* expressao;
    // The result after normalizar.
    QString esperado;
};

std::vector<CasoFuncao> casosFuncao() {
    // Worked values: CVDATE('2024-01-31') is day 45322, and 18:00 adds 0.75 of a day, giving
    // 45322.75. FORMAT(45322.5, ...) reads the number as a date, giving 31/01/2024 12:00.
    // FORMAT(2.675,'0.00') gives "2,68" and FORMAT(-0.5,'0') gives "-1", so halves round away from
    // zero. 'Y' on 31/12/2024 gives 366 because 2024 is a leap year.
    return {
        {"FormatMoedaNegativa", "FORMAT(-1234.5,'CURRENCY')", "-R$ 1.234,50"},
        {"FormatArredondaAMetadeNoValorDecimal", "FORMAT(2.675,'0.00')", "2,68"},
        {"FormatArredondaAMetadeNegativa", "FORMAT(-0.5,'0')", "-1"},
        {"FormatZerosAntesEDepois", "FORMAT(5.25,'00.000')", "05,250"},
        {"FormatStandardComMilhoes", "FORMAT(1234567.891,'standard')", "1.234.567,89"},
        {"FormatPercentual", "FORMAT(0.125,'PERCENT')", "12,50%"},
        {"FormatCasasOpcionais", "FORMAT(3.1,'0.##')", "3,1"},
        {"FormatDeTextoNumerico", "FORMAT('7','000')", "007"},
        {"FormatDeTextoComVirgula", "FORMAT('1.234,5','STANDARD')", "1.234,50"},
        {"FormatDeTextoQueNaoENumero", "FORMAT('abc','0.00')", "abc"},
        {"FormatDeTextoQueNaoEData", "FORMAT('abc','DD/MM')", "abc"},
        {"FormatDeDataEmTexto", "FORMAT('31/01/2024','DDDD, D \"de\" MMMM \"de\" YYYY')",
         "quarta-feira, 31 de janeiro de 2024"},
        {"FormatNomesAbreviados", "FORMAT('07/09/2024','DDD MMM YY')", "sáb set 24"},
        {"FormatMinutosJuntoDaHora", "FORMAT('31/01/2024 09:07:03','H:M MM:SS')", "9:7 07:03"},
        {"FormatDiaDoAno", "FORMAT('31/12/2024','Y')", "366"},
        {"FormatDeNumeroComoData", "FORMAT(45322.5,'DD/MM/YYYY HH:MM')", "31/01/2024 12:00"},
        {"FormatDeNulo", "FORMAT(NULL,'DD')", "NULL"},
        {"FormatSemPadrao", "FORMAT(1234.5,'')", "1234,5"},
        {"CVDateDeTextoIso", "CVDATE('2024-01-31')", "45322"},
        {"CVDateDeDataComHora", "CVDATE('31/01/2024 18:00')", "45322.75"},
        {"CVDateAntesDaEpoca", "FORMAT(CVDATE('29/12/1899 06:00'),'DD/MM/YYYY HH:MM')", "29/12/1899 06:00"},
        {"CDblDeTextoBrasileiro", "CDBL('1.234,56')", "1234.56"},
        {"CDblDeTextoSql", "CDBL('12.5')", "12.5"},
        {"DateValueTiraAHora", "DATEVALUE('31/01/2024 10:05')", "45322"},
        {"DateValueDeNumero", "DATEVALUE(45322.9)", "45322"},
        {"MidSemTamanho", "MID('abcdef',3)", "cdef"},
        {"MidAlemDoFim", "MID('abc',5,2)", ""},
        {"InStrComInicio", "INSTR(5,'Alcatra','A')", "7"},
        {"InStrProcurandoVazio", "INSTR(2,'abc','')", "2"},
        {"InStrDeNulo", "INSTR(NULL,'a')", "NULL"},
        {"ValIgnoraBrancos", "VAL(' 1 615 198th')", "1615198"},
        {"ValHexadecimal", "VAL('&H1F')", "31"},
        {"ValComExpoente", "VAL('-3.5e2x')", "-350"},
        {"ValVazio", "VAL('')", "0"},
        {"IntDeTextoBrasileiro", "INT('7,9')", "7"},
        {"IntDeInteiro", "INT(5)", "5"},
        {"IsNumericDeNulo", "ISNUMERIC(NULL)", "0"},
        {"IsNumericDeNumero", "ISNUMERIC(3)", "1"},
        {"IsNumericDeVazio", "ISNUMERIC('')", "0"},
        {"IsDateDeDiaInexistente", "ISDATE('31/02/2024')", "0"},
        {"AscDeVazio", "ASC('')", "NULL"},
        {"AscAcentuado", "ASC('ç')", "231"},
        {"DateDiffHorasAtravessandoAMeiaNoite",
         "DATEDIFF('H',CVDATE('31/01/2024 23:59'),CVDATE('01/02/2024 00:01'))", "1"},
        {"DateDiffMinutos", "DATEDIFF('n',CVDATE('31/01/2024 23:59'),CVDATE('01/02/2024 00:01'))", "2"},
        {"DateDiffSegundos", "DATEDIFF('S',CVDATE('31/01/2024 23:59'),CVDATE('01/02/2024 00:01'))", "120"},
        {"DateDiffTrimestres", "DATEDIFF('Q','31/03/2024','01/04/2024')", "1"},
        {"DateDiffSemanasDoCalendario", "DATEDIFF('WW','06/01/2024','07/01/2024')", "1"},
        {"DateDiffSemanasCorridas", "DATEDIFF('W','06/01/2024','12/01/2024')", "0"},
        {"DateDiffDiaDoAnoContaDias", "DATEDIFF('Y','31/12/2023','01/01/2024')", "1"},
        {"DateDiffAnosContaAViradaDoAno", "DATEDIFF('YYYY','31/12/2023','01/01/2024')", "1"},
        {"DateAddAnoBissexto", "FORMAT(DATEADD('YYYY',1,'29/02/2024'),'DD/MM/YYYY')", "28/02/2025"},
        {"DateAddHorasViraODia", "FORMAT(DATEADD('H',2,'31/01/2024 23:00'),'DD/MM/YYYY HH:MM')",
         "01/02/2024 01:00"},
        {"DateAddDeixaAFracaoDaQuantidade", "FORMAT(DATEADD('D',1.9,'31/01/2024'),'DD/MM')", "01/02"},
        {"ChooseEscolhe", "CHOOSE(2,'a','b','c')", "b"},
        {"ChooseComIndiceEmTexto", "CHOOSE('3','a','b','c')", "c"},
        {"ChooseForaDaLista", "CHOOSE(4,'a','b')", "NULL"},
        {"ChooseMuitoForaDaLista", "CHOOSE(1e300,'a','b')", "NULL"},
        {"MidComTamanhoEnorme", "MID('abc',2,1e300)", "bc"},
        {"UcaseAcentuado", "UCASE('ação')", "AÇÃO"},
        {"LenContaCaracteres", "LEN('ação')", "4"},
        {"NowEmSegundosInteiros", "IIF(NOW() = CVDATE('05/06/2024 07:08:09'), 1, 0)", "1"},
        {"IIfDoProprioSQLite", "IIF(NULL, 'a', 'b')", "b"},
    };
}

// Same file setup as ConNoArquivo but with no table, because each expression stands alone.
class FuncaoJet : public Cenario, public ::testing::WithParamInterface<CasoFuncao> {
protected:
    void SetUp() override {
        Cenario::SetUp();
        ambienteTeste.definirAgora(kAgoraFixo);
        const QString arquivo = caminho("Tarvo.mdb");
        BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
        motor.abrir(arquivo, ";pwd=cobrinha", false);
    }

    QVariant avaliar(const QString& expressao) {
        // Errors are not caught here. The parameterized test turns them into a failure, and
        // FuncaoJetRecusa expects them to be thrown.
        return motor.abrirRegistros("SELECT " + expressao + " AS R", TipoRegistros::Instantaneo)->campo("R");
    }

    MotorSQLite motor;
};

TEST_P(FuncaoJet, DaOValorEsperado) {
    const CasoFuncao& caso = GetParam();
    try {
        // EXPECT_EQ sits inside the try, so a throw from avaliar is reported with the expression
        // instead of aborting the test run.
        EXPECT_EQ(normalizar(avaliar(caso.expressao)), caso.esperado) << caso.expressao;
    } catch (const ErroBanco& e) {
        // FAIL ends this test at once. Each parameterized case runs as its own test, so the other
        // cases still run.
        FAIL() << e.descricao.toStdString() << "\n  " << caso.expressao;
    }
}

void PrintTo(const CasoFuncao& caso, std::ostream* os) {
    *os << caso.nome;
}

// The suite prefix "Funcoes" keeps these names apart from the "Fragmentos" suites.
INSTANTIATE_TEST_SUITE_P(Funcoes, FuncaoJet, ::testing::ValuesIn(casosFuncao()), nomeDoCaso<CasoFuncao>);

// Summer time began in Brazil at 00:00 of 4 November 2018: that local midnight never happened. The
// engine's date functions work on wall-clock values, so the day keeps its midnight whatever the zone.
TEST_F(FuncaoJet, FuncoesDeDataNoDiaQueComecaNoHorarioDeVerao) {
    // Constructed before any query and destroyed when the test ends, so every case below runs
    // while it is alive.
    ZonaLocal brasilia("America/Sao_Paulo");
    const struct {
        const char* expressao;
        const char* esperado;
    } casos[] = {
        {"DATEVALUE('04/11/2018 10:00')", "43408"},
        {"DATEVALUE(43408.5)", "43408"},
        {"FORMAT('04/11/2018','DD/MM/YYYY HH:NN')", "04/11/2018 00:00"},
        {"FORMAT(43408,'DD/MM/YYYY HH:NN')", "04/11/2018 00:00"},
        {"FORMAT(DATEADD('D',1,'03/11/2018'),'DD/MM/YYYY HH:NN')", "04/11/2018 00:00"},
        {"FORMAT(DATEADD('M',1,'04/10/2018'),'DD/MM/YYYY HH:NN')", "04/11/2018 00:00"},
        {"FORMAT(DATEADD('H',1,'03/11/2018 23:00'),'DD/MM/YYYY HH:NN')", "04/11/2018 00:00"},
        {"DATEDIFF('H','03/11/2018 23:00','04/11/2018 01:00')", "2"},
        {"DATEDIFF('D','04/11/2018','05/11/2018')", "1"},
    };
    // ADD_FAILURE, unlike FAIL, lets the loop go on, so one failing expression does not hide the
    // rest. Example: DATEDIFF('H') from 23:00 on 03/11 to 01:00 on 04/11 gives 2, and day 43408
    // keeps its 00:00.
    for (const auto& caso : casos) {
        try {
            EXPECT_EQ(normalizar(avaliar(caso.expressao)), caso.esperado) << caso.expressao;
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << e.descricao.toStdString() << "\n  " << caso.expressao;
        }
    }
}

using FuncaoJetRecusa = FuncaoJet;

// Reuses the FuncaoJet setup under another suite name. Each of these expressions must make the
// query throw ErroBanco instead of returning a value.
TEST_F(FuncaoJetRecusa, ArgumentosQueNaoServemFalhamAConsulta) {
    // Examples: MID and INSTR with a start of 0, an unknown DATEDIFF interval 'X', text that is
    // not a date, 31/02 which is not a real day, and an amount of months too large to add.
    for (const char* expressao :
         {"CVDATE('abc')", "CDBL('abc')", "INT('abc')", "MID('abc',0,1)", "INSTR(0,'abc','a')",
          "DATEDIFF('X','01/01/2024','02/01/2024')", "DATEADD('D',1,'abc')", "DATEADD('M',1e9,'01/01/2024')",
          "DATEVALUE('31/02/2024')"}) {
        // avaliar lets the error through, so EXPECT_THROW sees it. The streamed expression names
        // which one failed to throw.
        EXPECT_THROW(avaliar(expressao), ErroBanco) << expressao;
    }
}

} // namespace
