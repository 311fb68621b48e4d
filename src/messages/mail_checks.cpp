#include "messages/mail_checks.h"

#include "cards/punch_text.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/popup_menus.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_menus.h"
#include "core/state_paths.h"
#include "messages/message_files.h"
#include "platform/file_names.h"
#include "write/write_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include <sys/stat.h>

namespace pw {

namespace {

constexpr int kMaxBirthdays = 15;

// The marquee run or stopped, without touching the bulletin in memory.
void Marquee(const MailSigns& signs, bool run) {
    if (signs.scroll) {
        signs.scroll(run);
    } else if (Hooks.ScrollBulletin) {
        Hooks.ScrollBulletin(run);
    }
}

// ScrollBulletin: stopping also marks the bulletin in memory suspended until its file changes.
void Scroll(const MailSigns& signs, bool run) {
    if (!run) {
        BulletinRec.Suspended = -1;
    }
    Marquee(signs, run);
}

QString BulletinCaption(const MailSigns& signs) {
    return signs.bulletinCaption ? signs.bulletinCaption() : QString();
}

void SetCaption(const MailSigns& signs, const QString& text) {
    if (signs.setBulletinCaption) {
        signs.setBulletinCaption(text);
    }
}

// The slot of the active employee whose mailbox is `name`; 0 when none.
int SlotOfMailbox(const QString& name) {
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        if (Emp[slot].Active == -1 && EmployeeMailbox(Emp[slot]) == name) {
            return slot;
        }
    }
    return 0;
}

int CheckedBirthdayChoice() {
    for (int i = 1; i <= 3; ++i) {
        if (MenuItem(QStringLiteral("mitem_onBD"), i).Checked) {
            return i;
        }
    }
    return 0;
}

}  // namespace

std::optional<QDateTime> ReadPostedAt(const QString& text) {
    if (std::optional<QDateTime> fixed = ReadFixedPostedAt(text)) {
        return fixed;
    }
    const QString t = text.simplified();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? t : t.left(blank);
    const QString timePart = blank < 0 ? QString() : t.mid(blank + 1);
    // The system's order first; otherwise, of the orders that read, the date nearest to today
    // (a posting is recent, and "26-12-14" reads both day first and year first).
    QDate date = ParseDate(datePart, DashFormat());
    if (!date.isValid()) {
        for (const char* f :
             {"mm-dd-yy", "dd-mm-yy", "yy-mm-dd", "mm-dd-yyyy", "dd-mm-yyyy", "yyyy-mm-dd"}) {
            const QDate other = ParseDate(datePart, QString::fromLatin1(f));
            if (other.isValid() && (!date.isValid() || std::abs(other.daysTo(Today())) <
                                                           std::abs(date.daysTo(Today())))) {
                date = other;
            }
        }
    }
    if (!date.isValid()) {
        return std::nullopt;
    }
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        time = ReadTimeOfDay(timePart);
        if (!time.isValid()) {
            return std::nullopt;
        }
    }
    return QDateTime(date, time);
}

bool BulletinInForce(const NoticeRecord& bulletin, const QDateTime& now) {
    if (bulletin.Suspended != 0) {
        return false;
    }
    const std::optional<QDateTime> posted = ReadPostedAt(bulletin.PostedAt.Raw().remove(QChar(0)));
    if (!posted) {
        return false;
    }
    auto minute = [](const QDateTime& t) {
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
    };
    const qint64 minutes = minute(*posted).secsTo(minute(now)) / 60;
    return minutes <= static_cast<qint64>(bulletin.ShowHours) * 60;
}

void CheckBulletins(const MailSigns& signs) {
    // A bulletin that could not be looked up is looked for again at the next check.
    const QString path = LookUpFile(DataPath + QLatin1String(kBulletinFile)).path;
    if (path.isEmpty()) {
        return;
    }
    const QString stamp = QFileInfo(path).lastModified().toString(Qt::ISODateWithMs) +
                          QLatin1Char('/') + QString::number(QFileInfo(path).size());
    if (stamp != BulletinFileStamp) {
        BulletinRec = NoticeRecord{};
        RecordFile file(path, NoticeRecord::kRecordSize);
        if (std::optional<NoticeRecord> r = file.ReadRecord<NoticeRecord>(1)) {
            BulletinRec = *r;
            BulletinFileStamp = stamp;
        } else {
            Scroll(signs,
                   false);  // unreadable: no bulletin this time; read again at the next check
            return;
        }
    }
    if (BulletinInForce(BulletinRec, Now())) {
        SetCaption(signs, UnshiftBulletinText(BulletinRec.Body) + QStringLiteral(" ........."));
        Scroll(signs, true);
    } else {
        Scroll(signs, false);
    }
}

void CheckEmployeeMail(const MailSigns& signs) {
    for (int i = 0; i <= kMaxEmployees; ++i) {
        EmpHasMail[i] = 0;
    }
    const QStringList personal = signs.personalRack ? signs.personalRack() : QStringList();
    // Without a messages folder no mailbox has mail: one look instead of one a mailbox.
    struct stat messages {};
    const bool anyMail = ::stat(QFile::encodeName(MessagesFolder()).constData(), &messages) == 0 &&
                         S_ISDIR(messages.st_mode);
    if (anyMail && !personal.isEmpty()) {
        for (qsizetype i = 0; i < personal.size() && i < kMaxEmployees; ++i) {
            QString name = personal[i].trimmed();
            name = name.left(name.indexOf(QLatin1Char('\t')) < 0 ? name.size()
                                                                 : name.indexOf(QLatin1Char('\t')));
            const qsizetype blanks = name.indexOf(QLatin1String("   "));
            name = (blanks < 0 ? name : name.left(blanks)).trimmed();
            const int slot = SlotOfMailbox(name);
            if (slot > 0 && HasNewMail(MailboxFolder(name))) {
                EmpHasMail[slot] = 1;
            }
        }
    } else if (anyMail) {
        for (int slot = 1; slot <= kMaxEmployees; ++slot) {
            const EmployeeRecord& e = Emp[slot];
            if (e.Active == -1 && e.ListFlag.Raw() != QLatin1String("N") &&
                HasNewMail(MailboxFolder(EmployeeMailbox(e)))) {
                EmpHasMail[slot] = 1;
            }
        }
    }
    // The rack is redrawn; the answer words of an open window are left as they are.
    if (signs.redrawRack) {
        signs.redrawRack();
    }
}

