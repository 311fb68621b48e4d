// The date a stored tips or miles tag names, read as the totals engine reads the field.
#pragma once

#include "cards/punch_text.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <string_view>

namespace pw::test {

// A date as ReadDateText reads it, else a day label placed among the card's own days `first`
// to `last`; an invalid date for anything else.
inline QDate TagDate(const QByteArray& tag, const QDate& first, const QDate& last) {
    if (const QDate date = ReadDateText(QString::fromLatin1(tag).trimmed()); date.isValid()) {
        return date;
    }
    const std::optional<MonthDay> label =
        ReadDayLabel(std::string_view(tag.constData(), static_cast<std::size_t>(tag.size())));
    return label ? DateNearDays(*label, first, last) : QDate();
}

}  // namespace pw::test
