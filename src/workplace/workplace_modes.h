// The workplace panel's modes: which tool a request code opens, with its caption, its panel,
// where the panel sits and how large the window becomes.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

struct WorkplaceMode {
    int16_t code = 0;
    QString caption;  // CaptionLbl
    QString panel;    // the panel shown; the others stay hidden
    int panelLeft = 0;
    int panelTop = 0;
    int width = 0;  // the window, in twips
    int height = 0;
    bool startTimer = false;  // Timer1: the work that waits until the window is on screen
};

// The mode of `code`; nothing for a code the window does not know (it then closes at once).
std::optional<WorkplaceMode> FindWorkplaceMode(int16_t code);

// The panels' design sizes, in twips.
inline constexpr int kBulletinPanelWidth = 8745;
inline constexpr int kBulletinPanelHeight = 3780;
inline constexpr int kOrganizerPanelWidth = 7425;
inline constexpr int kOrganizerPanelHeight = 6090;
inline constexpr int kStatusPanelWidth = 5535;
inline constexpr int kStatusPanelHeight = 3690;
inline constexpr int kBoardWindowWidth = 10060;
inline constexpr int kBoardWindowHeight = 6840;
// The card archive's panels: the window is as wide as a panel and 90 twips more, and 370
// (archive) or 600 (retrieve) twips higher; the panel, placed 525 twips down, keeps the lower
// part of its height free.
inline constexpr int kArchivePanelWidth = 7500;
inline constexpr int kArchivePanelHeight = 4560;
inline constexpr int kRetrievePanelWidth = 7500;
inline constexpr int kRetrievePanelHeight = 4380;

}  // namespace pw
