// Reading the texts of card fields straight from their bytes (Latin-1, one byte a
// character), for the engine that reads every slot of a card: no text is allocated.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pw {

// The markers that may stand in front of a punch time.
struct PunchMarkers {
    bool carried = false;     // "c": the punch belongs to the shift of the day before
    bool breakPunch = false;  // "b": going on or coming back from a break
};

namespace punch_bytes {

// True when `text` starts with `prefix`, ASCII letters compared ignoring case.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        const char c = text[k];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[k]) {
            return false;
        }
    }
    return true;
}

inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads up to `maxDigits` digits at `pos`; -1 when there is none.
inline int TakeNumber(std::string_view text, std::size_t& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && IsAsciiDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

inline void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
}

inline char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The white space QString::trimmed removes, among the Latin-1 characters.
inline bool IsLatin1Space(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
}

}  // namespace punch_bytes

// A field's bytes without leading and trailing blanks (NULs stay), as FixedText::Trimmed.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Without leading and trailing white space of any kind, as QString::trimmed.
inline std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && punch_bytes::IsLatin1Space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && punch_bytes::IsLatin1Space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Removes the markers in front of a punch time (see StripPunchMarkers of a QString).
inline PunchMarkers StripPunchMarkers(std::string_view& text) {
    PunchMarkers m;
    if (punch_bytes::StartsWith(text, "**") || punch_bytes::StartsWith(text, "ac")) {
        text.remove_prefix(2);
    }
    if (punch_bytes::StartsWith(text, "*")) {
        text.remove_prefix(1);
    }
    if (punch_bytes::StartsWith(text, "c")) {
        text.remove_prefix(1);
        m.carried = true;
    }
    if (punch_bytes::StartsWith(text, "b")) {
        text.remove_prefix(1);
        m.breakPunch = true;
    }
    return m;
}

// The markers of a punch text, white space at either end ignored.
inline PunchMarkers ReadPunchMarkerBytes(std::string_view text) {
    std::string_view t = TrimSpaces(text);
    return StripPunchMarkers(t);
}

struct TimeOfDay {
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
};

// A time of day as punch texts hold it (see ReadTimeOfDay).
inline std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
    std::size_t pos = 0;
    punch_bytes::SkipBlanks(text, pos);
    const int hour = punch_bytes::TakeNumber(text, pos, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != ':') {
        return std::nullopt;
    }
    ++pos;
    const std::size_t minuteStart = pos;
    const int minute = punch_bytes::TakeNumber(text, pos, 2);
    if (minute < 0 || pos - minuteStart != 2 || minute > 59) {
        return std::nullopt;
    }
    int second = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        const std::size_t secondStart = pos;
        second = punch_bytes::TakeNumber(text, pos, 2);
        if (second < 0 || pos - secondStart != 2 || second > 59) {
            return std::nullopt;
        }
    }
    punch_bytes::SkipBlanks(text, pos);
    int h24 = hour;
    if (pos < text.size()) {
        const char c = punch_bytes::AsciiLower(text[pos]);
        if (c != 'a' && c != 'p') {
            return std::nullopt;
        }
        ++pos;
        if (pos < text.size() && punch_bytes::AsciiLower(text[pos]) == 'm') {
            ++pos;
        }
        if (hour > 12) {
            return std::nullopt;
        }
        h24 = hour % 12 + (c == 'p' ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    punch_bytes::SkipBlanks(text, pos);
    if (pos != text.size()) {
        return std::nullopt;
    }
    return TimeOfDay{h24, minute, second};
}

// The hour and minute of the same, as minutes from midnight; seconds do not count.
inline std::optional<int> MinuteOfDay(std::string_view text) {
    const auto t = ParseTimeOfDay(text);
    if (!t) {
        return std::nullopt;
    }
    return t->hour * 60 + t->minute;
}

}  // namespace pw
