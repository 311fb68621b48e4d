// The language settings a test runs under: QLocale's default locale, which the date probe reads
// as the computer's (core/date_text.h). The locale in force before is put back at the end.
#pragma once

#include "core/date_text.h"

#include <QLocale>
#include <QString>

namespace pw::test {

class DefaultLocale {
public:
    DefaultLocale() = default;
    explicit DefaultLocale(const QString& name) { Use(name); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

    // Makes `name` ("de_DE", "C.UTF-8") the computer's language and probes the date order
    // under it, as the program's start-up does.
    void Use(const QString& name) {
        QLocale::setDefault(QLocale(name));
        ProbeDateOrder();
    }

private:
    QLocale saved_;
};

}  // namespace pw::test
