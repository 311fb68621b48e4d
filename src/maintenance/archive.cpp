#include "maintenance/archive.h"

#include "cards/card_file.h"
#include "core/file_write.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "maintenance/card_finder.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "store/safe_names.h"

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
        QString name = e.file;
        if (const qsizetype at = name.indexOf(QStringLiteral("Closed"), 0, Qt::CaseInsensitive);
            at >= 0) {
            name = name.left(at).trimmed() + name.right(4);
        }
        const auto period = CardPeriodFromName(name);
        if (!period || !name.contains(QLatin1Char('-'))) {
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
