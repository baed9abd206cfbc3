// The suite's SQL functions on the embedded engine (placeholder until they land).

#include "MotorSQLite.h"

void registrarFuncoesJet(sqlite3*) {}
