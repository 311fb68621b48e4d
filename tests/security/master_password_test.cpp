/*
 * Checks how a master password is stored, recognised and matched. MakeMasterPasswordField turns
 * plain text into a marked, salted PBKDF2 hash, StoredMasterPasswordForm tells a field's form from
 * its content, and MasterPasswordMatches compares an entry with either the hashed or the older
 * shifted form. UpgradeMasterPassword moves a shifted value to a hash and hands back other fields
 * unchanged. The last test takes a hashed field through the configuration record's encoding and
 * back.
 */
#include "security/master_password.h"

#include "core/config_record.h"
#include "core/record_codec.h"
#include "platform/password_key.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// Builds a field in the older form by assigning the shifted text directly, since
// MakeMasterPasswordField would hash it.
MasterPasswordField Legacy(const QString& plain) {
    MasterPasswordField field;
    field = ShiftPassword(plain, 0);
    return field;
}

TEST(MasterPassword, HashedFieldAcceptsThePasswordIgnoringCaseAndBlanks) {
    const MasterPasswordField field = MakeMasterPasswordField(QStringLiteral("Boss2026"));
    ASSERT_EQ(StoredMasterPasswordForm(field), MasterPasswordForm::Hashed);

    struct Case {
        const char* entry;
        bool granted;
    };
    // Only outer blanks are dropped: "  boss2026 " matches, while "Boss 2026" keeps its inner
    // blank and fails. One character too few or too many also fails.
    const Case cases[] = {
        {"Boss2026", true},    {"BOSS2026", true}, {"boss2026", true},
        {"  boss2026 ", true}, {"Boss202", false}, {"Boss20266", false},
        {"", false},           {"   ", false},     {"Boss 2026", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MasterPasswordMatches(field, QString::fromLatin1(c.entry)), c.granted) << c.entry;
    }
}

TEST(MasterPassword, StoredFormNeverShowsThePasswordAndIsSaltedEachTime) {
    const QString plain = QStringLiteral("Letmein12345");
    // The sample fills the longest password allowed, so a form that cut off its end would show up
    // here.
    ASSERT_EQ(plain.size(), kMasterPasswordMaxLength);
    const MasterPasswordField a = MakeMasterPasswordField(plain);
    const MasterPasswordField b = MakeMasterPasswordField(plain);

    // Equal passwords give different fields because each call draws a new salt.
    EXPECT_NE(a, b);
    for (const MasterPasswordField& f : {a, b}) {
        const QString raw = f.Raw();
        EXPECT_FALSE(raw.contains(plain, Qt::CaseInsensitive)) << raw.toStdString();
        // The shifted text can be turned back into the password, so the hashed field must not
        // carry that either.
        EXPECT_FALSE(raw.contains(ShiftPassword(plain.toUpper(), 0))) << raw.toStdString();
        EXPECT_FALSE(raw.trimmed().contains(QLatin1Char(' ')));
        EXPECT_TRUE(MasterPasswordMatches(f, plain));
    }
}

TEST(MasterPassword, EmptyPasswordsStoreBlanksAndMatchNothing) {
    MasterPasswordField neverWritten;  // NUL bytes, as in a record never written
    MasterPasswordField blanks;
    blanks = QString();
    // Three ways to be empty: NULs, blanks, and a password made only of blanks, which trims to
    // nothing.
    for (const MasterPasswordField& f :
         {neverWritten, blanks, MakeMasterPasswordField(QStringLiteral("   "))}) {
        EXPECT_EQ(StoredMasterPasswordForm(f), MasterPasswordForm::Empty);
        EXPECT_FALSE(MasterPasswordMatches(f, QStringLiteral("")));
        EXPECT_FALSE(MasterPasswordMatches(f, QStringLiteral("anything")));
        EXPECT_EQ(UpgradeMasterPassword(f), f);
    }
    EXPECT_TRUE(MakeMasterPasswordField(QString()).IsBlank());
}

TEST(MasterPassword, LegacyShiftedValueIsAcceptedAndBecomesAHash) {
    const MasterPasswordField old = Legacy(QStringLiteral("Gate7"));
    EXPECT_FALSE(old.Raw().contains(QStringLiteral("Gate7")));
    ASSERT_EQ(StoredMasterPasswordForm(old), MasterPasswordForm::Legacy);
    EXPECT_TRUE(IsLegacyMasterPassword(old));
    EXPECT_TRUE(MasterPasswordMatches(old, QStringLiteral("GATE7")));
    EXPECT_TRUE(MasterPasswordMatches(old, QStringLiteral(" gate7")));
    // The whole password has to agree; a correct beginning is not enough.
    EXPECT_FALSE(MasterPasswordMatches(old, QStringLiteral("Gate")));

    const MasterPasswordField upgraded = UpgradeMasterPassword(old);
    EXPECT_EQ(StoredMasterPasswordForm(upgraded), MasterPasswordForm::Hashed);
    EXPECT_TRUE(MasterPasswordMatches(upgraded, QStringLiteral("gate7")));
    EXPECT_FALSE(MasterPasswordMatches(upgraded, QStringLiteral("gate8")));
    // A second upgrade must return the same field. Hashing again would draw another salt and break
    // this equality.
    EXPECT_EQ(UpgradeMasterPassword(upgraded), upgraded);
}

