/*
 * Screens text for characters that a Latin-1 file would not keep, and words the refusal.
 * RefusedUnkept runs the whole chain: FirstUnkeptChar walks the text with FileKeeps as its test,
 * UnkeptCharRefusal builds the sentence around UnkeptCharName, and the message box shows it. A
 * true result means the user has already been told.
 */
#include "core/kept_text.h"

#include "core/codes.h"
#include "core/program_message.h"

namespace pw {

bool FileKeeps(char32_t c) {
    // Control characters below the blank fail here too, so FirstUnkeptChar has to let them by
    // before it asks.
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

std::optional<UnkeptChar> FirstUnkeptChar(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Taken before the low surrogate is stepped over, so the reported position is that of the
        // high one.
        const qsizetype at = i;
        char32_t c = text[i].unicode();
        // A surrogate without its partner stays a single unit, 0xD800 to 0xDFFF, which FileKeeps
        // rejects.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c < 0x20 || c == 0x7F || FileKeeps(c)) {
            continue;
        }
        return UnkeptChar{c, at};
    }
    return std::nullopt;
}

QString UnkeptCharName(char32_t c) {
    // At least four digits: 0x141 gives U+0141, while 0x1F600 grows to U+1F600.
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return QStringLiteral("the combining mark ") + code;
        case QChar::Separator_Space:
            return QStringLiteral("the space character ") + code;
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return QStringLiteral("the invisible character ") + code;
        default:
            return QStringLiteral("the character \"") + QString::fromUcs4(&c, 1) +
                   QStringLiteral("\" (") + code + QStringLiteral(")");
    }
}

QString UnkeptCharRefusal(const QString& keeper, char32_t c, bool whole) {
    return keeper + QStringLiteral(" cannot store ") + UnkeptCharName(c) +
           (whole ? QStringLiteral(", so the text holding it was not entered.")
                  : QStringLiteral(", so it was not entered."));
}

QString UnkeptCharTitle() {
    return QStringLiteral("Invalid Entry");
}

bool RefusedUnkept(const QString& keeper, QStringView text, bool whole) {
    const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text);
    if (!unkept) {
        return false;
    }
    ShowProgramMessage(UnkeptCharRefusal(keeper, unkept->code, whole), UnkeptCharTitle(),
                       kMsgNotice);
    return true;
}

}  // namespace pw
