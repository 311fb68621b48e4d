// One employee as stored in the employee file, the in-active employee file and the
// transport record: 692 bytes, fields packed in file order with no filler.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace pw {

struct EmployeeRecord {
    static constexpr int kRecordSize = 692;

    int16_t Active{};                            // 0
    FixedText<24> LastName{};                    // 2
    FixedText<24> FirstName{};                   // 26
    FixedText<1> MiddleInitial{};                // 50
    FixedText<12> Ssn{};                         // 51
    FixedText<10> EmployeeNumber{};              // 63
    FixedText<16> Pin{};                         // 73
    FixedText<2> Exemptions{};                   // 89
    int32_t DateStarted{};                       // 91
    int32_t DateEnded{};                         // 95
    FixedText<6> FilingStatus{};                 // 99
    int32_t Birthdate{};                         // 105
    FixedText<10> PayRate{};                     // 109
    FixedText<10> OtRateA{};                     // 119
    FixedText<10> OtAfterA{};                    // 129
    FixedText<10> OtRateB{};                     // 139
    FixedText<10> OtAfterB{};                    // 149
    FixedText<32> CardStation{};                 // 159
    FixedText<24> Spare24{};                     // 191
    int16_t ClockFrom{};                         // 215
    int16_t ClockTo{};                           // 217
    FixedText<20> StatusText{};                  // 219
    FixedText<3> StatusWord{};                   // 239
    FixedText<8> StatusTime{};                   // 242
    FixedText<19> StatusStamp{};                 // 250
    FixedText<1> AccessTools{};                  // 269
    FixedText<1> AccessEmployeeInfo{};           // 270
    FixedText<1> AccessStatus{};                 // 271
    FixedText<1> AccessCardCreation{};           // 272
    FixedText<1> AccessCardManagement{};         // 273
    FixedText<1> AccessOptions{};                // 274
    FixedText<1> AccessSecurity{};               // 275
    FixedText<1> AccessMgmtMail{};               // 276
    FixedText<1> AccessStartup{};                // 277
    FixedText<1> AccessTermination{};            // 278
    FixedText<1> AccessAll{};                    // 279
    FixedText<1> AccessProjects{};               // 280
    FixedText<1> SpareFlag1{};                   // 281
    FixedText<1> SpareFlag2{};                   // 282
    FixedText<1> SpareFlag3{};                   // 283
    FixedText<1> SpareFlag4{};                   // 284
    FixedText<1> ListFlag{};                     // 285
    FixedText<5> SickEarns{};                    // 286
    FixedText<5> SickEarnsUnit{};                // 291
    FixedText<5> SickPer{};                      // 296
    FixedText<5> SickPerUnit{};                  // 301
    FixedText<5> SickPreset{};                   // 306
    FixedText<5> SickPresetUnit{};               // 311
    int16_t SickPaid{};                          // 316
    FixedText<5> VacationEarns{};                // 318
    FixedText<5> VacationEarnsUnit{};            // 323
    FixedText<5> VacationPer{};                  // 328
    FixedText<5> VacationPerUnit{};              // 333
    FixedText<5> VacationPreset{};               // 338
    FixedText<5> VacationPresetUnit{};           // 343
    int16_t VacationPaid{};                      // 348
    FixedText<5> PersonalEarns{};                // 350
    FixedText<5> PersonalEarnsUnit{};            // 355
    FixedText<5> PersonalPer{};                  // 360
    FixedText<5> PersonalPerUnit{};              // 365
    FixedText<5> PersonalPreset{};               // 370
    FixedText<5> PersonalPresetUnit{};           // 375
    int16_t PersonalPaid{};                      // 380
    FixedText<1> OvertimeAs{};                   // 382
    FixedText<12> AccrueFrom{};                  // 383
    FixedText<12> AccrueTo{};                    // 395
    FixedText<2> AccrualBasis{};                 // 407
    FixedText<2> Spare2{};                       // 409
    FixedText<12> AccrualUpdated{};              // 411
    FixedText<16> Department{};                  // 423
    FixedText<4> CompFactorA{};                  // 439
    FixedText<4> CompFactorB{};                  // 443
    uint8_t PraByte1{};                          // 447
    uint8_t PraByte2{};                          // 448
    uint8_t PraByte3{};                          // 449
    uint8_t PraByte4{};                          // 450
    FixedText<4> Spare4{};                       // 451
    int32_t AccrualSum1{};                       // 455
    int32_t AccrualSum2{};                       // 459
    int32_t AccrualSum3{};                       // 463
    int32_t AccrualSum4{};                       // 467
    int32_t AccrualSum5{};                       // 471
    int32_t AccrualSum6{};                       // 475
    int32_t AccrualSum7{};                       // 479
    int32_t AccrualSum8{};                       // 483
    int32_t AccrualSum9{};                       // 487
    int32_t AccrualSum10{};                      // 491
    int32_t AccrualSum11{};                      // 495
    int32_t AccrualSum12{};                      // 499
    FixedText<5> SickCap{};                      // 503
    FixedText<5> SickCapUnit{};                  // 508
    FixedText<5> VacationCap{};                  // 513
    FixedText<5> VacationCapUnit{};              // 518
    FixedText<5> PersonalCap{};                  // 523
    FixedText<5> PersonalCapUnit{};              // 528
    int32_t AccrualLong1{};                      // 533
    int32_t AccrualLong2{};                      // 537
    int32_t AccrualLong3{};                      // 541
    int32_t AccrualLong4{};                      // 545
    int32_t AccrualLong5{};                      // 549
    int32_t AccrualLong6{};                      // 553
    int32_t AccrualLong7{};                      // 557
    int32_t AccrualLong8{};                      // 561
    int32_t AccrualLong9{};                      // 565
    int32_t AccrualLong10{};                     // 569
    int32_t AccrualLong11{};                     // 573
    int16_t Pra1Amount{};                        // 577
    FixedText<7> Pra1Days{};                     // 579
    int16_t Pra2Amount{};                        // 586
    FixedText<7> Pra2Days{};                     // 588
    BoundedArray<uint8_t, 0, 13> PraHolidays{};  // 595
    FixedText<12> Spare12A{};                    // 609
    int16_t HolidayCredit{};                     // 621
    int16_t SpareInt1{};                         // 623
    int16_t SpareInt2{};                         // 625
    int16_t SpareInt3{};                         // 627
    int16_t SpareInt4{};                         // 629
    BoundedArray<int16_t, 0, 1> Pra1On{};        // 631
    BoundedArray<int16_t, 0, 1> Pra2On{};        // 635
    BoundedArray<int16_t, 0, 1> PraSetC{};       // 639
    BoundedArray<int16_t, 0, 1> PraSetD{};       // 643
    float SpareLong{};                           // 647
    FixedText<1> SelfEdit{};                     // 651
    FixedText<1> AccessQuickView{};              // 652
    FixedText<1> Spare1{};                       // 653
    FixedText<5> AutoOutHours{};                 // 654
    FixedText<6> MileageRate{};                  // 659
    BoundedArray<uint8_t, 0, 13> ByteFlags{};    // 665
    FixedText<1> OptionFlag{};                   // 679
    FixedText<12> Spare12B{};                    // 680

