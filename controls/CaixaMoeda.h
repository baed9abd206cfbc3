#pragma once

#include "CaixaNumero.h"
#include "Moeda.h"

// The module's currency box: money with two decimals, shown as "R$1.800,00" and typed as a plain
// number ("1800,5", the full stop as the comma). The value is held as currency.
class CaixaMoeda : public CaixaNumero {
    Q_OBJECT
public:
    explicit CaixaMoeda(QWidget* pai = nullptr);

    Moeda valorMoeda() const { return Moeda::deDouble(valor()); }

protected:
    QString formaExibida(double valor) const override;
    QString numeroDoTexto(const QString& texto) const override;
};
