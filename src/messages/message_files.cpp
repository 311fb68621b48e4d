#include "messages/message_files.h"

#include "core/clean_text.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

namespace pw {

namespace {

// The amount every character of a message body is raised by, wrapping within one byte. Only
// byte 1, which typed text never holds, would land on the blank that pads the field.
constexpr int kBodyShift = 31;

const QString kNewEnding = QLatin1Char(' ') + QLatin1String(kNewMessageEnding);
const QString kReadEnding = QLatin1Char(' ') + QLatin1String(kReadMessageEnding);
const QString kSentEnding = QLatin1Char(' ') + QLatin1String(kSentMessageEnding);
// The claim of a stamp while its message is written: no reader of a mailbox takes it for a
// message or for new mail.
const QString kClaimEnding = QStringLiteral(" New.claim");

// Claims `path` for a new message: created empty only when nothing has that name (in any
// letter case). 0 when claimed, EEXIST when the name is taken, else why it could not be made or
// looked up; `why` then holds the words.
int Claim(const QString& path, QString* why) {
    const FoundFile found = LookUpFile(path);
    if (found.Failed()) {
        *why = LookUpReason(path, found.error);
        return found.error;
    }
    if (found.Found()) {
        return EEXIST;
    }
    // Made only where no name is, not even a link's; opened as a regular file alone.
    const int fd = OpenRegular(QFile::encodeName(path), O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0) {
        const int err = errno;
        *why = SystemErrorText(err);
        return err;
    }
    ::close(fd);
    return 0;
}

// Removes the claims in the mailbox folder `box` whose messages are there (new or read): their
// senders are done with them, and one that could not remove its claim left it behind. A claim
// without its message may be a sender's at work, and stays. Only so many claims are looked at.
void ClearFinishedClaims(const QString& box) {
    constexpr int kMostClaims = 64;
    QDirIterator it(box, {QLatin1Char('*') + kClaimEnding}, QDir::Files | QDir::Hidden);
    for (int seen = 0; seen < kMostClaims && it.hasNext(); ++seen) {
        const QString claim = it.next();
        const QString stamp = claim.left(claim.size() - kClaimEnding.size());
        if (LookUpFile(stamp + kNewEnding).Found() || LookUpFile(stamp + kReadEnding).Found()) {
            (void)RemoveFile(claim);
        }
    }
}

// A received message not opened yet: its name ends in "New.txt" (any letter case).
bool IsNewName(const QString& name) {
    return name.endsWith(QLatin1String(kNewMessageEnding), Qt::CaseInsensitive);
}

// The name of the same message opened, for a name IsNewName takes.
QString ReadNameOf(const QString& newName) {
    const QLatin1String newEnding(kNewMessageEnding);
    return newName.left(newName.size() - newEnding.size()) + QLatin1String(kReadMessageEnding);
}

// The name the message opened as `readName` had before, for a name ending in "Read.txt".
QString NewNameOf(const QString& readName) {
    const QLatin1String readEnding(kReadMessageEnding);
    return readName.left(readName.size() - readEnding.size()) + QLatin1String(kNewMessageEnding);
}

IoStatus WriteMessage(const QString& path, const MessageRecord& record) {
    return ReplaceFileContent(path, EncodeRecord(record));
}

QString Mark(bool viewed) {
    return viewed ? QStringLiteral("Y") : QStringLiteral("N");
}

QDate ReadDashDate(const QString& text) {
    const QString t = text.trimmed();
    QDate d = ParseDate(t, DashFormat());
    if (d.isValid()) {
        return d;
    }
    for (const char* f : {"mm-dd-yy", "dd-mm-yy", "yy-mm-dd"}) {
        d = ParseDate(t, QString::fromLatin1(f));
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

// The sender's copy of a received record as this computer reaches it: the stored path from its
// "Messages" folder on, under this computer's data folder. Only a " Sent.txt" file directly in
// a mailbox folder of "Messages" qualifies (the folder is the third component from the end, so
// a data folder whose own path holds the word does not mislead); empty otherwise.
QString SentCopyHere(const MessageRecord& r) {
    QString stored = r.SentCopyPath.RightTrimmed().remove(QChar(0));
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = stored.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 3) {
        return {};
    }
    const QString& messages = parts[parts.size() - 3];
    const QString& box = parts[parts.size() - 2];
    const QString& file = parts.last();
    if (messages.compare(QLatin1String(kMessagesFolder), Qt::CaseInsensitive) != 0 ||
        box == QLatin1String("..") || box == QLatin1String(".") || !file.endsWith(kSentEnding)) {
        return {};
    }
    return MessagesFolder() + box + QLatin1Char('/') + file;
}

}  // namespace

QString MessagesFolder() {
    return DataPath + QLatin1String(kMessagesFolder) + QLatin1Char('/');
}

QString MailboxFolder(const QString& mailbox) {
    return MessagesFolder() + MailboxFolderName(mailbox) + QLatin1Char('/');
}

QString ShiftMessageBody(const QString& body) {
    const QByteArray latin = body.left(kMaxMessageBody).toLatin1();
    QByteArray out;
    for (const char ch : latin) {
        const int c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') {
            continue;
        }
        out.append(static_cast<char>((c + kBodyShift) & 0xFF));
    }
    return QString::fromLatin1(out);
}

QString UnshiftMessageBody(const FixedText<600>& stored) {
    const QByteArray latin = stored.Trimmed().toLatin1();
    QByteArray out;
    for (const char ch : latin) {
        const int c = static_cast<unsigned char>(ch);
        out.append(static_cast<char>((c - kBodyShift + 256) & 0xFF));
    }
    return QString::fromLatin1(out);
}

QString DashFormat() {
    return QStringLiteral("mm-dd-yy");
}

QString ShownMessageDate(const QString& stored) {
    const QDate date = ReadDashDate(stored);
    return date.isValid() && !DateFmtDash.isEmpty() ? FormatDate(date, DateFmtDash) : stored;
}

QString MessageStamp(const QDateTime& now, int position) {
    const QTime t = now.time();
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return FormatDate(now.date(), DashFormat()) +
           QStringLiteral("%1%2%3 %4")
               .arg(h, 2, 10, QLatin1Char('0'))
               .arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0'))
               .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm")) +
           QString::number(position);
}

bool HasNewMail(const QString& folder) {
    // Every mailbox of the rack is looked at every few seconds: one that has not changed since
    // its last look is answered after one look at its folder, a missing one after one failed
    // look, never after a listing.
    // A cache: a listing is answered only while the folder's stamp holds; not program state.
    static FolderNamesCache names;
    const FolderRead read = names.Read(DataPath, folder, FolderEntries::Files);
    if (!read.Listed()) {
        return false;
    }
    const QStringList* files = &read.names;
    // A message opened while its new name could not go is read: its read name is there too.
    return std::any_of(files->begin(), files->end(), [&files](const QString& name) {
        return IsNewName(name) && !files->contains(ReadNameOf(name), Qt::CaseInsensitive);
    });
}

namespace {

// Makes the mailbox folder `box` where it is missing; a link in its place (or in the place of
// the messages folder) is refused, never followed, as is a folder that cannot be opened.
IoStatus MakeMailbox(const QString& box) {
    const int fd = OpenFolderBelow(DataPath, box);
    if (fd >= 0) {
        ::close(fd);
        return IoStatus::Ok();
    }
    if (errno != ENOENT) {
        return IoStatus::Fail(FolderErrorText(box, errno));
    }
    // Every part there is a folder: the missing ones are made below them.
    if (const int err = MakeFolderBelow(DataPath, box)) {
        return IoStatus::Fail(FolderErrorText(box, err));
    }
    return MakeFolderPath(box);
}

}  // namespace

SendReport SendMessageFiles(const QString& sender, const std::vector<Recipient>& recipients,
                            const QString& body, const QDateTime& now) {
    SendReport report;
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(body)) {
        report.failures << UnkeptCharRefusal(QString::fromLatin1(kMessageKeeper), unkept->code,
                                             true);
        return report;
    }
    const QString from = sender.trimmed();
    if (IoStatus made = MakeMailbox(MailboxFolder(from)); !made) {
        report.failures << QStringLiteral("%1: %2").arg(from, made.message);
    }
    const QString shifted = ShiftMessageBody(body);
    for (const Recipient& r : recipients) {
        const QString name = r.name.trimmed();
        const QString box = MailboxFolder(name);
        if (IoStatus made = MakeMailbox(box); !made) {
            report.failures << QStringLiteral("%1: the mailbox folder cannot be made (%2)")
                                   .arg(name, made.message);
            continue;
        }
        ClearFinishedClaims(box);
        const QString base = MessageStamp(now, r.position);
        QString stamp;
        QString newPath;
        QString sentPath;
        QString claim;
        // A stamp is free when no file of the message has it; it is claimed (under a name no
        // reader takes for mail) while its files are written, so that no other sender takes it
        // meanwhile, and the recipient's file appears only whole. A name that could not be
        // looked up or claimed stops the message, with the reason: the stamp may be free.
        QString failure;
        const auto free = [&] {
            for (const QString& path : {newPath, box + stamp + kReadEnding, sentPath}) {
                const FoundFile found = LookUpFile(path);
                if (found.Failed()) {
                    failure = LookUpReason(path, found.error);
                }
                if (!found.Missing()) {
                    return false;
                }
            }
            return true;
        };
        for (int k = 1; k < 1000 && failure.isEmpty(); ++k) {
            stamp = k == 1 ? base : base + QLatin1Char('-') + QString::number(k);
            newPath = box + stamp + kNewEnding;
            sentPath = MailboxFolder(from) + stamp + kSentEnding;
            claim = box + stamp + kClaimEnding;
            if (free()) {
                const int claimed = Claim(claim, &failure);
                if (claimed == 0) {
                    // A message written under this stamp while it was looked at has its files
                    // now.
                    if (free()) {
                        break;
                    }
                    (void)RemoveFile(claim);
                } else if (claimed == EEXIST) {
                    failure.clear();
                }
            }
            newPath.clear();
        }
        if (!failure.isEmpty()) {
            report.failures
                << QStringLiteral("%1: the message cannot be delivered (%2)").arg(name, failure);
            continue;
        }
        if (newPath.isEmpty()) {
            report.failures << QStringLiteral("%1: no free name for the message.").arg(name);
            continue;
        }
        // The claim goes when its message is written or given up. The claim of a delivered
        // message that cannot go now, or that a power failure brings back (its removal is not
        // synced), is cleared by the next message into this mailbox (ClearFinishedClaims): the
        // message went all the same, and no reader takes a claim for mail.
        const auto release = [&claim] { (void)StepRemove(QFile::encodeName(claim)); };
        MessageRecord rec;
        rec.DateSent = FormatDate(now.date(), DashFormat());
        rec.DateRead = QString();
        rec.SenderName = from;
        rec.SentCopyPath = sentPath;
        rec.RecipientName = name;
        rec.Body = shifted;
        if (IoStatus s = WriteMessage(newPath, rec); !s) {
            report.failures << QStringLiteral("%1: %2").arg(name, s.message);
            release();
            continue;
        }
        if (IoStatus s = WriteMessage(sentPath, rec); !s) {
            report.failures << QStringLiteral("%1: delivered, but the sent copy was not kept (%2)")
                                   .arg(name, s.message);
        }
        release();
        ++report.sent;
    }
    return report;
}

