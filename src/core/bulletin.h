// The bulletin's stored form, shared by its editor and the main window's bulletin check: the
// file name, the shift of its text and the one fixed form of its posting time.
#pragma once

#include "core/data_names.h"
#include "core/fixed_text.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pw {

// The bulletin's text as stored (each character raised by NoticeRecord::kBulletinShift within
// one byte) and back; the stored field's trailing blanks are not part of the text.
QString ShiftBulletinText(const QString& text);
QString UnshiftBulletinText(const FixedText<255>& stored);

// The posting time as the editor writes it, the same on every computer whatever its date
// order: "yyyy-mm-dd hh:mm:ss" on the 24-hour clock.
QString PostedAtText(const QDateTime& when);
// That form read back; nothing for any other text.
std::optional<QDateTime> ReadFixedPostedAt(const QString& text);

}  // namespace pw
