// The version texts of an executable of this program, read from its file without running it:
// every build carries them in a data block behind a marker, so the host can compare itself
// with the workstation copy.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// In this order: CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
// OriginalFileName, ProductName, ProductVersion.
inline constexpr int kVersionTextCount = 8;
using VersionTexts = std::array<QString, kVersionTextCount>;

inline constexpr int16_t kVersionRead = 1;
inline constexpr int16_t kVersionFailed = 2;

// Reads the eight version texts of the executable at `path`: 1 when all eight were read, 2 on
// failure (no such file, no version block, a block that ends early). The texts read before a
// failure keep their values, the others are empty. Each text is at most 254 characters.
int16_t GetVersionInfo(const QString& path, VersionTexts& texts);

// GetVersionInfo of the running program itself: the texts it was built with, with no look at
// its file. True when `path` is the running program's own file (the same file on disk).
VersionTexts OwnVersionTexts();
bool IsRunningProgram(const QString& path);

// The marker in front of the version block, and the block as this build carries it (marker
// included); tests use them to build files with damaged blocks.
QByteArray VersionBlockMarker();
QByteArray OwnVersionBlock();

}  // namespace pw
