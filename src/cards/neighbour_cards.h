// The employee's cards on either side of the shown card, found by the dates in the card file
// names of the employee's card folder: the card just before (whose last day can hold a shift
// running into the shown card), up to six earlier ones, and the card just after.
#pragma once

#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/open_card.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

// The dates a card file's name carries; nothing for a name that is no card file (lock files,
// opening copies, other files).
struct CardFileDates {
    QDate first;
    QDate last;
};
std::optional<CardFileDates> CardFileNameDates(const QString& fileName);
// The same with the date reader of a listing, made once for all of its names.
std::optional<CardFileDates> CardFileNameDates(const QString& fileName,
                                               const DateBytesReader& reader);
// The same read through the name's text, part by part: for a name too long for the bytes of
// CardFileNameDates, or with a character beyond Latin-1.
std::optional<CardFileDates> CardFileNameDatesOfText(const QString& fileName);

// True when the last day of `page` (day `lastDay`, 0 to 6) ends with a shift still running: its
// last punch an IN with no OUT after it, or an OUT going on a break that does not come back on
// this card. Such a shift goes on on the card after, which its figures then need.
bool LastDayLeavesShiftOpen(const CardPage& page, int lastDay);
// The same for a card: true when any of its pages leaves the card's last day (LastDayIndex of
// its first page) with a shift still running.
bool CardLeavesShiftOpen(const CardSet& set);

// What the hours shown on `card` leave out when its last day's shift runs on into the card after
// it and that card was passed over as unreadable (named in `skipped`, as LoadPrevCard names
// what it passed over) with no other card after it read (`nextPath` empty): those words, naming
// the card; otherwise nothing.
std::optional<QString> ShiftLeftOutText(const CardSet& card, const QStringList& skipped,
                                        const QString& nextPath);

// Fills PrevCard, PrevCardPath, EarlierCards(1..6) with EarlierCardPaths, NextCard and
// NextCardPath from the folder of the card's CardPath and the dates of its CurCard; LinkDateText
// gets the date at which the card just before was looked for, and the link row shows it and that
// card's last day. A card not found leaves its set empty, never another card. Files that cannot be
// read as cards are skipped and named in the result; a folder that cannot be listed gives no
// card and the result names it with the reason.
QStringList LoadPrevCard(const OpenCard& card);

// The link row of the shown card: the slots of one day of the previous card (mode 1, its
// last day on page LinkPage) or of the next card (mode 2, its first day on page LinkPageFound,
// page 1 while none was found), as
// captions (trimmed text and one blank) and tool tips. Nothing when that card is absent.
struct LinkRow {
    BoundedArray<QString, 0, 11> captions;
    BoundedArray<QString, 0, 11> tips;
};
std::optional<LinkRow> LinkTimes(int mode);

// ShowLinkTimes: LinkTimes(mode) into the main window's link row; a row without its card
// leaves the link row as it is.
void ShowLinkTimes(int mode);

}  // namespace pw
