// The one codec of fixed-length records: every record type lists its fields once, in file
// order, and this header turns that list into packed little-endian bytes and back, and into
// a table of (name, offset, width, kind) for checks and tests.
//
// A record type R provides
//     static constexpr int kRecordSize = ...;
//     template <class V> void Fields(V& v) { v("Active", Active); v("LastName", LastName); ... }
// Fields are packed one after another with no filler; arrays (std::array or BoundedArray) are
// laid out element by element, and the layout table names each element by its own index.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace pw {

enum class FieldKind { Text, Int16, Int32, Int64, Float32, Byte };

struct FieldInfo {
    QString name;
    int offset = 0;
    int width = 0;
    FieldKind kind = FieldKind::Text;
};

namespace codec_detail {

template <class T>
struct IsFixedText : std::false_type {};
template <std::size_t N>
struct IsFixedText<FixedText<N>> : std::true_type {};

// An array field, and the index its first element goes by (0 unless its bounds say otherwise).
template <class T>
struct IsArrayField : std::false_type {};
template <class T, std::size_t N>
struct IsArrayField<std::array<T, N>> : std::true_type {
    static constexpr long long kFirst = 0;
    static constexpr std::size_t kCount = N;
};
template <class T, long long First, long long Last>
struct IsArrayField<BoundedArray<T, First, Last>> : std::true_type {
    static constexpr long long kFirst = First;
    static constexpr std::size_t kCount =
        std::tuple_size_v<typename BoundedArray<T, First, Last>::Base>;
};

template <class T>
constexpr bool IsTextArray() {
    if constexpr (IsArrayField<T>::value) {
        return IsFixedText<typename T::value_type>::value;
    } else {
        return false;
    }
}

template <class T>
void PutLittle(char* out, T value) {
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<char>(u & 0xFF);
        u = static_cast<U>(u >> 8);
    }
}

template <class T>
T GetLittle(const char* in) {
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        u = static_cast<U>((u << 8) | static_cast<unsigned char>(in[i]));
    }
    return static_cast<T>(u);
}

template <class T>
constexpr std::size_t WidthOf() {
    if constexpr (IsFixedText<T>::value) {
        return T::kWidth;
    } else if constexpr (IsArrayField<T>::value) {
        return IsArrayField<T>::kCount * WidthOf<typename T::value_type>();
    } else {
        static_assert(std::is_arithmetic_v<T>, "record fields are texts, numbers or arrays");
        return sizeof(T);
    }
}

// Moves the bytes of one field between a record and its packed form. The offsets are the
// running sum of the field widths, so once the field list is inlined every offset is a
// constant: no name is looked at and nothing is allocated.
template <bool kEncode>
class ByteWalker {
public:
    using Buffer = std::conditional_t<kEncode, char*, const char*>;
    explicit ByteWalker(Buffer buffer) : at_(buffer) {}

    template <class T>
    void operator()(const char*, T& field) {
        Move(field);
    }

private:
    template <class T>
    void Move(T& field) {
        using U = std::remove_const_t<T>;
        if constexpr (IsTextArray<U>()) {
            // Texts of an array lie back to back in memory as in the file: one copy.
            static_assert(sizeof(U) == WidthOf<U>());
            Copy(field.data()->bytes.data(), sizeof(U));
        } else if constexpr (IsArrayField<U>::value) {
            for (auto& element : field) {
                Move(element);
            }
        } else if constexpr (IsFixedText<U>::value) {
            Copy(field.bytes.data(), U::kWidth);
        } else {
            if constexpr (kEncode) {
                if constexpr (std::is_same_v<U, float>) {
                    PutLittle(at_, std::bit_cast<std::uint32_t>(field));
                } else {
                    PutLittle(at_, field);
                }
            } else {
                if constexpr (std::is_same_v<U, float>) {
                    field = std::bit_cast<float>(GetLittle<std::uint32_t>(at_));
                } else {
                    field = GetLittle<U>(at_);
                }
            }
            at_ += sizeof(U);
        }
    }

    template <class P>
    void Copy(P* fieldBytes, std::size_t width) {
        if constexpr (kEncode) {
            std::memcpy(at_, fieldBytes, width);
        } else {
            std::memcpy(fieldBytes, at_, width);
        }
        at_ += width;
    }

