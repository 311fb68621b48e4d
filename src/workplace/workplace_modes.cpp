/*
 * Turns a request code into the full description of one workplace tool. The table is built anew at
 * each call and searched by code, and the match is returned as a copy; an empty result is how
 * callers learn that no tool has the code.
 */
#include "workplace/workplace_modes.h"

#include "core/codes.h"

#include <array>

namespace pw {

std::optional<WorkplaceMode> FindWorkplaceMode(int16_t code) {
    // Heights with a sum allow for the panel's top: the organizer's window is 6090 + 390 = 6480
    // twips high, and Panel6 starts at 525, so 5955 twips of it show.
    const std::array<WorkplaceMode, 6> modes{{
        {kPanelBulletin, QStringLiteral("Bulletin Board"), QStringLiteral("BulletinPanel"), 0, 0,
         kBulletinPanelWidth, kBulletinPanelHeight, true},
        {kPanelOrganizer, QStringLiteral("Organize Racks"), QStringLiteral("Panel6"), 0, 525,
         kOrganizerPanelWidth + 90, kOrganizerPanelHeight + 390, false},
        {kPanelStatusMessage, QStringLiteral("Status Message"), QStringLiteral("Panel2"), 0, 450,
         kStatusPanelWidth, kStatusPanelHeight, true},
        {kPanelStatusBoard, QStringLiteral("Employee Status"), QStringLiteral("Panel1"), 90, 585,
         kBoardWindowWidth, kBoardWindowHeight, true},
        {kPanelArchive, QStringLiteral("Archive Time Cards"), QStringLiteral("Archivepanel"), 0,
         525, kArchivePanelWidth + 90, kArchivePanelHeight + 370, false},
        {kPanelRetrieveArchive, QStringLiteral("Retrieve Archived Time Cards"),
         QStringLiteral("RestoreArchivePanel"), 0, 525, kRetrievePanelWidth + 90,
         kRetrievePanelHeight + 600, false},
    }};
    for (const WorkplaceMode& m : modes) {
        if (m.code == code) {
            return m;
        }
    }
    return std::nullopt;
}

}  // namespace pw
