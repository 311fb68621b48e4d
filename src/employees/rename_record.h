// The record of a rename under way, and its one reading: what a rename is about to do, written
// before its first step, and read back as a whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

// What a rename is about to do: which employee (the names and number its old cards carry, the
// names, number and SSN it is saved with), from which card folder and mailbox to which, and
// which files of the old card folder and of its archive are the employee's and follow. A later
// save of that employee finishes what it names and nothing else; the record goes when all of it
// is done. What it names is a claim, checked before a step acts on it.
struct RenameRecord {
    QString oldName;  // the old cards' label: the shown name and the number
    QString oldNumber;
    QString newName;  // the employee as saved: shown name, number and SSN
    QString newNumber;
    QString ssn;
    QString oldFolder;  // card folder names below the card root
    QString newFolder;
    QString oldMailbox;  // mailbox folder names below the messages folder
    QString newMailbox;
    QStringList cards;     // the employee's cards of the old folder
    QStringList files;     // the other files of the old folder that follow
    QStringList archived;  // the employee's cards of the old folder's archive
    // For each of `cards`, in their order, the digest (SHA-256, in lowercase hex) of the pages
    // of the copy the rename writes into the new folder, so that a later finish tells which of
    // the two cards changed since; empty in a record that cannot tell.
    QStringList cardDigests;
    friend bool operator==(const RenameRecord&, const RenameRecord&) = default;
};

// The record as its file holds it: a header line, a "Key: value" line for each thing it names
// and an end line, so that a record cut short anywhere is no record. A name that one line of
// Latin-1 text cannot carry is written under its key's encoded form, as UTF-8 with every byte
// but letters, digits and "-._~" percent-encoded, so that any name a folder holds is carried.
QByteArray EncodeRenameRecord(const RenameRecord& r);

// The record that `bytes` hold, when they are one that EncodeRenameRecord writes, whole: the
// header first, every line a key of the record, each single value once, the end line last and
// nothing after it; every folder and file name one entry of a folder (no "/", "." or ".."), and
// the old and new card folder two folders (a name differing in its letter case only is another
// folder, as a rename changing only the letter case writes it; whether the two are one folder
// where letter case is ignored, the finish looks at the folders themselves); a card digest 64
// lowercase hex digits, and one for each card or none at all. Otherwise nothing, and `why`
// (optional) says what is wrong.
std::optional<RenameRecord> DecodeRenameRecord(const QByteArray& bytes, QString* why = nullptr);

}  // namespace pw
