// The service code: a code of the day that lets a service technician past the password prompt
// when the master password is lost. It is off unless switched on for the installation, and it
// is derived from the date and a secret that each installation makes at its first start, so no
// code works in two installations.
#pragma once

#include "core/data_names.h"
#include "core/fixed_text.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>

namespace pw {

struct ServiceCodeRecord {
    static constexpr int kRecordSize = 46;

    int16_t Enabled{};       // -1 = the service code is accepted
    FixedText<44> Secret{};  // base64 of the installation's 32 random bytes

    template <class V>
    void Fields(V& v) {
        v("Enabled", Enabled);
        v("Secret", Secret);
    }
};

struct ServiceCodeSetting {
    bool enabled = false;
    QByteArray secret;  // empty: none made yet
};

// Reads the setting; a missing or unreadable file is "off, no secret".
ServiceCodeSetting LoadServiceCodeSetting();

// At start-up: makes the installation's secret when there is none yet. The switch keeps its
// value (off in a new file).
IoStatus PrepareServiceCodeSecret();

// Switches the service code on or off, keeping the secret (made first when missing).
IoStatus SaveServiceCodeEnabled(bool enabled);

// The code of `day`: the text of a whole number of at most 8 digits. Empty when the setting is
// off or has no secret, so that it matches no entry.
QString ServiceCodeFor(const ServiceCodeSetting& setting, const QDate& day);

}  // namespace pw
