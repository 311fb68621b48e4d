// The main window's messaging signs: the bulletin line while a bulletin is in force, the
// employees with unread messages, the management mail sign and the birthday list with its
// announcement. The checks read files only; what they change on the main window goes
// through MailSigns.
#pragma once

#include "core/bulletin.h"
#include "core/notice_record.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pw {

// What the checks change on the main window. Empty members: nothing is shown.
struct MailSigns {
    std::function<QString()> bulletinCaption;  // Bulletin's caption
    std::function<void(const QString&)> setBulletinCaption;
    std::function<bool()> marqueeRunning;  // Timer9 enabled
    // ScrollBulletin: the marquee started (true) or stopped with "No Bulletins" (false); empty
    // uses Hooks.ScrollBulletin
    std::function<void(bool)> scroll;
    std::function<void(bool)> showMgrMail;      // Image13(0) shown
    std::function<void()> redrawRack;           // RackButton_Click
    std::function<QStringList()> personalRack;  // List9's entries
};

// A bulletin's posting time: the fixed form first, else the date in any of the three dash
// orders, a blank, the time.
std::optional<QDateTime> ReadPostedAt(const QString& text);

// Whether the bulletin is in force at `now`: not suspended and no more than ShowHours x 60
// minute boundaries since it was posted. A posting time that does not read is not in force.
bool BulletinInForce(const NoticeRecord& bulletin, const QDateTime& now);

// CheckBulletins: reads Bulletin.txt when it changed, and runs the bulletin line with its text
// or stops it. Any failure is "no bulletin" for this check.
void CheckBulletins(const MailSigns& signs);

// CheckEmployeeMail: EmpHasMail rebuilt by employee slot (also for the personal rack's
// entries), then the rack redrawn.
void CheckEmployeeMail(const MailSigns& signs);

// One entry of the birthday list: days to go as two digits, "mmm dd", " - ", first and last
// name.
struct BirthdayEntry {
    int days = 0;
    QDate date;
    QString text;  // the whole list entry
};

// The date of the next birthday of `birthdate` (1MMDDYY) on or after `today`: 29 February is
// 28 February in other years. nullopt for a birthdate that does not read.
std::optional<QDate> NextBirthday(int32_t birthdate, const QDate& today);

// The birthdays of the active employees within `windowDays` of `today`, nearest first (then
// by date text and first name), at most 15.
std::vector<BirthdayEntry> ComingBirthdays(const QDate& today, int windowDays);

// "Happy Birthday to..  " and the names within `limitDays`; empty when nobody.
QString BirthdayAnnouncement(const std::vector<BirthdayEntry>& list, int limitDays);

// CheckMgrMail: the management mail sign (not with `birthdaysOnly`, the check's -111), the
// birthday list and menu (Menus.BirthdayList, mitem_BD) and, when chosen, the announcement on
// the bulletin line.
void CheckMgrMail(const MailSigns& signs, bool birthdaysOnly = false);

}  // namespace pw
