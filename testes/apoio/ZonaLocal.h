#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// The test process's local time zone, changed for one test and put back when it ends.
class ZonaLocal {
public:
    explicit ZonaLocal(const char* zona) : m_tinha(qEnvironmentVariableIsSet("TZ")), m_antes(qgetenv("TZ")) {
        qputenv("TZ", zona);
        tzset();
    }
    ~ZonaLocal() {
        if (m_tinha)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZonaLocal(const ZonaLocal&) = delete;
    ZonaLocal& operator=(const ZonaLocal&) = delete;

private:
    bool m_tinha;
    QByteArray m_antes;
};
