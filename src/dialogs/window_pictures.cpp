#include "dialogs/window_pictures.h"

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

// One to four digits 0 to 9, as a number; nullopt otherwise.
std::optional<int> ReadNumber(QStringView word) {
    if (word.isEmpty() || word.size() > 4) {
        return std::nullopt;
    }
    int n = 0;
    for (const QChar c : word) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// "-" for a single control, "3" for one element, "10-13" for a run; false when unreadable.
bool ReadElements(const QString& word, int& first, int& last) {
    if (word == QLatin1String("-")) {
        first = last = -1;
        return true;
    }
    const qsizetype dash = word.indexOf(QLatin1Char('-'));
    const std::optional<int> from =
        ReadNumber(QStringView(word).left(dash < 0 ? word.size() : dash));
    const std::optional<int> to = dash < 0 ? from : ReadNumber(QStringView(word).mid(dash + 1));
    if (!from || !to) {
        return false;
    }
    first = *from;
    last = *to;
    return first <= last;
}

// A picture's name: small letters, digits and dashes, not starting with a dash.
bool IsPictureName(const QString& word) {
    if (word.isEmpty() || word.front() == QLatin1Char('-')) {
        return false;
    }
    for (const QChar c : word) {
        const bool letter = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !digit && c != QLatin1Char('-')) {
            return false;
        }
    }
    return true;
}

}  // namespace

WindowPictureTable ParseWindowPictures(const QString& text) {
    WindowPictureTable table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Read without regular expressions: this table is read at every start, and a first
        // expression costs its library's pages and a compile.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        WindowPictureRow row;
        const std::optional<PictureLook> look =
            f.size() == 5 ? LookOf(f[4]) : std::optional<PictureLook>{};
        if (!look || !ReadElements(f[2], row.first, row.last) || !IsPictureName(f[3])) {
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
