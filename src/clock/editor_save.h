// Ending a card edit: Save writes the card the editor was opened on and the leave banks of
// that card's employee, Close puts the card and the banks back as they were when the editor
// opened unless they were saved. Where the edit started decides who gives the card's lock up.
#pragma once

#include "cards/card_room.h"
#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/employee_record.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace pw {

class TimeEditor;

enum class EditOrigin {
    Rack,          // the open card of the rack: its lock goes with the ribbon's Save or Undo
    ManagerPanel,  // a card of the manager's card list: its lock goes when the editor closes
};

// What the editor was opened on, fixed when it opens, so that a rack that moves or another
// card chosen in the panel meanwhile never redirects the save.
struct EditSession {
    EditOrigin origin = EditOrigin::Rack;
    QString cardPath;
    CardRoom room;  // the room of the card's settled folder, through which the save writes it
    int16_t empSlot = 0;
    std::function<void()> releaseLock;  // gives the manager's card lock up; may be empty
    CardSet pagesAtOpen{};
    EmployeeRecord empAtOpen{};
    bool open = false;
};

// The card face's values of the page shown, as the window holds them.
struct CardFaceValues {
    BoundedArray<QString, 0, 6> tips{}, tipsTag{};    // EnterTip 0-6: Tips and TipsTag 1-7
    BoundedArray<QString, 0, 6> miles{}, milesTag{};  // Label50 7-13: Miles and MilesTag 0-6
    QString name, number;                             // EmpName 0 and 1
};

// Opens the editor on the engine's open card (its CurCard, page PageIndex, and CurEmp): records
// the session and the state to go back to, and loads the engine.
void OpenEditor(TimeEditor& editor, EditSession& session, EditOrigin origin,
                const QString& cardPath, CardRoom room, int16_t empSlot,
                std::function<void()> releaseLock = {});

// The editor's Save: copies the engine (and the face, when given) into the page, writes the
// session's employee's fourteen bank fields into that one record (re-read from the file,
// under its lock) and into the table, then every page of the card to the session's path.
// On a failure the card file and the employee record are as they were, the pages in memory
// keep the edits (plain) for another try, the user is told, and the editor stays open.
// On success the editor closes keeping what was saved.
IoStatus SaveEditor(TimeEditor& editor, EditSession& session,
                    const std::optional<CardFaceValues>& face = std::nullopt);

// Closes the editor; unless `keep`, the pages and the banks go back to what they were when
// it opened. A manager's card gives its lock up; a rack card keeps it.
void CloseEditor(TimeEditor& editor, EditSession& session, bool keep = false);

}  // namespace pw
