#include "dialogs/window_pictures.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace pw {

namespace {

std::optional<PictureLook> LookOf(const QString& word) {
    if (word == QLatin1String("face")) {
        return PictureLook::Face;
    }
    if (word == QLatin1String("bare")) {
        return PictureLook::Bare;
    }
    if (word == QLatin1String("grey")) {
        return PictureLook::Grey;
    }
    return std::nullopt;
}

// "-" for a single control, "3" for one element, "10-13" for a run; false when unreadable.
bool ReadElements(const QString& word, int& first, int& last) {
    if (word == QLatin1String("-")) {
        first = last = -1;
        return true;
    }
    static const QRegularExpression run(QStringLiteral("^(\\d{1,4})(?:-(\\d{1,4}))?$"));
    const QRegularExpressionMatch m = run.match(word);
    if (!m.hasMatch()) {
        return false;
    }
    first = m.captured(1).toInt();
    last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
    return first <= last;
}

}  // namespace

WindowPictureTable ParseWindowPictures(const QString& text) {
    WindowPictureTable table;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression pictureName(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.split(blanks);
        WindowPictureRow row;
        const std::optional<PictureLook> look =
            f.size() == 5 ? LookOf(f[4]) : std::optional<PictureLook>{};
        if (!look || !ReadElements(f[2], row.first, row.last) ||
            !pictureName.match(f[3]).hasMatch()) {
            if (table.error.isEmpty()) {
                table.error = QStringLiteral("line %1: %2").arg(i + 1).arg(line);
            }
            continue;
        }
        row.window = f[0];
        row.control = f[1];
        row.picture = f[3];
        row.look = *look;
        table.rows.push_back(row);
    }
    return table;
}

QString PicturePath(const QString& picture) {
    return QStringLiteral(":/pictures/") + picture + QStringLiteral(".png");
}

}  // namespace pw
