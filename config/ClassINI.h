#pragma once

#include <QString>
#include <QtGlobal>

// The suite's INI settings files, read and written the way the suite's programs share them on one
// machine: named sections of key=value lines in Windows-1252, section and key names compared
// without regard to case, a missing file, section or key giving the caller's default. The files
// live in the folder the settings name (pastas/ini). The object holds no state.
class ClassINI {
public:
    // The full path of an INI file of that name.
    QString GetIniFileName(const QString& FileName) const;
    // The value, or DEFAULT (without its trailing blanks) when the key is missing; cut to
    // MaxSize - 1 characters, MaxSize counting the terminating character as the suite's buffers do.
    QString GetString(const QString& Appname, const QString& KeyName, const QString& DEFAULT, qint32 MaxSize,
                      const QString& FileName) const;
    // The value's leading whole number; DEFAULT when the key is missing or empty, or when the
    // number does not fit in 16 bits.
    qint16 GetInt(const QString& Appname, const QString& KeyName, qint16 DEFAULT,
                  const QString& FileName) const;
    // The value (at most MaxSize - 1 characters) as a 32-bit number; DEFAULT when the key is
    // missing, empty, or holds anything but a whole number that fits.
    qint32 GetLong(const QString& Appname, const QString& KeyName, qint32 DEFAULT, qint16 MaxSize,
                   const QString& FileName) const;
    // Stores the value on one line (line breaks removed, not replaced), creating the file, the
    // section or the key as needed and keeping every other line. Non-zero on success.
    qint16 WriteString(const QString& Appname, const QString& KeyName, const QString& NewString,
                       const QString& FileName) const;
};
