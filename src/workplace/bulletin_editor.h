// The bulletin editor's decisions: the stored bulletin read into the editor, and "Start" or
// "Suspend" turned into the record that is written before the main window's strip changes.
#pragma once

#include "core/notice_record.h"
#include "write/write_engine.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace pw {

// The duration options, in the order of Option3: "1 Hr.", "4 Hrs.", "8 Hrs.", "24 Hrs.",
// "Until Suspended"; each one's tag is its number of hours.
inline constexpr std::array<int32_t, 5> kBulletinHours{1, 4, 8, 24, NoticeRecord::kUntilSuspended};
inline constexpr int kBulletinDesignChoice = 2;  // "8 Hrs."
inline constexpr int kBulletinMaxText = 180;
// What keeps the bulletin, as a refusal of a character it cannot keep names it.
inline constexpr char kBulletinKeeper[] = "The bulletin board";

// What the editor shows when it opens.
struct BulletinDraft {
    QString text;
    int choice = kBulletinDesignChoice;  // the option chosen
    bool indicatorOn = true;             // its indicator shows the on picture
    bool suspended = false;              // the note "Bulletin is currently suspended..."
    friend bool operator==(const BulletinDraft&, const BulletinDraft&) = default;
};

// The stored bulletin (record 1 of Bulletin.txt); nothing when there is none or it does not read.
std::optional<NoticeRecord> ReadStoredBulletin();

// The editor's opening state from the stored bulletin: the design state when there is none or
// its duration is below 1; a duration that matches no option keeps "8 Hrs." chosen with no
// indicator on.
BulletinDraft DraftOfBulletin(const std::optional<NoticeRecord>& stored);

// The record "Start" (suspend false) or "Suspend" (true) stores at `now`, with the text of the
// box (trailing blanks dropped) and the chosen option's hours.
NoticeRecord PostedBulletin(const QString& text, int choice, bool suspend, const QDateTime& now);

// Writes `bulletin` as the whole bulletin file; on a failure the old file stays and the status
// says why.
IoStatus WriteBulletin(const NoticeRecord& bulletin);

// "Start" or "Suspend" in full: the file first; only when it is written does the main window's
// bulletin line follow (read again from the file). A failure is told to the user and returned;
// a text holding a character the file cannot keep is refused so, before anything is written.
IoStatus StoreBulletin(const QString& text, int choice, bool suspend);

}  // namespace pw