    template <class V>
    void Fields(V& v) {
        v("Active", Active);
        v("LastName", LastName);
        v("FirstName", FirstName);
        v("MiddleInitial", MiddleInitial);
        v("Ssn", Ssn);
        v("EmployeeNumber", EmployeeNumber);
        v("Pin", Pin);
        v("Exemptions", Exemptions);
        v("DateStarted", DateStarted);
        v("DateEnded", DateEnded);
        v("FilingStatus", FilingStatus);
        v("Birthdate", Birthdate);
        v("PayRate", PayRate);
        v("OtRateA", OtRateA);
        v("OtAfterA", OtAfterA);
        v("OtRateB", OtRateB);
        v("OtAfterB", OtAfterB);
        v("CardStation", CardStation);
        v("Spare24", Spare24);
        v("ClockFrom", ClockFrom);
        v("ClockTo", ClockTo);
        v("StatusText", StatusText);
        v("StatusWord", StatusWord);
        v("StatusTime", StatusTime);
        v("StatusStamp", StatusStamp);
        v("AccessTools", AccessTools);
        v("AccessEmployeeInfo", AccessEmployeeInfo);
        v("AccessStatus", AccessStatus);
        v("AccessCardCreation", AccessCardCreation);
        v("AccessCardManagement", AccessCardManagement);
        v("AccessOptions", AccessOptions);
        v("AccessSecurity", AccessSecurity);
        v("AccessMgmtMail", AccessMgmtMail);
        v("AccessStartup", AccessStartup);
        v("AccessTermination", AccessTermination);
        v("AccessAll", AccessAll);
        v("AccessProjects", AccessProjects);
        v("SpareFlag1", SpareFlag1);
        v("SpareFlag2", SpareFlag2);
        v("SpareFlag3", SpareFlag3);
        v("SpareFlag4", SpareFlag4);
        v("ListFlag", ListFlag);
        v("SickEarns", SickEarns);
        v("SickEarnsUnit", SickEarnsUnit);
        v("SickPer", SickPer);
        v("SickPerUnit", SickPerUnit);
        v("SickPreset", SickPreset);
        v("SickPresetUnit", SickPresetUnit);
        v("SickPaid", SickPaid);
        v("VacationEarns", VacationEarns);
        v("VacationEarnsUnit", VacationEarnsUnit);
        v("VacationPer", VacationPer);
        v("VacationPerUnit", VacationPerUnit);
        v("VacationPreset", VacationPreset);
        v("VacationPresetUnit", VacationPresetUnit);
        v("VacationPaid", VacationPaid);
        v("PersonalEarns", PersonalEarns);
        v("PersonalEarnsUnit", PersonalEarnsUnit);
        v("PersonalPer", PersonalPer);
        v("PersonalPerUnit", PersonalPerUnit);
        v("PersonalPreset", PersonalPreset);
        v("PersonalPresetUnit", PersonalPresetUnit);
        v("PersonalPaid", PersonalPaid);
        v("OvertimeAs", OvertimeAs);
        v("AccrueFrom", AccrueFrom);
        v("AccrueTo", AccrueTo);
        v("AccrualBasis", AccrualBasis);
        v("Spare2", Spare2);
        v("AccrualUpdated", AccrualUpdated);
        v("Department", Department);
        v("CompFactorA", CompFactorA);
        v("CompFactorB", CompFactorB);
        v("PraByte1", PraByte1);
        v("PraByte2", PraByte2);
        v("PraByte3", PraByte3);
        v("PraByte4", PraByte4);
        v("Spare4", Spare4);
        v("AccrualSum1", AccrualSum1);
        v("AccrualSum2", AccrualSum2);
        v("AccrualSum3", AccrualSum3);
        v("AccrualSum4", AccrualSum4);
        v("AccrualSum5", AccrualSum5);
        v("AccrualSum6", AccrualSum6);
        v("AccrualSum7", AccrualSum7);
        v("AccrualSum8", AccrualSum8);
        v("AccrualSum9", AccrualSum9);
        v("AccrualSum10", AccrualSum10);
        v("AccrualSum11", AccrualSum11);
        v("AccrualSum12", AccrualSum12);
        v("SickCap", SickCap);
        v("SickCapUnit", SickCapUnit);
        v("VacationCap", VacationCap);
        v("VacationCapUnit", VacationCapUnit);
        v("PersonalCap", PersonalCap);
        v("PersonalCapUnit", PersonalCapUnit);
        v("AccrualLong1", AccrualLong1);
        v("AccrualLong2", AccrualLong2);
        v("AccrualLong3", AccrualLong3);
        v("AccrualLong4", AccrualLong4);
        v("AccrualLong5", AccrualLong5);
        v("AccrualLong6", AccrualLong6);
        v("AccrualLong7", AccrualLong7);
        v("AccrualLong8", AccrualLong8);
        v("AccrualLong9", AccrualLong9);
        v("AccrualLong10", AccrualLong10);
        v("AccrualLong11", AccrualLong11);
        v("Pra1Amount", Pra1Amount);
        v("Pra1Days", Pra1Days);
        v("Pra2Amount", Pra2Amount);
        v("Pra2Days", Pra2Days);
        v("PraHolidays", PraHolidays);
        v("Spare12A", Spare12A);
        v("HolidayCredit", HolidayCredit);
        v("SpareInt1", SpareInt1);
        v("SpareInt2", SpareInt2);
        v("SpareInt3", SpareInt3);
        v("SpareInt4", SpareInt4);
        v("Pra1On", Pra1On);
        v("Pra2On", Pra2On);
        v("PraSetC", PraSetC);
        v("PraSetD", PraSetD);
        v("SpareLong", SpareLong);
        v("SelfEdit", SelfEdit);
        v("AccessQuickView", AccessQuickView);
        v("Spare1", Spare1);
        v("AutoOutHours", AutoOutHours);
        v("MileageRate", MileageRate);
        v("ByteFlags", ByteFlags);
        v("OptionFlag", OptionFlag);
        v("Spare12B", Spare12B);
    }

