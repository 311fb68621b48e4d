/*
 * Carries the bulletin between the editor and its file. On opening, the stored record is read and
 * turned into a draft; on "Start" or "Suspend", the typed text and the option become a new record
 * that replaces the whole file, and only after that is the main window asked to look again. The
 * body is stored shifted, so reading and posting each pass it through the matching helper.
 */
#include "workplace/bulletin_editor.h"

#include "core/bulletin.h"
#include "core/clock.h"
#include "core/kept_text.h"
#include "core/main_face.h"
#include "core/record_codec.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/file_names.h"
#include "write/write_engine.h"

namespace pw {

namespace {

QString BulletinPath() {
    // Its writer looks the name up again, and refuses what it could not look up.
    const QString found = LookUpFile(DataPath + QLatin1String(kBulletinFile)).path;
    return found.isEmpty() ? DataPath + QLatin1String(kBulletinFile) : found;
}

}  // namespace

// Unlike BulletinPath, this makes up no name: an empty look-up ends the read with nothing.
std::optional<NoticeRecord> ReadStoredBulletin() {
    const QString path = LookUpFile(DataPath + QLatin1String(kBulletinFile)).path;
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return RecordFile(path, NoticeRecord::kRecordSize).ReadRecord<NoticeRecord>(1);
}

BulletinDraft DraftOfBulletin(const std::optional<NoticeRecord>& stored) {
    BulletinDraft draft;
    if (!stored || stored->ShowHours < 1) {
        return draft;
    }
    // Off until an option matches: 4 stored hours choose option 1 and turn it on, while 6 hours
    // match none and leave option 2 chosen with the indicator off.
    draft.indicatorOn = false;
    for (int i = 0; i < static_cast<int>(kBulletinHours.size()); ++i) {
        if (kBulletinHours[i] == stored->ShowHours) {
            draft.choice = i;
            draft.indicatorOn = true;
        }
    }
    draft.text = UnshiftBulletinText(stored->Body).left(kBulletinMaxText);
    draft.suspended = stored->Suspended == -1;
    return draft;
}

NoticeRecord PostedBulletin(const QString& text, int choice, bool suspend, const QDateTime& now) {
    NoticeRecord r;
    r.PostedAt = PostedAtText(now);
    r.Suspended = suspend ? -1 : 0;
    // An index outside the options, such as -1 or 5, stores the 8 hours of the design choice.
    const int c = choice >= 0 && choice < static_cast<int>(kBulletinHours.size())
                      ? choice
                      : kBulletinDesignChoice;
    r.ShowHours = kBulletinHours[c];
    // Cut and trimmed while the text is still plain, before the shift. Only blanks at the end go;
    // a line end there stops the trimming.
    QString body = text.left(kBulletinMaxText);
    while (body.endsWith(QLatin1Char(' '))) {
        body.chop(1);
    }
    r.Body = ShiftBulletinText(body);
    return r;
}

IoStatus WriteBulletin(const NoticeRecord& bulletin) {
    return ReplaceFileContent(BulletinPath(), EncodeRecord(bulletin));
}

IoStatus StoreBulletin(const QString& text, int choice, bool suspend) {
    IoStatus status = IoStatus::Ok();
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text)) {
        status = IoStatus::Fail(
            UnkeptCharRefusal(QString::fromLatin1(kBulletinKeeper), unkept->code, true));
    } else {
        status = WriteBulletin(PostedBulletin(text, choice, suspend, Now()));
    }
    if (!status) {
        ShowSystemMessage(status.message + QStringLiteral("\n\nThe bulletin was not changed."),
                          QStringLiteral(" Bulletin Board"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return status;
    }
    // The main window's line follows the file: read again at once, whatever its time stamp.
    BulletinFileStamp.clear();
    // There may be no active main window; the bulletin is stored all the same.
    if (MainFace* face = ActiveMainFace()) {
        face->CheckBulletins();
    }
    return status;
}

}  // namespace pw
