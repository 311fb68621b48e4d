/*
 * Carries the program defaults between the shared globals, the window's controls and their three
 * stored forms. A ProgramDefaults value is built from the globals or from the controls, then
 * rendered as settings keys by DefaultsKeys and as record bytes by ProgSettingsBytes.
 * ApplyProgramDefaults drives the rest: it checks the texts, sets the globals, then writes marker,
 * keys and record in turn, gathering failures instead of stopping at the first. The marker and the
 * record both lie under DataPath, which must be set before an Apply.
 */
#include "security/program_defaults.h"

#include "core/fixed_text.h"
#include "core/kept_text.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/file_names.h"
#include "platform/settings_store.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>

namespace pw {

namespace {

template <std::size_t N>
QString Padded(const QString& text) {
    return FixedText<N>(text).Raw();
}

QString Digit(int16_t value) {
    return QString::number(value);
}

// The marker is an empty file whose presence alone means 24-hour, so style 1 creates it and any
// other value removes it. Nothing is written when the file already agrees with the style.
IoStatus MarkClockStyle(int16_t clockStyle) {
    const QString path = DataPath + QLatin1String(kClock24File);
    const FoundFile existing = LookUpFile(path);
    // A failed lookup is neither found nor missing; without this return, style 1 would go on to
    // write the file blindly.
    if (existing.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, LookUpReason(path, existing.error)));
    }
    if (clockStyle == 1) {
        if (existing.Found()) {
            return IoStatus::Ok();
        }
        return ReplaceFileContent(path, QByteArray());
    }
    return existing.Missing() ? IoStatus::Ok() : RemoveFile(existing.path);
}

// The settings keys, all of them or none.
IoStatus StoreDefaultsKeys(const ProgramDefaults& d) {
    return WriteSettingKeys(QLatin1String(kSetupSection), DefaultsKeys(d));
}

}  // namespace

ProgramDefaults DefaultsInForce() {
    ProgramDefaults d;
    d.company = CompanyText;
    // DefaultsFromWindow trims the caption too, so both sources give it in the same form and
    // compare equal with ==.
    d.idCaption = IdCaption.Trimmed();
    d.currency = CurrencySymbol;
    d.hoursStyle = HoursStyle;
    d.clockStyle = ClockStyle;
    d.autoClose = AutoClose;
    return d;
}

DefaultsTexts TextsOf(const ProgramDefaults& d) {
    return {d.company.trimmed(), d.idCaption.trimmed(), d.currency.trimmed()};
}

ProgramDefaults DefaultsFromWindow(const QString& company, const QString& idCaption,
                                   const QString& currency, bool fractions, bool hours24,
                                   bool autoClose) {
    ProgramDefaults d;
    d.company = company.left(80);
    // Trimming comes before the cut: two leading blanks and 15 letters keep all 15 letters, where
    // cutting first would lose two.
    d.idCaption = idCaption.trimmed().left(15);
    d.currency = currency.left(5);
    d.hoursStyle = fractions ? 1 : 0;
    d.clockStyle = hours24 ? 1 : 0;
    d.autoClose = autoClose ? 1 : 0;
    return d;
}

std::vector<std::pair<QString, QString>> DefaultsKeys(const ProgramDefaults& d) {
    return {
        {QStringLiteral("CompanyName"), Padded<80>(d.company)},
        {QStringLiteral("Emp ID"), Padded<15>(d.idCaption)},
        {QStringLiteral("Currency"), Padded<5>(d.currency)},
        {QStringLiteral("HrFormat"), Digit(d.hoursStyle)},
        {QStringLiteral("TimeFormat"), Digit(d.clockStyle)},
        {QStringLiteral("AClose"), Digit(d.autoClose)},
    };
}

ProgSettings ProgSettingsOf(const ProgramDefaults& d) {
    ProgSettings s;
    s.CompanyName = d.company;
    s.CurrencySign = Padded<5>(d.currency);
    s.EmpIdCaption = Padded<15>(d.idCaption);
    // The hour style and auto-close go in as one digit character, the clock style below as a plain
    // number.
    s.HrFormat = Digit(d.hoursStyle).left(1);
    s.TimeFormat = static_cast<uint8_t>(d.clockStyle);
    s.AClose = Digit(d.autoClose).left(1);
    return s;
}

QByteArray ProgSettingsBytes(const ProgramDefaults& d) {
    return EncodeRecord(ProgSettingsOf(d));
}

std::optional<QString> UnkeptProgramDefault(const ProgramDefaults& d) {
    // Stops at the first text with such a character, so a refusal speaks of one character even if
    // several texts have one.
    for (const QString& text : {d.company, d.idCaption, d.currency}) {
        if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text)) {
            return UnkeptCharRefusal(QString::fromLatin1(kProgramDefaultsKeeper), unkept->code,
                                     true);
        }
    }
    return std::nullopt;
}

IoStatus ApplyProgramDefaults(const ProgramDefaults& d) {
    if (const std::optional<QString> refused = UnkeptProgramDefault(d)) {
        return IoStatus::Fail(*refused);
    }
    CompanyText = d.company;
    IdCaption = d.idCaption;
    CurrencySymbol = d.currency;
    HoursStyle = d.hoursStyle;
    AutoClose = d.autoClose;
    ClockStyle = d.clockStyle;
    // Only 1 selects the 24-hour form here, while any nonzero hours style selects the point below.
    TimeFormatName =
        d.clockStyle == 1 ? QStringLiteral("Short Time") : QStringLiteral("Medium Time");
    HrSep = d.hoursStyle != 0 ? QStringLiteral(".") : QStringLiteral(":");

    // Each of the three stores is written whatever became of the others; every failure is told.
    QStringList failures;
    IoStatus status = IoStatus::Ok();
    const auto note = [&failures, &status](const IoStatus& s) {
        if (!s) {
            failures << s.message;
            status.ok = false;
            // Once one store reports a partial write, the combined result stays partial whatever
            // the later ones return.
            status.partial = status.partial || s.partial;
        }
    };
    note(MarkClockStyle(d.clockStyle));
    note(StoreDefaultsKeys(d));
    const QString progSet = DataPath + QLatin1String(kProgSetFile);
    ClearAttr(progSet);
    note(ReplaceFileContent(progSet, ProgSettingsBytes(d)));
    if (!status.ok) {
        status.message = failures.join(QLatin1Char(' '));
        ShowSystemMessage(QStringLiteral("The program defaults are in force on this computer, but "
                                         "they could not all be stored:\n\n") +
                              failures.join(QStringLiteral("\n")) +
                              QStringLiteral("\n\nPlease apply them again."),
                          QStringLiteral(" Defaults Not Stored"), MessageButtons::Ok,
                          MessageIcon::Critical);
    }
    // Runs after a failed store as well, since the globals have already changed by then.
    if (Hooks.HeartbeatTick) {
        Hooks.HeartbeatTick();
    }
    return status;
}

}  // namespace pw
