// Sets the time zone (TZ) for one test, has the C library read it, and puts the old one back.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>
#include <optional>

namespace pw::test {

class ZoneEnv {
public:
    explicit ZoneEnv(const QByteArray& zone) {
        if (qEnvironmentVariableIsSet("TZ")) {
            old_ = qgetenv("TZ");
        }
        qputenv("TZ", zone);
        ReadZone();
    }
    ~ZoneEnv() {
        if (old_) {
            qputenv("TZ", *old_);
        } else {
            qunsetenv("TZ");
        }
        ReadZone();
    }
    ZoneEnv(const ZoneEnv&) = delete;
    ZoneEnv& operator=(const ZoneEnv&) = delete;

private:
    static void ReadZone() {
#ifdef Q_OS_WIN
        _tzset();
#else
        tzset();
#endif
    }

    std::optional<QByteArray> old_;
};

}  // namespace pw::test