TEST(MasterPassword, LegacyShiftRoundTripsAndNeverLooksLikeTheMarkedForm) {
    const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const QString stored = ShiftPassword(alphabet, 0);
    EXPECT_EQ(ShiftPassword(stored, -1), alphabet);
    for (QChar c : stored) {
        EXPECT_NE(c, QLatin1Char(' '));
        // Hashed values begin with "$". As no shifted letter or digit becomes one, the two forms
        // can be told apart by their first character.
        EXPECT_NE(c, QLatin1Char('$'));
        EXPECT_FALSE(alphabet.contains(c));
    }
}

TEST(MasterPassword, DamagedOrForeignMarkedValuesMatchNothing) {
    const MasterPasswordField good = MakeMasterPasswordField(QStringLiteral("Boss2026"));
    QString tampered = good.Trimmed();
    // The key is 18 bytes in 24 base64 characters, so the last character carries six full bits and
    // changing it always changes the key. Choosing between "A" and "B" makes sure the character
    // really differs.
    tampered[tampered.size() - 1] =
        tampered.back() == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const MasterPasswordField altered = MasterPasswordField(tampered);
    // Swaps only the three-character marker; the salt and key behind it stay intact.
    MasterPasswordField other = MasterPasswordField(QStringLiteral("$3$") + good.Trimmed().mid(3));
    // Keeps 3 marker, 12 salt and 15 of the 24 key characters.
    MasterPasswordField cut = MasterPasswordField(good.Trimmed().left(30));

    // The altered value still has the right marker and length, so it counts as hashed and only the
    // key comparison turns it down.
    EXPECT_EQ(StoredMasterPasswordForm(altered), MasterPasswordForm::Hashed);
    EXPECT_FALSE(MasterPasswordMatches(altered, QStringLiteral("Boss2026")));
    for (const MasterPasswordField& f : {other, cut}) {
        EXPECT_EQ(StoredMasterPasswordForm(f), MasterPasswordForm::Unknown);
        EXPECT_FALSE(MasterPasswordMatches(f, QStringLiteral("Boss2026")));
        EXPECT_EQ(UpgradeMasterPassword(f), f);
    }
}

// The marker says how many rounds made the key: a password set now takes 600,000, one set by an
// earlier version (60,000, marked "$1$") still opens the program.
TEST(MasterPassword, NewHashesTake600000RoundsAndOldOnesStillVerify) {
    constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray salt = QByteArray::fromHex("0102030405060708a9");
    // Builds a stored value by hand for a given marker and round count. The password goes in upper
    // case because entries are folded to capitals before the key is derived.
    const auto marked = [&](const char* marker, int rounds) {
        return MasterPasswordField(QString::fromLatin1(
            QByteArray(marker) + salt.toBase64(kBase64) +
            DeriveKeyPbkdf2Sha256("OLDBOSS1", salt, rounds, 18).toBase64(kBase64)));
    };
    const MasterPasswordField old = marked("$1$", 60000);
    ASSERT_EQ(StoredMasterPasswordForm(old), MasterPasswordForm::Hashed);
    EXPECT_TRUE(MasterPasswordMatches(old, QStringLiteral("oldboss1")));
    EXPECT_FALSE(MasterPasswordMatches(old, QStringLiteral("oldboss2")));
    // The same key under the new marker is checked with 600,000 rounds and fails.
    EXPECT_FALSE(MasterPasswordMatches(marked("$2$", 60000), QStringLiteral("oldboss1")));
    // With matching rounds the same salt and password pass, so the refusal above comes from the
    // round count alone.
    EXPECT_TRUE(MasterPasswordMatches(marked("$2$", 600000), QStringLiteral("oldboss1")));

    const MasterPasswordField fresh = MakeMasterPasswordField(QStringLiteral("Boss2026"));
    const QByteArray text = fresh.Trimmed().toLatin1();
    ASSERT_TRUE(text.startsWith("$2$"));
    // Nine salt bytes make exactly 12 base64 characters without padding, so the salt sits at 3 to
    // 14 and the key starts at 15.
    const QByteArray freshSalt = QByteArray::fromBase64(text.mid(3, 12), kBase64);
    EXPECT_EQ(text.mid(15),
              DeriveKeyPbkdf2Sha256("BOSS2026", freshSalt, 600000, 18).toBase64(kBase64));
}

TEST(MasterPassword, HashedFieldSurvivesTheConfigurationRecord) {
    ConfigRecord rec;
    rec.MasterPassword = MakeMasterPasswordField(QStringLiteral("Night0wl"));
    const QByteArray bytes = EncodeRecord(rec);
    EXPECT_FALSE(bytes.contains("Night0wl"));
    EXPECT_FALSE(bytes.toUpper().contains("NIGHT0WL"));
    ConfigRecord back;
    ASSERT_TRUE(DecodeRecord(bytes, back));
    // Matching needs the marker, salt and key unchanged, so one character lost or altered in the
    // record would fail here.
    EXPECT_TRUE(MasterPasswordMatches(back.MasterPassword, QStringLiteral("NIGHT0WL")));
}

}  // namespace
}  // namespace pw::test