std::optional<MessageRecord> ReadMessageFile(const QString& path) {
    RecordFile file(path, MessageRecord::kRecordSize);
    return file.ReadRecord<MessageRecord>(1);
}

MailboxContent ReadMailbox(const QString& folder) {
    MailboxContent box;
    const QDir dir(folder);
    FolderRead read = ReadFolder(DataPath, folder, FolderEntries::Files);
    if (!read.Listed()) {
        if (read.Unreadable()) {
            box.unreadable = FolderErrorText(folder, read.error);
        }
        return box;
    }
    const QStringList names = std::move(read.names);
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            continue;
        }
        // A message opened while its new name could not go is listed once, as read.
        if (IsNewName(name) && names.contains(ReadNameOf(name), Qt::CaseInsensitive)) {
            continue;
        }
        const QString path = dir.filePath(name);
        const bool sentCopy = name.endsWith(QLatin1String(kSentMessageEnding));
        if (name.contains(QLatin1String("Sent")) && !sentCopy) {
            continue;
        }
        const std::optional<MessageRecord> r = ReadMessageFile(path);
        if (!r) {
            continue;  // unreadable: left out
        }
        MessageLine line;
        line.path = path;
        line.dateText = CleanText(r->DateSent.Raw());
        line.date = ReadDashDate(line.dateText);
        if (sentCopy) {
            line.otherName = CleanText(r->RecipientName.Raw());
            if (line.otherName.isEmpty()) {
                continue;
            }
            line.viewed = r->DateRead.Raw().contains(QLatin1Char('-'));
            line.visible = QStringLiteral("\t%1\t%2\t").arg(line.otherName, Mark(line.viewed));
            box.sent.push_back(line);
        } else {
            line.otherName = CleanText(r->SenderName.Raw());
            if (line.dateText.isEmpty()) {
                continue;
            }
            line.viewed = !name.endsWith(QLatin1String(kNewMessageEnding));
            line.visible =
                QStringLiteral("\t%1\t%2\t%3\t")
                    .arg(ShownMessageDate(line.dateText), line.otherName, Mark(line.viewed));
            box.received.push_back(line);
        }
    }
    std::sort(
        box.received.begin(), box.received.end(), [](const MessageLine& a, const MessageLine& b) {
            return std::tie(a.date, a.otherName, a.path) < std::tie(b.date, b.otherName, b.path);
        });
    std::sort(box.sent.begin(), box.sent.end(), [](const MessageLine& a, const MessageLine& b) {
        return std::tie(a.otherName, a.date, a.path) < std::tie(b.otherName, b.date, b.path);
    });
    return box;
}

