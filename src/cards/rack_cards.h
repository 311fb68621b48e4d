// The rack's look at the card folders: which of an employee's cards hold today, and what a card
// holds that the rack shows (whether it reads whole, its closed mark, today's punch state),
// remembered from one refill to the next while the files stay as they were. The rack only shows
// cards: nothing here writes one.
#pragma once

#include "platform/folder_names.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// A card file shorter than this is taken for a broken file and passed over.
inline constexpr qint64 kRackMinCardBytes = 1500;

// The cards of the card folder `folder` whose dates contain `today`, as `names`, in the order
// the rack tries them: by the first of the thirteen days around today that the name holds (its
// first date, for a current card), then by name. `error` tells a folder that is not there
// (ENOENT) from one that cannot be read (a link or a file in its place, no permission, an I/O
// error): that is never a folder without cards. The new half of a move of times that stopped
// half way is left out (its times are still on the card it was to replace), found by one look
// at the folder's folder of records where the listing shows one. Size, readability and the
// closed mark are for the caller to check. The answer is remembered for a settled folder until
// its stamp changes.
FolderRead ScanCardFolder(const QString& folder, const QDate& today, const QString& dateFormat);

// What the rack reads of a card: whether it was read whole, its closed mark, and for a whole,
// open card today's punch state; `inRackCard` when RackCard holds it (read now, not answered
// from memory).
struct CardLook {
    bool ok = false;
    bool closed = false;
    int16_t state = 0;
    bool inRackCard = false;
    FileStamp stamp;
};

// Reads the card at `path` (a name ScanCardFolder gave, in its folder) when its size allows;
// none for a card too short or missing. A card read before and not changed since (same file,
// size and stamps, its last change settled when read) is answered from memory while the punch
// state's inputs stay the same; any other is read into RackCard.
std::optional<CardLook> ReadRackCard(const QString& path);

// The card a refill examined last, as ReadRackCard saw it.
struct Examined {
    QString path;
    CardLook look;
};

// Leaves RackCard holding the last card examined: from the copy kept of it when the refill
// answered it from memory (read again when the copy is of another card), and keeps a copy of
// the card it holds when the card is remembered.
void HoldLastExamined(const std::optional<Examined>& examined);

}  // namespace pw
