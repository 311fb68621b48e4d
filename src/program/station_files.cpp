#include "program/station_files.h"

#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/state_station.h"
#include "core/time_text.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace pw {

namespace {

IoStatus WriteStationFile(const char* name, const StationSettingsRecord& record) {
    const QString wanted = DataPath + QString::fromLatin1(name);
    const FoundFile target = PathForWriting(wanted);
    if (target.Failed()) {
        return IoStatus::Fail(CannotWriteText(wanted, LookUpReason(wanted, target.error)));
    }
    const QString& path = target.path;
    const QByteArray bytes = EncodeRecord(record);
    // The host's two code files are written every few ticks with what they already hold: a
    // file whose record is already that one is left alone (no temporary file, sync and rename
    // for nothing). A file that cannot be read is written.
    // Only a regular file is read (a link in its place is refused by the writer below).
    const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY);
    if (fd >= 0) {
        QByteArray current;
        const bool same = ReadAllAt(fd, 0, bytes.size(), current) == 0 && current == bytes;
        ::close(fd);
        if (same) {
            return IoStatus::Ok();
        }
    }
    ClearAttr(path);
    RecordFile file(path, StationSettingsRecord::kRecordSize);
    return file.RewriteFirst({bytes});
}

// The date file is written where it is: record 1 over the old bytes, whatever a longer file
// holds past it kept. It only notes when this copy last ran and nothing reads it back, so it
// goes through no temporary file and no sync: a crash in the middle of a write leaves a garbled
// note that the next write mends, and the disk is spared a sync, a rename and a folder sync on
// four ticks of every cycle. A file made here whose write failed is taken away again.
IoStatus WriteDateFile(const StationSettingsRecord& record) {
    // One look at the exact spelling tells whether it is there and whether it may be written;
    // another spelling is looked for only without it. A read-only file is made writable first,
    // as before every write of these files.
    QString path = DataPath + QString::fromLatin1(kWriterDateFile);
    QByteArray native = QFile::encodeName(path);
    // A link is looked at, not followed: it is refused at the open below.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        const FoundFile target = PathForWriting(path);
        if (target.Failed()) {
            return IoStatus::Fail(CannotWriteText(path, LookUpReason(path, target.error)));
        }
        path = target.path;
        native = QFile::encodeName(path);
        ClearAttr(path);
    } else if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
        ClearAttr(path);
    }
    const auto failed = [&path](int err) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    };
    bool made = false;
    // Only a regular file is written: a link in its place is not followed, a FIFO not waited on.
    int fd = OpenRegular(native, O_WRONLY);
    if (fd < 0 && errno == ENOENT) {
        fd = OpenRegular(native, O_WRONLY | O_CREAT | O_EXCL);
        made = fd >= 0;
        if (fd < 0 && errno == EEXIST) {  // another computer made it just now
            fd = OpenRegular(native, O_WRONLY);
        }
    }
    if (fd < 0) {
        return failed(errno);
    }
    int err = WriteAllAt(fd, EncodeRecord(record), 0);
    if (StepClose(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err != 0) {
        if (made) {
            (void)StepRemove(native);
        }
        return failed(err);
    }
    return IoStatus::Ok();
}

}  // namespace

bool RunsAsWorkstation() {
    return ExeName == QLatin1String(kWorkstationExecutable);
}

bool DateFile(IoStatus* status) {
    IoStatus ignored;
    IoStatus& result = status != nullptr ? *status : ignored;
    if (!RunsAsWorkstation()) {
        StationRec.Setting2 = TimeSyncCode.Raw();
        // The security level is not handed to other computers: nobody reads it there.
        StationRec.Setting4 = QString();
        // The third field carries the PIN change code of the print codes file's last write.
        // Before the buffer was first filled it holds the same code already, so that the first
        // two writes of a run agree and the second does not rewrite the file for nothing.
        const auto& third = StationRec.Setting3.bytes;
        if (std::all_of(third.begin(), third.end(), [](char b) { return b == '\0'; })) {
            StationRec.Setting3 = PinChangeCode.Raw();
        }
        if (!(result = WriteStationFile(kSyncCodeFile, StationRec))) {
            return false;
        }
        StationRec.Setting2 = CardPrintCode.Raw();
        StationRec.Setting3 = PinChangeCode.Raw();
        if (!(result = WriteStationFile(kPrintCodesFile, StationRec))) {
            return false;
        }
    }
    const QDateTime now = Now();
    DateRec.Setting2 = FormatDate(now.date(), DateFmtMedium);
    DateRec.Setting1 = ClockStyle != 0 ? now.time().toString(QStringLiteral("H:mm:ss"))
                                       : FormatNamedTime(now.time(), QStringLiteral("Long Time"));
    DateRec.Setting3 = DateOrder;
    DateRec.Setting4 = QString();
    return (result = WriteDateFile(DateRec)).ok;
}

}  // namespace pw
