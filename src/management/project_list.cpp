/*
 * Edits the shared Projects list, writing the whole list after each change, and names projects on
 * an open card in memory only. A list change runs its refusals first, copies Projects, edits it
 * and passes the copy to Commit, which puts it back if the write fails. The card functions keep
 * page names and menu captions in step.
 */
#include "management/project_list.h"

#include "core/card_page.h"
#include "core/clean_text.h"
#include "core/kept_text.h"
#include "core/popup_menus.h"
#include "core/record_codec.h"
#include "core/small_records.h"
#include "core/state_paths.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <algorithm>

namespace pw {

namespace {

IoStatus WriteProjects() {
    const QString path = DataPath + QLatin1String(kTasksFile);
    ClearAttr(path);
    return ReplaceFileContent(path, EncodeRecord(Projects));
}

// Writes the changed list, or puts `before` back when the write fails.
ProjectChange Commit(const ProjectList& before, int element) {
    // The caller has already edited Projects, so memory is ahead of the file until this write
    // succeeds.
    IoStatus written = WriteProjects();
    if (!written) {
        Projects = before;
        return {written, 0};
    }
    return {IoStatus::Ok(), element};
}

bool ValidElement(int element) {
    return element >= 1 && element <= ProjectList::kMaxProjects;
}

// The refusal of a name holding a character the list cannot keep.
std::optional<IoStatus> UnkeptName(const QString& name) {
    const std::optional<UnkeptChar> unkept = FirstUnkeptChar(name);
    if (!unkept) {
        return std::nullopt;
    }
    return IoStatus::Fail(
        UnkeptCharRefusal(QString::fromLatin1(kProjectKeeper), unkept->code, true));
}

}  // namespace

std::vector<ProjectEntry> ProjectEntries() {
    std::vector<ProjectEntry> entries;
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        // A never-stored element holds NULs: it is blank too.
        const QString name = CleanText(Projects.ProjectName[i].Raw());
        if (!name.isEmpty()) {
            entries.push_back({name, i});
        }
    }
    // Names that differ only in case compare equal, and the stable sort keeps them in element
    // order: "Paint" in element 3 stays ahead of "PAINT" in element 7.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// `entries` must count projects only, since the fixed entries take no element: 37 projects leave
// "Available  63".
QString AvailableCaption(int entries) {
    return QStringLiteral("Available  ") + QString::number(ProjectList::kMaxProjects - entries);
}

int FirstFreeProject() {
    // The name decides, not the in-use mark: a list written elsewhere may name a project in an
    // element left unmarked, and a new project there would take its place.
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        if (CleanText(Projects.ProjectName[i].Raw()).isEmpty()) {
            return i;
        }
    }
    return 0;
}

IoStatus LoadProjects() {
    return LoadSaveTasks(1);
}

ProjectChange AddProject(const QString& name) {
    // Trimming before the cut keeps leading blanks from using up the 20 characters. The checks
    // below see the cut name, so a character beyond the 20th cannot cause a refusal.
    const QString trimmed = name.trimmed().left(kProjectNameLength);
    if (trimmed.isEmpty()) {
        return {IoStatus::Fail(QStringLiteral("A project needs a name.")), 0};
    }
    if (std::optional<IoStatus> unkept = UnkeptName(trimmed)) {
        return {*unkept, 0};
    }
    const int element = FirstFreeProject();
    if (element == 0) {
        return {IoStatus::Fail(QStringLiteral("The project list has no free place left.")), 0};
    }
    // The copy has to be taken before the first edit, because Commit can only restore what it
    // holds.
    const ProjectList before = Projects;
    Projects.ProjectName[element] = trimmed;
    Projects.ProjectUsed[element] = ProjectList::kUsed;
    return Commit(before, element);
}

ProjectChange RenameProject(int element, const QString& name) {
    const QString trimmed = name.trimmed().left(kProjectNameLength);
    if (!ValidElement(element)) {
        return {IoStatus::Fail(QStringLiteral("That entry is not a project of the list.")), 0};
    }
    if (trimmed.isEmpty()) {
        return {IoStatus::Fail(QStringLiteral("A project needs a name.")), 0};
    }
    if (std::optional<IoStatus> unkept = UnkeptName(trimmed)) {
        return {*unkept, 0};
    }
    const ProjectList before = Projects;
    Projects.ProjectName[element] = trimmed;
    // The in-use mark is left as it was; the element keeps its number.
    return Commit(before, element);
}

ProjectChange DeleteProject(int element) {
    if (!ValidElement(element)) {
        return {IoStatus::Fail(QStringLiteral("That entry is not a project of the list.")), 0};
    }
    const ProjectList before = Projects;
    // The other projects do not move up, so their element numbers stay valid; FirstFreeProject can
    // hand this one out again.
    Projects.ProjectName[element] = QString();
    Projects.ProjectUsed[element] = 0;
    return Commit(before, element);
}

QStringList FixedProjectEntries(const QString& department) {
    QStringList fixed{QLatin1String(kGeneralPurposeName)};
    const QString dept = CleanText(department);
    if (!dept.isEmpty()) {
        fixed << dept;
    }
    return fixed;
}

CardProjectResult AddCardProject(OpenCard& card, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return CardProjectResult::NoName;
    }
    // The page count is kept on page 1, and a count of 0 is taken as one page. The first project
    // added to such a card therefore goes to page 2, while a count of 10 gives 11 and is refused.
    const int added = std::max<int>(card.CurCard[1].PageCount, 1) + 1;
    if (added > CardPage::kMaxPages) {
        return CardProjectResult::CardFull;
    }
    // Blanking the page first drops whatever an earlier use left in it.
    card.CurCard[added] = BlankCardPage();
    card.CurCard[added].ProjectName = trimmed;
    card.CurCard[1].PageCount = static_cast<int16_t>(added);
    // Menu entries count from 0 and pages from 1: page 2 has entry 1.
    MenuItem(QStringLiteral("mitem_job"), added - 1).Caption = trimmed;
    return CardProjectResult::Changed;
}

CardProjectResult ReplaceCardProject(OpenCard& card, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return CardProjectResult::NoName;
    }
    const int page = card.PageIndex;
    // The same floor of one page applies here, so page 1 can be renamed even when the count is 0.
    if (page < 1 || page > std::max<int>(card.CurCard[1].PageCount, 1)) {
        return CardProjectResult::NoPage;
    }
    card.CurCard[page].ProjectName = trimmed;
    MenuItem(QStringLiteral("mitem_job"), page - 1).Caption = trimmed;
    return CardProjectResult::Changed;
}

}  // namespace pw
