#pragma once

#include <QString>
#include <QtGlobal>

// Who is using the module: the result of the last password check and the logged-in employee.
// Both are process-wide, created on first use.

// This module's code in the permission store: who holds it may use the module.
inline constexpr qint32 kCodigoCustomizacaoBravent = 9999019;

// The answer of the password check.
struct ResultadoLogin {
    bool Encontrado = false;    // an employee, or the master password, matched
    bool SenhaAuxiliar = false; // the text was the main password followed by the auxiliary one
    qint32 Codigo = 0;          // -1 for the master login; 0 when nothing matched
    QString Nome;               // "MESTRE" for the master login
    bool Gerente = false;
    bool Vendedor = false;
    bool ComHifen = false; // it matched only after trailing "-" were dropped
};

struct DadosUsuarioLogado {
    qint32 Codigo = 0;
    QString Nome;
    bool SenhaAuxiliar = false;
    bool SemHifen = false;
    qint32 Tema = 0; // the theme in force; 0 until one is chosen
};

DadosUsuarioLogado& UsuarioLogado();
// The last answer the login produced; Codigo 0 while nobody has been identified.
ResultadoLogin& UltimoResultadoLogin();
// The code under which the module's access right is kept (set by the login gate).
qint32& CodigoCustomizacao();
// Copies a successful check into UsuarioLogado (the theme stays).
void pGravarUsuarioLogado(const ResultadoLogin& resultado);
// Forgets the logged-in user and the last check (part of reiniciarEstadoProcesso).
void reiniciarUsuarioLogado();