    Buffer at_;
};

// Walks the fields with their names, for the layout table: each scalar field (array elements
// one by one, named "Name[i]") is handed with its offset to Op.
template <class Op>
class NamedWalker {
public:
    explicit NamedWalker(Op& op) : op_(op) {}

    template <class T>
    void operator()(const char* name, T& field) {
        Visit(QString::fromLatin1(name), field);
    }

private:
    template <class T>
    void Visit(const QString& name, T& field) {
        using U = std::remove_const_t<T>;
        if constexpr (IsArrayField<U>::value) {
            long long index = IsArrayField<U>::kFirst;
            for (auto& element : field) {
                Visit(name + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'), element);
                ++index;
            }
        } else {
            op_(name, offset_, field);
            offset_ += static_cast<int>(WidthOf<std::remove_const_t<T>>());
        }
    }

    Op& op_;
    int offset_ = 0;
};

struct Describer {
    std::vector<FieldInfo>* table;
    template <class T>
    void operator()(const QString& name, int offset, const T&) {
        FieldInfo info{name, offset, 0, FieldKind::Text};
        if constexpr (IsFixedText<T>::value) {
            info.width = static_cast<int>(T::kWidth);
        } else {
            info.width = static_cast<int>(sizeof(T));
            if constexpr (std::is_same_v<T, float>) {
                info.kind = FieldKind::Float32;
            } else if constexpr (sizeof(T) == 1) {
                info.kind = FieldKind::Byte;
            } else if constexpr (sizeof(T) == 2) {
                info.kind = FieldKind::Int16;
            } else if constexpr (sizeof(T) == 4) {
                info.kind = FieldKind::Int32;
            } else {
                info.kind = FieldKind::Int64;
            }
        }
        table->push_back(info);
    }
};

// Finds the packed offset of one field by its address in a record.
struct OffsetFinder {
    const void* target;
    int offset = 0;
    int found = -1;
    template <class T>
    void operator()(const char*, T& field) {
        if (static_cast<const void*>(&field) == target) {
            found = offset;
        }
        offset += static_cast<int>(WidthOf<std::remove_const_t<T>>());
    }
};

// Checks that every field lies in memory exactly where the packed form has it.
struct LayoutMatcher {
    const char* base;
    int offset = 0;
    bool same = true;
    template <class T>
    void operator()(const char*, T& field) {
        same = same && reinterpret_cast<const char*>(&field) - base == offset;
        offset += static_cast<int>(WidthOf<std::remove_const_t<T>>());
    }
};

// One stretch of bytes that a record holds back to back both in memory and in its packed form.
struct CopyRun {
    std::uint16_t memory;
    std::uint16_t packed;
    std::uint16_t length;
};

// Gathers the stretches of a record whose fields lie in memory as their packed bytes (texts,
// little-endian numbers, arrays of them) with filler only between some of them. `sound` turns
// false on a field whose memory is not its packed bytes.
struct RunFinder {
    const char* base;
    std::vector<CopyRun>* runs;
    int packed = 0;
    bool sound = true;
    template <class T>
    void operator()(const char*, T& field) {
        using U = std::remove_const_t<T>;
        const int width = static_cast<int>(WidthOf<U>());
        const auto memory = static_cast<int>(reinterpret_cast<const char*>(&field) - base);
        sound = sound && sizeof(U) == WidthOf<U>();
        if (!runs->empty() && runs->back().memory + runs->back().length == memory &&
            runs->back().packed + runs->back().length == packed) {
            runs->back().length = static_cast<std::uint16_t>(runs->back().length + width);
        } else {
            runs->push_back({static_cast<std::uint16_t>(memory), static_cast<std::uint16_t>(packed),
                             static_cast<std::uint16_t>(width)});
        }
        packed += width;
    }
};

}  // namespace codec_detail

// The stretches a record of type R is copied by when its fields hold their packed bytes in
// memory but filler lies between some of them (the employee record's numbers at odd
// offsets): a handful of copies instead of a walk of every field. Empty when R must be walked.
template <class R>
const std::vector<codec_detail::CopyRun>& PackedRuns() {
    static const std::vector<codec_detail::CopyRun> runs = [] {
        std::vector<codec_detail::CopyRun> found;
        if constexpr (std::endian::native == std::endian::little &&
                      std::is_trivially_copyable_v<R> && sizeof(R) < 65536) {
            R record{};
            codec_detail::RunFinder finder{reinterpret_cast<const char*>(&record), &found};
            record.Fields(finder);
            if (!finder.sound || finder.packed != R::kRecordSize) {
                found.clear();
            }
        }
        return found;
    }();
    return runs;
}

