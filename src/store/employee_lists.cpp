#include "store/employee_lists.h"

#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/fixed_text.h"
#include "core/seams.h"
#include "core/state_employees.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

namespace {

EmployeeLists& Lists() {
    return EmpLists;
}

// Fills `entries` with the main window's list in place, sorted (FillSortedMainEntries below).
void FillMainEntries(std::vector<ListEntry>& entries, bool honourListFlag);

std::vector<ListEntry> MainEntries(bool honourListFlag) {
    std::vector<ListEntry> entries;
    FillMainEntries(entries, honourListFlag);
    return entries;
}

}  // namespace

std::vector<ListEntry> EmployeeWindowEntries() {
    std::vector<ListEntry> entries;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[n];
        if (e.Active == -1) {
            entries.push_back({WindowListText(e), n});
        }
    }
    SortEntries(entries);
    return entries;
}

void ShowEmployeeWindowList(std::vector<ListEntry> entries, int selected) {
    EmployeeLists& lists = Lists();
    lists.window = std::move(entries);
    if (lists.window.empty()) {
        selected = -1;
    } else {
        selected = std::clamp(selected, 0, static_cast<int>(lists.window.size()) - 1);
    }
    if (Hooks.EmployeeLists.windowList) {
        Hooks.EmployeeLists.windowList(lists.window, selected);
    }
}

int ListPositionOfSlot(const std::vector<ListEntry>& entries, int slot) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slot == slot) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

namespace {

// The most characters a main list text takes.
constexpr std::size_t kMainTextRoom =
    kDisplayNameRoom + 3 + decltype(EmployeeRecord::EmployeeNumber)::kWidth;

// Writes MainListText(e) to `out`, which has room for kMainTextRoom characters, and returns its
// length. Every character is one of the record's bytes or a blank or a comma: within the first
// 256 characters.
std::size_t WriteMainListText(const EmployeeRecord& e, char16_t* out) {
    std::size_t length = WriteDisplayName(e, NameForm::LastFirst, out);
    for (int i = 0; i < 3; ++i) {
        out[length++] = u' ';
    }
    const std::string_view number = e.EmployeeNumber.View();
    const std::size_t last = number.find_last_not_of(' ');
    const std::size_t count = last == std::string_view::npos ? 0 : last + 1;
    for (std::size_t i = 0; i < count; ++i) {
        out[length++] = static_cast<unsigned char>(number[i]);
    }
    return length;
}

}  // namespace

QString MainListText(const EmployeeRecord& e) {
    // The name, three blanks and the number without its trailing blanks, written into one buffer
    // and made a text in one copy.
    std::array<char16_t, kMainTextRoom> buffer;
    const std::size_t length = WriteMainListText(e, buffer.data());
    return QString(reinterpret_cast<const QChar*>(buffer.data()), static_cast<qsizetype>(length));
}

QString WindowListText(const EmployeeRecord& e) {
    return QStringLiteral("       ") + EmployeeDisplayName(e) + QStringLiteral(" - ") +
           e.EmployeeNumber.RightTrimmed();
}

namespace {

// The case-folded form of each of the first 256 characters, as a case-insensitive comparison
// of texts folds them: the names of a list are nearly always made of these.
const std::array<char16_t, 256>& FoldedLatin1() {
    static const std::array<char16_t, 256> folded = [] {
        std::array<char16_t, 256> table{};
        char16_t c = 0;
        for (char16_t& entry : table) {
            entry = QChar(c++).toCaseFolded().unicode();
        }
        return table;
    }();
    return folded;
}

// For each of the first 256 characters, the place of its folded form among the folded forms
// of them all: texts made of these characters compare ignoring case as their bytes of places
// compare, byte by byte.
const std::array<unsigned char, 256>& FoldedRank() {
    static const std::array<unsigned char, 256> rank = [] {
        const std::array<char16_t, 256>& fold = FoldedLatin1();
        std::array<char16_t, 256> forms = fold;
        std::sort(forms.begin(), forms.end());
        const auto end = std::unique(forms.begin(), forms.end());
        std::array<unsigned char, 256> table{};
        for (std::size_t c = 0; c < table.size(); ++c) {
            table[c] = static_cast<unsigned char>(std::lower_bound(forms.begin(), end, fold[c]) -
                                                  forms.begin());
        }
        return table;
    }();
    return rank;
}

// a.compare(b, Qt::CaseInsensitive) < 0, the same answer, without a call into the text
// library per character while both texts stay within the first 256 characters.
bool FoldedLess(const QString& a, const QString& b) {
    const std::array<char16_t, 256>& fold = FoldedLatin1();
    const qsizetype common = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t cx = x[i].unicode();
        const char16_t cy = y[i].unicode();
        if (cx > 0xFF || cy > 0xFF) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
        const char16_t fx = fold[cx];
        const char16_t fy = fold[cy];
        if (fx != fy) {
            return fx < fy;
        }
    }
    return a.size() < b.size();
}

}  // namespace