std::vector<std::pair<QString, QString>> MailboxWarnings(const MailboxContent& box) {
    std::vector<std::pair<QString, QString>> out;
    const QString nl = QStringLiteral("\n");
    const QString nl2 = QStringLiteral("\n\n");
    if (box.received.size() > 100) {
        out.emplace_back(QStringLiteral(" Please Delete Read Messages"),
                         QStringLiteral("Your Messages Received list has more than 100 messages.") +
                             nl2 +
                             QStringLiteral("Please delete any messages that you have read to "
                                            "provide space for") +
                             nl + QStringLiteral("future messages.") + nl2 +
                             QStringLiteral("Failure to delete read messages may prevent you "
                                            "from receiving future messages."));
    }
    if (box.sent.size() > 200) {
        out.emplace_back(
            QStringLiteral(" Please Delete Un-Needed Messages"),
            QStringLiteral("Your Messages Sent list has more than 200 messages.") + nl2 +
                QStringLiteral("Please delete any messages that you do not need to keep.") + nl2 +
                QStringLiteral("Failure to delete un-needed messages may prevent you from "
                               "sending new messages."));
    }
    return out;
}

bool IsGeneratedMessage(const QString& body) {
    return body.indexOf(QLatin1String(kGeneratedMarker), 29, Qt::CaseInsensitive) >= 0;
}

