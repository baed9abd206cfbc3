#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A day and a time of day as wall-clock fields, with no time zone.
struct DiaHora {
    QDate dia;
    QTime hora; // 00:00:00 when a text has none; a time alone is on 30/12/1899
};

// The suite's engine keeps dates as a number of days since 30/12/1899, the time as the fraction
// of the day. The embedded file stores dates the same way, so date arithmetic and comparisons in
// SQL work on plain numbers.
double paraDataOle(const QDateTime& data);
// The same for a day and a time of day as they stand: no time zone takes part.
double paraDataOle(QDate dia, QTime hora);
QDateTime deDataOle(double dias);
// A local date-time of wall-clock fields. A time the local zone skips (the night summer time
// begins) keeps its fields at the offset in force the day before, rather than being invalid.
QDateTime dataHoraLocal(QDate dia, QTime hora);
// The day and time of a day number, in whole seconds as the engine keeps them (deDataOle's fields).
DiaHora diaHoraDeDataOle(double dias);

// Reads a date typed as the suite writes it: day/month/year, with an optional time
// (hour:minute[:second]); also accepts the ISO form. Nothing when the text is not a date.
std::optional<QDateTime> lerDataTexto(const QString& texto);
// The same, as the fields the text holds. The layer writes a date or two on every row it writes:
// this form never asks the system for the local time zone (a local QDateTime does, and the C
// library rereads the zone file each time), and a wall-clock time that the local zone skips (the
// night summer time begins) keeps the value written.
std::optional<DiaHora> lerDataHoraTexto(const QString& texto);
// The suite's day number of a date written as text: paraDataOle of lerDataHoraTexto.
std::optional<double> lerDataOleTexto(const QString& texto);

// QDateTime::toString for the patterns the layer writes dates in: made of dd, MM, yyyy, HH, mm, ss
// and the separators / - . : and blank. Cheaper than the general formatter, which the layer would
// otherwise run several times for every date it writes.
QString textoDataHora(const QDateTime& data, QStringView padrao);
// The same for QDate::toString (patterns of the date's fields only).
QString textoData(QDate data, QStringView padrao);
// The same for the fields of a date written as text.
QString textoDataHora(const DiaHora& data, QStringView padrao);
