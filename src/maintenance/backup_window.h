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

class Form14 : public BorderlessDialog {
    Q_OBJECT
public:
    // The backup window; with `exportPicker` the export file name picker.
    explicit Form14(bool exportPicker = false, QWidget* parent = nullptr);

    // Start (0) and X (1).
    void IconLabel_Click(int index);
    void Option1_Click(int index);
    void Text1_Change();
    // One backup with the storage place and data choice shown; reports what it did.
    void Backupdata();
    // The export picker's answer: the file chosen, or nothing when closed with X.
    std::optional<QString> ExportPath() const { return exportPath_; }
    QString Device() const;

    ClickLabel* CaptionLbl = nullptr;
    QComboBox* Drive1 = nullptr;
    BoundedArray<QRadioButton*, 0, 3> Option1{};
    BoundedArray<ClickLabel*, 0, 3> Label2{};
    BoundedArray<ClickLabel*, 0, 3> Label4{};
    BoundedArray<ClickLabel*, 0, 1> IconLabel{};
    BoundedArray<ClickLabel*, 0, 1> iconbutton{};
    QFrame* Panel2 = nullptr;
    QLineEdit* Text1 = nullptr;
    ClickLabel* Label3 = nullptr;
    QPushButton* FocusBut = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataChoice Choice() const;

    ControlTree tree_;
    bool exportPicker_ = false;
    std::optional<QString> exportPath_;
};

class Form15 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form15(QWidget* parent = nullptr);

    // Restore (0), X (1), Delete (2).
    void IconLabel_Click(int index);
    void Drive1_Change();
    void List1_Click();
    void ShowBackUp();
    void RestoreFiles();
    void DeleteBackUp();
    QString Device() const;

    ClickLabel* CaptionLbl = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* List1 = nullptr;
    BoundedArray<QRadioButton*, 0, 3> Option1{};
    BoundedArray<ClickLabel*, 0, 2> Label2{};
    BoundedArray<ClickLabel*, 0, 2> IconLabel{};
    BoundedArray<ClickLabel*, 0, 2> iconbutton{};
    QPushButton* FocusBut = nullptr;

private:
    DataChoice Choice() const;
    QString SelectedSet() const;
    void EnableButtons(bool restore, bool remove);

    ControlTree tree_;
};

// Installs the backup and restore windows and the export file name picker in the main
// window's openers.
void InstallBackupWindows();

}  // namespace pw
