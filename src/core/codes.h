// The answer and request codes that windows exchange through DialogCode, MsgCode and the other
// request words, as named constants: no bare code numbers in the logic.
#pragma once

#include <cstdint>

namespace pw {

// Password prompt: the request codes callers put into DialogCode before they show it, each
// naming the prompt's title and the employee right that lets an employee in.

inline constexpr int16_t kAskEmployeeDatabase = -5000;
inline constexpr int16_t kAskCardManagement = -5001;
inline constexpr int16_t kAskOptionsMenu = -5002;
inline constexpr int16_t kAskCardCreation = -5003;
inline constexpr int16_t kAskCommandAccess = -5005;
inline constexpr int16_t kAskEmployeeStatus = -6005;
inline constexpr int16_t kAskTimeOff = -6050;
inline constexpr int16_t kAskMessageCenter = -4000;
inline constexpr int16_t kAskSecurityFunctions = -3000;
inline constexpr int16_t kAskLockRacks = -2501;
inline constexpr int16_t kAskUnlockRacks = -2502;
inline constexpr int16_t kAskBulletinEditor = -1100;
inline constexpr int16_t kAskStartup = -1131;
inline constexpr int16_t kAskCloseProgram = -9000;
inline constexpr int16_t kAskSecuritySettings = -9100;
inline constexpr int16_t kAskQuickView = -9190;

// What a granted close request leaves in DialogCode; every other grant leaves the request code.
inline constexpr int16_t kCloseGranted = 5;
// What a cancelled or refused prompt leaves in DialogCode.
inline constexpr int16_t kPromptCancelled = 0;

// DeptFilter when the manager is not limited to a department.
inline constexpr char kNoDeptFilter[] = "***none***";

}  // namespace pw
