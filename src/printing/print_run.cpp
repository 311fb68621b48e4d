#include "printing/print_run.h"

#include "core/file_write.h"
#include "printing/card_email.h"
#include "printing/card_print.h"

#include <QDir>

namespace pw {

RunOutcome CollectSheets(const PrintRunRequest& request, std::vector<CardSheet>& sheets) {
    RunOutcome out;
    sheets.clear();
    for (const QString& path : request.cardPaths) {
        PrintableCard card;
        const IoStatus read = LoadPrintableCard(path, card);
        if (!read.ok) {
            out.ok = false;
            out.message = QStringLiteral("The time card %1 cannot be read: %2")
                              .arg(QDir::toNativeSeparators(path), read.message);
            sheets.clear();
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
        for (CardSheet& p : pages) {
            sheets.push_back(std::move(p));
        }
    }
    out.sheets = static_cast<int>(sheets.size());
    return out;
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
    CardPen pen(page);
    pen.Assign(9, false, false, QStringLiteral("Arial"));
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
        out.message = QStringLiteral(
            "The cards could not be printed: the printer refused the "
            "job or is not available.");
    }
    return out;
}

RunOutcome ExportCards(const QString& path, ExportFormat format, const PrintRunRequest& request) {
    std::vector<CardSheet> sheets;
    RunOutcome out = CollectSheets(request, sheets);
    if (!out.ok) {
        return out;
    }
    const IoStatus written = ReplaceFileContent(path, ExportFileBytes(sheets, format));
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