std::optional<QDate> NextBirthday(int32_t birthdate, const QDate& today) {
    const QString digits = QString::number(birthdate);
    if (birthdate <= 0 || digits.size() <= 1 || digits.size() >= 8) {
        return std::nullopt;
    }
    const QString rest = digits.mid(1);
    const int month = rest.mid(0, 2).toInt();
    const int day = rest.mid(2, 2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31 || !QDate(2000, month, day).isValid()) {
        return std::nullopt;
    }
    auto in = [&](int year) {
        const int last = QDate(year, month, 1).daysInMonth();
        return QDate(year, month, std::min(day, last));
    };
    QDate next = in(today.year());
    if (next < today) {
        next = in(today.year() + 1);
    }
    return next;
}

std::vector<BirthdayEntry> ComingBirthdays(const QDate& today, int windowDays) {
    std::vector<BirthdayEntry> list;
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        const EmployeeRecord& e = Emp[slot];
        if (e.Active != -1) {
            continue;
        }
        const std::optional<QDate> next = NextBirthday(e.Birthdate, today);
        if (!next) {
            continue;
        }
        const int days = static_cast<int>(today.daysTo(*next));
        if (days > windowDays) {
            continue;
        }
        BirthdayEntry entry;
        entry.days = days;
        entry.date = *next;
        entry.text = QStringLiteral("%1").arg(days, 2, 10, QLatin1Char('0')) +
                     QLocale::c().toString(*next, QStringLiteral("MMM dd")) +
                     QStringLiteral(" - ") + EmployeeDisplayName(e, NameForm::FirstLastShort);
        list.push_back(entry);
    }
    std::sort(list.begin(), list.end(), [](const BirthdayEntry& a, const BirthdayEntry& b) {
        return std::tie(a.days, a.text) < std::tie(b.days, b.text);
    });
    if (list.size() > static_cast<std::size_t>(kMaxBirthdays)) {
        list.resize(kMaxBirthdays);
    }
    return list;
}

QString BirthdayAnnouncement(const std::vector<BirthdayEntry>& list, int limitDays) {
    QString text;
    for (const BirthdayEntry& e : list) {
        if (e.days > limitDays) {
            continue;
        }
        if (!text.isEmpty()) {
            text += QStringLiteral(" and ");
        }
        text += e.text.mid(11) + QStringLiteral(" (") + e.text.mid(2, 6) + QLatin1Char(')');
    }
    return text.isEmpty() ? QString() : QStringLiteral("Happy Birthday to..  ") + text;
}

void CheckMgrMail(const MailSigns& signs, bool birthdaysOnly) {
    if (!birthdaysOnly && signs.showMgrMail) {
        signs.showMgrMail(HasNewMail(MailboxFolder(QLatin1String(kManagementMailbox))));
    }
    const int choice = CheckedBirthdayChoice();
    constexpr int kWindows[] = {14, 0, 2, 5};
    const std::vector<BirthdayEntry> list = ComingBirthdays(Today(), kWindows[choice]);
    Menus.BirthdayList.clear();
    for (int i = 0; i < kMaxBirthdays; ++i) {
        MenuItem(QStringLiteral("mitem_BD"), i).Caption.clear();
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        Menus.BirthdayList << list[i].text;
        MenuItem(QStringLiteral("mitem_BD"), static_cast<int>(i)).Caption = list[i].text.mid(2);
    }
    // The menu shows a row for each birthday listed, and the line over them only when there is
    // one: a row without a name would be an empty white row.
    for (int i = 0; i < kMaxBirthdays; ++i) {
        MenuItemState& row = MenuItem(QStringLiteral("mitem_BD"), i);
        row.Visible = !row.Caption.isEmpty();
    }
    MenuItem(QStringLiteral("mitem_blnk")).Visible = !Menus.BirthdayList.isEmpty();
    // The birthday sign follows the list at once.
    if (Hooks.GuardStateChanged) {
        Hooks.GuardStateChanged();
    }
    if (choice == 0) {
        return;
    }
    const QString announcement = BirthdayAnnouncement(list, kWindows[choice]);
    SetCaption(signs, QString());
    CheckBulletins(signs);
    if (!announcement.isEmpty()) {
        QString caption = BulletinCaption(signs);
        if (caption == QLatin1String("No Bulletins")) {
            caption.clear();
        }
        SetCaption(signs, caption + QStringLiteral("  ") + announcement);
        const bool running = signs.marqueeRunning && signs.marqueeRunning();
        if (!running) {
            Marquee(signs, true);
        }
    } else if (BulletinCaption(signs).isEmpty() ||
               BulletinCaption(signs) == QLatin1String("No Bulletins")) {
        // Nothing to show (also without any bulletin file): no empty line runs.
        Marquee(signs, false);
    }
}

}  // namespace pw
