// The project list of Tasks.rsc as the list window (Form23) edits it: up to 100 names of at
// most 20 characters, each in the first free element; and the projects of the open card (at
// most 10 pages), which the card-projects and change-name modes add and rename in memory for
// the card editor's save.
#pragma once

#include "core/open_card.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

inline constexpr int kProjectNameLength = 20;
inline constexpr char kGeneralPurposeName[] = "General Purpose";

// One entry of the list box: its text and the element it stands for (0: a fixed entry).
struct ProjectEntry {
    QString text;
    int element = 0;
    friend bool operator==(const ProjectEntry&, const ProjectEntry&) = default;
};

// The projects of Projects (elements 1 to 100 with a name), trimmed, in alphabetical order
// without regard to case.
std::vector<ProjectEntry> ProjectEntries();

// "Available  " and the number of free places left by `entries` list entries.
QString AvailableCaption(int entries);

// The first element 1 to 100 with no name (blanks or NULs only), whatever its in-use mark; 0
// when every element has one.
int FirstFreeProject();

// Reads Tasks.rsc into Projects (a missing file is an empty list).
IoStatus LoadProjects();

// The list's changes, each written at once through the whole-file writer. A failed write
// leaves Projects as it was before the change and says why. Names are trimmed; an empty name
// is refused, as is a new one when no element is free, and a name holding a character the file
// cannot keep (with the refusal that names it).
inline constexpr char kProjectKeeper[] = "The project list";
struct ProjectChange {
    IoStatus status;
    int element = 0;  // the element written
};
ProjectChange AddProject(const QString& name);
ProjectChange RenameProject(int element, const QString& name);
ProjectChange DeleteProject(int element);

// The fixed entries above the projects in the card modes: "General Purpose", then the
// department when it is not blank.
QStringList FixedProjectEntries(const QString& department);

enum class CardProjectResult { Changed, CardFull, NoName, NoPage };

// Add: a new page after the last one, empty but for its project name, while the card has
// fewer than 10 pages; the card's project menu entry for it takes the name.
CardProjectResult AddCardProject(OpenCard& card, const QString& name);

// Replace (and Change): the project name of the shown page (PageIndex 1 to the page count).
CardProjectResult ReplaceCardProject(OpenCard& card, const QString& name);

}  // namespace pw
