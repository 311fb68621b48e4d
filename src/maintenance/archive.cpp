#include "maintenance/archive.h"

#include "cards/card_file.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "maintenance/card_finder.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw {

namespace {

QString ArchiveRoot() {
    return DataPath + QLatin1String(kArchiveFolder);
}

std::vector<ArchiveEntry> CardsUnder(const QString& root) {
    std::vector<ArchiveEntry> out;
    const QDir dir(root);
    for (const QString& folder :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        for (const QString& file :
             QDir(dir.filePath(folder)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            if (file.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
                out.push_back({folder, file});
            }
        }
    }
    return out;
}

// The period of an archived card from its name, a closed stamp dropped; nothing for a name
// that does not begin with a date.
std::optional<std::pair<QDate, QDate>> ArchivedPeriod(const QString& file) {
    QString name = file;
    if (const qsizetype at = name.indexOf(QStringLiteral("Closed"), 0, Qt::CaseInsensitive);
        at >= 0) {
        name = name.left(at).trimmed() + name.right(4);
    }
    if (!name.contains(QLatin1Char('-'))) {
        return std::nullopt;
    }
    return CardPeriodFromName(name);
}

bool AskYes(const QString& text, const QString& title) {
    return ShowSystemMessage(text, title, MessageButtons::YesNo, MessageIcon::Information) ==
           kAnswerYes;
}

void TellStayed(const ArchiveOutcome& outcome, const QString& report, const QString& title) {
    if (!outcome.skipped.isEmpty()) {
        ShowSystemMessage(report, title, MessageButtons::Ok, MessageIcon::Warning);
    }
}

}  // namespace

std::vector<ArchiveEntry> CardsToArchive(const QDate& archiveDate) {
    std::vector<ArchiveEntry> kept;
    for (const ArchiveEntry& e : CardsUnder(DataPath + QLatin1String(kCardRoot))) {
        const auto period = CardPeriodFromName(e.file);
        if (e.file.contains(QLatin1Char('-')) && period && period->first < archiveDate) {
            kept.push_back(e);
        }
    }
    return kept;
}

ArchiveOutcome ArchiveCards(const std::vector<ArchiveEntry>& entries) {
    ArchiveOutcome out;
    for (const ArchiveEntry& e : entries) {
        const QString name = e.folder + QLatin1Char('/') + e.file;
        if (NameProblemOf(e.folder) || NameProblemOf(e.file)) {
            out.skipped << name + QStringLiteral(" (odd name)");
            continue;
        }
        const QString source =
            FindExistingFile(DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + name);
        if (source.isEmpty()) {
            out.skipped << name + QStringLiteral(" (no longer there)");
            continue;
        }
        const QString folder = ArchiveRoot() + QLatin1Char('/') + e.folder;
        const QString target = folder + QLatin1Char('/') + e.file;
        if (!FindExistingFile(target).isEmpty()) {
            out.skipped << name + QStringLiteral(" (the archive holds a card of that name)");
            continue;
        }
        const LockHandle lock = LockCard(source);
        if (lock == 0) {
            out.skipped << name + QStringLiteral(" (the card is open on a computer)");
            continue;
        }
        if (!QDir().mkpath(folder)) {
            DeleteLockFileAndRelease(lock);
            out.skipped << name + QStringLiteral(" (the archive folder cannot be made)");
            continue;
        }
        const IoStatus copied = CopyFileContent(source, target);
        if (!copied || QFileInfo(target).size() != QFileInfo(source).size()) {
            QFile::remove(target);
            DeleteLockFileAndRelease(lock);
            out.skipped << name + QStringLiteral(" (the copy failed)");
            continue;
        }
        if (!QFile::remove(source)) {
            // Kept in its folder: the archive's copy goes again, so the card is in one place.
            QFile::remove(target);
            DeleteLockFileAndRelease(lock);
            out.skipped << name + QStringLiteral(" (it cannot be removed from its folder)");
            continue;
        }
        DeleteLockFileAndRelease(lock);
        ++out.moved;
    }
    return out;
}

std::optional<ArchiveRange> ReviewArchive() {
    std::optional<ArchiveRange> range;
    for (const ArchiveEntry& e : CardsUnder(ArchiveRoot())) {
        const auto period = ArchivedPeriod(e.file);
        if (!period) {
            continue;
        }
        if (!range) {
            range = ArchiveRange{period->first, period->second};
        }
        range->earliest = std::min(range->earliest, period->first);
        range->latest = std::max(range->latest, period->second);
    }
    return range;
}

std::vector<ArchiveEntry> ArchivedCardsBetween(const QDate& first, const QDate& last) {
    std::vector<ArchiveEntry> kept;
    for (const ArchiveEntry& e : CardsUnder(ArchiveRoot())) {
        const auto period = ArchivedPeriod(e.file);
        if (period && first <= period->first && period->first <= last) {
            kept.push_back(e);
        }
    }
    return kept;
}

ArchiveOutcome RetrieveCards(const std::vector<ArchiveEntry>& entries) {
    ArchiveOutcome out;
    for (const ArchiveEntry& e : entries) {
        const QString name = e.folder + QLatin1Char('/') + e.file;
        if (NameProblemOf(e.folder) || NameProblemOf(e.file)) {
            out.skipped << name + QStringLiteral(" (odd name)");
            continue;
        }
        const QString source = FindExistingFile(ArchiveRoot() + QLatin1Char('/') + name);
        if (source.isEmpty()) {
            out.skipped << name + QStringLiteral(" (no longer there)");
            continue;
        }
        const QString folder = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + e.folder;
        const QString target = folder + QLatin1Char('/') + e.file;
        if (!FindExistingFile(target).isEmpty()) {
            out.skipped << name + QStringLiteral(" (the card folder holds a card of that name)");
            continue;
        }
        if (!QDir().mkpath(folder)) {
            out.skipped << name + QStringLiteral(" (the card folder cannot be made)");
            continue;
        }
        const IoStatus copied = CopyFileContent(source, target);
        if (!copied || QFileInfo(target).size() != QFileInfo(source).size()) {
            QFile::remove(target);
            out.skipped << name + QStringLiteral(" (the copy failed)");
            continue;
        }
        if (!QFile::remove(source)) {
            // Kept in the archive: the card folder's copy goes again, so the card is in one place.
            QFile::remove(target);
            out.skipped << name + QStringLiteral(" (it cannot be removed from the archive)");
            continue;
        }
        ++out.moved;
    }
    return out;
}

QString RetrieveReport(const ArchiveOutcome& o) {
    QString text =
        QStringLiteral("%1 cards were moved back to the program's time card folder.").arg(o.moved);
    if (!o.skipped.isEmpty()) {
        text +=
            NL2.Raw() +
            QStringLiteral("%1 cards stayed in the Card Archive folder:").arg(o.skipped.size()) +
            NL.Raw() + o.skipped.join(NL.Raw());
    }
    return text;
}

void RunCardArchive(const QDate& archiveDate) {
    const std::vector<ArchiveEntry> entries = CardsToArchive(archiveDate);
    if (entries.empty()) {
        ShowSystemMessage(QStringLiteral("No cards to archive were found based on the archive "
                                         "date you set.        "),
                          QStringLiteral(" No Cards to Archive"), MessageButtons::Ok,
                          MessageIcon::Information);
        return;
    }
    const QString count = QString::number(entries.size());
    if (!AskYes(count +
                    QStringLiteral(" cards to archive were found based on the archive date you "
                                   "set.        ") +
                    NL2.Raw() +
                    QStringLiteral("Do you want to move these cards to the Card Archive folder "
                                   "?       "),
                QStringLiteral(" ") + count + QStringLiteral(" Cards to Archive"))) {
        return;
    }
    if (!AskYes(QStringLiteral("Once cards are archived the program can no longer access "
                               "them.        ") +
                    NL2.Raw() +
                    QStringLiteral("To access them in the future you must transfer them from the "
                                   "archive file to the program.     ") +
                    NL2.Raw() +
                    QStringLiteral("Are you sure you want to move these cards to the archive "
                                   "folder ?        "),
                QStringLiteral("Move Cards to Archive Folder"))) {
        return;
    }
    const ArchiveOutcome outcome = ArchiveCards(entries);
    TellStayed(outcome, ArchiveReport(outcome), QStringLiteral("Archive Time Cards"));
}

bool RunCardRetrieve(const QDate& first, const QDate& last) {
    const std::vector<ArchiveEntry> entries = ArchivedCardsBetween(first, last);
    if (entries.empty()) {
        ShowSystemMessage(QStringLiteral("No archived cards were found in the dates you "
                                         "selected."),
                          QStringLiteral(" No Cards to Transfer"), MessageButtons::Ok,
                          MessageIcon::Information);
        return false;
    }
    const QString count = QString::number(entries.size());
    if (!AskYes(count + QStringLiteral(" archived cards were found in the dates you selected.") +
                    NL2.Raw() +
                    QStringLiteral("Do you want to move these cards back to the program's time "
                                   "card folder ?"),
                QStringLiteral(" ") + count + QStringLiteral(" Cards to Transfer"))) {
        return false;
    }
    const ArchiveOutcome outcome = RetrieveCards(entries);
    TellStayed(outcome, RetrieveReport(outcome), QStringLiteral("Retrieve Archived Time Cards"));
    return outcome.moved > 0;
}

void InstallCardArchive() {
    Hooks.Archive.Archive = [](const QDate& archiveDate) { RunCardArchive(archiveDate); };
    Hooks.Archive.Review = []() -> std::optional<std::pair<QDate, QDate>> {
        const auto range = ReviewArchive();
        if (!range) {
            return std::nullopt;
        }
        return std::pair{range->earliest, range->latest};
    };
    Hooks.Archive.Retrieve = [](const QDate& first, const QDate& last) {
        return RunCardRetrieve(first, last);
    };
}

QString ArchiveReport(const ArchiveOutcome& o) {
    QString text = QStringLiteral("%1 cards were moved to the Card Archive folder.").arg(o.moved);
    if (!o.skipped.isEmpty()) {
        text += NL2.Raw() +
                QStringLiteral("%1 cards stayed where they were:").arg(o.skipped.size()) +
                NL.Raw() + o.skipped.join(NL.Raw());
    }
    return text;
}

}  // namespace pw