// True when a record of type R lies in memory byte for byte as its packed form (every field
// at its packed offset, no filler, little-endian numbers): then encoding and decoding are one
// copy of the whole record. Records whose numbers sit at odd offsets (the employee record)
// are copied stretch by stretch instead (PackedRuns).
template <class R>
bool MirrorsPackedLayout() {
    if constexpr (std::endian::native != std::endian::little || !std::is_trivially_copyable_v<R> ||
                  sizeof(R) != R::kRecordSize) {
        return false;
    } else {
        static const bool same = [] {
            R record{};
            codec_detail::LayoutMatcher matcher{reinterpret_cast<const char*>(&record)};
            record.Fields(matcher);
            return matcher.same && matcher.offset == R::kRecordSize;
        }();
        return same;
    }
}

// Writes the packed bytes of one record to `out`, which holds R::kRecordSize bytes.
template <class R>
void EncodeRecordInto(const R& record, char* out) {
    if (MirrorsPackedLayout<R>()) {
        std::memcpy(out, static_cast<const void*>(&record), R::kRecordSize);
        return;
    }
    if (const auto& runs = PackedRuns<R>(); !runs.empty()) {
        const char* from = reinterpret_cast<const char*>(&record);
        for (const codec_detail::CopyRun& run : runs) {
            std::memcpy(out + run.packed, from + run.memory, run.length);
        }
        return;
    }
    codec_detail::ByteWalker<true> walker(out);
    const_cast<R&>(record).Fields(walker);  // the encoding walker only reads the fields
}

// Fills a record from the R::kRecordSize packed bytes at `in`.
template <class R>
void DecodeRecordFrom(const char* in, R& record) {
    if (MirrorsPackedLayout<R>()) {
        std::memcpy(static_cast<void*>(&record), in, R::kRecordSize);
        return;
    }
    if (const auto& runs = PackedRuns<R>(); !runs.empty()) {
        char* to = reinterpret_cast<char*>(&record);
        for (const codec_detail::CopyRun& run : runs) {
            std::memcpy(to + run.memory, in + run.packed, run.length);
        }
        return;
    }
    codec_detail::ByteWalker<false> walker(in);
    record.Fields(walker);
}

// The packed bytes of one record, exactly R::kRecordSize long.
template <class R>
QByteArray EncodeRecord(const R& record) {
    QByteArray bytes(R::kRecordSize, '\0');
    EncodeRecordInto(record, bytes.data());
    return bytes;
}

// Fills a record from its packed bytes; false (record untouched) when the size is wrong.
template <class R>
bool DecodeRecord(const QByteArray& bytes, R& record) {
    if (bytes.size() != R::kRecordSize) {
        return false;
    }
    DecodeRecordFrom(bytes.constData(), record);
    return true;
}

// The packed offset of a field of R (a member listed in its field list, not an array
// element), for reading that one field from a record's bytes; -1 when it is not listed.
template <class R, class T>
int PackedOffsetOf(T R::*member) {
    R record{};
    codec_detail::OffsetFinder finder{&(record.*member)};
    record.Fields(finder);
    return finder.found;
}

// A little-endian integer of the packed bytes at `at`.
template <class T>
T ReadPackedInteger(const char* at) {
    return codec_detail::GetLittle<T>(at);
}

// The field table of a record type: every scalar field (array elements one by one).
template <class R>
std::vector<FieldInfo> RecordLayout() {
    std::vector<FieldInfo> table;
    R record{};
    codec_detail::Describer describe{&table};
    codec_detail::NamedWalker<codec_detail::Describer> walker(describe);
    record.Fields(walker);
    return table;
}

// The packed size the field list adds up to; equals R::kRecordSize for every sound record.
template <class R>
int PackedSize() {
    const auto table = RecordLayout<R>();
    return table.empty() ? 0 : table.back().offset + table.back().width;
}

}  // namespace pw
