// The write engine: the one header by which the program reads and writes its data files so
// that a failure never costs what was stored. Code outside src/write/ includes this header only.
//
// - IoStatus, the outcome of every file operation (write/io_status.h);
// - reading a whole file, or what a status query sees of it (write/file_read.h);
// - the whole-file writer ReplaceFileContent (temporary file, sync, rename, folder sync), the
//   writer of a new file, copies, the single-record writer WriteBytesAt / UpdateBytesAt with
//   PutBack, removing files and making folders (write/file_write.h);
// - files of fixed-length records read and written by record number, RecordFile
//   (write/record_file.h);
// - the record files' locks and the journal of single-record writes that every reader sees,
//   RecordFileLock and ReadJournaledFile (write/record_journal.h).
//
// Inside the folder each file includes only those before it in this order, so that none
// includes another in a circle (.ci/check_layers): io_status < file_read < record_journal <
// file_write < record_file < write_engine. The folder sits below core and includes nothing
// of the program but the platform layers.
#pragma once

#include "write/file_read.h"
#include "write/file_write.h"
#include "write/io_status.h"
#include "write/record_file.h"
#include "write/record_journal.h"
