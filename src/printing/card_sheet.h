// One page of a time card as the printed card, the export file, the e-mail text and the results
// report read it: the captions of the card face and the card back, computed from the card file
// and the program's settings alone. A run never reads what the main window happens to show, so
// nothing a window does meanwhile can change what a run puts out.
#pragma once

#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_room.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/card_page.h"
#include "write/write_engine.h"

#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pw {

// Which pages of a card a run puts out.
enum class ProjectChoice {
    TotalHours,        // the all-projects page (page 1 of a one-page card)
    AllProjects,       // every project page, then the all-projects page
    DisplayedProject,  // the page of the project shown; nothing for a card without it
};

// The settings a sheet is built with.
struct SheetSettings {
    int16_t hoursStyle = 0;  // 1 = partial hours in hundredths
    QChar hourSeparator = u':';
    QString dateFmtMedium2;
    QString dateFmtMonthDay;
    QString dateFmtShort;
    QString idCaption;
    QString company;
    QString currency = QStringLiteral("$");
    bool omitPay = false;       // "Omit Earnings & Pay Rates": rates and amounts left empty
    bool fullIdNumber = false;  // the identification number unmasked
};

// The settings of this program run (hours style, date formats, captions), with the options off.
SheetSettings CurrentSheetSettings();

// A card file read for a run, with the card that follows it (its first day can carry a shift of
// the card's last day).
struct PrintableCard {
    QString path;
    std::unique_ptr<CardSet> card;
    std::unique_ptr<CardSet> next;  // null when the employee has no following card
};

// The folder of the card at `path`, as QFileInfo::absolutePath gives it. A path that is absolute
// and plain as it stands (IsPlainAbsolutePath: no "//", no name beginning with ".") is its text
// before the last "/": the folder is taken from it without a file information object. Any other
// path is left to QFileInfo.
QString RunFolderOf(const QString& path);

// The card files of the folders a run looks in, each folder listed once however many of its
// cards the run reads, and read through its room.
class CardFolderIndex {
public:
    // Keeps the room the door of `folder` handed the run, and what the listing made with the
    // door found: why the folder's cards could not be listed (0: they were), and the names of
    // its cards in the folder listing's order. The folder is not listed again.
    void Keep(const QString& folder, const CardRoom& room, int error, const QStringList& names);
    // Whether `folder` is kept.
    bool Holds(const QString& folder) const { return folders_.contains(folder); }

    // The names of the cards in `folder` that begin on `first`, in name order. A folder that
    // cannot be read (a link in its place among the reasons: a folder of the program folder is
    // never read through one) gives nothing, and its error in `error`. A folder not kept is
    // looked at (LookAtCardFolder) and listed.
    QStringList CardsBeginning(const QString& folder, const QDate& first, int* error = nullptr);

    // The room the cards of `folder` are read through (its folder held open while the run
    // reads them; the folder read before is let go).
    const CardRoom& RoomOf(const QString& folder);

private:
    struct Listing {
        int error = 0;
        // The card files by their first day (Julian), in that order and, within a day, in name
        // order. An employee's folder holds a few dozen cards: a sorted list is found in as
        // quickly as a hash and costs far less to build.
        std::vector<std::pair<qint64, QString>> cards;
        CardRoom room;  // never read through: its copies are
    };
    const Listing& Find(const QString& folder);
    QHash<QString, Listing> folders_;  // by folder
    // The listing found last, by its folder: a card's steps ask for one folder in turn. (A
    // listing kept moves where another is kept after it.)
    QString found_;
    const Listing* last_ = nullptr;
    DateBytesReader reader_;  // the dates of the names kept
    QString reading_;
    CardRoom readingRoom_;
};

// Reads the card at `path` (full path) and the employee's following card from the same folder
// (the first readable card, in name order, that begins the day after the card's last day).
// `folders` (optional) keeps the listings of a run. A card already in `out` is replaced; its
// buffer is used again. A card whose folder cannot be read is not read: its following card
// cannot be known. A following card that cannot be read is passed over, unless the card's last
// day leaves a shift running into it: then the load fails, naming both cards. A failure's
// message is whole, the card named. `held` (optional): the card's pages as the program holds
// them (the open card), taken in place of its file. `folder` (optional): RunFolderOf(path),
// where the caller has it already.
IoStatus LoadPrintableCard(const QString& path, PrintableCard& out,
                           CardFolderIndex* folders = nullptr, const CardSet* held = nullptr,
                           const QString* folder = nullptr);

// The pay rows of the card back, in their printed order: caption index, value index.
struct PayRow {
    int caption;
    int value;
};
inline constexpr BoundedArray<PayRow, 0, 8> kBackPayRows{
    {{{20, 20}, {21, 21}, {22, 22}, {25, 25}, {26, 26}, {27, 27}, {23, 28}, {24, 29}, {40, 8}}}};

// The fixed row captions of the card back by their control index (empty where none).
QString BackRowCaption(int index);

// One page of one card.
struct CardSheet {
    // Its members as their own initializers make them, and no more: a sheet of some hundred
    // texts is not first filled with zeros (as a value-initialized aggregate would be).
    CardSheet() {}  // NOLINT(modernize-use-equals-default)

    int page = 1;            // 1 to 10, or kAllProjectsPage
    bool morePages = false;  // further pages of the same card follow in the run
    CardFaceModel face;      // the face's captions and the back's figures (face.pay)
    CardBackText back;       // the header, identification and rates of the back
    BoundedArray<QString, 0, 40> rateLabel;  // RateLabel by index (0 the mileage rate)
    int dayCount = 7;                        // the card's days (LastDayIndex + 1)
    BoundedArray<QDate, 0, 6> dayDates{};    // the card's day dates, invalid past its end
    QString company;
    int16_t hoursStyle = 0;
    QChar hourSeparator = u':';
    QString currency;
    QString dateFmtShort;

    const QString& Hours(int i) const { return face.pay.hoursEarned[i]; }
    const QString& Amount(int i) const { return face.pay.amount[i]; }
    const QString& Rate(int i) const { return rateLabel[i]; }
    QString ProjectTitle() const { return face.projectTitle.trimmed(); }
    // The caption of the ticked filing status box, empty when none is ticked.
    QString FilingStatus() const;
    // The identification number as the settings let it be shown.
    QString IdNumber() const { return back.header.ssn; }
};

// The pages of `card` a run puts out for `choice`, in order; `shownProject` is the project of
// the page shown when the run began (DisplayedProject). Empty when the card has no such page.
std::vector<CardSheet> SheetsOfCard(const PrintableCard& card, const SheetSettings& settings,
                                    ProjectChoice choice, const QString& shownProject);

// The sheet of one page.
CardSheet SheetOfPage(const PrintableCard& card, const SheetSettings& settings, int page);

// True when the sheet shows no hours, no unpaid hours and no tips (the "Omit Blank Cards" test).
bool SheetIsBlank(const CardSheet& sheet);

// All but the last four characters of an identification number hidden behind "*" (letters and
// digits only; separators stay).
QString MaskedIdNumber(const QString& number);

}  // namespace pw
