#include "core/employee_record.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw {

namespace {

// A stretch of fields that lie in memory as their packed bytes: where it starts in memory and in
// the packed record, and how long it is. A stretch ends where the next field is aligned past
// the packed bytes' end, and each starts at the field after that filler.
struct PackedStretch {
    std::size_t memory;
    std::size_t packed;
    std::size_t length;
};

constexpr std::array<PackedStretch, 8> kEmployeeStretches{{
    {offsetof(EmployeeRecord, Active), 0, 91},
    {offsetof(EmployeeRecord, DateStarted), 91, 14},
    {offsetof(EmployeeRecord, Birthdate), 105, 211},
    {offsetof(EmployeeRecord, SickPaid), 316, 139},
    {offsetof(EmployeeRecord, AccrualSum1), 455, 78},
    {offsetof(EmployeeRecord, AccrualLong1), 533, 53},
    {offsetof(EmployeeRecord, Pra2Amount), 586, 35},
    {offsetof(EmployeeRecord, HolidayCredit), 621, 71},
}};

constexpr bool StretchesCoverTheRecord() {
    std::size_t packed = 0;
    std::size_t memory = 0;
    for (const PackedStretch& s : kEmployeeStretches) {
        if (s.packed != packed || s.memory < memory) {
            return false;
        }
        packed += s.length;
        memory = s.memory + s.length;
    }
    return packed == EmployeeRecord::kRecordSize && memory <= sizeof(EmployeeRecord);
}
static_assert(std::is_trivially_copyable_v<EmployeeRecord>);
static_assert(StretchesCoverTheRecord(),
              "the packed stretches of the employee record follow its fields");

template <std::size_t... I>
void CopyStretches(const char* in, char* to, std::index_sequence<I...>) {
    (std::memcpy(to + kEmployeeStretches[I].memory, in + kEmployeeStretches[I].packed,
                 kEmployeeStretches[I].length),
     ...);
}

}  // namespace

void DecodeEmployeeRecord(const char* in, EmployeeRecord& out) {
    CopyStretches(in, reinterpret_cast<char*>(&out),
                  std::make_index_sequence<kEmployeeStretches.size()>{});
}

int32_t DateTextToNumber(const QString& mmddyy) {
    QString digits = mmddyy;
    digits.remove(QLatin1Char('/'));
    bool ok = false;
    const int32_t n = (QStringLiteral("1") + digits.trimmed()).toInt(&ok);
    return ok ? n : kNoDateNumber;
}

namespace {

// For each Latin-1 character, whether a name part is trimmed of it at its ends: the NUL of a byte
// never written and white space (as QChar::isSpace tells it).
const std::array<bool, 256>& TrimmedFromNames() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> skipped{};
        for (std::size_t c = 0; c < skipped.size(); ++c) {
            skipped[c] = c == 0 || QChar(static_cast<char16_t>(c)).isSpace();
        }
        return skipped;
    }();
    return table;
}

// The N bytes at `bytes` widened to characters at `out`: sixteen at a time where the processor
// interleaves them with zeros in one step.
template <std::size_t N>
void WidenBytes(const char* bytes, char16_t* out) {
#if defined(__SSE2__)
    if constexpr (N % 8 == 0) {
        const __m128i zero = _mm_setzero_si128();
        std::size_t k = 0;
        for (; k + 16 <= N; k += 16) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(sixteen, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8),
                             _mm_unpackhi_epi8(sixteen, zero));
        }
        for (; k < N; k += 8) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(eight, zero));
        }
        return;
    }
#endif
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = static_cast<unsigned char>(bytes[i]);
    }
}

