// Message files and mailboxes: one folder per mailbox under "Messages" in the data folder,
// one 1260-byte record per message file, named by a stamp and " New.txt", " Read.txt" or
// " Sent.txt". Every reader and writer of messages goes through here.
#pragma once

#include "core/data_names.h"
#include "core/employee_record.h"
#include "core/mailbox_name.h"
#include "messages/message_record.h"
#include "write/write_engine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace pw {

inline constexpr int kMaxMessageBody = 600;

// The mailbox names and their folder names are core/mailbox_name.h's.

// DataPath & "Messages/", and the folder of a mailbox with its trailing "/".
QString MessagesFolder();
QString MailboxFolder(const QString& mailbox);

// The body as stored (every character raised by the message shift) and back. Characters
// that typed text never holds (control characters other than tab, CR and LF) are dropped.
QString ShiftMessageBody(const QString& body);
QString UnshiftMessageBody(const FixedText<600>& stored);

// The date format of message records and of the names of message files: "mm-dd-yy" on every
// computer, so that all computers of an installation read the same dates. Records written
// under another order still read where they can only be read one way ("25-12-26").
QString DashFormat();

// A message record's date as the computer shows it: in its own order (DateFmtDash), or as
// stored when it does not read as a date.
QString ShownMessageDate(const QString& stored);

// "mm-dd-yy" & "hhmmss am" & position: the stamp of the files of one message.
QString MessageStamp(const QDateTime& now, int position);

// At least one unread message ("*New.txt", letter case ignored) in the mailbox folder.
bool HasNewMail(const QString& folder);

struct Recipient {
    QString name;      // mailbox name
    int position = 0;  // in the composer's list, from 0
};

// What a sending wrote and what it could not.
// What keeps a message, as a refusal of a character it cannot keep names it.
inline constexpr char kMessageKeeper[] = "The message";

struct SendReport {
    int sent = 0;
    QStringList failures;  // one line per recipient whose message could not be written
};

// Writes, for every recipient, its " New.txt" and then the sender's " Sent.txt" copy, stamped
// with `now`. A stamp whose files exist already gets a "-2", "-3", ... so that no message ever
// replaces another. A body holding a character the files cannot keep is sent to nobody: its
// one failure is the refusal that names the character.
SendReport SendMessageFiles(const QString& sender, const std::vector<Recipient>& recipients,
                            const QString& body, const QDateTime& now);

// Record 1 of a message file; nullopt when it cannot be read whole.
std::optional<MessageRecord> ReadMessageFile(const QString& path);

// One line of the message center's lists.
struct MessageLine {
    QString path;
    QDate date;         // DateSent read as a date (invalid when it does not read)
    QString dateText;   // DateSent trimmed
    QString otherName;  // the sender (received) or the recipient (sent), trimmed
    bool viewed = false;
    // tab, date, tab, sender, tab, mark, tab (received) / tab, recipient, tab, mark, tab (sent)
    QString visible;
};

struct MailboxContent {
    std::vector<MessageLine> received;  // by date sent, then sender
    std::vector<MessageLine> sent;      // by recipient, then date sent
    // Why the mailbox folder could not be read (a link in its place among the reasons: never
    // followed); empty when it was read or is not there. Such a mailbox is not empty, unknown.
    QString unreadable;
};

// Reads every message file of the mailbox folder; unreadable files and records without a date
// (received) or a recipient (sent) are left out. A missing folder is an empty mailbox; one that
// cannot be read says so in `unreadable`.
MailboxContent ReadMailbox(const QString& folder);

// The count warnings of an employee's mailbox: (title, text) for more than 100 received and
// more than 200 sent, in that order.
std::vector<std::pair<QString, QString>> MailboxWarnings(const MailboxContent& box);

struct OpenedMessage {
    MessageRecord record;   // as shown (the received one with its new read date)
    QString path;           // where the message is now
    QString body;           // unshifted
    bool verified = false;  // the software's marker from the 30th character on
    // What could not be stored: the read mark (the message then stays new) or the receipt.
    IoStatus stored;
};

// Opens a received message: the record goes to the " Read.txt" name with today's read date,
// written before the " New.txt" file is deleted, and the read date goes into the sender's
// copy (the read receipt, only into a " Sent.txt" of exactly one record inside the messages
// folder). nullopt when the file cannot be read; what could not be written is in `stored`.
std::optional<OpenedMessage> OpenReceivedMessage(const QString& path, const QDate& today);

// Opens a sent copy (nothing is written).
std::optional<OpenedMessage> OpenSentMessage(const QString& path);

// Deletes the files (a received message's new name, should it have stayed beside its read
// name, with it); returns those that could not be deleted. A file deleted whose folder
// could not be synced afterwards (a power failure may bring it back) goes into `unsynced`.
QStringList DeleteMessageFiles(const QStringList& paths, QStringList* unsynced = nullptr);

// The software's marker text (12 characters) of generated messages.
inline constexpr char kGeneratedMarker[] = "[Punchwell#]";
bool IsGeneratedMessage(const QString& body);

}  // namespace pw
