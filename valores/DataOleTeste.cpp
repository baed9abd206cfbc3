/*
 * Checks DataOle: fixed texts for the reader, a random comparison against lerComExpressoes,
 * rounding to whole seconds through paraDataOle and deDataOle, the fast formatter against Qt's
 * toString over patterns and dates it must hand back, and summer-time cases run under ZonaLocal in
 * America/Sao_Paulo. ZonaLocal puts the process's zone back when each test ends.
 */
#include "Cenario.h"
#include "DataOle.h"
#include "Semente.h"
#include "ZonaLocal.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// How dates were read with regular expressions: the reading by hand must accept the same texts
// and give the same dates.
std::optional<QDateTime> lerComExpressoes(const QString& texto) {
    // Compiled once and kept for every call of the random test.
    static const QRegularExpression dma(QStringLiteral(
        R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression amd(QStringLiteral(
        R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:[\sT]+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?\s*$)"));
    static const QRegularExpression soHora(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
    if (auto r = dma.match(texto); r.hasMatch()) {
        d = r.captured(1).toInt();
        m = r.captured(2).toInt();
        a = r.captured(3).toInt();
        // The length of the captured year decides the two-digit rule, as digitosAno does in
        // diaMesAno.
        if (r.captured(3).size() <= 2)
            a += a < 30 ? 2000 : 1900;
        // A group that did not take part captures empty text, and toInt gives 0, so a date alone
        // is at 00:00:00.
        h = r.captured(4).toInt();
        mi = r.captured(5).toInt();
        s = r.captured(6).toInt();
    } else if (auto r2 = amd.match(texto); r2.hasMatch()) {
        a = r2.captured(1).toInt();
        m = r2.captured(2).toInt();
        d = r2.captured(3).toInt();
        h = r2.captured(4).toInt();
        mi = r2.captured(5).toInt();
        s = r2.captured(6).toInt();
    } else if (auto r3 = soHora.match(texto); r3.hasMatch()) {
        const QTime t(r3.captured(1).toInt(), r3.captured(2).toInt(), r3.captured(3).toInt());
        if (!t.isValid())
            return std::nullopt;
        return QDateTime(QDate(1899, 12, 30), t);
    } else {
        return std::nullopt;
    }
    const QDate data(a, m, d);
    const QTime hora(h, mi, s);
    if (!data.isValid() || !hora.isValid())
        return std::nullopt;
    return QDateTime(data, hora);
}

TEST(LerDataTexto, AsTresFormas) {
    const QDateTime esperado(QDate(2026, 12, 13), QTime(10, 5, 7));
    EXPECT_EQ(lerDataTexto("13/12/2026 10:05:07"), esperado);
    EXPECT_EQ(lerDataTexto(" 2026-12-13T10:05:07.250 "), esperado);
    EXPECT_EQ(lerDataTexto("13.12.26"), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    EXPECT_EQ(lerDataTexto("1/2/30"), QDateTime(QDate(1930, 2, 1), QTime(0, 0)))
        << "two-digit years: 1930-2029";
    EXPECT_EQ(lerDataTexto("10:05"), QDateTime(QDate(1899, 12, 30), QTime(10, 5)));
    // Refused: empty text, a day February lacks, a one-digit minute, a T with no time, a T in the
    // day/month/year form, hour 25, a five-digit year, and digits that are not ASCII.
    for (const char* ruim : {"", "31/02/2026", "13/12/2026 10:5", "2026-12-13T", "13/12/2026T10:05", "25:00",
                             "13/12/20261", "١٣/١٢/٢٠٢٦"})
        EXPECT_FALSE(lerDataTexto(QString::fromUtf8(ruim))) << ruim;
}

TEST(LerDataTexto, AceitaOMesmoQueAsExpressoes) {
    // Texts made of the pieces dates are written with, in every order, and the three forms with a
    // piece changed here and there.
    const QStringList pecas{"1",  "13", "2026", "26", "123", "0",      "00", "07", "12345", "/",
                            "-",  ".",  ":",    " ",  "\t",  "\n",     "T",  "x",  ".5",    "05",
                            "59", "60", "99",   "29", "02",  "\u00a0", "\r", "\v", "\f"};
    AleatorioDoTeste aleatorio;
    const QStringList formas{"13/12/2026 10:05:07", "2026-12-13T10:05:07.250", "10:05:07",
                             "29/02/2024",          "2024/2/29 1:02",          "1.2.26",
                             " 31-12-1999  23:59 "};
    QStringList textos = formas;
    // One text in three joins random pieces; the other two change a form, either by replacing
    // digits with digits or by putting pieces in.
    for (int i = 0; i < 60000; ++i) {
        QString t;
        if (i % 3 == 0) { // pieces in any order
            const int n = aleatorio->bounded(1, 10);
            for (int k = 0; k < n; ++k)
                t += pecas[aleatorio->bounded(pecas.size())];
        } else { // a form with one or two digits or blanks changed, or a piece put in
            t = formas[aleatorio->bounded(formas.size())];
            for (int k = aleatorio->bounded(1, 3); k > 0; --k) {
                const int pos = aleatorio->bounded(t.size());
                if (i % 3 == 1 && t[pos].isDigit())
                    t[pos] = QChar(u'0' + aleatorio->bounded(10));
                else
                    t.replace(pos, aleatorio->bounded(0, 2), pecas[aleatorio->bounded(pecas.size())]);
            }
        }
        textos << t;
    }
    int aceitos = 0;
    for (const QString& t : std::as_const(textos)) {
        const auto esperado = lerComExpressoes(t);
        // ASSERT stops at the first text that differs and prints it between quotes.
        ASSERT_EQ(lerDataTexto(t), esperado) << "\"" << t.toStdString() << "\"";
        const auto campos = lerDataHoraTexto(t);
        ASSERT_EQ(campos.has_value(), esperado.has_value()) << "\"" << t.toStdString() << "\"";
        if (campos) {
            ASSERT_EQ(campos->dia, esperado->date());
            ASSERT_EQ(campos->hora, esperado->time());
            // The day number of the text equals paraDataOle of the QDateTime the expressions give.
            ASSERT_EQ(lerDataOleTexto(t), paraDataOle(*esperado));
        }
        aceitos += esperado.has_value();
    }
    // Guards against random texts that the reader only ever refuses, which would prove nothing.
    EXPECT_GT(aceitos, 1000) << "the texts reach the dates, not only the refusals";
}

// A stored time keeps whole seconds: half a second or more reads back as the next second.
struct CasoSegundo {
    const char* nome;
    QDateTime guardada; // with milliseconds, as a day number holds them
    QDateTime lida;
};

// Lets gtest name each case by nome when a parameter is printed.
void PrintTo(const CasoSegundo& c, std::ostream* saida) {
    *saida << c.nome;
}

class SegundosInteiros : public ::testing::TestWithParam<CasoSegundo> {};

TEST_P(SegundosInteiros, MeioSegundoOuMaisVaiAoSeguinte) {
    const CasoSegundo& c = GetParam();
    // The day number is printed on failure, so the rounding step can be traced.
    EXPECT_EQ(deDataOle(paraDataOle(c.guardada)), c.lida) << paraDataOle(c.guardada);
}

QDateTime em(int ano, int mes, int dia, int h, int m, int s, int ms) {
    return QDateTime(QDate(ano, mes, dia), QTime(h, m, s, ms));
}

INSTANTIATE_TEST_SUITE_P(
    DataOle, SegundosInteiros,
    ::testing::Values(
        CasoSegundo{"meioSegundoSobe", em(2024, 1, 31, 10, 5, 7, 500), em(2024, 1, 31, 10, 5, 8, 0)},
        CasoSegundo{"maisDeMeioSobe", em(2024, 1, 31, 10, 5, 7, 999), em(2024, 1, 31, 10, 5, 8, 0)},
        CasoSegundo{"menosDeMeioFica", em(2024, 1, 31, 10, 5, 7, 499), em(2024, 1, 31, 10, 5, 7, 0)},
        CasoSegundo{"sobeOMinutoEAHora", em(2024, 1, 31, 10, 59, 59, 600), em(2024, 1, 31, 11, 0, 0, 0)},
        CasoSegundo{"sobeODia", em(2024, 1, 31, 23, 59, 59, 500), em(2024, 2, 1, 0, 0, 0, 0)},
        CasoSegundo{"antesDaEpocaTambem", em(1899, 12, 29, 6, 0, 0, 500), em(1899, 12, 29, 6, 0, 1, 0)}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TextoDataHora, IgualAoDoQt) {
    // "ddd", "yy", "hh" and "AP" are patterns textoDosCampos refuses; they check that the fallback
    // gives Qt's text.
    const QStringList padroes{"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "yyyy/MM/dd", "yyyy/MM/dd HH:mm:ss",
                              "HH:mm:ss",   "ddd dd/MM",           "yy-MM-dd",   "dd/MM/yyyy hh:mm AP"};
    AleatorioDoTeste aleatorio;
    QList<QDateTime> datas{
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),     QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(26, 2, 3), QTime(4, 5, 6)), QDateTime(QDate(-5, 1, 1), QTime(1, 2)),
        QDateTime(QDate(10000, 1, 1), QTime(1, 2)), QDateTime()};
    // Days up to 28 keep every random date valid.
    for (int i = 0; i < 3000; ++i)
        datas << QDateTime(
            QDate(aleatorio->bounded(1, 10000), aleatorio->bounded(1, 13), aleatorio->bounded(1, 29)),
            QTime(aleatorio->bounded(24), aleatorio->bounded(60), aleatorio->bounded(60)));
    for (const QDateTime& d : std::as_const(datas))
        for (const QString& p : padroes) {
            EXPECT_EQ(textoDataHora(d, p), d.toString(p))
                << p.toStdString() << " of " << d.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(textoData(d.date(), p), d.date().toString(p))
                << p.toStdString() << " of " << d.date().toString(Qt::ISODate).toStdString();
        }
}

// Summer time began in Brazil at midnight of 4 November 2018: that local midnight never happened,
// and a local QDateTime of it is invalid (its text is empty). The suite's dates are wall-clock
// values: the day written is the day stored, at midnight, whatever the machine's zone.
TEST(LerDataOleTexto, DiaQueComecaNoHorarioDeVeraoGuardaAMeiaNoite) {
    ZonaLocal brasilia("America/Sao_Paulo");
    // A date alone is a whole number of days with no fraction.
    const double dia = double(QDate(1899, 12, 30).daysTo(QDate(2018, 11, 4)));
    EXPECT_EQ(lerDataOleTexto("04/11/2018"), dia);
    // 00:30 of that night is skipped too, and still gives its wall-clock fraction.
    EXPECT_EQ(lerDataOleTexto("2018-11-04 00:30"), paraDataOle(QDate(2018, 11, 4), QTime(0, 30)));
    const auto campos = lerDataHoraTexto("04/11/2018");
    ASSERT_TRUE(campos);
    EXPECT_EQ(textoDataHora(*campos, u"dd/MM/yyyy HH:mm:ss"), "04/11/2018 00:00:00");
}

// The same night read back: a local QDateTime of that midnight was invalid, and the stored date
// printed empty wherever it was shown.
TEST(LerDataOleTexto, DataLidaDoDiaQueComecaNoHorarioDeVeraoValidaEComOsMesmosCampos) {
    ZonaLocal brasilia("America/Sao_Paulo");
    const double dia = double(QDate(1899, 12, 30).daysTo(QDate(2018, 11, 4)));
    for (const QDateTime& d : {deDataOle(dia), *lerDataTexto("04/11/2018")}) {
        EXPECT_TRUE(d.isValid());
        EXPECT_EQ(d.toString("dd/MM/yyyy HH:mm"), "04/11/2018 00:00");
        // The offset comes from the day before, so the moment is the local 01:00 that did happen.
        EXPECT_EQ(d.toMSecsSinceEpoch(), QDateTime(QDate(2018, 11, 4), QTime(1, 0)).toMSecsSinceEpoch())
            << "the moment is the day's first hour that happened";
    }
    // Noon of the same day is an ordinary local time and equals the plain local QDateTime.
    EXPECT_EQ(deDataOle(dia + 0.5), QDateTime(QDate(2018, 11, 4), QTime(12, 0))) << "other times stay local";
}

TEST(LerDataOleTexto, ComoParaDataOle) {
    EXPECT_EQ(lerDataOleTexto("30/12/1899"), 0.0);
    // A day after the epoch plus half a day.
    EXPECT_EQ(lerDataOleTexto("31/12/1899 12:00"), 1.5);
    EXPECT_EQ(lerDataOleTexto("29/12/1899 06:00"), -1.25)
        << "before the epoch the fraction counts away from zero";
    EXPECT_EQ(lerDataOleTexto("12:00"), 0.5) << "a time alone is on the epoch's day";
    EXPECT_FALSE(lerDataOleTexto("31/02/2026"));
}

} // namespace
