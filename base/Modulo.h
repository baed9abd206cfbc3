#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Small file, folder and input routines shared by the whole module. They touch no database and
// keep no state.

// True when the file can be opened for reading; a folder, a missing or an unreadable file is not.
bool fExisteArquivo(const QString& caminho);
// Deletes the file, clearing its read-only bit, retrying for up to 5 seconds while it still exists;
// with aguardarAntes, first waits up to 5 seconds for it to go away by itself. Never reports.
void pExcluirArquivo(const QString& caminho, bool aguardarAntes);
// Renames antigo to novo (replacing novo) when antigo exists; a failed rename throws
// std::runtime_error to the caller.
void pRenomearArquivo(const QString& antigo, const QString& novo);
bool fExistePasta(const QString& caminho);
// Creates one folder level when it does not exist yet.
void pCriarPasta(const QString& caminho);
// A full stop typed in a number box becomes the decimal comma.
int fPontoParaVirgula(int& tecla);
// True when the text holds none of the characters the suite forbids in names.
bool fTextoValido(const QString& texto, bool verificacaoCurta);
// A message box with the application's title; returns the button pressed.
int fMensagem(const QString& texto, int estilo);

// Files the suite shares are Windows-1252. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as U+FFFD, which no Windows-1252 text holds; characters the code
// page lacks are written as '?'.
QByteArray paraWindows1252(const QString& texto);
QString deWindows1252(QByteArrayView bytes);
