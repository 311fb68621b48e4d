#include "dialogs/keypad_logic.h"

#include "core/date_text.h"
#include "core/decimal_key.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/kept_text.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/undo_log.h"
#include "dialogs/dialog_dates.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"

namespace pw {

std::vector<NameRow> NameListRows() {
    std::vector<ListEntry> entries;
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        const EmployeeRecord& e = Emp[slot];
        if (e.Active != -1 || e.ListFlag.View() == "N") {
            continue;
        }
        entries.push_back({EmployeeDisplayName(e), slot});
    }
    SortEntries(entries);
    std::vector<NameRow> rows;
    rows.reserve(entries.size());
    for (const ListEntry& entry : entries) {
        rows.push_back({entry.text, static_cast<int16_t>(entry.slot)});
    }
    return rows;
}

int LetterGroupRow(const std::vector<NameRow>& rows, const QString& letters) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString first = rows[i].text.left(1).toUpper();
        if (!first.isEmpty() && letters.contains(first)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ApplyKeypadKey(QString& entry, int key, bool idStage, int limit) {
    if (key == 10) {
        entry.clear();
        return true;
    }
    // A key the full entry cannot take is refused, never dropped unheard.
    if (entry.size() >= limit) {
        return false;
    }
    if (key == 11) {
        if (idStage) {
            entry += QLatin1Char('-');
        } else if (entry.contains(QLatin1Char('.'))) {
            return false;
        } else {
            entry += QLatin1Char('.');
        }
    } else if (key >= 0 && key <= 9) {
        entry += QString::number(key);
    }
    return true;
}

QString CleanIdText(const QString& text) {
    QString clean = text.trimmed();
    clean.remove(QLatin1Char('-'));
    clean.remove(QLatin1Char('.'));
    return clean.trimmed();
}

bool IdentityMatches(const QString& entry, const QString& expected) {
    return entry.trimmed().toUpper() == expected.trimmed().toUpper();
}

bool NeedsSecondAuthorization(int16_t slot) {
    return ValidSlot(slot) && Emp[slot].AccrualLong10 == kSecondAuthorization;
}

TypedKey FilterNumericKey(QChar c, const QString& entry, bool mileage, int limit) {
    if (c == QChar(13)) {
        return TypedKey::Insert;
    }
    if (c == QChar(8)) {
        return TypedKey::Pass;
    }
    // "." and the user's own decimal separator are the point of the tips, which keep ".".
    const bool point = IsDecimalPointKey(c);
    // Only 0 to 9: other scripts' digits would reach the card as text no number reads.
    if (!point && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
        return TypedKey::Beep;
    }
    // A key the full entry would drop unheard makes 1234 miles 123.
    if (entry.size() >= limit) {
        return TypedKey::Beep;
    }
    const qsizetype at = entry.indexOf(QLatin1Char('.'));
    if (point) {
        // Miles are whole, and a tips entry holds one point: a separator there is refused with
        // the beep, never dropped unheard, which would make 12.5 miles 125.
        if (mileage || at >= 0) {
            return TypedKey::Beep;
        }
        return c == QLatin1Char('.') ? TypedKey::Pass : TypedKey::Point;
    }
    // Tips are money: the card keeps two decimals, so a third would show an amount that is
    // not stored (a German 1.234,50 would show 1.23450 and be a tip of 1.23).
    if (!mileage && at >= 0 && entry.size() - at - 1 >= 2) {
        return TypedKey::Beep;
    }
    return TypedKey::Pass;
}

std::optional<QString> PasteNumeric(QString entry, const QString& pasted, bool mileage, int limit,
                                    HeldDigits held) {
    for (const QChar c : pasted) {
        // Backspace and Enter are keys of the entry, but no character of a pasted amount.
        if (c.unicode() < 32 || c == QChar(127) || held.Holds(c)) {
            return std::nullopt;
        }
        switch (FilterNumericKey(c, entry, mileage, limit)) {
            case TypedKey::Pass:
                entry += c;
                break;
            case TypedKey::Point:
                entry += QLatin1Char('.');
                break;
            case TypedKey::Beep:
            case TypedKey::Insert:
                return std::nullopt;
        }
    }
    return entry;
}

void PushUndoEntry(const QString& caption, int16_t day, const QString& kind) {
    RecordEdit({caption, day, kind, {}, {}});
}

QString TipsCaption(const QString& entry, bool ownCard) {
    const double amount = entry.trimmed().toDouble();
    return (ownCard ? QStringLiteral("**") : QStringLiteral("*")) + QString::number(amount, 'f', 2);
}

QString CardDayTag(const QString& firstDate, int offset) {
    const QDate first = ReadAsDate(firstDate.trimmed());
    if (!first.isValid()) {
        return {};
    }
    // The day's label as the clock stores it with a day's entry ("Dec 16"): it names the same
    // day of the card on every computer, where a numeric date depends on the writer's order.
    return StoredDate(first.addDays(offset), StoredDateForm::MonthDay);
}

PromptGuardState& KeypadGuardOf(int slot) {
    return KeypadGuard.BySlot[ValidSlot(slot) ? static_cast<std::size_t>(slot) : 0];
}

QString NewPinRefusal(int16_t slot, const QString& pin) {
    const QString wanted = pin.trimmed().toUpper();
    if (!ValidSlot(slot) || wanted.isEmpty()) {
        return {};
    }
    const bool ownRight = HoldsPromptRight(Emp[slot]);
    for (int other = 1; other <= kMaxEmployees; ++other) {
        const EmployeeRecord& e = Emp[other];
        // The prompt grants on a current employee's PIN alone.
        if (other == slot || e.Active != -1 || e.Pin.Trimmed().toUpper() != wanted) {
            continue;
        }
        if (ownRight || HoldsPromptRight(e)) {
            return QStringLiteral(
                "This PIN is already used by another employee. A PIN that "
                "opens management functions must belong to one employee only. "
                "Please choose another PIN.");
        }
    }
    return {};
}

IoStatus RecordNewPin(int16_t slot, const QString& pin) {
    if (!ValidSlot(slot)) {
        return IoStatus::Fail(QStringLiteral("There is no employee in this place."));
    }
    if (const QString refused = NewPinRefusal(slot, pin); !refused.isEmpty()) {
        return IoStatus::Fail(refused);
    }
    // The last guard before the file: a character it would hold as "?" stops the PIN.
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(pin)) {
        return IoStatus::Fail(
            UnkeptCharRefusal(QString::fromLatin1(kEmployeeRecordKeeper), unkept->code, true));
    }
    FixedText<16> field;
    field = pin;
    const IoStatus written = UpdateEmployeeSlot(slot, [&field](EmployeeRecord& e) {
        e.Pin = field;
        return true;
    });
    if (!written) {
        return written;
    }
    Emp[slot].Pin = field;
    EmpPin = field.Raw();
    return IoStatus::Ok();
}

}  // namespace pw