void SortEntries(std::vector<ListEntry>& entries) {
    // Each text is turned once into the places of its folded characters, and the places of
    // the entries are sorted by these bytes: the same order as FoldedLess, without folding a
    // text again for every comparison nor moving the texts while sorting. A text beyond the
    // first 256 characters is compared as the text library compares it.
    const std::array<unsigned char, 256>& rank = FoldedRank();
    std::size_t total = 0;
    for (const ListEntry& entry : entries) {
        total += static_cast<std::size_t>(entry.text.size());
    }
    // Eight zero bytes past the last key: the first eight bytes of every key can be read as one
    // word.
    constexpr std::size_t kHead = sizeof(std::uint64_t);
    std::string keys(total + kHead, '\0');
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // start and length in `keys`
    spans.reserve(entries.size());
    std::size_t used = 0;
    for (const ListEntry& entry : entries) {
        const auto* text = reinterpret_cast<const char16_t*>(entry.text.constData());
        const auto size = static_cast<std::size_t>(entry.text.size());
        // A text with a character beyond the first 256 (every bit of the characters or'ed
        // together shows it) is sorted the other way.
        char16_t bits = 0;
        for (std::size_t i = 0; i < size; ++i) {
            bits = static_cast<char16_t>(bits | text[i]);
        }
        if (bits > 0xFF) {
            std::stable_sort(
                entries.begin(), entries.end(),
                [](const ListEntry& a, const ListEntry& b) { return FoldedLess(a.text, b.text); });
            return;
        }
        // The places, four characters a turn.
        char* key = keys.data() + used;
        std::size_t i = 0;
        for (; i + 4 <= size; i += 4) {
            key[i] = static_cast<char>(rank[text[i]]);
            key[i + 1] = static_cast<char>(rank[text[i + 1]]);
            key[i + 2] = static_cast<char>(rank[text[i + 2]]);
            key[i + 3] = static_cast<char>(rank[text[i + 3]]);
        }
        for (; i < size; ++i) {
            key[i] = static_cast<char>(rank[text[i]]);
        }
        spans.emplace_back(used, size);
        used += size;
    }
    const auto keyOf = [&](std::size_t i) {
        return std::string_view(keys.data() + spans[i].first, spans[i].second);
    };
    // Most comparisons are settled by the first 8 bytes of the keys, read as one number, first
    // byte highest (zero-padded: a shorter key sorts first, as it does whole); equal keys keep
    // the order of their entries.
    struct Place {
        std::uint64_t head;
        std::size_t entry;
    };
    std::vector<Place> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [start, size] = spans[i];
        std::uint64_t head = qFromBigEndian<std::uint64_t>(keys.data() + start);
        if (size < kHead) {
            head = size == 0 ? 0 : head & (~std::uint64_t{0} << (8 * (kHead - size)));
        }
        order.push_back({head, i});
    }
    std::sort(order.begin(), order.end(), [&](const Place& a, const Place& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        const int c = keyOf(a.entry).compare(keyOf(b.entry));
        return c != 0 ? c < 0 : a.entry < b.entry;
    });
    std::vector<ListEntry> sorted;
    sorted.reserve(entries.size());
    for (const Place& place : order) {
        sorted.push_back(std::move(entries[place.entry]));
    }
    entries = std::move(sorted);
}

namespace {

// The first eight places (FoldedRank) of a text within the first 256 characters as one number,
// first place highest, zero-padded past a shorter text's end: texts whose numbers differ compare
// as their numbers do.
std::uint64_t FoldedHead(const char16_t* text, std::size_t size,
                         const std::array<unsigned char, 256>& rank) {
    std::uint64_t head = 0;
    const std::size_t count = std::min<std::size_t>(size, 8);
    for (std::size_t i = 0; i < count; ++i) {
        head = (head << 8) | rank[text[i]];
    }
    return count == 8 ? head : head << (8 * (8 - count));
}

// Texts a and b, both within the first 256 characters, compared by the places of their folded
// characters, a shorter text first when it is the start of the longer: below zero when a comes
// first, as a case-insensitive comparison orders them (FoldedRank).
int CompareFoldedPlaces(const char16_t* a, std::size_t aSize, const char16_t* b, std::size_t bSize,
                        const std::array<unsigned char, 256>& rank) {
    const std::size_t common = std::min(aSize, bSize);
    for (std::size_t i = 0; i < common; ++i) {
        if (rank[a[i]] != rank[b[i]]) {
            return rank[a[i]] < rank[b[i]] ? -1 : 1;
        }
    }
    return aSize < bSize ? -1 : (aSize > bSize ? 1 : 0);
}

void FillMainEntries(std::vector<ListEntry>& entries, bool honourListFlag) {
    // The texts are written one after another into one buffer, each followed by a NUL, with the
    // first places of its folded characters taken as it is written; they are sorted there, by
    // those places first and by the whole text where those are equal, equal texts in slot order
    // (SortEntries' order: every character is within the first 256).
    struct Made {
        std::uint64_t head;
        std::uint32_t at;      // where its text starts in `chars`
        std::uint16_t length;  // of its text
        std::uint16_t slot;
    };
    const std::array<unsigned char, 256>& rank = FoldedRank();
    const auto chars =
        std::make_unique_for_overwrite<char16_t[]>(kMaxEmployees * (kMainTextRoom + 1));
    std::vector<Made> made;
    made.reserve(kMaxEmployees);
    std::size_t used = 0;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[n];
        if (e.Active == -1 && !(honourListFlag && e.ListFlag.View() == "N")) {
            char16_t* const text = chars.get() + used;
            const std::size_t length = WriteMainListText(e, text);
            text[length] = u'\0';
            made.push_back({FoldedHead(text, length, rank), static_cast<std::uint32_t>(used),
                            static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(n)});
            used += length + 1;
        }
    }
    const char16_t* const all = chars.get();
    std::sort(made.begin(), made.end(), [all, &rank](const Made& a, const Made& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        const int c = CompareFoldedPlaces(all + a.at, a.length, all + b.at, b.length, rank);
        return c != 0 ? c < 0 : a.slot < b.slot;
    });
    // The entries' texts share one block of the text library's, the buffer copied whole: each a
    // part of it that ends before a NUL, as a text of its own does. A text that is changed is
    // copied out of the block first, as every text shared with another is; the block goes when
    // the last text in it does. So the list takes one allocation instead of one for each entry.
    // The old texts are given back first.
    entries.clear();
    entries.reserve(made.size());
    if (made.empty()) {
        return;
    }
    QString block(static_cast<qsizetype>(used), Qt::Uninitialized);
    std::memcpy(static_cast<void*>(block.data()), all, used * sizeof(char16_t));
    QString::DataPointer& shared = block.data_ptr();
    for (const Made& m : made) {
        shared.d_ptr()->ref();
        entries.push_back({QString(QString::DataPointer(shared.d_ptr(), shared.data() + m.at,
                                                        static_cast<qsizetype>(m.length))),
                           m.slot});
    }
}

}  // namespace

