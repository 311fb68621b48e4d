// What every fuzz target shares: a program without windows, alone in a program folder of its
// own that is emptied for each input, so that the input's bytes are all a reader sees.
//
// A target is fuzz/<name>_fuzz.cpp with its seed files in fuzz/seeds/<name>/; it defines
// LLVMFuzzerTestOneInput, calls StartInput() first, puts the bytes where the reader looks
// (PutFile) and calls the real reader, then what the program does next with what was read.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace pw::fuzz {

// The clock every input runs at: Monday 2026-12-14, 9:00.
QDateTime FuzzNow();

// Starts one input: the program folder empty, the shared state as start-up leaves it (date
// formats, DataPath, PersonalPath), the clock at FuzzNow(), no locks held, message boxes
// answered with their default button without being shown.
void StartInput();

// The input as bytes (a copy).
QByteArray Bytes(const uint8_t* data, std::size_t size);

// Full path of `name` in the program folder.
QString Data(const QString& name);

// The seed file `name` (a path below fuzz/seeds/, as "card_file/three_pages.Crd"), for a target
// that needs a sound file beside its input. A seed that cannot be read stops the run.
QByteArray Seed(const char* name);

// Writes `bytes` as the file `name` of the program folder (its folders are made) and returns
// its full path. A file that cannot be written stops the run: the target would test nothing.
QString PutFile(const QString& name, const QByteArray& bytes);

}  // namespace pw::fuzz
