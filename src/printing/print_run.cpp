#include "printing/print_run.h"

#include "core/program_font.h"
#include "printing/card_email.h"
#include "printing/card_print.h"
#include "write/write_engine.h"

#include <QDir>

namespace pw {

namespace {

// Walks the request's cards in run order, each read from its file (the held card from its pages)
// and made into the pages the run puts out (a blank card left out when asked); `take` receives each
// card's pages in turn, so that a run holds one card at a time. Stops at the first card that cannot
// be read, or whose last shift runs on into a card after it that cannot be, with the reason. The
// folders of the run are listed once each.
template <class Take>
RunOutcome ForEachCard(const PrintRunRequest& request, Take take) {
    RunOutcome out;
    CardFolderIndex folders;
    PrintableCard card;
    for (const QString& path : request.cardPaths) {
        const CardSet* held =
            request.heldPages != nullptr && path == request.heldPath ? request.heldPages : nullptr;
        const IoStatus read = LoadPrintableCard(path, card, &folders, held);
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
