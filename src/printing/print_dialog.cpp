/*
 * Turns the state of the print, export and transport dialog into plain values, without a window.
 * The request kind settles the layout, the title and whether a run takes the whole list or one
 * card; typed names and chosen rows are checked apart from that. RunRequestOf then joins the
 * scope, the dialog's choices and the current settings into one request. For an employee's own
 * card, ShownCardToPrint finds the path, project and back flag that RunRequestOf takes as
 * parameters. No state is kept here, but ShownCardToPrint and ListedCardPath read program-wide
 * values.
 */
#include "printing/print_dialog.h"

#include "cards/card_face.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_text.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/open_card.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace pw {

PrintLayout LayoutOf(PrintRequestKind kind) {
    switch (kind) {
        case PrintRequestKind::ExportSelected:
        case PrintRequestKind::ExportAll:
            return PrintLayout::Export;
        case PrintRequestKind::TransportOut:
        case PrintRequestKind::TransportIn:
            return PrintLayout::Transport;
        default:
            return PrintLayout::Print;
    }
}

QString PrintDialogTitle(PrintRequestKind kind) {
    switch (kind) {
        case PrintRequestKind::PrintSelected:
            return QStringLiteral("Print Selected Card");
        case PrintRequestKind::PrintAll:
            return QStringLiteral("Print All Listed Cards");
        case PrintRequestKind::ExportSelected:
            return QStringLiteral("Export Selected Card");
        case PrintRequestKind::ExportAll:
            return QStringLiteral("Export All Cards Listed");
        case PrintRequestKind::CardOnScreen:
            return QStringLiteral("Print Time Cards");
        case PrintRequestKind::TransportOut:
            return QStringLiteral("Transport Cards to Storage Device");
        case PrintRequestKind::TransportIn:
            return QStringLiteral("Transport Cards from Storage Device");
    }
    return {};
}

// RunRequestOf uses this to choose between the listed cards and the selected one. Both transport
// kinds give false.
bool CoversAllCards(PrintRequestKind kind) {
    return kind == PrintRequestKind::PrintAll || kind == PrintRequestKind::ExportAll;
}

PrinterChoice PrinterList(const QStringList& installed, const QString& defaultPrinter) {
    PrinterChoice c;
    c.names = installed.mid(0, 20);
    // The search runs over the shortened list, so a default printer in 21st place gives -1, just
    // as an absent one does.
    c.selected = static_cast<int>(c.names.indexOf(defaultPrinter));
    return c;
}

std::optional<QString> ExportNameProblem(const QString& name) {
    // The check is made with ".csv" whichever format is exported; ".txt" is equally long.
    const auto problem = CheckExportName(name, QStringLiteral(".csv"));
    if (!problem) {
        return std::nullopt;
    }
    const QString invalid = QStringLiteral("You have entered an invalid file name. ");
    if (problem->fault == ExportNameFault::LeadingDigit) {
        return invalid + QStringLiteral("\n\nFile name cannot begin with a number.");
    }
    return invalid;
}

QStringList TransportSetRows(const QStringList& sets) {
    return sets.isEmpty() ? QStringList{kNoTransportSets} : sets;
}

// The placeholder row is known by its text alone, so TransportSetRows and this test must use the
// same constant.
bool TransportSetChosen(const QString& row) {
    return !row.isEmpty() && row != kNoTransportSets;
}

bool TransportNameUsable(const QString& name) {
    // Blank names are refused first, because the added " TSP" would make them look filled in.
    return !name.trimmed().isEmpty() && !NameProblemOf(name + QStringLiteral(" TSP"));
}

QString ExportFolder(const QString& location) {
    return QDir(location).filePath(QString::fromLatin1(kExportFolder));
}

QString ExportFilePath(const QString& location, const QString& name, ExportFormat format) {
    return ExportFolder(location) + QLatin1Char('/') + name +
           (format == ExportFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

QStringList ExportLocations() {
    QStringList places;
    const auto add = [&places](const QString& p) {
        // Without a documents folder of its own, the system may name the home folder for both; the
        // duplicate is dropped here.
        if (!p.isEmpty() && !places.contains(p) && QFileInfo(p).isDir()) {
            places << p;
        }
    };
    add(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    add(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        const bool removable = root.startsWith(QStringLiteral("/media/")) ||
                               root.startsWith(QStringLiteral("/run/media/")) ||
                               root.startsWith(QStringLiteral("/mnt/"));
        // isReadOnly tells of the mounted file system, isWritable of this user's rights on its
        // root; a medium must pass both.
        if (removable && v.isValid() && v.isReady() && !v.isReadOnly() &&
            QFileInfo(root).isWritable()) {
            add(root);
        }
    }
    return places;
}

IoStatus MakeExportFolder(const QString& location) {
    const QString folder = ExportFolder(location);
    // A folder already there counts as success. A plain file of that name fails both tests and
    // ends in the message below.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) {
        return IoStatus::Ok();
    }
    return IoStatus::Fail(CannotWriteText(
        folder, QStringLiteral("the folder cannot be made there; choose another place")));
}

// Dots part the time (14.05.09) because some file systems refuse colons in names.
QString FallbackPdfPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Time Cards ") +
                                 Now().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")) +
                                 QStringLiteral(".pdf"));
}

PrintRunRequest RunRequestOf(PrintRequestKind kind, const PrintDialogChoices& choices,
                             const QStringList& listedCards, const QString& selectedCard,
                             const QString& shownProject, bool withBack) {
    PrintRunRequest r;
    if (CoversAllCards(kind)) {
        r.cardPaths = listedCards;
    } else if (!selectedCard.isEmpty()) {
        r.cardPaths = QStringList{selectedCard};
    }
    r.perPage = choices.perPage;
    r.choice = choices.project;
    r.shownProject = shownProject;
    r.settings = CurrentSheetSettings();
    // Must follow the line above, which replaces the whole settings object and would reset the
    // option.
    r.settings.omitPay = choices.omitPay;
    r.omitBlank = choices.omitBlank;
    r.withBack = withBack;
    return r;
}

ShownCardPrint ShownCardToPrint(const OpenCard& card) {
    ShownCardPrint p;
    p.path = card.CardPath;
    // The card shown is the file whose name carries its first date.
    QDate first;
    // Takes the first readable date of page 1, so leading days without one are skipped.
    for (int d = 1; d <= 10 && !first.isValid(); ++d) {
        first = ReadDateText(card.CurCard[1].DayDate[d].Trimmed());
    }
    QStringList candidates{card.CardPath};
    for (int m = 1; m <= 6; ++m) {
        candidates << EarlierCardPaths[m];
    }
    // The open card is tried first, then the earlier cards 1 to 6, and the first match wins. With
    // no match, the path stays the open card's.
    for (const QString& path : candidates) {
        const auto dates = CardFileNameDates(QFileInfo(path).fileName());
        if (!path.isEmpty() && dates && dates->first == first) {
            p.path = path;
            break;
        }
    }
    const int page = card.PageIndex;
    // Pages 1 to 10 give their own project name; any other index, such as 0 or 11, counts as the
    // all-projects page.
    p.shownProject = page >= 1 && page <= 10 ? card.CurCard[page].ProjectName.Trimmed()
                                             : QStringLiteral("Total All Projects");
    p.withBack = CardPrintCode.RightTrimmed() == QStringLiteral("0005");
    return p;
}

QString ListedCardPath(const QString& relative) {
    QString r = relative.trimmed();
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No separator is added between DataPath and kCardRoot; the one put in here stands before the
    // listed path.
    return DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + r;
}

}  // namespace pw
