#include "Formatos.h"
#include "LeitorNumeros.h"
#include "Moeda.h"
#include "Semente.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Formatos, FormatosFixos) {
    struct Caso {
        double valor;
        const char* formato;
        const char* texto;
    };
    const Caso casos[] = {
        {5, "00.000", "05,000"},      {100, "00.000", "100,000"},  {12.5, "00.000", "12,500"},
        {7.375, "0.00", "7,38"},      {10, "0.00", "10,00"},       {0.004, "0.00", "0,00"},
        {-2.675, "0.00", "-2,68"},    {1234.5, "0.00", "1234,50"}, {1234.5, "standard", "1.234,50"},
        {40.01, "standard", "40,01"}, {0.0005, "0.000", "0,001"},  {1234567.891, "standard", "1.234.567,89"},
        {-0.001, "0.00", "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formatar(c.valor, c.formato).toStdString(), c.texto) << c.valor << " " << c.formato;
}

// The fixed formats without thousands, written out: value, "0.00", "0.000", "00.000".
struct TextosFixos {
    double valor;
    const char* duas;
    const char* tres;
    const char* tresComDoisInteiros;
};

TEST(Formatos, FixosSaoOsDoLocalBrasileiro) {
    const TextosFixos casos[] = {
        {0, "0,00", "0,000", "00,000"},
        {-0.0, "0,00", "0,000", "00,000"},
        {7, "7,00", "7,000", "07,000"},
        {0.0005, "0,00", "0,001", "00,001"},
        {-0.0004, "0,00", "0,000", "00,000"},
        {-0.0005, "0,00", "-0,001", "-00,001"},
        {-0.5, "-0,50", "-0,500", "-00,500"},
        {0.125, "0,13", "0,125", "00,125"},
        {2.675, "2,68", "2,675", "02,675"},
        {-2.675, "-2,68", "-2,675", "-02,675"},
        {1.0005, "1,00", "1,001", "01,001"},
        {12.3456, "12,35", "12,346", "12,346"},
        {9.9995, "10,00", "10,000", "10,000"},
        {99.9995, "100,00", "100,000", "100,000"},
        {1234.5, "1234,50", "1234,500", "1234,500"},
        {-199.99995, "-200,00", "-200,000", "-200,000"},
        {123456789012.3456, "123456789012,35", "123456789012,346", "123456789012,346"},
        {1e15, "1000000000000000,00", "1000000000000000,000", "1000000000000000,000"},
        {4.5e18, "4500000000000000000,00", "4500000000000000000,000", "4500000000000000000,000"},
    };
    for (const TextosFixos& c : casos) {
        const std::string valor = QString::number(c.valor, 'g', 17).toStdString();
        EXPECT_EQ(formatar(c.valor, "0.00").toStdString(), c.duas) << valor;
        EXPECT_EQ(formatar(c.valor, "0.000").toStdString(), c.tres) << valor;
        EXPECT_EQ(formatar(c.valor, "00.000").toStdString(), c.tresComDoisInteiros) << valor;
    }
}

// A decimal text ("-12.3456") rounded by hand on its own digits, halves away from zero, shown as
// the fixed formats show it.
QString arredondadoNosDigitos(const QString& decimal, int inteiros, int casas) {
    const bool negativo = decimal.startsWith(u'-');
    const QString semSinal = negativo ? decimal.mid(1) : decimal;
    const qsizetype ponto = semSinal.indexOf(u'.');
    QString parteInteira = ponto < 0 ? semSinal : semSinal.left(ponto);
    QString fracao = ponto < 0 ? QString() : semSinal.mid(ponto + 1);
    bool sobe = false;
    if (fracao.size() > casas) {
        sobe = fracao.at(casas) >= u'5';
        fracao.truncate(casas);
    }
    fracao = fracao.leftJustified(casas, u'0');
    QString digitos = parteInteira + fracao;
    for (qsizetype i = digitos.size() - 1; sobe && i >= 0; --i) {
        sobe = digitos.at(i) == u'9';
        digitos[i] = sobe ? u'0' : QChar(digitos.at(i).unicode() + 1);
    }
    if (sobe)
        digitos.prepend(u'1');
    parteInteira = digitos.left(digitos.size() - casas);
    fracao = digitos.right(casas);
    while (parteInteira.size() > 1 && parteInteira.startsWith(u'0'))
        parteInteira.remove(0, 1);
    if (parteInteira.isEmpty())
        parteInteira = QStringLiteral("0");
    parteInteira = parteInteira.rightJustified(inteiros, u'0');
    const bool zero = !QString(parteInteira + fracao).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negativo && !zero ? QStringLiteral("-") : QString()) + parteInteira + u',' + fracao;
}

