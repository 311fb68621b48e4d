/*
 * Turns this computer's rack list into a file of fixed 80-byte records and back. Reading takes the
 * count and the flag from the first two records, then the entries; writing builds the whole
 * content in memory and hands it over in one replacement. Nothing is kept between calls, so each
 * read goes to the file again.
 */
#include "store/personal_racks.h"

#include "core/employee_slot.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pw {

namespace {

QByteArray Record(const QString& text) {
    // Latin-1 gives one byte a character, and cutting before padding keeps the fill length below
    // from going negative.
    QByteArray bytes = text.toLatin1().left(kPersonalRecordLength);
    bytes.append(QByteArray(kPersonalRecordLength - bytes.size(), ' '));
    return bytes;
}

// The leading digits of a trimmed text; 0 when there are none.
int LeadingNumber(const QString& text) {
    int value = 0;
    for (const QChar c : text.trimmed()) {
        // Stops long before the value could overflow: with 200 employees, "99999999" ends as 9999,
        // which the caller cuts to 200.
        if (!c.isDigit() || value > kMaxEmployees * 10) {
            break;
        }
        value = value * 10 + c.digitValue();
    }
    return value;
}

}  // namespace

QString PersonalRacksPath() {
    const QString path = PersonalPath + QLatin1String(kPersonalRacksFile);
    const FoundFile found = LookUpFile(path);
    return found.Found() ? found.path : path;
}

std::optional<PersonalRacks> ReadPersonalRacks(const QString& path) {
    const FoundFile found = LookUpFile(path);
    if (!found.Found()) {
        return std::nullopt;
    }
    RecordFile file(found.path, kPersonalRecordLength);
    auto text = [&file](int n) -> std::optional<QString> {
        auto bytes = file.Read(n);
        if (!bytes) {
            return std::nullopt;
        }
        return QString::fromLatin1(*bytes).trimmed();
    };
    const auto count = text(1);
    const auto length = file.Length();
    // A count record that is there but begins with no digit is no failure: it counts as 0 and
    // gives an empty list.
    if (!count || !length) {
        return std::nullopt;
    }
    PersonalRacks racks;
    racks.isDefault = text(2).value_or(QString()) == QLatin1String("yes");
    // The first two records are no entries. A file of 450 bytes holds 5 whole records, so at most
    // 3 entries however high the count; one holding the count alone gives -1, and the loop does
    // not run.
    const int stored = static_cast<int>(*length / kPersonalRecordLength) - 2;
    const int wanted = std::min({LeadingNumber(*count), kMaxEmployees, stored});
    for (int n = 0; n < wanted; ++n) {
        if (auto entry = text(n + 3)) {
            racks.entries << *entry;
        }
    }
    return racks;
}

std::optional<PersonalRacks> ReadPersonalRacks() {
    return ReadPersonalRacks(PersonalPath + QLatin1String(kPersonalRacksFile));
}

QByteArray PersonalRacksBytes(const PersonalRacks& racks) {
    QByteArray bytes = Record(QString::number(racks.entries.size()));
    bytes += Record(racks.isDefault ? QStringLiteral("yes") : QStringLiteral("no"));
    for (const QString& entry : racks.entries) {
        bytes += Record(entry);
    }
    return bytes;
}

IoStatus WritePersonalRacks(const PersonalRacks& racks) {
    const QString path = PersonalRacksPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return IoStatus::Fail(CannotWriteText(path, QStringLiteral("its folder cannot be made")));
    }
    return ReplaceFileContent(path, PersonalRacksBytes(racks));
}

QStringList RackEntriesOf(const std::optional<PersonalRacks>& racks) {
    return racks && racks->isDefault ? racks->entries : QStringList();
}

}  // namespace pw
