// PrintCard: one run over the chosen cards, on the printer (one or two cards a sheet, each
// front with its back under it), into the export file, or as the e-mail text. Each card is read
// from its file (the card on screen is taken as it stands in memory) and computed with the
// program's settings; the run never asks a window what it
// shows and lets no window event in, so clicks and timers wait until it is over. Every failure
// is reported with its reason, and a file is written whole or not at all.
#pragma once

#include "platform/printer_page.h"
#include "printing/card_export.h"
#include "printing/card_sheet.h"

#include <QString>
#include <QStringList>

namespace pw {

enum class CardsPerPage { One, Two };

// What a run is asked to do.
struct PrintRunRequest {
    QStringList cardPaths;  // full paths, in the run's order (one path: the selected card)
    CardsPerPage perPage = CardsPerPage::One;
    ProjectChoice choice = ProjectChoice::TotalHours;
    QString shownProject;    // the project page shown when the run began
    SheetSettings settings;  // its omitPay and fullIdNumber are the dialog's options
    bool omitBlank = false;  // "Omit Blank Cards"
    bool withBack = true;    // the back information under each printed front
    // The card on screen: the pages it holds (with the punches made since it was opened) are
    // printed for the card at `heldPath`, in place of what its file holds. Null: none.
    QString heldPath;
    const CardSet* heldPages = nullptr;
};

// How a run ended, in words for the user.
struct RunOutcome {
    bool ok = true;
    QString message;  // the failure, or where the output went
    int cards = 0;    // cards put out
    int sheets = 0;   // card pages put out
};

// The pages the request puts out, in order: the pages of every card for the project choice,
// leaving out blank cards when asked. Fails with the reason when a card cannot be read.
RunOutcome CollectSheets(const PrintRunRequest& request, std::vector<CardSheet>& sheets);

// The name of a run's job in the printer's queue, after what it prints: `one` ("Time Card")
// with the employee and the period when the pages are one employee's of one period, else
// `many` ("Time Cards") with the period or the employee the pages share.
QString RunDocName(const std::vector<CardSheet>& sheets, const QString& one, const QString& many);

// On the printer, as the job RunDocName names: fronts and backs placed one or two to a
// sheet (drawn smaller where the printable area is narrower than the cards); the document is
// ended (or, with nothing to print, not begun).
RunOutcome PrintCards(PageSink& page, const PrintRunRequest& request);

// Into the export file `path`, written whole through the file writer.
RunOutcome ExportCards(const QString& path, ExportFormat format, const PrintRunRequest& request);

// The e-mail text into the user's private folder `folder`.
RunOutcome EmailCards(const QString& folder, const PrintRunRequest& request);

}  // namespace pw
