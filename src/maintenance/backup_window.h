// The backup window Form14 (with the export file name picker as its second mode) and the
// restore window Form15, built from their control tables (backup_layout).
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "maintenance/backup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace pw {

// The storage places offered in a drive box: the mounted volumes' roots, the user's home first.
QStringList StoragePlaces();

#define FORM14_CONTROLS(ONE, ARRAY)  \
    ONE(ClickLabel, CaptionLbl)      \
    ONE(QComboBox, Drive1)           \
    ARRAY(QRadioButton, Option1, 4)  \
    ARRAY(ClickLabel, Label2, 4)     \
    ARRAY(ClickLabel, Label4, 4)     \
    ARRAY(ClickLabel, IconLabel, 2)  \
    ARRAY(ClickLabel, iconbutton, 2) \
    ONE(QFrame, Panel2)              \
    ONE(QLineEdit, Text1)            \
    ONE(ClickLabel, Label3)          \
    ONE(QPushButton, FocusBut)

class Form14 : public BorderlessDialog {
    Q_OBJECT
public:
    // The backup window; with `exportPicker` the export file name picker.
    explicit Form14(bool exportPicker = false, QWidget* parent = nullptr);

    // Start (0) and X (1).
    void IconLabel_Click(int index);
    void Option1_Click(int index);
    // A storage place chosen from the list.
    void Drive1_Change();
    void Text1_Change();
    // One backup with the storage place and data choice shown; reports what it did.
    void Backupdata();
    // The export picker's answer: the file chosen, or nothing when closed with X.
    std::optional<QString> ExportPath() const { return exportPath_; }
    QString Device() const;

    PW_CONTROL_MEMBERS(FORM14_CONTROLS)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataChoice Choice() const;

    ControlTree tree_;
    bool exportPicker_ = false;
    std::optional<QString> exportPath_;
};

#define FORM15_CONTROLS(ONE, ARRAY)  \
    ONE(ClickLabel, CaptionLbl)      \
    ONE(QComboBox, Drive1)           \
    ONE(QListWidget, List1)          \
    ARRAY(QRadioButton, Option1, 4)  \
    ARRAY(ClickLabel, Label2, 3)     \
    ARRAY(ClickLabel, IconLabel, 3)  \
    ARRAY(ClickLabel, iconbutton, 3) \
    ONE(QPushButton, FocusBut)

class Form15 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form15(QWidget* parent = nullptr);

    // Restore (0), X (1), Delete (2).
    void IconLabel_Click(int index);
    void Drive1_Change();
    void List1_Click();
    void ShowBackUp();
    // Lists the sets again after a step that may have added or taken one, with the set `keep`
    // chosen again (and analysed) while it is still there.
    void ListAgain(const QString& keep);
    void RestoreFiles();
    void DeleteBackUp();
    QString Device() const;

    PW_CONTROL_MEMBERS(FORM15_CONTROLS)

private:
    DataChoice Choice() const;
    QString SelectedSet() const;
    void EnableButtons(bool restore, bool remove);
    // The sets of the folder in the box, nothing chosen.
    void ShowDrive();

    ControlTree tree_;
};

// Installs the backup and restore windows and the export file name picker in the main
// window's openers.
void InstallBackupWindows();

}  // namespace pw
