// Card creation over a program folder as a small business holds it, for each answer to new
// cards that share dates with existing ones (transfer their times, delete them, skip the new
// card): the folder afterwards is, file by file, what that answer leaves; a transfer puts
// everything each moved day held on the new card once and keeps the time sheet's figures; and
// a run with a step of the disk failing loses, doubles and misplaces nothing, says why, and is
// finished by the next run.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/neighbour_cards.h"
#include "core/card_page.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_conflicts.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "creation/conflicts_window.h"
#include "creation/new_card.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "sheets/sheet_engine.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"
#include "support/realistic_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

namespace pw::test {
namespace {

using Slots = RealisticSlots;

// A run of card creation over the realistic folder, and for the two answers that change cards,
// the cards each of its employees loses and gains.
struct CreationRun {
    const char* name;
    std::vector<int> people;  // slots of Emp
    QDate start;              // the first day of the first weekly card
    int weeks;
    QDate sheetFrom;          // the days of the cards touched: from here to the last new card's end
    std::array<int, 3> asks;  // the clashes met with each answer: transfer, delete, skip
    QStringList transferRemoves;
    QStringList transferAdds;
    QStringList deleteRemoves;
    QStringList deleteAdds;
};

const QString kDec07 = QStringLiteral("Dec 07 2026 - Dec 13 2026.Crd");
const QString kDec14 = QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd");

const CreationRun kCreationRuns[] = {
    // Grace, and Alan whose middle initial was never filled in: a week from Wednesday takes
    // five days of this week's card and leaves Monday and Tuesday on a card of their own.
    {"Grace and Alan, a week from Wednesday 16 December",
     {Slots::kGrace, Slots::kAlan},
     QDate(2026, 12, 16),
     1,
     QDate(2026, 12, 14),
     {2, 2, 2},
     {kDec14},
     {QStringLiteral("Dec 14 2026 - Dec 15 2026.Crd"),
      QStringLiteral("Dec 16 2026 - Dec 22 2026.Crd")},
     {kDec14},
     {QStringLiteral("Dec 16 2026 - Dec 22 2026.Crd")}},
    // Four employees at once, two weeks from a Tuesday: the first card takes days of two
    // cards, and the second takes every day left of the second one.
    {"four employees, two weeks from Tuesday 8 December",
     {Slots::kAda, Slots::kAnn, Slots::kMaria, Slots::kMario},
     QDate(2026, 12, 8),
     2,
     QDate(2026, 12, 7),
     {8, 4, 8},
     {kDec07, kDec14},
     {QStringLiteral("Dec 07 2026 - Dec 07 2026.Crd"),
      QStringLiteral("Dec 08 2026 - Dec 14 2026.Crd"),
      QStringLiteral("Dec 15 2026 - Dec 21 2026.Crd")},
     {kDec07, kDec14},
     {QStringLiteral("Dec 08 2026 - Dec 14 2026.Crd"),
      QStringLiteral("Dec 15 2026 - Dec 21 2026.Crd")}},
};

struct AnswerCase {
    const char* name;
    ConflictAnswer answer;
    int option;  // Option1 of the conflicts dialog that gives it
};
const AnswerCase kConflictAnswers[] = {{"transfer", ConflictAnswer::Transfer, 0},
                                       {"delete", ConflictAnswer::Delete, 1},
                                       {"skip", ConflictAnswer::Skip, 2}};

CardRun RunOf(const CreationRun& c) {
    CardRun run;
    run.settings = DefaultCardSettings(CardCreateSettings{});
    run.periods.type = kOneWeek;
    run.periods.start = c.start;
    run.periods.count = c.weeks;
    run.employeeSlots = c.people;
    // The new cards have the page "General"; the days moved in bring their other projects.
    run.projectEntries = {QLatin1String(kGeneralPurpose), QLatin1String(kAssignedDepartment),
                          QStringLiteral("General"), QStringLiteral("Shop"),
                          QStringLiteral("Delivery")};
    run.markedProjects = {2};
    return run;
}

// A field's text as it reads: without the blanks and NULs around it.
template <std::size_t N>
QString Clean(const FixedText<N>& field) {
    return field.Raw().remove(QChar(0)).trimmed();
}

// A miles or tips field holding an amount: blank and zero hold none.
bool HoldsAmount(const QString& text) {
    bool number = false;
    const double value = text.toDouble(&number);
    return !text.isEmpty() && !(number && value == 0);
}

// Everything the days of the cards `cards` (name -> pages) hold, one line an entry: the day's
// date and project, then what it is and where on the day it stands. `strays` receives what a
// card holds outside its own days (rows past its last day, notes of weekdays it lacks).
QStringList DayEntries(const QMap<QString, CardSet>& cards, QStringList* strays) {
    QStringList entries;
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        const CardSet& set = *it;
        const int last = set[1].LastDayIndex;
        std::array<bool, 8> weekdays{};
        for (int d = 0; d <= last; ++d) {
            const QDate date = ParseDate(Clean(set[1].DayDate[d + 1]), DateFmtMedium);
            if (date.isValid()) {
                weekdays[static_cast<std::size_t>(date.dayOfWeek() % 7 + 1)] = true;
            }
        }
        for (int p = 1; p <= set[1].PageCount; ++p) {
            const CardPage& page = set[static_cast<std::size_t>(p)];
            const QString project = Clean(page.ProjectName);
            for (int d = 0; d <= 6; ++d) {
                QStringList day;
                for (int block = 0; block < 3; ++block) {
                    for (int pos = 0; pos < 4; ++pos) {
                        const auto s = static_cast<std::size_t>(PunchSlot(block, d, pos));
                        if (!Clean(page.PunchText[s]).isEmpty()) {
                            day << QStringLiteral("punch %1.%2 %3 (%4)")
                                       .arg(block)
                                       .arg(pos)
                                       .arg(Clean(page.PunchText[s]), Clean(page.PunchDate[s]));
                        }
                    }
                }
                for (int k = 0; k < 2; ++k) {
                    const auto s =
                        static_cast<std::size_t>(CardPage::kFirstOtherHoursSlot + 2 * d + k);
                    if (!Clean(page.PunchText[s]).isEmpty()) {
                        day << QStringLiteral("other hours %1 %2 (%3)")
                                   .arg(k)
                                   .arg(Clean(page.PunchText[s]), Clean(page.PunchDate[s]));
                    }
                }
                const auto row = static_cast<std::size_t>(d);
                if (HoldsAmount(Clean(page.Miles[row]))) {
                    day << QStringLiteral("miles %1 (%2)")
                               .arg(Clean(page.Miles[row]), Clean(page.MilesTag[row]));
                }
                if (HoldsAmount(Clean(page.Tips[row + 1]))) {
                    day << QStringLiteral("tips %1 (%2)")
                               .arg(Clean(page.Tips[row + 1]), Clean(page.TipsTag[row + 1]));
                }
                if (d > last) {
                    for (const QString& entry : day) {
                        *strays << QStringLiteral("%1 %2 row %3: %4")
                                       .arg(it.key(), project)
                                       .arg(d)
                                       .arg(entry);
                    }
                    continue;
                }
                const QString date = Clean(set[1].DayDate[d + 1]);
                for (const QString& entry : day) {
                    entries << QStringLiteral("%1 %2: %3").arg(date, project, entry);
                }
            }
            for (int w = 1; w <= 7; ++w) {
                const auto n = static_cast<std::size_t>(w);
                for (const QString& note : {Clean(page.DayNote1[n]), Clean(page.DayNote2[n])}) {
                    if (note.isEmpty()) {
                        continue;
                    }
                    if (weekdays[n]) {
                        entries
                            << QStringLiteral("weekday %1 %2: note %3").arg(w).arg(project, note);
                    } else {
                        *strays << QStringLiteral("%1 %2 weekday %3: note %4")
                                       .arg(it.key(), project)
                                       .arg(w)
                                       .arg(note);
                    }
                }
            }
        }
    }
    entries.sort();
    return entries;
}

// The lines of `a` that `b` lacks, counted: a line twice in `a` and once in `b` is one.
QStringList LinesLacking(QStringList a, const QStringList& b) {
    for (const QString& line : b) {
        a.removeOne(line);
    }
    return a;
}

// A list of lines as one text, for a failure message.
std::string Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

class CreationRoundTripTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The program folder lies beside its pristine copy, which puts it back between runs.
        StartProgramFolder(QStringLiteral("live"));
        ASSERT_TRUE(PutRealisticFolder());
        pristine_ = dir_.path() + QStringLiteral("/pristine");
        CopyTree(DataPath, pristine_);
        before_ = ListFolder(DataPath);
    }

    // Copies every file and folder below `from` into `to`, with their modes; the settings
    // folder and lock files stay out.
    static void CopyTree(const QString& from, const QString& to) {
        ASSERT_TRUE(QDir().mkpath(to));
        const QDir root(from);
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = root.relativeFilePath(path);
            if (name.startsWith(QLatin1String(".settings")) ||
                name.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive)) {
                continue;
            }
            const QString target = to + QLatin1Char('/') + name;
            if (it.fileInfo().isDir()) {
                ASSERT_TRUE(QDir().mkpath(target));
            } else {
                ASSERT_TRUE(QFile::copy(path, target)) << name.toStdString();
            }
            ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(path)));
        }
    }

    // The program folder as the realistic folder left it.
    void PutBack() {
        ReleaseAllLocks();
        const QStringList names =
            QDir(DataPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            if (name == QLatin1String(".settings")) {
                continue;
            }
            const QString path = DataPath + name;
            if (QFileInfo(path).isDir()) {
                ASSERT_TRUE(QDir(path).removeRecursively()) << name.toStdString();
            } else {
                ASSERT_TRUE(QFile::remove(path)) << name.toStdString();
            }
        }
        CopyTree(pristine_, DataPath);
        ASSERT_TRUE(QFile::setPermissions(DataPath, QFile::permissions(pristine_)));
        ASSERT_EQ(Lines(ListingDifferences(before_, ListFolder(DataPath))), "");
    }

    // The card folder of the employee in `slot`, relative to the program folder.
    static QString FolderOf(int slot) {
        return QDir(DataPath).relativeFilePath(CardFolderPath(Emp[slot]).value());
    }

    // The cards of the employee in `slot` as they are now, by name.
    static QMap<QString, CardSet> CardsOf(int slot) {
        QMap<QString, CardSet> cards;
        const QString folder = CardFolderPath(Emp[slot]).value();
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.Crd")}, QDir::Files)) {
            CardSet set{};
            EXPECT_TRUE(ReadCard(folder + QLatin1Char('/') + name, set)) << name.toStdString();
            cards.insert(name, set);
        }
        return cards;
    }

    // The time sheet figures of the employee in `slot` over the days of `from` to `thru`;
    // nothing when the sheet is refused (two cards hold a day).
    static std::optional<SheetFigures> Sheet(int slot, const QDate& from, const QDate& thru) {
        SheetChoices choices;
        choices.from = from;
        choices.thru = thru;
        const SheetResult r = ComputeSheet({{Emp[slot], CardFolderName(Emp[slot])}}, choices, {});
        if (r.outcome != SheetResult::Outcome::Done) {
            return std::nullopt;
        }
        return r.employees.at(0).figures;
    }

    // The run, its clashes answered `answer` without a window.
    static CardRunResult Run(const CreationRun& c, ConflictAnswer answer) {
        return RunCardCreation(RunOf(c), [answer](const ConflictQuestion&) { return answer; });
    }

    void FailEachStep(ConflictAnswer answer);

    QString pristine_;
    QMap<QString, ListedFile> before_;
};

