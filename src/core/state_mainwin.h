// Shared state: the main window's life on this computer (role, heartbeat counters, start-up
// results the other windows read).
#pragma once

#include "core/bounded_array.h"
#include "core/notice_record.h"

#include <QString>

#include <array>
#include <cstdint>

namespace pw {

struct MainWindowState {
    // the running executable's name without extension: "PwlPWS" on a workstation
    QString ExeName{};
    // heartbeat tick count of the 21-tick cycle, 0 to 20 (0 at start-up)
    int16_t HeartbeatCount{};
    // 5 after start-up: the next heartbeat tick runs its start-up block
    int16_t FirstTickMark{};
    // weekday of the last daily copies of the employee files; "none" at start
    QString CopyStamp{};
    // -1 when the current time's designator is "AM" at the last morning check, else 0
    int16_t MorningFlag{};
    // -1 when this workstation found at start that it cannot write the shared program folder;
    // employees cannot punch then, since nothing they punch could be saved
    int16_t NoWriteAccess{};
    // rack page buttons' geometry in twips by kind (1 RackButton left/top, 2 Shape12 left/top,
    // 3 RackNo left/top, 4 Shape12 width/height), button (0 to 10) and coordinate (1, 2)
    BoundedArray<BoundedArray<BoundedArray<int16_t, 0, 2>, 0, 10>, 0, 4> RackButtonGeometry{};

    // the bulletin the main window's strip shows (file "Bulletin.txt")
    NoticeRecord BulletinRec{};
    // the last change time of "Bulletin.txt" when it was last read; empty at start
    QString BulletinFileStamp{};

    friend bool operator==(const MainWindowState&, const MainWindowState&) = default;
};
inline MainWindowState MainWin;

inline auto& ExeName = MainWin.ExeName;
inline auto& HeartbeatCount = MainWin.HeartbeatCount;
inline auto& FirstTickMark = MainWin.FirstTickMark;
inline auto& CopyStamp = MainWin.CopyStamp;
inline auto& MorningFlag = MainWin.MorningFlag;
inline auto& NoWriteAccess = MainWin.NoWriteAccess;
inline auto& RackButtonGeometry = MainWin.RackButtonGeometry;
inline auto& BulletinRec = MainWin.BulletinRec;
inline auto& BulletinFileStamp = MainWin.BulletinFileStamp;

}  // namespace pw
