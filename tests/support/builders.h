// Builders for the records tests write: an employee and a time card with plausible values.
#pragma once

#include "core/card_page.h"
#include "core/employee_record.h"
#include "employees/employee_form_values.h"

#include <QDate>
#include <QString>

namespace pw::test {

class EmployeeBuilder {
public:
    EmployeeBuilder();
    EmployeeBuilder& Name(const QString& first, const QString& middle, const QString& last);
    EmployeeBuilder& Number(const QString& number);
    EmployeeBuilder& Pin(const QString& pin);
    EmployeeBuilder& PayRate(const QString& rate);
    EmployeeBuilder& OvertimeRule(const QString& rule);
    EmployeeRecord Build() const { return e_; }

private:
    EmployeeRecord e_;
};

// The values the employee window presets for a new employee.
EmployeeWindowValues NewEmployeeValues();

// The employee window filled in for a new employee: last name, first name "Sam", the
// number and PIN 2468.
EmployeeWindowValues WindowValuesFor(const QString& last, const QString& number);

// A card of `days` days from `first`, with one page per project, written as the card
// creation writes it.
class CardBuilder {
public:
    CardBuilder(const EmployeeRecord& employee, const QDate& first, int days = 7);
    CardBuilder& Projects(const QStringList& names);
    // Punch text (as shown, markers included) into `slot` of `page`, made on `date`.
    CardBuilder& Punch(int page, int slot, const QString& text, const QDate& date);
    CardBuilder& OtherHours(int slot, const QString& entry, const QDate& date);
    CardBuilder& Closed();
    CardSet Build() const { return set_; }
    QString FileName() const;

private:
    CardSet set_{};
    QDate first_;
    int days_;
};

// The two employees of the rack's tests, each with a card from 12 Dec 2026 in his card folder:
// Ada Adams (slot 3, number 11, PIN 4321) and Bea Brown (slot 5, number 12, PIN 8642). False
// when a card cannot be written.
bool PutTwoRackEmployees();

}  // namespace pw::test
