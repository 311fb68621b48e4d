// The master password as it is kept in the configuration record: never the password itself but
// a marked, salted slow hash of it, so that a copied configuration file gives nobody the key to
// every management function. Records written before the hash was introduced hold the password
// character-shifted; such a value is still accepted and becomes a hash at the next write.
#pragma once

#include "core/fixed_text.h"

#include <QString>

#include <cstdint>

namespace pw {

// The password is typed in the prompt's entry field, which takes at most 12 letters and
// digits; the settings window takes no more, so no stored password is impossible to type.
inline constexpr int kMasterPasswordMinLength = 4;
inline constexpr int kMasterPasswordMaxLength = 12;

using MasterPasswordField = FixedText<40>;

// The old character shift of the stored password: store shift with decode 0, load shift with
// decode -1. Works on the text as given; callers trim it first.
QString ShiftPassword(const QString& text, int16_t decode);

enum class MasterPasswordForm {
    Empty,    // blanks (or a never-written field): no master password
    Hashed,   // the current marked, salted hash
    Legacy,   // the old shifted form
    Unknown,  // marked, but not a form this program knows; matches nothing
};

MasterPasswordForm StoredMasterPasswordForm(const MasterPasswordField& field);
inline bool IsLegacyMasterPassword(const MasterPasswordField& field) {
    return StoredMasterPasswordForm(field) == MasterPasswordForm::Legacy;
}

// The stored form of a password as typed: blanks around it and letter case do not count, as in
// the prompt's comparison. An empty (or all-blank) password gives a blank field. A fresh salt
// is drawn each time, so two calls for the same password give different fields.
MasterPasswordField MakeMasterPasswordField(const QString& plain);

// True when `entry` is the password that `field` holds, in either stored form: blanks around
// the entry and letter case are ignored; an empty field or an empty entry matches nothing.
bool MasterPasswordMatches(const MasterPasswordField& field, const QString& entry);

// The field as it is to be written from now on: a legacy shifted value becomes the hashed form
// of the same password; every other field comes back unchanged.
MasterPasswordField UpgradeMasterPassword(const MasterPasswordField& field);

}  // namespace pw