    // The text fields stored shifted while the employee is active, in the order the
    // employee text shift processes them.
    template <class F>
    void ForEachShiftedText(F&& f) {
        f("LastName", LastName);
        f("FirstName", FirstName);
        f("MiddleInitial", MiddleInitial);
        f("Ssn", Ssn);
        f("EmployeeNumber", EmployeeNumber);
        f("Pin", Pin);
        f("Exemptions", Exemptions);
        f("FilingStatus", FilingStatus);
        f("PayRate", PayRate);
        f("OtRateA", OtRateA);
        f("OtAfterA", OtAfterA);
        f("OtRateB", OtRateB);
        f("OtAfterB", OtAfterB);
        f("StatusText", StatusText);
        f("StatusWord", StatusWord);
        f("StatusTime", StatusTime);
        f("StatusStamp", StatusStamp);
        f("SickEarns", SickEarns);
        f("SickEarnsUnit", SickEarnsUnit);
        f("SickPer", SickPer);
        f("SickPerUnit", SickPerUnit);
        f("SickPreset", SickPreset);
        f("SickPresetUnit", SickPresetUnit);
        f("VacationEarns", VacationEarns);
        f("VacationEarnsUnit", VacationEarnsUnit);
        f("VacationPer", VacationPer);
        f("VacationPerUnit", VacationPerUnit);
        f("VacationPreset", VacationPreset);
        f("VacationPresetUnit", VacationPresetUnit);
        f("AccrueFrom", AccrueFrom);
        f("AccrueTo", AccrueTo);
        f("AccrualUpdated", AccrualUpdated);
    }

