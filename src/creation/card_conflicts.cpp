#include "creation/card_conflicts.h"

#include "cards/card_file.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "creation/new_card.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace pw {

namespace {

const QString kClosedWord = QStringLiteral("Closed");
constexpr int kDaySlots = 4;
constexpr int kBlockSpan = 28;
constexpr int kBlocks = 3;

bool SamePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(),
                                                   Qt::CaseInsensitive) == 0;
}

bool ContainsPath(const QStringList& paths, const QString& path) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const QString& p) { return SamePath(p, path); });
}

bool IsClosed(const QString& path, const CardPage& page1) {
    return page1.Closed != 0 || QFileInfo(path).fileName().contains(kClosedWord);
}

// The slotList of day `day`: three blocks of four punches, then the two other-hours slotList.
std::vector<int> DaySlots(int day) {
    std::vector<int> slotList;
    for (int block = 0; block < kBlocks; ++block) {
        for (int pos = 0; pos < kDaySlots; ++pos) {
            slotList.push_back(kBlockSpan * block + kDaySlots * day + pos);
        }
    }
    slotList.push_back(CardPage::kFirstOtherHoursSlot + 2 * day);
    slotList.push_back(CardPage::kFirstOtherHoursSlot + 2 * day + 1);
    return slotList;
}

void CopyDay(const CardPage& from, int fromDay, CardPage& to, int toDay) {
    const std::vector<int> source = DaySlots(fromDay);
    const std::vector<int> target = DaySlots(toDay);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto s = static_cast<std::size_t>(source[i]);
        const auto t = static_cast<std::size_t>(target[i]);
        to.PunchDate[t] = from.PunchDate[s];
        to.PunchText[t] = from.PunchText[s];
    }
}

bool DayHasEntries(const CardPage& page, int day) {
    for (int slot : DaySlots(day)) {
        const QString text = page.PunchText[static_cast<std::size_t>(slot)].Trimmed();
        if (!text.isEmpty() && !text.contains(QChar(0))) {
            return true;
        }
    }
    return false;
}

QString ProjectKey(const CardPage& page) {
    return page.ProjectName.Trimmed().remove(QChar(0)).toCaseFolded();
}

// The first page of `set` (pages 1 to `count`) of project `key`; 0 when there is none.
int FindPage(const CardSet& set, int count, const QString& key) {
    for (int p = 1; p <= count; ++p) {
        if (ProjectKey(set[static_cast<std::size_t>(p)]) == key) {
            return p;
        }
    }
    return 0;
}

QString DayText(const CardPage& page1, int day) {
    return page1.DayDate[static_cast<std::size_t>(day + 1)].Trimmed();
}

// The pages of the old card `old` keeping only its days `kept`, renumbered from 0.
CardSet KeepDays(const CardSet& old, const std::vector<int>& kept) {
    CardSet pages = old;
    const int count = old[1].PageCount;
    for (int p = 1; p <= count; ++p) {
        CardPage& page = pages[static_cast<std::size_t>(p)];
        for (int slot = 0; slot <= CardPage::kLastShiftedSlot; ++slot) {
            page.PunchDate[static_cast<std::size_t>(slot)] = "";
            page.PunchText[static_cast<std::size_t>(slot)] = "";
        }
        for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot;
             ++slot) {
            page.PunchDate[static_cast<std::size_t>(slot)] = "";
            page.PunchText[static_cast<std::size_t>(slot)] = "";
        }
        for (std::size_t k = 0; k < kept.size(); ++k) {
            CopyDay(old[static_cast<std::size_t>(p)], kept[k], page, static_cast<int>(k));
        }
    }
    CardPage& page1 = pages[1];
    for (std::size_t k = 0; k < kept.size(); ++k) {
        page1.DayDate[k + 1] = old[1].DayDate[static_cast<std::size_t>(kept[k] + 1)];
    }
    page1.LastDayIndex = static_cast<int16_t>(kept.size() - 1);
    for (std::size_t d = kept.size() + 1; d < page1.DayDate.size(); ++d) {
        page1.DayDate[d] = "";
    }
    return pages;
}

}  // namespace