TEST(Formatos, FixosArredondamOsDigitosDoValorDecimal) {
    // Decimal values of up to fifteen significant digits (every double reads back as the same
    // decimal), from the ten-thousandths a currency column holds to twelve integer digits.
    AleatorioDoTeste aleatorio;
    QStringList textos;
    auto digitos = [&](int n) {
        QString t;
        for (int i = 0; i < n; ++i)
            t += QChar(u'0' + aleatorio->bounded(10));
        return t;
    };
    for (int i = 0; i < 3000; ++i) {
        const QString sinal = aleatorio->bounded(2) ? QStringLiteral("-") : QString();
        const int inteiros = aleatorio->bounded(0, 13);
        const int casas = aleatorio->bounded(0, 15 - inteiros + 1);
        textos << sinal + (inteiros ? digitos(inteiros) : QStringLiteral("0")) +
                      (casas ? u'.' + digitos(casas) : QString());
        const int bruto = aleatorio->bounded(-2000000, 2000000); // as a currency column holds
        textos << QStringLiteral("%1%2.%3")
                      .arg(bruto < 0 ? "-" : "")
                      .arg(std::abs(bruto) / 10000)
                      .arg(std::abs(bruto) % 10000, 4, 10, QLatin1Char('0'));
    }
    for (const QString& t : std::as_const(textos)) {
        const double v = t.toDouble();
        ASSERT_TRUE(std::isfinite(v)) << t.toStdString();
        EXPECT_EQ(formatar(v, "0.00"), arredondadoNosDigitos(t, 1, 2)) << t.toStdString();
        EXPECT_EQ(formatar(v, "0.000"), arredondadoNosDigitos(t, 1, 3)) << t.toStdString();
        EXPECT_EQ(formatar(v, "00.000"), arredondadoNosDigitos(t, 2, 3)) << t.toStdString();
    }
}

TEST(Formatos, FormaPadrao) {
    EXPECT_EQ(textoNumero(100).toStdString(), "100");
    EXPECT_EQ(textoNumero(87.5).toStdString(), "87,5");
    EXPECT_EQ(textoNumero(12345678.25).toStdString(), "12345678,25") << "no thousands separator";
    EXPECT_EQ(textoNumero(0.1f).toStdString(), "0,100000001490116")
        << "a single shows its noise, as in the suite";
    EXPECT_EQ(textoNumero(-3).toStdString(), "-3");
}

TEST(Formatos, Leitura) {
    EXPECT_EQ(lerNumero("12,5"), 12.5);
    EXPECT_EQ(lerNumero("1.234,5"), 1234.5);
    EXPECT_FALSE(lerNumero("abc"));
    EXPECT_EQ(lerNumeroDigitado("12.5"), 12.5) << "a full stop is the decimal comma";
    EXPECT_EQ(lerNumeroDigitado(" 20 "), 20.0);
    EXPECT_EQ(lerNumeroDigitado("0,001"), 0.001);
    for (const char* ruim : {"", "1,2,3", "dez", "1.234,5", "1e5", "12a"})
        EXPECT_FALSE(lerNumeroDigitado(ruim)) << ruim;
}

} // namespace
