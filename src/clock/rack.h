// The card rack's refill: which employee and which card each of the ten rack slots shows, the
// captions, the In/Out strip and the mail flag. The main window copies the result into its
// controls; everything here works without a window.
#pragma once

#include "cards/rack_cards.h"
#include "clock/clock_layout.h"
#include "core/bounded_array.h"
#include "core/employee_record.h"
#include "core/list_entry.h"
#include "platform/folder_names.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pw {

// The punch state shown by a slot that holds no employee.
inline constexpr int16_t kRackEmpty = 0;

struct RackSlot {
    int16_t empSlot = 0;  // the employee's slot in Emp; 0 = the slot is empty
    QString name;         // CardsLbl: "  Last , First I"
    QString number;       // Label8: the trimmed employee number
    QString path;         // RackPath: the card file shown
    bool newMail = false;
    int16_t state = kRackEmpty;  // GetPunchState of the card shown
    // Why the employee's card folder cannot be read (its path and the reason); the slot then
    // shows the employee with no card to open. Empty for a folder that was read.
    QString unreadable;
};

using RackSlots = BoundedArray<RackSlot, 0, kRackSlots - 1>;

struct RackRequest {
    std::vector<ListEntry> employees;  // List1, alphabetical
    QStringList personal;              // List9: "name<TAB>rack number"; empty = ordinary mode
    int rackNumber = 0;                // the personal rack shown
    int start = 0;                     // index into `employees` (ordinary mode)
};

// The grey (0xRRGGBB) every refill gives the names.
inline constexpr uint32_t kRackNameGrey = 0x717171;

// The caption of the name label: two blanks, last name, " , ", first name, a blank, initial.
QString RackCaption(const EmployeeRecord& e);

// Whether an employee bound to a workstation ("~NAME" in CardStation) is shown on this one.
bool ShownAtThisStation(const QString& cardStation, int16_t mgmtAllowed,
                        const QString& computerName);

// The employees the rack considers, in order: List1 from `start` on, or in personal mode the
// List1 entry that is each name assigned to the rack number (whole text, ignoring case).
std::vector<ListEntry> RackCandidates(const RackRequest& request);

// The whole refill: reads Emp, Config, DataPath and the card files, leaves RackCard holding the
// last card examined and sets RackPath and RackUnreadable. An employee whose card folder cannot
// be read keeps a slot, with no card and the reason. Never deletes, never shows a message.
RackSlots FillRack(const RackRequest& request);

// What the card of an employee whose card folder cannot be read shows on it; its tool tip and a
// press on it give the reason.
inline constexpr const char* kRackUnreadableCaption = "cannot be read";

// A press on rack slot `index` (either button): when its employee's card folder cannot be read,
// or its card cannot be opened for a reason other than another holder's lock (looked at again
// now: the folder or the card may have changed since the refill), tells why, asks no PIN,
// opens nothing, and returns true; otherwise false.
bool TellUnreadableRackCard(int index);

}  // namespace pw
