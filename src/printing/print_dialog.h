// What the card print and export dialog decides, without its window: the layout and title of a
// request, the printer list, the export file name's checks and where the file goes, and the run
// its Print (or Next) button starts.
#pragma once

#include "core/data_names.h"
#include "printing/card_export.h"
#include "printing/print_run.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

struct OpenCard;

// Who asked for the dialog, and for what.
enum class PrintRequestKind {
    PrintSelected,  // the manager's selected card
    PrintAll,       // every card the manager panel lists
    ExportSelected,
    ExportAll,
    CardOnScreen,  // an employee's own card from the card view's Print
    TransportOut,  // the transport panel: cards to a storage device
    TransportIn,   // cards from a storage device
};

enum class PrintLayout { Print, Export, Transport };

PrintLayout LayoutOf(PrintRequestKind kind);
// The dialog's title.
QString PrintDialogTitle(PrintRequestKind kind);
// True when the run covers every listed card.
bool CoversAllCards(PrintRequestKind kind);

// The printers the list offers: the first 20, in the system's order; the default one selected
// when it is among them (-1: none).
struct PrinterChoice {
    QStringList names;
    int selected = -1;
};
PrinterChoice PrinterList(const QStringList& installed, const QString& defaultPrinter);

// The problem with an export file name, checked as a whole value by the one check of a typed
// export name (store/safe_names.h); nothing when it is fine. The name must not be empty, begin
// with a digit, hold a character the key filter drops, a control character or a path, be "."
// or "..", or be longer than the one check allows.
std::optional<QString> ExportNameProblem(const QString& name);

// The transport layout. The set list of transport in: the sets found on the chosen place, or
// the single row saying that there are none.
inline const QString kNoTransportSets = QStringLiteral("No Transport Files Found");
QStringList TransportSetRows(const QStringList& sets);
// True when the chosen row of the set list is a set that transport in may take.
bool TransportSetChosen(const QString& row);
// True when transport out may start with the typed set name: a name that the one name check
// takes with the set folder's " TSP" after it.
bool TransportNameUsable(const QString& name);

// "<location>/Pwl Export Data".
QString ExportFolder(const QString& location);
// The export file of `name` in the export folder of `location`, ".csv" or ".txt".
QString ExportFilePath(const QString& location, const QString& name, ExportFormat format);

// The places an export can go: the user's documents folder, the home folder and every mounted
// removable medium the user may write to.
QStringList ExportLocations();

// Makes the export folder when it is missing; the failure says why.
IoStatus MakeExportFolder(const QString& location);

// Where a print goes when no printer can take it: a PDF file in the user's documents folder,
// named after the moment.
QString FallbackPdfPath(const QString& folder);

// The dialog's choices when its Print button is pressed.
struct PrintDialogChoices {
    bool resultsOnly = false;  // "Card Results Only "
    bool omitBlank = true;     // "Omit Blank Cards": Yes
    CardsPerPage perPage = CardsPerPage::One;
    ProjectChoice project = ProjectChoice::TotalHours;
    bool omitPay = false;  // "Omit Earnings & Pay Rates"
    QString printer;       // the entry chosen in the printer list
};

// The run the Print button starts: the request's scope (the selected card alone, or every listed
// card; an employee's card on screen is always one card), its options and settings.
PrintRunRequest RunRequestOf(PrintRequestKind kind, const PrintDialogChoices& choices,
                             const QStringList& listedCards, const QString& selectedCard,
                             const QString& shownProject, bool withBack);

// The card an employee prints from the card view: the file of the card shown (the open card,
// or the earlier card the print menu put in its place), the project of the page shown, and
// whether the back goes with it ("Include Back of Card").
struct ShownCardPrint {
    QString path;
    QString shownProject;
    bool withBack = false;
};
ShownCardPrint ShownCardToPrint(const OpenCard& card);

// The manager panel's cards: the full path of each listed card (the results list holds each
// card's path below the card folder), the selected one, and the project of the page shown.
struct ManagerCards {
    QStringList listed;
    QString selected;
    QString shownProject;
};
// The full path of a card named as the results list names it (either separator).
QString ListedCardPath(const QString& relative);

}  // namespace pw