// The last day of the run's last card.
QDate LastNewDay(const CreationRun& c) {
    return c.start.addDays(7 * c.weeks - 1);
}

// Each answer given in the conflicts dialog by its own option and "Continue": the folder
// afterwards differs from before by the cards the answer names, file by file; a transfer
// holds every entry of every day once, on its own day, and a leftover card only its own days;
// the time sheet of the days touched shows the same hours, miles and tips.
TEST_F(CreationRoundTripTest, EachAnswerLeavesWhatItSays) {
    for (const CreationRun& c : kCreationRuns) {
        for (std::size_t a = 0; a < std::size(kConflictAnswers); ++a) {
            const AnswerCase& answer = kConflictAnswers[a];
            SCOPED_TRACE(std::string(c.name) + ", " + answer.name);
            PutBack();
            std::map<int, QStringList> entriesBefore;
            std::map<int, SheetFigures> sheetBefore;
            for (int slot : c.people) {
                QStringList strays;
                entriesBefore[slot] = DayEntries(CardsOf(slot), &strays);
                ASSERT_EQ(Lines(strays), "");
                const auto sheet = Sheet(slot, c.sheetFrom, LastNewDay(c));
                ASSERT_TRUE(sheet);
                ASSERT_GT(sheet->miles, 0);
                ASSERT_GT(sheet->tips, 0);
                sheetBefore[slot] = *sheet;
            }

            QStringList told;
            InstallHook<std::function<int16_t(int16_t)>> messages(
                Hooks.ProgramMessage, [&told](int16_t) {
                    told << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
                    return int16_t{0};
                });
            ModalScript script;
            QStringList employees;
            for (int i = 0; i < c.asks[a]; ++i) {
                script.Then([&employees, &answer](QDialog& d) {
                    auto& dialog = dynamic_cast<Form6&>(d);
                    dialog.show();
                    employees << dialog.Tree().Get<QLabel>("Label4", 0)->text();
                    QTest::mouseClick(dialog.Tree().Get<QLabel>("Option1", answer.option),
                                      Qt::LeftButton);
                    QTest::mouseClick(dialog.Tree().Get<QLabel>("IconLabel", 1), Qt::LeftButton);
                    return dialog.result();
                });
            }
            const CardRunResult result =
                CreateCards2(RunOf(c), [](const ConflictQuestion& q) { return Form6::Ask(q); });
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join('\n').toStdString();
            // Alan is named without the NUL of his initial.
            for (const QString& employee : employees) {
                EXPECT_FALSE(employee.contains(QChar(0)));
                EXPECT_FALSE(employee.contains(QStringLiteral("  ")));
            }

            const QMap<QString, ListedFile> after = ListFolder(DataPath);
            QMap<QString, ListedFile> expected = before_;
            const bool skip = answer.answer == ConflictAnswer::Skip;
            const bool transfer = answer.answer == ConflictAnswer::Transfer;
            for (int slot : c.people) {
                const QString folder = FolderOf(slot) + QLatin1Char('/');
                const mode_t cardMode = before_.value(folder + kDec14).mode;
                for (const QString& name : skip       ? QStringList()
                                           : transfer ? c.transferRemoves
                                                      : c.deleteRemoves) {
                    ASSERT_TRUE(expected.remove(folder + name)) << name.toStdString();
                }
                for (const QString& name : skip       ? QStringList()
                                           : transfer ? c.transferAdds
                                                      : c.deleteAdds) {
                    ASSERT_TRUE(after.contains(folder + name)) << (folder + name).toStdString();
                    EXPECT_EQ(after.value(folder + name).mode, cardMode) << name.toStdString();
                    expected.insert(folder + name, after.value(folder + name));
                }
            }
            EXPECT_EQ(Lines(ListingDifferences(expected, after)), "");

            if (skip) {
                EXPECT_EQ(result.written, 0);
                EXPECT_EQ(result.skipped, c.asks[a]);
                EXPECT_EQ(Lines(told), "") << "a run that made nothing says nothing";
                continue;
            }
            EXPECT_EQ(result.written, static_cast<int>(c.people.size()) * c.weeks);
            EXPECT_EQ(told, QStringList{QStringLiteral("Time Cards Created: New Time Cards Have "
                                                       "Been Created.")});
            for (int slot : c.people) {
                SCOPED_TRACE(FolderOf(slot).toStdString());
                const QMap<QString, CardSet> cards = CardsOf(slot);
                QStringList strays;
                const QStringList entries = DayEntries(cards, &strays);
                EXPECT_EQ(Lines(strays), "");
                // Every card holds the days its name says.
                for (auto it = cards.begin(); it != cards.end(); ++it) {
                    const auto dates = CardFileNameDates(it.key());
                    ASSERT_TRUE(dates);
                    const int days = static_cast<int>(dates->first.daysTo(dates->last)) + 1;
                    EXPECT_EQ((*it)[1].LastDayIndex, days - 1) << it.key().toStdString();
                    for (int d = 0; d < days; ++d) {
                        EXPECT_EQ(Clean((*it)[1].DayDate[d + 1]),
                                  FormatDate(dates->first.addDays(d), DateFmtMedium))
                            << it.key().toStdString();
                    }
                }
                const std::optional<SheetFigures> sheet = Sheet(slot, c.sheetFrom, LastNewDay(c));
                ASSERT_TRUE(sheet) << "no day on two cards";
                if (transfer) {
                    EXPECT_EQ(Lines(LinesLacking(entriesBefore[slot], entries)), "") << "lost";
                    EXPECT_EQ(Lines(LinesLacking(entries, entriesBefore[slot])), "") << "added";
                    EXPECT_EQ(sheet->worked, sheetBefore[slot].worked);
                    EXPECT_EQ(sheet->other.Paid(), sheetBefore[slot].other.Paid());
                    EXPECT_EQ(sheet->other.Unpaid(), sheetBefore[slot].other.Unpaid());
                    EXPECT_EQ(sheet->miles, sheetBefore[slot].miles);
                    EXPECT_EQ(sheet->tips, sheetBefore[slot].tips);
                    continue;
                }
                // Deleted: what the deleted cards held is gone, and the new cards hold nothing.
                QMap<QString, CardSet> deleted;
                for (const QString& name : c.deleteRemoves) {
                    CardSet set{};
                    ASSERT_TRUE(ReadCard(
                        pristine_ + QLatin1Char('/') + FolderOf(slot) + QLatin1Char('/') + name,
                        set));
                    deleted.insert(name, set);
                }
                EXPECT_EQ(Lines(entries),
                          Lines(LinesLacking(entriesBefore[slot], DayEntries(deleted, &strays))));
                EXPECT_EQ(sheet->worked, 0);
                EXPECT_EQ(sheet->miles, 0);
                EXPECT_EQ(sheet->tips, 0);
            }
        }
    }
}

