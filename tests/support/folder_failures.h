// The ways a folder of the program folder fails to be read, for the tables of the tests of its
// readers: an error made to fail the folder's open (FailFolderOpenForTest), or a link in its
// place (error 0), with the reason the reader names.
#pragma once

#include <cerrno>

namespace pw::test {

struct FolderFailure {
    const char* name;
    int error;  // made to fail the folder's open; 0: a link stands in its place
    const char* reason;
};

inline constexpr FolderFailure kFolderFailures[] = {
    {"an I/O error", EIO, "Input/output error"},
    {"too many open files", EMFILE, "Too many open files"},
    {"no permission", EACCES, "Permission denied"},
    {"a link in its place", 0, "a link, not a folder"},
};

}  // namespace pw::test
