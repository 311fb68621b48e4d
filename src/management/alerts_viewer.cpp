#include "management/alerts_viewer.h"

#include "core/program_font.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "platform/printer_page.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <algorithm>

namespace pw {

namespace {

// A stored text cut at its first NUL; `trim` also takes the blanks off both ends.
template <std::size_t N>
QString Shown(const FixedText<N>& text, bool trim = true) {
    QString raw = text.Raw();
    if (const qsizetype nul = raw.indexOf(QChar(0)); nul >= 0) {
        raw.truncate(nul);
    }
    return trim ? raw.trimmed() : raw;
}

void Heading(PageSink& page) {
    page.SetFont(QString::fromLatin1(kProgramFontFamily), 14, false);
    page.Print(QString());
    page.CurrentX = 1000;
    page.Print(QString(48, QLatin1Char(' ')) + QStringLiteral("Employee Alerts"));
    page.Print(QString());
    page.SetFont(QString::fromLatin1(kProgramFontFamily), 11, false);
}

}  // namespace

QStringList AlertRows(const AlertTable& table) {
    QStringList rows;
    for (int n = 1; n <= kAlertEntries; ++n) {
        if (AlertPresent(table[n])) {
            rows << QStringLiteral("\t") + Shown(table[n].Sender) + QStringLiteral("  -\t") +
                        Shown(table[n].AlertText);
        }
    }
    return rows;
}

std::optional<std::vector<bool>> AlertSearchSelection(const QStringList& rows,
                                                      const QString& search) {
    if (search.isEmpty()) {
        return std::nullopt;
    }
    std::vector<bool> selected(static_cast<std::size_t>(rows.size()), false);
    if (search.size() < kAlertSearchMinimum) {
        return selected;
    }
    for (qsizetype r = 0; r < rows.size(); ++r) {
        selected[static_cast<std::size_t>(r)] = rows[r].contains(search, Qt::CaseInsensitive);
    }
    return selected;
}

QString AlertsCaption(int count) {
    return QStringLiteral("(") + QString::number(count) + QStringLiteral(") Employee Alerts");
}

IoStatus DeleteAlerts(AlertTable& table, const std::vector<bool>& selected) {
    // The chosen alerts by their whole stored record: rows of the list that was read when
    // the viewer opened no longer name the same entries once another computer has stored a
    // new alert in front of them.
    std::vector<QByteArray> chosen;
    std::size_t row = 0;
    for (int n = 1; n <= kAlertEntries; ++n) {
        if (!AlertPresent(table[n])) {
            continue;
        }
        if (row < selected.size() && selected[row]) {
            chosen.push_back(EncodeRecord(table[n]));
        }
        ++row;
    }
    const QString path = AlertFilePath();
    const RecordFileLock lock(path, RecordFileLock::Use::Change);
    if (!lock.held()) {
        return lock.status();
    }
    AlertTable stored{};
    if (IoStatus read = ReadAlertTable(stored); !read) {
        return read;
    }
    AlertTable kept{};
    for (int n = 1; n <= kAlertEntries; ++n) {
        kept[n].Sender = QString(35, QLatin1Char(' '));
        kept[n].AlertText = QString(80, QLatin1Char(' '));
    }
    int next = 1;
    for (int n = 1; n <= kAlertEntries; ++n) {
        if (!AlertPresent(stored[n])) {
            continue;
        }
        // Each chosen record takes away one stored entry: of two equal alerts, deleting one
        // keeps the other.
        const auto match = std::find(chosen.begin(), chosen.end(), EncodeRecord(stored[n]));
        if (match != chosen.end()) {
            chosen.erase(match);
            continue;
        }
        kept[next++] = stored[n];
    }
    QByteArray bytes;
    for (int n = 1; n <= kAlertEntries; ++n) {
        bytes += EncodeRecord(kept[n]);
    }
    ClearAttr(path);
    if (IoStatus written = ReplaceFileContent(path, bytes); !written) {
        return written;
    }
    table = kept;
    Alerts = kept;
    return IoStatus::Ok();
}

bool PrintAlerts(PageSink& page, const AlertTable& table, const std::vector<bool>& chosen) {
    page.SetDocName(QStringLiteral("Employee Alerts"));
    Heading(page);
    int printed = 0;
    std::size_t row = 0;
    for (int n = 1; n <= kAlertEntries; ++n) {
        if (!AlertPresent(table[n])) {
            continue;
        }
        const bool print = row < chosen.size() && chosen[row];
        ++row;
        if (!print) {
            continue;
        }
        // A new page only when another alert follows, so a full page leaves no empty one.
        if (printed > 0 && printed % kAlertsPerPage == 0) {
            page.NewPage();
            Heading(page);
        }
        const QString name = Shown(table[n].Sender) + QStringLiteral("   -");
        page.CurrentX = 5800 - page.TextWidth(name);
        page.Print(name, false);
        page.CurrentX = 6000;
        page.Print(Shown(table[n].AlertText, false));
        ++printed;
    }
    return page.EndDoc();
}

}  // namespace pw
