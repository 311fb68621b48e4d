// The shared settings files: every running copy writes its workstation clock code, its card
// printing and PIN change codes, and its own date, time and date order for the other computers.
#pragma once

#include <QString>

namespace pw {

inline constexpr const char* kSyncCodeFile = "NTSFile.rsc";
inline constexpr const char* kPrintCodesFile = "NEPAFile.rsc";
inline constexpr const char* kWriterDateFile = "DFile.rsc";

// Writes "NTSFile.rsc", "NEPAFile.rsc" and "DFile.rsc" in that order, each as record 1 of 160
// bytes, rewritten in place. The fourth field, which no reader uses, is written blank. A
// failure before the date file stops at once (the files not yet written keep their content);
// returns false when any file could not be written.
bool DateFile();

}  // namespace pw
