#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Fixed point with four decimals, as the suite's currency columns: a 64-bit count of
// ten-thousandths. Conversions round halves away from zero.
class Moeda {
public:
    constexpr Moeda() = default;
    static Moeda deDouble(double valor);
    static constexpr Moeda deDecimosMilesimos(std::int64_t bruto) { return Moeda(bruto); }

    double paraDouble() const { return double(m_bruto) / 10000.0; }
    std::int64_t bruto() const { return m_bruto; }
    // Plain decimal text with a full stop and up to four decimals, for SQL ("12.5", "-3").
    QString textoSql() const;

    friend constexpr bool operator==(Moeda, Moeda) = default;
    friend constexpr auto operator<=>(Moeda, Moeda) = default;

private:
    constexpr explicit Moeda(std::int64_t bruto) : m_bruto(bruto) {}
    std::int64_t m_bruto = 0;
};

// Rounds to the given number of decimals, halves away from zero, on the decimal value that the
// double stands for (its shortest decimal text), not on its binary expansion: 2.675 gives 2.68.
double arredondar(double valor, int casas);
// The digits arredondar reads its result from: |valor| rounded to at most casas decimals, as plain
// text ("2.68", "10", "0.5"). valor must be finite and casas not negative.
QByteArray decimaisArredondados(double valor, int casas);
