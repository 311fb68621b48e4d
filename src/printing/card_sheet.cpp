#include "printing/card_sheet.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "cards/card_open.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_text.h"
#include "core/date_text.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace pw {

namespace {

QDate LastDay(const CardPage& head) {
    const DateBytesReader reader;
    for (int d = 10; d >= 1; --d) {
        const QDate date = reader.Read(head.DayDate[d].View());
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

int PageCountOf(const CardSet& card) {
    return std::clamp<int>(card[1].PageCount, 1, 10);
}

}  // namespace

QString RunFolderOf(const QString& path) {
#if !defined(Q_OS_WIN)
    if (IsPlainAbsolutePath(path)) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        return slash == 0 ? QStringLiteral("/") : path.left(slash);
    }
#endif
    return QFileInfo(path).absolutePath();
}

namespace {

// The file name at the end of `path`.
QString NameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

SheetSettings CurrentSheetSettings() {
    SheetSettings s;
    s.hoursStyle = HoursStyle;
    // A separator never set (or blank) reads as the style's own.
    const QString sep = HrSep.Trimmed();
    const QChar c = sep.isEmpty() ? QChar() : sep.front();
    s.hourSeparator = c.isNull() || c.isSpace() ? QChar(HoursStyle == 1 ? u'.' : u':') : c;
    s.dateFmtMedium2 = DateFmtMedium2;
    s.dateFmtMonthDay = DateFmtMonthDay;
    s.dateFmtShort = DateFmtShort;
    s.idCaption = IdCaption.Raw();
    s.company = CompanyText.trimmed();
    const QString currency = CurrencySymbol.trimmed();
    s.currency = currency.isEmpty() ? QStringLiteral("$") : currency;
    return s;
}

IoStatus LoadPrintableCard(const QString& path, PrintableCard& out, CardFolderIndex* folders,
                           const CardSet* held, const QString* runFolder) {
    out.path = path;
    out.next.reset();
    // A run reads its cards into one buffer: a read fills the card's own pages, and the pages
    // an earlier, longer card left behind are cleared, so that the buffer holds this card alone.
    int before = 0;
    if (out.card) {
        before = PageCountOf(*out.card);
    } else {
        out.card = std::make_unique<CardSet>();
    }
    // The folder first: the card is not read through a link in its folder's place, and a card
    // whose following card cannot be looked for is not printed without it.
    CardFolderIndex own;
    CardFolderIndex& index = folders != nullptr ? *folders : own;
    const QString folder = runFolder != nullptr ? *runFolder : RunFolderOf(path);
    int unreadable = 0;
    (void)index.CardsBeginning(folder, QDate(), &unreadable);
    // A refusal names the card; the one of the card after it says itself what it is.
    const auto unreadableCard = [&path](const QString& why) {
        return IoStatus::Fail(QStringLiteral("The time card %1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(path), why));
    };
    if (unreadable != 0 && unreadable != ENOENT) {
        return unreadableCard(FolderErrorText(folder, unreadable));
    }
    const CardRoom& room = index.RoomOf(folder);
    IoStatus read = IoStatus::Ok();
    if (held != nullptr) {
        *out.card = *held;
    } else {
        // The card by its path where the path is its folder's, "/" and its name (as it is
        // unless the path was not plain); else by its name in its folder.
        const bool byPath = path.size() > folder.size() &&
                            path[folder.size()] == QLatin1Char('/') && path.startsWith(folder);
        read = room.Read(byPath ? path : room.PathOf(NameOf(path)), *out.card);
    }
    if (!read.ok) {
        return unreadableCard(read.message);
    }
    for (int p = PageCountOf(*out.card) + 1; p <= before; ++p) {
        (*out.card)[p] = CardPage{};
    }
    const QDate last = LastDay((*out.card)[1]);
    if (!last.isValid()) {
        return read;
    }
    const QStringList following = index.CardsBeginning(folder, last.addDays(1));
    IoStatus unreadNext = IoStatus::Ok();
    for (const QString& name : following) {
        auto next = std::make_unique<CardSet>();
        const IoStatus nextRead = room.Read(room.PathOf(name), *next);
        if (nextRead.ok) {
            out.next = std::move(next);
            return read;
        }
        if (unreadNext.ok) {
            unreadNext = nextRead;
        }
    }
    // A card after it that cannot be read is passed over, as the time sheet passes it over,
    // unless the card's last day leaves a shift running into it: only that card holds its end.
    if (!unreadNext.ok && CardLeavesShiftOpen(*out.card)) {
        return IoStatus::Fail(
            unreadNext.message + QLatin1Char(' ') +
            QStringLiteral("The time card %1 before it ends on %2 with a shift still running, "
                           "whose end only that card holds, so its hours would leave that shift "
                           "out. Make the card after it readable and try again.")
                .arg(QFileInfo(path).fileName(), FormatDate(last, DateFmtMedium)));
    }
    return read;
}

void CardFolderIndex::Keep(const QString& folder, const CardRoom& room, int error,
                           const QStringList& names) {
    Listing kept{error, {}, room};
    kept.cards.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        if (const auto dates = CardFileNameDates(name, reader_)) {
            kept.cards.emplace_back(dates->first.toJulianDay(), name);
        }
    }
    // The names came in name order: a stable sort by day keeps it within each day.
    const auto byDay = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(kept.cards.begin(), kept.cards.end(), byDay)) {
        std::stable_sort(kept.cards.begin(), kept.cards.end(), byDay);
    }
    folders_.insert(folder, std::move(kept));
    last_ = nullptr;
}

const CardFolderIndex::Listing& CardFolderIndex::Find(const QString& folder) {
    if (last_ != nullptr && found_ == folder) {
        return *last_;
    }
    auto found = folders_.constFind(folder);
    if (found == folders_.cend()) {
        const CardRoom room = LookAtCardFolder(folder);
        const RoomListing listing = room.List();
        QStringList names;
        for (const RoomCard& card : listing.cards) {
            names << card.name;
        }
        Keep(folder, room, listing.error, names);
        found = folders_.constFind(folder);
    }
    found_ = folder;
    last_ = &found.value();
    return *last_;
}

QStringList CardFolderIndex::CardsBeginning(const QString& folder, const QDate& first, int* error) {
    const Listing& found = Find(folder);
    if (error != nullptr) {
        *error = found.error;
    }
    QStringList names;
    if (first.isValid()) {
        const qint64 day = first.toJulianDay();
        auto at = std::lower_bound(found.cards.cbegin(), found.cards.cend(), day,
                                   [](const auto& card, qint64 d) { return card.first < d; });
        for (; at != found.cards.cend() && at->first == day; ++at) {
            names << at->second;
        }
    }
    return names;
}

const CardRoom& CardFolderIndex::RoomOf(const QString& folder) {
    if (reading_.isNull() || reading_ != folder) {
        // A copy of the kept room holds its folder open while it reads: one folder at a time.
        readingRoom_ = Find(folder).room;
        reading_ = folder;
    }
    return readingRoom_;
}

QString BackRowCaption(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("Exemptions :");
        case 2:
            return QStringLiteral("Mileage");
        case 20:
            return QStringLiteral("Regular Rate");
        case 21:
            return QStringLiteral("Overtime Rate A");
        case 22:
            return QStringLiteral("Overtime Rate B");
        case 23:
            return QStringLiteral("Comp. Time");
        case 24:
            return QStringLiteral("Holiday Pay");
        case 25:
            return QStringLiteral("Sick Leave");
        case 26:
            return QStringLiteral("Vacation Time");
        case 27:
            return QStringLiteral("Personal Time");
        case 30:
            return QStringLiteral("Vacation");
        case 33:
            return QStringLiteral("Overtime Rate A Hrs.");
        case 34:
            return QStringLiteral("Overtime Rate B Hrs.");
        case 40:
            return QStringLiteral("Birthday Pay");
        default:
            return {};
    }
}

QString CardSheet::FilingStatus() const {
    static const BoundedArray<QString, 0, 3> kCaptions{
        QStringLiteral("Single"), QStringLiteral("Married"), QStringLiteral("Head Of Household"),
        QStringLiteral("Tax Exempt")};
    const int box = back.header.filingBox;
    return box >= 0 && box <= 3 ? kCaptions[box] : QString();
}

QString MaskedIdNumber(const QString& number) {
    QString masked = number;
    for (qsizetype i = 0; i + 4 < masked.size(); ++i) {
        if (masked[i].isLetterOrNumber()) {
            masked[i] = u'*';
        }
    }
    return masked;
}

namespace {

// The sheet of one page made in `s`, a sheet as it is made (CardSheet{}): the face, some
// hundred texts, is made where the sheet keeps it, neither moved nor copied there.
void MakeSheet(const PrintableCard& card, const SheetSettings& settings, int page, CardSheet& s) {
    const CardSet& set = *card.card;
    CardFaceInputs in;
    in.page = page;
    in.hoursStyle = settings.hoursStyle;
    in.hourSeparator = settings.hourSeparator;
    in.dateFmtMedium2 = settings.dateFmtMedium2;
    in.dateFmtMonthDay = settings.dateFmtMonthDay;
    in.nextCard = card.next.get();
    in.gridTips = false;
    in.projectNames = ProjectMenu(set);
    in.projectNames[11] = QStringLiteral("Total All Projects");
    // The back's rates are the face's too: made once.
    s.back = CardBackTextOf(set[1], settings.idCaption);
    in.rates = s.back.rates;
    s.page = page;
    s.morePages = false;
    ComputeCardFaceInPlace(set, in, s.face);
    s.rateLabel = std::move(in.rates);
    s.dayCount = std::clamp<int>(set[1].LastDayIndex, 0, 6) + 1;
    s.company = settings.company;
    s.hoursStyle = settings.hoursStyle;
    s.hourSeparator = settings.hourSeparator;
    s.currency = settings.currency;
    s.dateFmtShort = settings.dateFmtShort;
    s.rateLabel[0] = s.face.pay.mileageRate;
    const DateBytesReader dates;
    for (int d = 0; d < s.dayCount; ++d) {
        s.dayDates[d] = dates.Read(set[1].DayDate[d + 1].View());
    }
    // Bytes a card never had written show as nothing, in every output.
    const auto clean = [](QString& t) {
        const QChar* begin = t.constData();
        if (std::find(begin, begin + t.size(), QChar(u'\0')) != begin + t.size()) {
            t.remove(QChar(u'\0'));
        }
    };
    for (int i = 0; i <= 40; ++i) {
        clean(s.rateLabel[i]);
        clean(s.face.pay.hoursEarned[i]);
        clean(s.face.pay.amount[i]);
    }
    clean(s.face.milesLine);
    clean(s.face.tipsTotal);
    if (!settings.fullIdNumber) {
        s.back.header.ssn = MaskedIdNumber(s.back.header.ssn);
    }
    if (settings.omitPay) {
        // The fields stay, empty: every output keeps its columns.
        for (const int r : {20, 21, 22, 25, 26, 27, 28, 29, 8, 33, 34}) {
            s.rateLabel[r].clear();
            s.face.pay.amount[r].clear();
        }
        s.face.pay.amount[40].clear();
        s.face.pay.amount[2].clear();
        s.face.pay.amount[9].clear();
    }
}

}  // namespace

CardSheet SheetOfPage(const PrintableCard& card, const SheetSettings& settings, int page) {
    CardSheet s;
    MakeSheet(card, settings, page, s);
    return s;
}

std::vector<CardSheet> SheetsOfCard(const PrintableCard& card, const SheetSettings& settings,
                                    ProjectChoice choice, const QString& shownProject) {
    const CardSet& set = *card.card;
    const int pages = PageCountOf(set);
    std::vector<int> order;
    switch (choice) {
        case ProjectChoice::TotalHours:
            // Whatever page was shown: the total of a card of several pages.
            order.push_back(pages > 1 ? kAllProjectsPage : 1);
            break;
        case ProjectChoice::AllProjects:
            for (int p = 1; p <= pages; ++p) {
                order.push_back(p);
            }
            if (pages > 1) {
                order.push_back(kAllProjectsPage);
            }
            break;
        case ProjectChoice::DisplayedProject: {
            const QString wanted = shownProject.trimmed().toUpper();
            for (int p = 1; p <= pages; ++p) {
                if (set[p].ProjectName.Trimmed().toUpper() == wanted) {
                    order.push_back(p);
                    break;
                }
            }
            break;
        }
    }
    // Each sheet made straight in its place in the list.
    std::vector<CardSheet> sheets(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        MakeSheet(card, settings, order[i], sheets[i]);
    }
    for (std::size_t i = 0; i + 1 < sheets.size(); ++i) {
        sheets[i].morePages = true;
    }
    return sheets;
}

bool SheetIsBlank(const CardSheet& sheet) {
    const auto zero = [](const QString& t) {
        const QString v = t.trimmed();
        return v.isEmpty() || v == QStringLiteral("0.00") || v == QStringLiteral("0:00");
    };
    for (const int i : {30, 31, 32, 40}) {
        if (!zero(sheet.Hours(i))) {
            return false;
        }
    }
    bool ok = false;
    const double tips = sheet.face.tipsTotal.trimmed().toDouble(&ok);
    return !(ok && tips > 0);
}

}  // namespace pw
