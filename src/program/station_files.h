// The shared settings files: the host writes its workstation clock code and its card printing
// and PIN change codes for the workstations to read at their start; every running copy writes
// its own date, time and date order.
#pragma once

#include "core/data_names.h"
#include "write/write_engine.h"

#include <QString>

namespace pw {

// True when this copy runs as a workstation (executable "PwlPWS").
bool RunsAsWorkstation();

// Writes "NTSFile.rsc", "NEPAFile.rsc" and "DFile.rsc" in that order, each as record 1 of 160
// bytes (bytes a longer file holds past the record stay): the two code files through the
// whole-file writer, and only when they do not already hold their record; the date file, which
// nobody reads back, in place without a sync. Only the host writes the first two: a
// workstation must not send the copy of the host's codes it took at its start back over a
// later change. The fourth field, which no reader uses, is written blank. A failure before the
// date file stops at once (the files not yet written keep their content); returns false when
// any file could not be written, with `status` (optional) saying why.
bool DateFile(IoStatus* status = nullptr);

}  // namespace pw