// The faults of the runs: each write on a disk that is full from then on, each sync, rename
// and removal failing once with an I/O error. (Every kind at every step, once and from then on,
// takes too long over these folders; the transfer's own tests take them all on a small card.)
std::vector<FileFault> OneFaultEachStep(const std::array<int, kFileStepKinds>& steps) {
    std::vector<FileFault> faults;
    for (const FileStep step :
         {FileStep::Write, FileStep::Sync, FileStep::Rename, FileStep::Remove}) {
        for (int n = 1; n <= steps[static_cast<std::size_t>(step)]; ++n) {
            faults.push_back(step == FileStep::Write
                                 ? FileFault{step, n, FileFaultKind::NoSpace, true}
                                 : FileFault{step, n, FileFaultKind::IoError, false});
        }
    }
    return faults;
}

// Each write, sync, rename and removal of the runs answered `answer` failing in turn: the run
// says which card failed and why; every file is as it was, as a run without the fault leaves
// it, or a card the failure names (a new card beside an old one, which the next run finishes);
// no entry of a card the answer keeps is lost; and the next run leaves the folder as a run
// without the fault does.
void CreationRoundTripTest::FailEachStep(ConflictAnswer answer) {
    for (const CreationRun& c : kCreationRuns) {
        SCOPED_TRACE(c.name);
        PutBack();
        std::map<int, QStringList> kept;  // the entries of the cards the answer keeps
        for (int slot : c.people) {
            QStringList strays;
            QMap<QString, CardSet> cards = CardsOf(slot);
            kept[slot] = DayEntries(cards, &strays);
            if (answer == ConflictAnswer::Delete) {
                for (const QString& name : cards.keys()) {
                    if (!c.deleteRemoves.contains(name)) {
                        cards.remove(name);
                    }
                }
                kept[slot] = LinesLacking(kept[slot], DayEntries(cards, &strays));
            }
        }
        const auto steps = CountSteps([&] { Run(c, answer); });
        const QMap<QString, ListedFile> expected = ListFolder(DataPath);
        for (const FileFault& fault : OneFaultEachStep(steps)) {
            SCOPED_TRACE(Describe(fault));
            PutBack();
            InjectFileFault(fault);
            const CardRunResult failed = Run(c, answer);
            ClearFileFault();
            const QMap<QString, ListedFile> after = ListFolder(DataPath);
            const QString reason =
                SystemErrorText(fault.kind == FileFaultKind::IoError ? EIO : ENOSPC);
            if (failed.failed.isEmpty()) {
                EXPECT_EQ(Lines(ListingDifferences(expected, after)), "") << "told as done";
            }
            for (const QString& line : failed.failed) {
                EXPECT_TRUE(line.contains(reason)) << line.toStdString();
            }
            // Only cards change, and what each employee's cards hold afterwards is checked below;
            // besides them, the record of a transfer left unfinished stays, as it is told.
            for (auto it = after.begin(); it != after.end(); ++it) {
                if (*it != before_.value(it.key()) && *it != expected.value(it.key())) {
                    // A record kept, and the folder of records that holds it.
                    const auto keptRecord = [&](const QString& key) {
                        return key.endsWith(QLatin1String(kCardMoveRecordExtension)) &&
                               failed.failed.join(QLatin1Char('\n'))
                                   .contains(QStringLiteral("finishes the transfer as well"));
                    };
                    bool record = keptRecord(it.key());
                    if (it.key().endsWith(QLatin1String(kCardMoveFolder) + QLatin1Char('/'))) {
                        for (auto in = after.lowerBound(it.key());
                             in != after.end() && in.key().startsWith(it.key()); ++in) {
                            record = record || keptRecord(in.key());
                        }
                    }
                    EXPECT_TRUE(it.key().endsWith(QLatin1String(".Crd")) || record)
                        << "neither old nor new: " << it.key().toStdString();
                }
            }
            for (auto it = before_.begin(); it != before_.end(); ++it) {
                if (expected.value(it.key()) == *it) {
                    EXPECT_EQ(after.value(it.key()), *it) << "touched: " << it.key().toStdString();
                }
            }
            const QString told = failed.failed.join(QLatin1Char('\n'));
            for (int slot : c.people) {
                SCOPED_TRACE(FolderOf(slot).toStdString());
                const QMap<QString, CardSet> cards = CardsOf(slot);
                QStringList strays;
                const QStringList entries = DayEntries(cards, &strays);
                EXPECT_EQ(Lines(strays), "");
                EXPECT_EQ(Lines(LinesLacking(kept[slot], entries)), "") << "lost";
                // A day on two cards (a new card beside the old one) is told, with the way to
                // finish; otherwise every entry is there once.
                QStringList days;
                for (const CardSet& set : cards) {
                    for (int d = 0; d <= set[1].LastDayIndex; ++d) {
                        days << Clean(set[1].DayDate[d + 1]);
                    }
                }
                if (days.removeDuplicates() > 0) {
                    EXPECT_TRUE(told.contains(CardEmployeeText(Emp[slot])) &&
                                told.contains(QStringLiteral("finishes the transfer")))
                        << "a day on two cards, untold: " << told.toStdString();
                } else if (answer != ConflictAnswer::Delete) {
                    EXPECT_EQ(Lines(LinesLacking(entries, kept[slot])), "") << "doubled";
                }
            }

            const CardRunResult retry = Run(c, answer);
            EXPECT_EQ(Lines(retry.failed), "");
            EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(DataPath))), "")
                << "the next run finishes";
        }
    }
}

