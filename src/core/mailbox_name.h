// Mailbox names and the folders that hold them: the one mapping every reader and writer of
// mailboxes uses (the messages, the rack's new-mail flag), so that each finds what the others
// made.
#pragma once

#include "core/employee_record.h"

#include <QString>

namespace pw {

// An employee's mailbox name: trim(trim(last) & " , " & trim(first) & " " & trim(initial)),
// zero characters left out.
QString EmployeeMailbox(const EmployeeRecord& e);

// The folder name of a mailbox: the characters that a folder name cannot hold (slashes,
// colons, wildcards, quotes, angle brackets, bars, control characters) become "_", and a
// name of only dots becomes "_".
QString MailboxFolderName(const QString& mailbox);

// The folder name of an employee's mailbox.
QString EmployeeMailboxFolderName(const EmployeeRecord& e);

}  // namespace pw
