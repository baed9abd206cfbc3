#pragma once

#include <QString>

// The routines every customization module of the suite carries: the password cipher and the
// master password, the permission front end, the password check of the login and a few shared
// helpers.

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
