// What the program defaults window (Form16) decides, without the window: the six defaults as
// the window shows and takes them, their stored forms (the settings keys, the 24-hour marker
// and the shared ProgSet.rsc record) and the Apply that writes them. Closing the window with X
// writes nothing.
#pragma once

#include "core/data_names.h"
#include "core/prog_settings.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pw {

// The window's entry limits.
inline constexpr int kCompanyMax = 60;
inline constexpr int kIdCaptionMax = 13;
inline constexpr int kCurrencyMax = 2;

struct ProgramDefaults {
    QString company;         // CompanyText, as typed (leading blanks kept)
    QString idCaption;       // IdCaption, trimmed
    QString currency;        // CurrencySymbol, as typed
    int16_t hoursStyle = 0;  // 1: decimal hundredths
    int16_t clockStyle = 0;  // 1: 24-hour
    int16_t autoClose = 1;   // 1: an open card closes after a minute without activity

    friend bool operator==(const ProgramDefaults&, const ProgramDefaults&) = default;
};

// The defaults in force (the shared globals).
ProgramDefaults DefaultsInForce();

// The texts the window's three boxes show: each trimmed of blanks around it.
struct DefaultsTexts {
    QString company, idCaption, currency;
};
DefaultsTexts TextsOf(const ProgramDefaults& d);

// The defaults the window's controls hold: the company and currency as typed, the ID caption
// trimmed; each cut to the width of its global.
ProgramDefaults DefaultsFromWindow(const QString& company, const QString& idCaption,
                                   const QString& currency, bool fractions, bool hours24,
                                   bool autoClose);

// The settings keys and their values, in the order they are written: texts padded to their
// widths (80, 15, 5), numbers as digits.
std::vector<std::pair<QString, QString>> DefaultsKeys(const ProgramDefaults& d);

// The shared record and its 123 bytes.
ProgSettings ProgSettingsOf(const ProgramDefaults& d);
QByteArray ProgSettingsBytes(const ProgramDefaults& d);

// Apply: puts `d` in force (globals, hour separator and time format), makes or removes the
// 24-hour marker, writes the settings keys (the whole settings file at once, each key read back)
// and ProgSet.rsc (whole), all through the file writer, then runs one heartbeat tick so that
// the main window shows the new forms. Every store that cannot be written is reported to the
// user and in the result; the settings in force are those applied either way, and applying
// them again writes what was not. Defaults whose company name, ID caption or currency holds a
// character the settings file cannot keep are refused before anything changes, with the
// refusal that names it (the caller shows it; see UnkeptProgramDefault).
IoStatus ApplyProgramDefaults(const ProgramDefaults& d);

// What keeps the program defaults, as a refusal of a character it cannot keep names it.
inline constexpr char kProgramDefaultsKeeper[] = "The program defaults";

// The refusal naming the first character of the company name, the ID caption or the currency
// that the settings file cannot keep; nullopt when it keeps them all.
std::optional<QString> UnkeptProgramDefault(const ProgramDefaults& d);

}  // namespace pw
