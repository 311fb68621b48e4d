/*
 * Turns card sheets into plain text blocks and stores them in one file inside a folder that only
 * the user can open. EmailLines formats one sheet, using DecimalHours for the hour captions, and
 * WriteEmailText joins the blocks of all sheets before a single write. The target folder is a
 * parameter: PrivateTextFolder supplies the default place, and its empty result is refused by
 * WriteEmailText. The folder is made or checked before any pay data reaches the disk.
 */
#include "printing/card_email.h"

#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace pw {

namespace {

// Text that does not parse counts as 0, so callers that must tell blank from zero test for empty
// text first.
double Number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// `width` is a minimum that counts the point and both decimals, filled with leading zeros: 40.5 at
// width 6 gives "040.50". A longer figure is not cut.
QString Figure(double value, int width) {
    return QString::asprintf("%0*.2f", width, value);
}

}  // namespace

double DecimalHours(const QString& caption, QChar separator) {
    const QString t = caption.trimmed();
    const qsizetype at = t.indexOf(separator);
    // With a '.' separator the caption is a decimal number already; splitting it would read
    // "40.50" as 40 hours 50 minutes, about 40.83.
    if (at < 0 || separator == u'.') {
        return Number(t);
    }
    bool okH = false;
    bool okM = false;
    const int hours = t.left(at).toInt(&okH);
    const int minutes = t.mid(at + 1).toInt(&okM);
    if (!okH || !okM) {
        return 0.0;
    }
    // The sign comes from the text because "-0" parses to plain 0: "-0:15" gives 0 + -1 * 15 / 60
    // = -0.25, and "-1:30" gives -1.5.
    const double sign = t.startsWith(u'-') ? -1.0 : 1.0;
    return hours + sign * minutes / 60.0;
}

QStringList EmailLines(const CardSheet& s) {
    const CardHeader& h = s.back.header;
    const QString status = s.FilingStatus();
    QStringList lines;
    lines << QStringLiteral("Employee : ") + h.name + QStringLiteral("   ") + h.number;
    lines << s.back.idCaption + QStringLiteral(" :    ") + s.IdNumber() + BackRowCaption(0) +
                 QStringLiteral("    ") + h.exemptions + QStringLiteral("  Status : ") +
                 (status.isEmpty() ? QStringLiteral("None") : status);
    lines << QStringLiteral("Card Dates :    ") + s.face.firstDate + QStringLiteral("  -  ") +
                 s.face.lastDate;
    lines << QStringLiteral("Project : ") + s.ProjectTitle();
    struct Row {
        const char* name;
        int index;
    };
    // One index picks the hours, the rate and the amount of a row. The names are padded to 16
    // characters so that the figures line up.
    static constexpr BoundedArray<Row, 0, 6> kRows{{{{"Regular Hours   ", 20},
                                                     {"Overtime Rate A ", 21},
                                                     {"Overtime Rate B ", 22},
                                                     {"Sick Leave      ", 25},
                                                     {"Vacation Time   ", 26},
                                                     {"Personal Time   ", 27},
                                                     {"Birthday Pay    ", 8}}}};
    for (const Row& r : kRows) {
        const double hours = DecimalHours(s.Hours(r.index), s.hourSeparator);
        // Trimmed first, so that a caption of blanks counts as omitted too. The amount is taken
        // from the sheet, not multiplied here: "40:30", "12.00" and "486.00" print as 040.50,
        // 012.00 and 0486.00.
        const QString rate = s.Rate(r.index).trimmed();
        const QString amount = s.Amount(r.index).trimmed();
        // An omitted rate or amount stays empty rather than reading as zero.
        lines << QString::fromLatin1(r.name) + QLatin1Char(',') + Figure(hours, 6) +
                     QStringLiteral(" hrs.   X   ") + s.currency +
                     (rate.isEmpty() ? QString() : Figure(Number(rate), 6)) +
                     QStringLiteral("   =   ") + s.currency +
                     (amount.isEmpty() ? QString() : Figure(Number(amount), 7));
    }
    return lines;
}

QString PrivateTextFolder() {
    // Beside the program's own data folder, which is the program folder unless another is
    // given (and may be shared), never inside it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/Punchwell/Private");
}

IoStatus WriteEmailText(const std::vector<CardSheet>& sheets, const QString& folder,
                        QString* written) {
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFileInfo info(folder);
    if (folder.isEmpty()) {
        return IoStatus::Fail(CannotWriteText(folder, QStringLiteral("no private folder")));
    }
    // exists() follows links, so a link to nowhere looks missing; the isSymLink test sends it to
    // the refusal below instead of to mkdir.
    if (!info.exists() && !info.isSymLink()) {
        // Made here for the text alone, so that only its owner may enter it from the start and
        // the text is never readable by others, not even while it is being written.
        if (!QDir().mkpath(info.absolutePath()) ||
            !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return IoStatus::Fail(
                CannotWriteText(folder, QStringLiteral("the folder cannot be made")));
        }
    } else if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid() ||
               (info.permissions() & others)) {
        // A folder the program did not make keeps its permissions: the text is not put where
        // others may read it.
        return IoStatus::Fail(CannotWriteText(
            QDir(folder).filePath(QString::fromLatin1(kEmailTextName)),
            QStringLiteral("the folder is not one that only you can open; make it private "
                           "to you, or remove it and the program makes it anew")));
    }
    // Characters outside Latin-1 become "?". The blocks follow each other with no blank line
    // between them.
    QByteArray bytes;
    for (const CardSheet& sheet : sheets) {
        for (const QString& line : EmailLines(sheet)) {
            bytes += line.toLatin1();
            bytes += "\r\n";
        }
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(kEmailTextName));
    const IoStatus status = ReplaceFileContent(path, bytes);
    if (!status.ok) {
        return status;
    }
    // If the mode cannot be set, the new file is removed, so a failure here leaves no pay data
    // behind.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        QFile::remove(path);
        return IoStatus::Fail(CannotWriteText(path, QStringLiteral("cannot make it private")));
    }
    // Set only on success; after a failure the caller's string is unchanged.
    if (written != nullptr) {
        *written = path;
    }
    return status;
}

QString EmailWrittenText(const QString& path) {
    return QStringLiteral(
               "The e-mail text of the card was written to %1. It has not been sent: "
               "attach it or copy it into a message of your own.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace pw
