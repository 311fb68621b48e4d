// The tray icon record: window, icon, callback message and tip of the notification-area icon.
#pragma once

#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

// Kept in memory only, in the oldest and smallest form of the shell's icon record; the tray
// layer reads its values from here. Handles are 32-bit.
struct NotifyIconData {
    static constexpr int kRecordSize = 88;

    int32_t cbSize{};            // 0: 88
    int32_t hWnd{};              // 4
    int32_t uID{};               // 8: 1
    int32_t uFlags{};            // 12: 7, message, icon and tip are valid
    int32_t uCallbackMessage{};  // 16: 512, the mouse-move message
    int32_t hIcon{};             // 20
    FixedText<64> szTip{};       // 24: at most 63 characters, a NUL, then blanks

    template <class V>
    void Fields(V& v) {
        v("cbSize", cbSize);
        v("hWnd", hWnd);
        v("uID", uID);
        v("uFlags", uFlags);
        v("uCallbackMessage", uCallbackMessage);
        v("hIcon", hIcon);
        v("szTip", szTip);
    }

    friend bool operator==(const NotifyIconData&, const NotifyIconData&) = default;
};

}  // namespace pw
