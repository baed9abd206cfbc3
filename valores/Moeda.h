#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Fixed point with four decimals, as the suite's currency columns: a 64-bit count of
// ten-thousandths. Conversions round halves away from zero.
class Moeda {
public:
    constexpr Moeda() = default;
    // The value as currency; one that does not fit (or is not finite) raises the overflow error
    // (6, "Estouro") here, where it is converted, never a wrapped figure.
    static Moeda deDouble(double valor);
    // The same conversion, nothing when the value does not fit.
    static std::optional<Moeda> converter(double valor);
    static constexpr Moeda deDecimosMilesimos(std::int64_t bruto) { return Moeda(bruto); }

    // The largest whole amount every conversion takes: what the number boxes accept.
    static constexpr double kMaiorInteiro = 922337203685477.0;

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
// double stands for, taken at 15 significant digits (the digits a double holds for sure), not on
// its binary expansion: 2.675 gives 2.68, and 166.67499999999998 (1000,05 / 6) is 166,675 and gives
// 166.68.
double arredondar(double valor, int casas);
// The digits arredondar reads its result from: |valor| rounded to at most casas decimals, as plain
// text ("2.68", "10", "0.5"). valor must be finite and casas not negative.
QByteArray decimaisArredondados(double valor, int casas);