const std::vector<ListEntry>& MainEmployeeList() {
    return Lists().main;
}

const QStringList& DepartmentList() {
    return Lists().departments;
}

const std::vector<ListEntry>& EmployeeWindowList() {
    return Lists().window;
}

namespace {

// The departments of the listed employees, each once as first spelled, ignoring case, in
// the order of a case-insensitive comparison. A department is Latin-1 bytes of one width:
// two are the same ignoring case when their folded characters are, and their order is that
// of their folded characters (FoldedRank).
QStringList ListedDepartments() {
    // The places of a department's folded characters as two numbers, first bytes highest:
    // compared as numbers they compare as the texts do.
    using Folded = std::pair<std::uint64_t, std::uint64_t>;
    static_assert(decltype(EmployeeRecord::Department)::kWidth == 16);
    const std::array<unsigned char, 256>& fold = FoldedRank();
    std::vector<std::pair<Folded, int>> seen;  // folded text, slot of its first spelling
    // Every spelling met, as its bytes: a department met again as spelled was settled then,
    // without folding it again.
    std::vector<Folded> spellings;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[n];
        if (e.Active != -1 || e.ListFlag.View() == "N") {
            continue;
        }
        Folded spelling{};
        std::memcpy(&spelling.first, e.Department.bytes.data(), 8);
        std::memcpy(&spelling.second, e.Department.bytes.data() + 8, 8);
        if (std::find(spellings.begin(), spellings.end(), spelling) != spellings.end()) {
            continue;
        }
        spellings.push_back(spelling);
        if (e.Department.IsBlank()) {
            continue;
        }
        Folded folded{};
        for (std::size_t i = 0; i < 8; ++i) {
            folded.first =
                (folded.first << 8) | fold[static_cast<unsigned char>(e.Department.bytes[i])];
            folded.second =
                (folded.second << 8) | fold[static_cast<unsigned char>(e.Department.bytes[i + 8])];
        }
        if (std::none_of(seen.begin(), seen.end(),
                         [&folded](const auto& found) { return found.first == folded; })) {
            seen.emplace_back(folded, n);
        }
    }
    std::sort(seen.begin(), seen.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList departments;
    departments.reserve(static_cast<qsizetype>(seen.size()));
    for (const auto& [folded, slot] : seen) {
        departments << Emp[slot].Department.Raw();
    }
    return departments;
}

}  // namespace

void FillEmpLists() {
    EmployeeLists& lists = Lists();
    FillMainEntries(lists.main, true);
    lists.departments = ListedDepartments();
    if (Hooks.EmployeeLists.mainLists) {
        Hooks.EmployeeLists.mainLists(lists.main, lists.departments);
    }
}

void RefillEmployeeWindowList(int slot) {
    std::vector<ListEntry> entries = EmployeeWindowEntries();
    const int position = ListPositionOfSlot(entries, slot);
    ShowEmployeeWindowList(std::move(entries), position);
}

void RefillListsAfterSave(int selected) {
    ShowEmployeeWindowList(EmployeeWindowEntries(), selected);
    EmployeeLists& lists = Lists();
    lists.main = MainEntries(false);
    if (Hooks.EmployeeLists.mainEmployeeList) {
        Hooks.EmployeeLists.mainEmployeeList(lists.main);
    }
}

}  // namespace pw
