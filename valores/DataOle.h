#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The suite's engine keeps dates as a number of days since 30/12/1899, the time as the fraction
// of the day. The embedded file stores dates the same way, so date arithmetic and comparisons in
// SQL work on plain numbers.
double paraDataOle(const QDateTime& data);
QDateTime deDataOle(double dias);

// Reads a date typed as the suite writes it: day/month/year, with an optional time
// (hour:minute[:second]); also accepts the ISO form. Nothing when the text is not a date.
std::optional<QDateTime> lerDataTexto(const QString& texto);

// QDateTime::toString for the patterns the layer writes dates in: made of dd, MM, yyyy, HH, mm, ss
// and the separators / - . : and blank. Cheaper than the general formatter, which the layer would
// otherwise run several times for every date it writes.
QString textoDataHora(const QDateTime& data, QStringView padrao);
// The same for QDate::toString (patterns of the date's fields only).
QString textoData(QDate data, QStringView padrao);
