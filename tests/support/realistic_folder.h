// A program folder as a small business holds it after some weeks of use, for the round trips
// of the operations that move data (backup and restore, archive and return, transport, card
// creation, rename, past-and-back, delete and restore), and a listing of a folder's every file
// and folder with its size, bytes and mode to compare before and after.
#pragma once

#include "core/employee_record.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace pw::test {

// The employees of the folder, by their slot in the employee table (Emp). Alan's middle
// initial was never filled in (its byte is NUL); the two Garcias' names differ by one letter.
struct RealisticSlots {
    static constexpr int kAda = 1;    // Ada B Lovelace 1001, PIN 4321, three projects
    static constexpr int kAlan = 2;   // Alan Turing 1002, no initial, two projects
    static constexpr int kAnn = 3;    // Ann Lee 1003, an unread message, e-mail notification
    static constexpr int kGrace = 4;  // Grace M Hopper 1004, e-mail notification
    static constexpr int kMaria = 5;  // Maria Garcia 1005
    static constexpr int kMario = 6;  // Mario Garcia 1006
};

// The first days of the five weekly cards each employee has (Mondays, from 16 Nov 2026 to
// 14 Dec 2026); the first two are closed.
QList<QDate> RealisticWeeks();

// Bob Builder 2002, the one past employee, with his five cards in his card folder too.
EmployeeRecord RealisticPastEmployee();

// Writes the folder into DataPath (which must be empty): the employee file with the six active
// employees, the past-employee file with Bob, every employee's five cards (two or three project
// pages each, with punches on the weekdays, other hours, miles, tips with their tags and day
// notes), messages (an unread one for Ann, a read one for Grace, the management copies), and
// the mail setup reporting Ann and Grace. Then reads it as the program does at start: the
// employee table (writing the slot index ERecs.dat, as the start does), the lists and the mail
// setup. False, with a test failure, when a step fails.
bool PutRealisticFolder();

// One entry of a folder listing: a folder has no size and no bytes.
struct ListedFile {
    bool folder = false;
    qint64 size = 0;
    QByteArray bytes;
    mode_t mode = 0;  // permission bits only
    friend bool operator==(const ListedFile&, const ListedFile&) = default;
};

// Every file and folder below `folder`, by its path relative to it ("PwlCards/AdaB..." and
// "PwlCards/" for the folder itself), links not followed (a link is listed as a file holding
// its target). Lock files and the settings folder are left out, as in SnapshotFiles: they are
// the computer's, not the stored data.
QMap<QString, ListedFile> ListFolder(const QString& folder);

// The differences between two listings, a line each ("missing: ...", "added: ...", "changed
// bytes: ...", "changed mode: ..."), for a failure message; empty when they agree.
QStringList ListingDifferences(const QMap<QString, ListedFile>& expected,
                               const QMap<QString, ListedFile>& actual);

// The same, for every path but those for which `ignored` says true (a kept set, a log).
QStringList ListingDifferences(const QMap<QString, ListedFile>& expected,
                               const QMap<QString, ListedFile>& actual,
                               const std::function<bool(const QString&)>& ignored);

}  // namespace pw::test