ConflictScan ScanCardConflicts(const QString& folder, const QStringList& dayTexts,
                               const QString& newName, CardDatesCache* cache) {
    ConflictScan scan;
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(kCardExtension)}, QDir::Files,
                          QDir::Name | QDir::IgnoreCase);
    auto pages = std::make_unique<CardSet>();
    for (const QFileInfo& file : files) {
        const QString path = file.filePath();
        CardDatesSeen seen;
        const auto known =
            cache != nullptr ? cache->constFind(path) : CardDatesCache::const_iterator{};
        if (cache != nullptr && known != cache->cend() && known->size == file.size() &&
            known->changed == file.lastModified()) {
            seen = *known;
        } else {
            *pages = CardSet{};
            if (!ReadCard(path, *pages)) {
                scan.unreadable = path;
                break;
            }
            const CardPage& page1 = (*pages)[1];
            seen.size = file.size();
            seen.changed = file.lastModified();
            seen.closed = IsClosed(path, page1);
            for (std::size_t d = 1; d < page1.DayDate.size(); ++d) {
                const QString text = page1.DayDate[d].Trimmed();
                // A card written under another date order ("14 Dec 2026") names its days as
                // the new card does.
                const QDate day = ParseDate(text, DateFmtMedium);
                if (!text.isEmpty()) {
                    seen.dates.push_back(day.isValid() ? FormatDate(day, DateFmtMedium) : text);
                }
            }
            if (cache != nullptr) {
                cache->insert(path, seen);
            }
        }
        bool shared = file.fileName().compare(newName, Qt::CaseInsensitive) == 0;
        for (const QString& date : seen.dates) {
            shared = shared || dayTexts.contains(date);
        }
        if (shared) {
            scan.conflicts.push_back(path);
            if (seen.closed) {
                scan.closed.push_back(path);
            }
        }
    }
    return scan;
}

CardLocks::~CardLocks() {
    ReleaseAll();
}

bool CardLocks::TakeAll(const QStringList& paths, QString* busy) {
    for (const QString& path : paths) {
        const QString existing = FindExistingFile(path);
        const LockHandle lock = existing.isEmpty() ? LockHandle{0} : LockCard(existing);
        if (lock == 0) {
            if (busy != nullptr) {
                *busy = path;
            }
            ReleaseAll();
            return false;
        }
        held_.push_back(lock);
    }
    return true;
}

void CardLocks::ReleaseAll() {
    for (LockHandle lock : held_) {
        DeleteLockFileAndRelease(lock);
    }
    held_.clear();
}

IoStatus DeleteCards(const QStringList& paths) {
    for (const QString& path : paths) {
        const QString existing = FindExistingFile(path);
        if (existing.isEmpty()) {
            continue;  // gone already
        }
        QFile file(existing);
        if (!file.remove() || QFile::exists(existing)) {
            return IoStatus::Fail(QStringLiteral("The time card %1 could not be deleted (%2).")
                                      .arg(existing, file.errorString()));
        }
    }
    return IoStatus::Ok();
}