TEST_F(CreationRoundTripTest, ATransferWithAFailingStepLosesNothingAndTheNextRunFinishes) {
    FailEachStep(ConflictAnswer::Transfer);
}

TEST_F(CreationRoundTripTest, DeletingWithAFailingStepLosesNothingElseAndTheNextRunFinishes) {
    FailEachStep(ConflictAnswer::Delete);
}

TEST_F(CreationRoundTripTest, SkippingWithAFailingStepChangesNothing) {
    FailEachStep(ConflictAnswer::Skip);
}

// A run made again, its clashes with the cards the first one made answered the same way,
// leaves them as they are, their permissions too.
TEST_F(CreationRoundTripTest, ARunMadeAgainLeavesTheCardsItMade) {
    for (const CreationRun& c : kCreationRuns) {
        for (const ConflictAnswer answer : {ConflictAnswer::Transfer, ConflictAnswer::Delete}) {
            SCOPED_TRACE(std::string(c.name) +
                         (answer == ConflictAnswer::Transfer ? ", transfer" : ", delete"));
            PutBack();
            ASSERT_EQ(Lines(Run(c, answer).failed), "");
            const QMap<QString, ListedFile> made = ListFolder(DataPath);
            const CardRunResult again = Run(c, answer);
            EXPECT_EQ(Lines(again.failed), "");
            EXPECT_EQ(again.written, static_cast<int>(c.people.size()) * c.weeks);
            EXPECT_EQ(Lines(ListingDifferences(made, ListFolder(DataPath))), "");
        }
    }
}

}  // namespace
}  // namespace pw::test
