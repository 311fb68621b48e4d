#include "printing/print_run.h"

#include "cards/card_door_listed.h"
#include "cards/card_move_record.h"
#include "cards/neighbour_cards.h"
#include "core/codes.h"
#include "core/program_font.h"
#include "core/program_message.h"
#include "printing/card_email.h"
#include "printing/card_print.h"
#include "write/write_engine.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <vector>

namespace pw {

namespace {

// The folders of the run's cards, each passed through its door once, for the days of the run's
// cards in it and the day after each (whose card can carry a shift of the card's last day):
// a move of those cards that stopped half way is finished (or taken back) before a card is
// read, and one that cannot be settled yet refuses the run, `why` saying why and what else
// stays. The listing of each folder the run reads its cards by answers the door where it shows
// nothing for the door to look at, and is kept in `folders` with the folder's room. `paths`
// gets the run's cards as they are then: a card the finished move took away as the card that
// holds its times now (once however many of the run's cards it took them from), and none for a
// card it took back; where no move was finished, `pathFolders` gets the folder of each. What
// stays of a move of a run that goes on is told.
bool SettleRunFolders(const QStringList& cardPaths, CardFolderIndex& folders, QStringList* paths,
                      std::vector<QString>* pathFolders, QString* why) {
    // The folder of each card.
    std::vector<QString> folderOf;
    folderOf.reserve(static_cast<std::size_t>(cardPaths.size()));
    for (qsizetype i = 0; i < cardPaths.size(); ++i) {
        folderOf.push_back(RunFolderOf(cardPaths[i]));
    }
    // The run's cards in each folder, made the first time the door is asked (almost never).
    std::optional<QHash<QString, std::vector<qsizetype>>> cardsIn;
    // The days the door settles `folder` for, from the names of the run's cards in it; none
    // (every day) where a name does not tell them.
    const auto daysOf = [&](const QString& folder) -> std::pair<QDate, QDate> {
        if (!cardsIn) {
            cardsIn.emplace();
            for (qsizetype i = 0; i < cardPaths.size(); ++i) {
                (*cardsIn)[folderOf[static_cast<std::size_t>(i)]].push_back(i);
            }
        }
        QDate first;
        QDate last;
        for (const qsizetype i : cardsIn->value(folder)) {
            const QString& path = cardPaths[i];
            const std::optional<CardFileDates> days =
                CardFileNameDates(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
            if (!days) {
                return {};
            }
            const QDate after = days->last.addDays(1);
            first = first.isValid() ? std::min(first, days->first) : days->first;
            last = last.isValid() ? std::max(last, after) : after;
        }
        return {first, last};
    };
    QStringList told;
    QHash<QString, QString> movedTo;  // by the card's path in lower case
    for (qsizetype i = 0; i < cardPaths.size(); ++i) {
        const QString& folder = folderOf[static_cast<std::size_t>(i)];
        if ((i > 0 && folder == folderOf[static_cast<std::size_t>(i - 1)]) ||
            folders.Holds(folder)) {
            continue;  // passed through its door already (most often with the card before)
        }
        // The folder's listing answers the door where it shows nothing the door looks at; the
        // days of the run's cards in it are read only for the door.
        std::optional<ListedCardFolder> listed = ListedClearCardFolder(folder);
        if (!listed) {
            const auto [first, last] = daysOf(folder);
            listed = SettleListedCardFolder(folder, first, last);
        }
        const CardFolderDoor& door = listed->door;
        told << door.outcome.told;
        if (!door.Settled()) {
            *why =
                QStringLiteral("The time card %1 cannot be read now: %2")
                    .arg(QDir::toNativeSeparators(cardPaths[i]), told.join(QStringLiteral("\n\n")));
            return false;
        }
        folders.Keep(folder, door.room, listed->error, listed->names);
        for (auto moved = door.outcome.movedTo.cbegin(); moved != door.outcome.movedTo.cend();
             ++moved) {
            movedTo.insert(moved.key().toLower(), moved.value());
        }
    }
    if (!told.isEmpty()) {
        ShowProgramMessage(told.join(QStringLiteral("\n\n")), CardMovesTitle(), kMsgNoticeTall);
    }
    if (movedTo.isEmpty()) {
        // No move was finished: the run's cards are as it asked, each in its folder.
        *paths = cardPaths;
        *pathFolders = std::move(folderOf);
        return true;
    }
    for (const QString& path : cardPaths) {
        const auto moved = movedTo.constFind(path.toLower());
        if (moved == movedTo.cend()) {
            *paths << path;
        } else if (!moved->isEmpty() && !paths->contains(*moved, Qt::CaseInsensitive) &&
                   !cardPaths.contains(*moved, Qt::CaseInsensitive)) {
            *paths << *moved;
        }
    }
    return true;
}

// Walks the request's cards in run order, each read from its file (the held card from its pages)
// and made into the pages the run puts out (a blank card left out when asked); `take` receives each
// card's pages in turn, so that a run holds one card at a time. Stops at the first card that cannot
// be read, or whose last shift runs on into a card after it that cannot be, with the reason. The
// folders of the run are listed once each.
template <class Take>
RunOutcome ForEachCard(const PrintRunRequest& request, Take take) {
    RunOutcome out;
    QStringList paths;
    std::vector<QString> pathFolders;  // each card's folder, where no move changed the cards
    CardFolderIndex folders;
    if (QString why; !SettleRunFolders(request.cardPaths, folders, &paths, &pathFolders, &why)) {
        out.ok = false;
        out.message = why;
        return out;
    }
    PrintableCard card;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        const CardSet* held =
            request.heldPages != nullptr && path == request.heldPath ? request.heldPages : nullptr;
        const QString* folder =
            pathFolders.empty() ? nullptr : &pathFolders[static_cast<std::size_t>(i)];
        const IoStatus read = LoadPrintableCard(path, card, &folders, held, folder);
        if (!read.ok) {
            out.ok = false;
            out.message = read.message;
            return out;
        }
        std::vector<CardSheet> pages =
            SheetsOfCard(card, request.settings, request.choice, request.shownProject);
        if (pages.empty()) {
            continue;
        }
        // A card is blank when the page that sums it up is: its last page.
        if (request.omitBlank && SheetIsBlank(pages.back())) {
            continue;
        }
        ++out.cards;
        out.sheets += static_cast<int>(pages.size());
        take(pages);
    }
    return out;
}

}  // namespace

RunOutcome CollectSheets(const PrintRunRequest& request, std::vector<CardSheet>& sheets) {
    sheets.clear();
    RunOutcome out = ForEachCard(request, [&sheets](std::vector<CardSheet>& pages) {
        for (CardSheet& p : pages) {
            sheets.push_back(std::move(p));
        }
    });
    if (!out.ok) {
        sheets.clear();
    }
    return out;
}

QString RunDocName(const std::vector<CardSheet>& sheets, const QString& one, const QString& many) {
    QStringList names;
    QStringList periods;
    for (const CardSheet& s : sheets) {
        const QString name = s.back.header.name.trimmed();
        const QString period = s.face.firstDate + QStringLiteral(" - ") + s.face.lastDate;
        if (!names.contains(name)) {
            names << name;
        }
        if (!periods.contains(period)) {
            periods << period;
        }
    }
    if (names.size() == 1 && periods.size() == 1) {
        return one + QLatin1Char(' ') + names.front() + QStringLiteral("  ") + periods.front();
    }
    if (periods.size() == 1) {
        return many + QLatin1Char(' ') + periods.front();
    }
    if (names.size() == 1) {
        return many + QLatin1Char(' ') + names.front();
    }
    return many;
}

RunOutcome PrintCards(PageSink& page, const PrintRunRequest& request) {
    std::vector<CardSheet> sheets;
    RunOutcome out = CollectSheets(request, sheets);
    if (!out.ok) {
        return out;
    }
    if (sheets.empty()) {
        out.message = QStringLiteral("There is no card to print.");
        return out;
    }
    page.SetDocName(RunDocName(sheets, QStringLiteral("Time Card"), QStringLiteral("Time Cards")));
    page.FitWidth((request.perPage == CardsPerPage::Two ? kSecondCardLeft : kFirstCardLeft) +
                  kPrintedCardWidth);
    CardPen pen(page);
    pen.Assign(9, false, false, QString::fromLatin1(kProgramFontFamily));
    const CardPrintOptions options{request.settings.omitPay, request.withBack};
    // The left edge starts at the first slot in every run.
    int cardLeft = kFirstCardLeft;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        DrawCardFront(pen, sheets[i], cardLeft);
        DrawCardBack(pen, sheets[i], cardLeft, options);
        const bool another = i + 1 < sheets.size();
        if (!another) {
            break;
        }
        if (request.perPage == CardsPerPage::Two && cardLeft != kSecondCardLeft) {
            cardLeft = kSecondCardLeft;
        } else {
            cardLeft = kFirstCardLeft;
            pen.NewPage();
        }
    }
    if (!pen.EndDoc()) {
        out.ok = false;
        out.message = NotPrintedText(QStringLiteral("The cards"), page);
    }
    return out;
}

RunOutcome ExportCards(const QString& path, ExportFormat format, const PrintRunRequest& request) {
    // The whole file is made in memory, a card at a time, and written once.
    QByteArray bytes;
    RunOutcome out = ForEachCard(request, [&bytes, format](const std::vector<CardSheet>& pages) {
        for (const CardSheet& p : pages) {
            AppendExport(bytes, p, format);
        }
    });
    if (!out.ok) {
        return out;
    }
    const IoStatus written = ReplaceFileContent(path, bytes);
    if (!written.ok) {
        out.ok = false;
        out.message = written.message;
        return out;
    }
    out.message = QStringLiteral("%1 card(s) were exported to %2.")
                      .arg(out.cards)
                      .arg(QDir::toNativeSeparators(path));
    return out;
}

RunOutcome EmailCards(const QString& folder, const PrintRunRequest& request) {
    std::vector<CardSheet> sheets;
    RunOutcome out = CollectSheets(request, sheets);
    if (!out.ok) {
        return out;
    }
    QString written;
    const IoStatus status = WriteEmailText(sheets, folder, &written);
    if (!status.ok) {
        out.ok = false;
        out.message = status.message;
        return out;
    }
    out.message = EmailWrittenText(written);
    return out;
}

}  // namespace pw
