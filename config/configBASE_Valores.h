#pragma once

// Conversions between the columns of TABELA_CONFIG and the record's typed properties.

#include "configBASE_Campos.h"

class Registros;

// Reads a column into its property by the column's rules. A missing column, a missing row set or
// a value the property cannot take throws ErroBanco, except for the columns whose replacement
// value also stands for a missing or unreadable one.
void lerColunaConfig(configBASE& c, const Registros* rs, const ColunaConfig& coluna);
// The value GravacaoGeral stores for a column, typed as its property (16-bit, 32-bit, currency
// as a number, text).
QVariant valorParaGravar(const configBASE& c, const ColunaConfig& coluna);
