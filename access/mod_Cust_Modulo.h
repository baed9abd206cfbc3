#pragma once

#include "UsuarioLogado.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

class Camada_BaseDados;

// The routines every customization module of the suite carries: the password cipher and the
// master password, the permission front end, the password check of the login and a few shared
// helpers. They work on the process-wide database layer object unless told otherwise.

// --- Password cipher ----------------------------------------------------------------------------

// What a character becomes when its shifted code falls outside the code page (0 to 255). No
// stored password can hold it, so a text that contains it matches none.
inline constexpr char16_t kForaDaCifra = 0xFFFD;

// Enciphers (codificar true: upper-cased first) or deciphers a text one Windows-1252 code at a
// time, shifting the characters at odd positions by one amount and those at even positions by the
// other (settings cifra/deslocamento1 and cifra/deslocamento2). The result has the same length.
// A character the code page lacks, or whose shifted code leaves 0..255, becomes kForaDaCifra: it
// never wraps round into another character.
QString fCodificarSenha(const QString& texto, bool codificar);
// False when the enciphered text holds a character that has no cipher (see kForaDaCifra).
bool fCifraValida(const QString& cifrado);

// --- Master password ----------------------------------------------------------------------------

// The day's master code: six decimal digits cut from a keyed hash (HMAC-SHA-256) of the date
// written yyyy-MM-dd, keyed with the setting mestre/segredo_do_dia. The same on every station for
// the same day; empty when no secret is configured (then there is no code of the day).
QString fCodigoMestreDoDia(const QDate& dia);
// The code of today, by the process's clock.
QString fCodigoMestreDoDia();
// True when the code is -1 (the master login) and the text is the day's master code.
bool fCodigoDoDia(qint32 codigo, const QString& texto);
// The stored master password (TABELA_CONFIG.Senha, enciphered); with no configuration row it says
// so and gives the empty text. A database failure reaches the caller.
QString fSenhaConfiguracao();
// True when the text is the day's master code or, enciphered, the stored master password (both
// compared upper-cased). Once the text is past the day's code and is not blank, the caller's
// variable holds its enciphered form on return. A database failure reaches the caller.
bool fSenhaMestreConfere(QString& texto);

// --- Permissions ----------------------------------------------------------------------------------

// Reads (Escrita false; the value is the default stored for a missing flag) or stores (Escrita
// true) one yes/no flag of TABELA_HABILITA through the process-wide ClassPermissoes. Employee -1
// (the master login) is always allowed and nothing is stored. Database failures reach the caller.
bool fPermissao(qint32 Codigo, qint32 Funcionario, bool Escrita, bool valor);

// --- Login ----------------------------------------------------------------------------------------

// The password check of the login: employee code (-1 for the master password; 0 or below looks
// among every administrative or manager employee) and the typed text. Passwords are compared
// enciphered, so without regard to case; a text ending in "-" that matches nothing is tried again
// without its last "-", one at a time. The typed text never changes what the query does. A
// database failure reaches the caller.
ResultadoLogin fVerificarSenha(qint32 Codigo, const QString& Senha);

// --- Shared helpers -----------------------------------------------------------------------------

// Appends to lista (separated by ",") the code of every business unit the logged-in employee may
// use for that kind of permission, adding one to quantidade for each. A unit without a permission
// row is allowed, and the row is created so.
void pUnidadesPermitidas(QString& lista, qint16& quantidade, qint16 vTipoPermissao);
// An SQL expression in the layer's dialect (the process's layer when none is given) giving the
// employee's nickname when it has any characters and the name otherwise; with a fallback
// expression, that expression when both are empty. The table defaults to Tabela_Fun.
QString Func_Nome_Apelido_Func(Camada_BaseDados* camada, const QString& tabela,
                               const QString& expressaoAlternativa);
// Whether today is allowed by a weekday mask of "1"/"0" characters, Sunday first. The mask (null
// counts as empty) is completed to seven characters with "1"s, and the caller's variable gets
// the completed mask.
bool fDiaSemanaPromoValido(QVariant& mascara);
// The text as 8-bit codes: the 26 accented letters the suite's files use as their two UTF-8
// bytes, CR and LF dropped, every other character as its Windows-1252 code; with the byte-order
// mark in front when asked.
QByteArray fTextoUTF8(const QString& texto, bool comBOM);