TransferPlan PlanTransfer(const CardSet& newCard, const QStringList& conflicts) {
    TransferPlan plan;
    plan.newCard = newCard;
    CardSet& target = plan.newCard;
    auto old = std::make_unique<CardSet>();
    for (const QString& path : conflicts) {
        const QString existing = FindExistingFile(path);
        if (existing.isEmpty()) {
            continue;  // deleted meanwhile: nothing to move
        }
        *old = CardSet{};
        if (const IoStatus read = ReadCard(existing, *old); !read) {
            plan.refusal = read.message;
            return plan;
        }
        const CardPage& oldPage1 = (*old)[1];
        const int oldCount = oldPage1.PageCount;
        const int oldLast = oldPage1.LastDayIndex;
        const int newLast = target[1].LastDayIndex;

        // Which old day goes to which new day.
        std::vector<int> movedTo(static_cast<std::size_t>(oldLast + 1), -1);
        for (int od = 0; od <= oldLast; ++od) {
            const QString text = DayText(oldPage1, od);
            for (int nd = 0; nd <= newLast && !text.isEmpty(); ++nd) {
                if (DayText(target[1], nd) == text) {
                    movedTo[static_cast<std::size_t>(od)] = nd;
                }
            }
        }

        // Every old page with entries on a moved day needs its project on the new card.
        for (int op = 1; op <= oldCount; ++op) {
            const CardPage& page = (*old)[static_cast<std::size_t>(op)];
            bool holds = false;
            for (int od = 0; od <= oldLast && !holds; ++od) {
                holds = movedTo[static_cast<std::size_t>(od)] >= 0 && DayHasEntries(page, od);
            }
            if (!holds) {
                continue;
            }
            const QString key = ProjectKey(page);
            if (FindPage(*old, oldCount, key) != op) {
                plan.refusal = QStringLiteral("The time card %1 holds the project %2 twice.")
                                   .arg(existing, page.ProjectName.Trimmed());
                return plan;
            }
            if (FindPage(target, target[1].PageCount, key) != 0) {
                continue;
            }
            if (target[1].PageCount >= CardPage::kMaxPages) {
                plan.refusal = QStringLiteral(
                                   "The times of the project %1 on %2 have no page left on "
                                   "the new card, which holds ten projects already.")
                                   .arg(page.ProjectName.Trimmed(), existing);
                return plan;
            }
            const int added = target[1].PageCount + 1;
            target[static_cast<std::size_t>(added)].ProjectName = page.ProjectName.Trimmed();
            target[1].PageCount = static_cast<int16_t>(added);
        }

        // The moved days, blanks included, replace what the new card held on them.
        for (int np = 1; np <= target[1].PageCount; ++np) {
            const int op =
                FindPage(*old, oldCount, ProjectKey(target[static_cast<std::size_t>(np)]));
            if (op == 0) {
                continue;
            }
            for (int od = 0; od <= oldLast; ++od) {
                const int nd = movedTo[static_cast<std::size_t>(od)];
                if (nd >= 0) {
                    CopyDay((*old)[static_cast<std::size_t>(op)], od,
                            target[static_cast<std::size_t>(np)], nd);
                }
            }
        }

        // The days not moved: those before the first moved day and those after it.
        const auto firstMoved =
            std::find_if(movedTo.begin(), movedTo.end(), [](int nd) { return nd >= 0; });
        const int first = static_cast<int>(firstMoved - movedTo.begin());
        std::vector<int> before;
        std::vector<int> after;
        for (int od = 0; od <= oldLast; ++od) {
            if (movedTo[static_cast<std::size_t>(od)] >= 0) {
                continue;
            }
            (od < first ? before : after).push_back(od);
        }
        for (const std::vector<int>* kept : {&before, &after}) {
            if (kept->empty()) {
                continue;
            }
            const QDate from = ParseDate(DayText(oldPage1, kept->front()), DateFmtMedium);
            const QDate to = ParseDate(DayText(oldPage1, kept->back()), DateFmtMedium);
            if (!from.isValid() || !to.isValid()) {
                plan.refusal = QStringLiteral(
                                   "The days of the time card %1 cannot be read "
                                   "as dates.")
                                   .arg(existing);
                return plan;
            }
            Remnant remnant;
            remnant.path =
                QFileInfo(existing).absolutePath() + QLatin1Char('/') + CardFileName(from, to);
            // A remnant never takes the name of another card, nor of a card it replaces.
            if (ContainsPath(conflicts, remnant.path) || FileExists(remnant.path)) {
                plan.refusal = QStringLiteral(
                                   "The rest of the time card %1 cannot be kept "
                                   "as %2: that name is taken.")
                                   .arg(existing, QFileInfo(remnant.path).fileName());
                return plan;
            }
            remnant.pages = KeepDays(*old, *kept);
            plan.remnants.push_back(std::move(remnant));
        }
        plan.oldCards.push_back(existing);
    }
    return plan;
}

IoStatus CommitTransfer(const QString& newPath, const TransferPlan& plan) {
    if (!plan.refusal.isEmpty()) {
        return IoStatus::Fail(plan.refusal);
    }
    QStringList written;
    const auto takeBack = [&written] {
        for (const QString& path : written) {
            QFile::remove(path);
        }
    };
    for (const Remnant& remnant : plan.remnants) {
        if (const IoStatus status = WriteNewCard(remnant.path, remnant.pages); !status) {
            takeBack();
            return status;
        }
        written.push_back(remnant.path);
    }
    // A new card of the same name as an old one replaces it in one step.
    const bool replacesOld = ContainsPath(plan.oldCards, newPath);
    const IoStatus status = replacesOld ? WriteCard(PathForWriting(newPath), plan.newCard)
                                        : WriteNewCard(newPath, plan.newCard);
    if (!status) {
        takeBack();
        return status;
    }
    QStringList toDelete;
    for (const QString& old : plan.oldCards) {
        if (!SamePath(old, newPath)) {
            toDelete.push_back(old);
        }
    }
    if (const IoStatus deleted = DeleteCards(toDelete); !deleted) {
        IoStatus partial = deleted;
        partial.partial = true;
        return partial;
    }
    return IoStatus::Ok();
}

}  // namespace pw