// Writes a field as the name shows it to `out`, which has room for the whole field, and returns
// how many characters it wrote: the NULs of bytes never written dropped, then the white space at
// its ends trimmed (as CleanText does, without its copies: the start-up builds a name for every
// employee).
template <std::size_t N>
std::size_t WriteNamePart(const FixedText<N>& field, char16_t* out) {
    const std::array<bool, 256>& skipped = TrimmedFromNames();
    const char* const bytes = field.bytes.data();
    const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The blank padding is passed over 8 bytes at a time.
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t end = N;
    while (end >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + end - 8, 8);
        if (word != kBlanks) {
            break;
        }
        end -= 8;
    }
    while (end > 0 && skipped[byte(end - 1)]) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && skipped[byte(begin)]) {
        ++begin;
    }
    // The whole field widened (a fixed count, run many characters at a time); the part kept is
    // moved to the front only when something stood before it or a NUL inside it.
    WidenBytes<N>(bytes, out);
    if (begin == 0 && (end == 0 || std::memchr(bytes, 0, end) == nullptr)) {
        return end;
    }
    std::size_t length = 0;
    for (std::size_t i = begin; i < end; ++i) {
        out[length] = byte(i);
        length += byte(i) != 0 ? 1 : 0;  // a NUL is written over by the next character
    }
    return length;
}

template <std::size_t N>
std::size_t WriteSeparator(const char (&separator)[N], char16_t* out) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
        out[i] = static_cast<unsigned char>(separator[i]);
    }
    return N - 1;
}

}  // namespace

std::size_t WriteDisplayName(const EmployeeRecord& e, NameForm form, char16_t* out) {
    // A middle initial never filled in holds a NUL: shown as a blank, never inside the name.
    std::size_t length = 0;
    switch (form) {
        case NameForm::LastFirst:
        case NameForm::LastFirstTight:
            length += WriteNamePart(e.LastName, out);
            length += form == NameForm::LastFirst ? WriteSeparator(" , ", out + length)
                                                  : WriteSeparator(", ", out + length);
            length += WriteNamePart(e.FirstName, out + length);
            length += WriteSeparator(" ", out + length);
            length += WriteNamePart(e.MiddleInitial, out + length);
            break;
        case NameForm::FirstLast:
        case NameForm::FirstLastShort: {
            length += WriteNamePart(e.FirstName, out);
            length += WriteSeparator(" ", out + length);
            if (form == NameForm::FirstLast) {
                if (const std::size_t initial = WriteNamePart(e.MiddleInitial, out + length);
                    initial > 0) {
                    length += initial;
                    length += WriteSeparator(" ", out + length);
                }
            }
            length += WriteNamePart(e.LastName, out + length);
            break;
        }
    }
    return length;
}

QString EmployeeDisplayName(const EmployeeRecord& e, NameForm form) {
    std::array<char16_t, kDisplayNameRoom> name;
    const std::size_t length = WriteDisplayName(e, form, name.data());
    return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(length));
}

bool HoldsPromptRight(const EmployeeRecord& employee) {
    // Rights hold "Y" (or "D") in capitals; anything else is refused.
    const auto holds = [](const FixedText<1>& right, char value) {
        return right.bytes[0] == value;
    };
    using Right = FixedText<1> EmployeeRecord::*;
    constexpr Right kRights[] = {
        &EmployeeRecord::AccessAll,          &EmployeeRecord::AccessEmployeeInfo,
        &EmployeeRecord::AccessOptions,      &EmployeeRecord::AccessStatus,
        &EmployeeRecord::AccessMgmtMail,     &EmployeeRecord::AccessSecurity,
        &EmployeeRecord::AccessQuickView,    &EmployeeRecord::AccessTools,
        &EmployeeRecord::AccessTermination,  &EmployeeRecord::AccessStartup,
        &EmployeeRecord::AccessCardCreation, &EmployeeRecord::AccessCardManagement,
    };
    constexpr Right kDepartmentRights[] = {&EmployeeRecord::AccessCardCreation,
                                           &EmployeeRecord::AccessCardManagement};
    for (const Right right : kRights) {
        if (holds(employee.*right, 'Y')) {
            return true;
        }
    }
    for (const Right right : kDepartmentRights) {
        if (holds(employee.*right, 'D')) {
            return true;
        }
    }
    return false;
}

}  // namespace pw
