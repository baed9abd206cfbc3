#pragma once

#include <QString>
#include <QTextStream>

// Reads the first line of the descriptor (standard input) as the login's password. A terminal is
// asked for it ("Senha: " on erro) with its echo off, put back as it was once the line is read or
// the program is interrupted; anything else is read as it comes, with no question.
QString lerSenhaDaEntrada(int descritor, QTextStream& erro);
