#include "employees/rename_record.h"

#include <algorithm>
#include <iterator>

namespace pw {

namespace {

constexpr char kRecordHeader[] = "Punchwell rename record";
constexpr char kRecordEnd[] = "End of rename record";
// The suffix of a key whose value is percent-encoded UTF-8.
constexpr char kEncodedKey[] = " (encoded)";

// The keys of the record's lines ("Key: value"), and the member each fills.
struct RecordKey {
    const char* key;
    QString RenameRecord::*single;
    QStringList RenameRecord::*list;
};
const RecordKey kRecordKeys[] = {
    {"Old name", &RenameRecord::oldName, nullptr},
    {"Old number", &RenameRecord::oldNumber, nullptr},
    {"New name", &RenameRecord::newName, nullptr},
    {"New number", &RenameRecord::newNumber, nullptr},
    {"SSN", &RenameRecord::ssn, nullptr},
    {"Old card folder", &RenameRecord::oldFolder, nullptr},
    {"New card folder", &RenameRecord::newFolder, nullptr},
    {"Old mailbox", &RenameRecord::oldMailbox, nullptr},
    {"New mailbox", &RenameRecord::newMailbox, nullptr},
    {"Card", nullptr, &RenameRecord::cards},
    {"Card digest", nullptr, &RenameRecord::cardDigests},
    {"File", nullptr, &RenameRecord::files},
    {"Archived card", nullptr, &RenameRecord::archived},
};

// A value one line of Latin-1 text carries as it is.
bool FitsALine(const QString& value) {
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
           QString::fromLatin1(value.toLatin1()) == value;
}

// A folder or file name as the record may give it: one entry of a folder, never a way out of it.
bool PlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QChar(0));
}

// A digest as the record gives it: SHA-256 in lowercase hex.
bool PlainDigest(const QString& digest) {
    return digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

}  // namespace

QByteArray EncodeRenameRecord(const RenameRecord& r) {
    QByteArray out = QByteArray(kRecordHeader) + '\n';
    for (const RecordKey& k : kRecordKeys) {
        const QStringList values = k.single != nullptr ? QStringList{r.*k.single} : r.*k.list;
        for (const QString& value : values) {
            if (FitsALine(value)) {
                out += QByteArray(k.key) + ": " + value.toLatin1() + '\n';
            } else {
                out += QByteArray(k.key) + kEncodedKey + ": " + value.toUtf8().toPercentEncoding() +
                       '\n';
            }
        }
    }
    return out + kRecordEnd + '\n';
}

std::optional<RenameRecord> DecodeRenameRecord(const QByteArray& bytes, QString* why) {
    const auto refuse = [why](const QString& reason) -> std::optional<RenameRecord> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    // Every line ends with a line feed, the end line too: a record cut anywhere lacks its end.
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || !lines.last().isEmpty() || lines.at(lines.size() - 2) != kRecordEnd) {
        return refuse(QStringLiteral("it is cut short"));
    }
    lines.removeLast();
    lines.removeLast();
    if (lines.first() != kRecordHeader) {
        return refuse(QStringLiteral("it does not begin as a rename record"));
    }
    RenameRecord r;
    bool seen[std::size(kRecordKeys)] = {};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0) {
            return refuse(QStringLiteral("line %1 is not a line of a rename record").arg(i + 1));
        }
        QByteArray key = line.left(colon);
        const bool encoded = key.endsWith(kEncodedKey);
        if (encoded) {
            key.chop(qsizetype(qstrlen(kEncodedKey)));
        }
        const auto k = std::find_if(std::begin(kRecordKeys), std::end(kRecordKeys),
                                    [&key](const RecordKey& rk) { return key == rk.key; });
        if (k == std::end(kRecordKeys)) {
            return refuse(QStringLiteral("line %1 is not a line of a rename record").arg(i + 1));
        }
        const QByteArray raw = line.mid(colon + 2);
        const QString value = encoded ? QString::fromUtf8(QByteArray::fromPercentEncoding(raw))
                                      : QString::fromLatin1(raw);
        if (k->single != nullptr) {
            bool& once = seen[std::distance(std::begin(kRecordKeys), k)];
            if (once) {
                return refuse(QStringLiteral("it gives the %1 twice").arg(QLatin1String(k->key)));
            }
            once = true;
            r.*k->single = value;
        } else {
            (r.*k->list) << value;
        }
    }
    for (std::size_t i = 0; i < std::size(kRecordKeys); ++i) {
        if (kRecordKeys[i].single != nullptr && !seen[i]) {
            return refuse(
                QStringLiteral("it does not give the %1").arg(QLatin1String(kRecordKeys[i].key)));
        }
    }
    QStringList names = r.cards + r.files + r.archived;
    names << r.oldFolder << r.newFolder;
    if (!r.oldMailbox.isEmpty()) {
        names << r.oldMailbox;
    }
    if (!r.newMailbox.isEmpty()) {
        names << r.newMailbox;
    }
    if (const auto bad = std::find_if_not(names.begin(), names.end(), PlainName);
        bad != names.end()) {
        return refuse(QStringLiteral("\"%1\" is not the name of a file in a folder").arg(*bad));
    }
    if (!r.cardDigests.isEmpty() && r.cardDigests.size() != r.cards.size()) {
        return refuse(QStringLiteral("it does not give one card digest for each card"));
    }
    if (const auto bad = std::find_if_not(r.cardDigests.begin(), r.cardDigests.end(), PlainDigest);
        bad != r.cardDigests.end()) {
        return refuse(QStringLiteral("\"%1\" is not a card digest").arg(*bad));
    }
    // A rename that changes only the letter case of the folder's name moves the cards into a
    // folder of the new spelling: two folders, as the rename writes them.
    if (r.oldFolder == r.newFolder) {
        return refuse(QStringLiteral("its old and new card folder are the same folder"));
    }
    return r;
}

}  // namespace pw
