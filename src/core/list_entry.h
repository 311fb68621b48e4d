// One item of a list box of employees: its text and its item data (slot or record number).
#pragma once

#include <QString>

namespace pw {

struct ListEntry {
    QString text;
    int slot = 0;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

}  // namespace pw
