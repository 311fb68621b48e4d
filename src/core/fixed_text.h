// Fixed-width text as it lies in a record: N bytes, Latin-1, blank-padded when assigned.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace pw {

// A text field of exactly N one-byte characters. A field that was never assigned holds NUL
// bytes, as a zeroed record does on disk; assigning a value writes it left-aligned, cut to
// the width and padded with blanks. Trimming removes blanks only, never NULs, so a
// never-used slot reads back as NUL text.
template <std::size_t N>
struct FixedText {
    static constexpr std::size_t kWidth = N;
    std::array<char, N> bytes{};

    FixedText() = default;
    FixedText(const QString& text) { Assign(text); }  // NOLINT: implicit like a VB string
    FixedText(const char* text) {
        AssignBytes(text != nullptr ? std::string_view(text) : std::string_view());
    }

    FixedText& operator=(const QString& text) {
        Assign(text);
        return *this;
    }
    FixedText& operator=(const char* text) {
        AssignBytes(text != nullptr ? std::string_view(text) : std::string_view());
        return *this;
    }

    void Assign(const QString& text) {
        const QByteArray latin = text.toLatin1();
        AssignBytes(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
    }

    void AssignBytes(std::string_view raw) {
        const std::size_t n = std::min(raw.size(), N);
        if (n > 0) {
            std::copy_n(raw.data(), n, bytes.begin());
        }
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
    }

    // Every byte NUL again, as in a never-used record.
    void Clear() { bytes.fill('\0'); }

    // The whole field, padding included.
    QString Raw() const {
        if (NeverWritten()) {
            return NulText();
        }
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(N));
    }

    // The field without leading and trailing blanks (NULs stay).
    QString Trimmed() const {
        std::string_view v = View();
        const auto first = v.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            return {};
        }
        if (first == 0 && NeverWritten()) {
            return NulText();
        }
        const auto last = v.find_last_not_of(' ');
        v = v.substr(first, last - first + 1);
        return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
    }

    // The field without trailing blanks, as the readers of records show it.
    QString RightTrimmed() const {
        std::string_view v = View();
        const auto last = v.find_last_not_of(' ');
        if (last == std::string_view::npos) {
            return {};
        }
        if (last + 1 == N && NeverWritten()) {
            return NulText();
        }
        return QString::fromLatin1(v.data(), static_cast<qsizetype>(last + 1));
    }

    bool IsBlank() const { return View().find_first_not_of(' ') == std::string_view::npos; }

    // True while every byte is NUL: a field never assigned.
    bool NeverWritten() const {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
    }

    std::string_view View() const { return std::string_view(bytes.data(), N); }
    std::span<char, N> Span() { return std::span<char, N>(bytes); }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    // The text of a field never assigned, N NULs: most fields of a card are never written, and
    // their texts share this one instead of each making its own.
    static QString NulText() {
        static const QString kNuls(static_cast<qsizetype>(N), QChar());
        return kNuls;
    }
};

}  // namespace pw