std::optional<OpenedMessage> OpenReceivedMessage(const QString& path, const QDate& today) {
    std::optional<MessageRecord> r = ReadMessageFile(path);
    if (!r) {
        return std::nullopt;
    }
    OpenedMessage opened;
    opened.path = path;
    const bool unread = IsNewName(path);
    if (unread) {
        opened.path = ReadNameOf(path);
    }
    const QString readDate = FormatDate(today, DashFormat());
    r->DateRead = readDate;
    // The message is written under its new name before the old name goes, so that a failed
    // write never costs the message; an old name that cannot go takes the new one back with
    // it. Should both names stay, the mailbox lists the message once, as read.
    opened.stored = ReplaceFileContent(opened.path, EncodeRecord(*r));
    // What could not be stored is told with whatever else could not be.
    // An old name removed whose removal may not survive a power failure is stored all the same
    // (should it come back, the mailbox lists the message once, as read), and told.
    const auto tell = [&opened](const IoStatus& failed) {
        if (opened.stored) {
            opened.stored = failed;
        } else {
            opened.stored.message += QLatin1Char(' ') + failed.message;
            opened.stored.unsynced = opened.stored.unsynced && failed.Done();
        }
    };
    if (opened.stored && opened.path != path) {
        opened.stored = RemoveFile(path);
        const FoundFile old = opened.stored.Done() ? FoundFile{} : LookUpFile(path);
        if (old.Failed()) {
            // Whether the old name is still there is not known: both names stay as they are.
            tell(IoStatus::Fail(LookUpErrorText(path, old.error)));
        } else if (!opened.stored.Done() && old.Found()) {
            // The old name cannot be removed: it is renamed over the new one (one message
            // again, listed as read), and the read date is written once more.
            if (StepRename(QFile::encodeName(path), QFile::encodeName(opened.path)) == 0) {
                (void)SyncFolder(QFileInfo(path).absolutePath());
                opened.stored.message += QStringLiteral(" It was renamed instead.");
                if (IoStatus again = ReplaceFileContent(opened.path, EncodeRecord(*r)); !again) {
                    opened.stored.message += QLatin1Char(' ') + again.message;
                }
            } else {
                (void)RemoveFile(opened.path);
            }
        }
    } else if (opened.stored && !unread &&
               path.endsWith(QLatin1String(kReadMessageEnding), Qt::CaseInsensitive)) {
        // An earlier opening whose new name could not go: it goes now.
        if (const FoundFile stale = LookUpFile(NewNameOf(path)); stale.Found()) {
            opened.stored = RemoveFile(stale.path);
        } else if (stale.Failed()) {
            opened.stored = IoStatus::Fail(LookUpErrorText(NewNameOf(path), stale.error));
        }
    }
    // Where the message is now: under its new name unless it stayed under the old one.
    if (const FoundFile now = LookUpFile(opened.path); now.Missing()) {
        opened.path = path;
    } else if (now.Failed()) {
        tell(IoStatus::Fail(LookUpErrorText(opened.path, now.error)));
    }
    opened.record = *r;
    opened.body = UnshiftMessageBody(r->Body);
    opened.verified = IsGeneratedMessage(opened.body);
    // The read receipt: a sender's copy that is gone is no receipt to write; one that is there
    // but cannot take it, or that could not be looked up (the sender's mailbox cannot be
    // opened), is told, with whatever else could not be stored.
    const QString wanted = SentCopyHere(*r);
    const FoundFile found = wanted.isEmpty() ? FoundFile{{}, ENOENT} : LookUpFile(wanted);
    if (found.Missing()) {
        return opened;
    }
    if (found.Failed()) {
        tell(IoStatus::Fail(QStringLiteral("The read receipt could not be written: ") +
                            LookUpErrorText(wanted, found.error)));
        return opened;
    }
    const QString& copy = found.path;
    const QFileInfo info(copy);
    std::optional<MessageRecord> sent;
    if (info.isFile() && info.size() == MessageRecord::kRecordSize) {
        sent = ReadMessageFile(copy);
    }
    IoStatus receipt =
        sent ? IoStatus::Ok()
             : IoStatus::Fail(QStringLiteral("The read receipt could not be written into %1 (it "
                                             "is not a message file).")
                                  .arg(QDir::toNativeSeparators(copy)));
    if (sent) {
        sent->DateRead = readDate;
        receipt = ReplaceFileContent(copy, EncodeRecord(*sent));
        if (!receipt) {
            receipt.message =
                QStringLiteral("The read receipt could not be written: ") + receipt.message;
        }
    }
    if (!receipt) {
        tell(receipt);
    }
    return opened;
}