    friend bool operator==(const EmployeeRecord&, const EmployeeRecord&) = default;
};

// Fills `out` from the EmployeeRecord::kRecordSize packed bytes at `in`, as DecodeRecordFrom
// does, with the stretches of the layout known when the program is built: each is copied as a
// block of a fixed size, with no call per stretch (the start-up decodes every slot).
void DecodeEmployeeRecord(const char* in, EmployeeRecord& out);

// Dates kept as numbers: the digit 1 followed by the date's "mm/dd/yy" text without the
// slashes (11/12/14 is 1111214). 1 means no date.
inline constexpr int32_t kNoDateNumber = 1;
int32_t DateTextToNumber(const QString& mmddyy);  // "11/12/14" -> 1111214, "" -> 1

// How an employee's name is laid out where it is shown.
enum class NameForm {
    LastFirst,       // "Last , First I": cards, lists, the rack, the keypad, mailboxes
    LastFirstTight,  // "Last, First I": the status board and the card search's results
    FirstLast,       // "First I Last": messages that speak of the employee
    FirstLastShort,  // "First Last": the birthday menu and the messages that name no initial
};

// The one place an employee's shown name is built from the record. Each part is taken without
// the NULs of a field never filled in and without blanks at its ends, so a name shows and
// compares alike wherever it appears. The last-name-first forms keep the blank before the
// initial when there is none ("Last , First "); the first-name-first form leaves it out.
QString EmployeeDisplayName(const EmployeeRecord& e, NameForm form = NameForm::LastFirst);

// The most characters a shown name of any form takes.
inline constexpr std::size_t kDisplayNameRoom = decltype(EmployeeRecord::LastName)::kWidth + 3 +
                                                decltype(EmployeeRecord::FirstName)::kWidth + 1 +
                                                decltype(EmployeeRecord::MiddleInitial)::kWidth;

// Writes the name EmployeeDisplayName gives to `out`, which has room for kDisplayNameRoom
// characters, and returns its length: a list that puts more beside the name builds its text
// from one buffer, in one copy.
std::size_t WriteDisplayName(const EmployeeRecord& e, NameForm form, char16_t* out);

// True when the employee's PIN opens a request at the password prompt: "All Functions", or the
// right of any request ("Y"; "D" too for the department-limited card rights).
bool HoldsPromptRight(const EmployeeRecord& employee);

}  // namespace pw
