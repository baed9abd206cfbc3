#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Error reports of the application's own routines: shown to the user and appended, with a
// timestamp, to LOGs/Log_<kind>.txt under the folder that was current at the first report.

// Shows and logs one report. The routine is named Class.Routine. The engine's error list (on the
// server) is appended to mensagem, which the caller sees changed.
void Sub_MsgErr_GravaLog(QString& mensagem, const QString& rotina);
// Appends one entry to the log of that kind; never reports a failure beyond its own message box.
void sub_Grava_Log(const QString& tipo, const QString& mensagem, bool comDataHora, bool novaDataHora);

// The database layer registers where the engine's error list comes from (empty text when none).
void definirFonteErrosBanco(std::function<QString()> fonte);

// Forgets the remembered base folder and the size check (part of reiniciarEstadoProcesso).
void reiniciarEstadoLog();