std::optional<OpenedMessage> OpenSentMessage(const QString& path) {
    std::optional<MessageRecord> r = ReadMessageFile(path);
    if (!r) {
        return std::nullopt;
    }
    OpenedMessage opened;
    opened.path = path;
    opened.record = *r;
    opened.body = UnshiftMessageBody(r->Body);
    opened.verified = IsGeneratedMessage(opened.body);
    return opened;
}

QStringList DeleteMessageFiles(const QStringList& paths, QStringList* unsynced) {
    QStringList files;
    QStringList kept;
    for (const QString& p : paths) {
        files << p;
        // A message read while its new name could not go: that name goes with it, or it would
        // come back as new.
        if (p.endsWith(QLatin1String(kReadMessageEnding), Qt::CaseInsensitive)) {
            if (const FoundFile stale = LookUpFile(NewNameOf(p)); stale.Found()) {
                files << stale.path;
            } else if (stale.Failed()) {
                kept << NewNameOf(p);  // it may be there still, and come back as new
            }
        }
    }
    for (const QString& p : files) {
        if (!RemoveFile(p)) {
            if (!LookUpFile(p).Missing()) {
                kept << p;
            } else if (unsynced != nullptr) {
                *unsynced << p;
            }
        }
    }
    return kept;
}

}  // namespace pw
