/*
 * Stores number, description and engine list; what() returns the description.
 */
#include "ErroBanco.h"

ErroBanco::ErroBanco(long n, const QString& d, QList<ErroMotor> l)
    : std::runtime_error(d.toStdString()), numero(n), descricao(d), lista(std::move(l)) {}
