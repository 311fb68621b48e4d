/*
 * Drives the two windows in which a user makes a backup or names an export file (Form14), and
 * lists, restores or deletes backup sets (Form15). Handlers gather the place, the set and the data
 * choice from the controls and hand them to the backup functions, which do the file work in the
 * same thread while the window waits. In Form15 a change of folder refills the list, a selection
 * is analysed, and that analysis decides which options and buttons are on. The controls themselves
 * hold this state, so the order in which they are filled, disabled and read matters.
 * InstallBackupWindows makes both windows reachable from the rest of the program.
 */
#include "maintenance/backup_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "maintenance/backup_layout.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/storage_place.h"
#include "platform/modal.h"
#include "store/employee_store.h"
#include "store/safe_names.h"
#include "store/small_files.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStorageInfo>

namespace pw {

namespace {

// A null widget is passed over, so a caller can name a control slot that holds none.
void Enable(QWidget* w, bool on) {
    if (w != nullptr) {
        w->setEnabled(on);
    }
}

// The storage places to choose from, in a box that also takes a folder typed: what is typed
// stays as typed (no completion from the list, no line added to it).
void FillDrives(QComboBox* drives) {
    drives->setEditable(true);
    drives->setInsertPolicy(QComboBox::NoInsert);
    drives->setCompleter(nullptr);
    drives->addItems(StoragePlaces());
    // Index 0 exists on every machine, because StoragePlaces puts the home folder in before it
    // looks at any volume.
    drives->setCurrentIndex(0);
}

}  // namespace

// Read-only volumes are left out, but the box takes typed text, so a folder on one can still be
// entered. The check against the list keeps a root from showing twice, for instance when the home
// folder is itself a mount point.
QStringList StoragePlaces() {
    QStringList places{QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady() && !v.isReadOnly() && !places.contains(v.rootPath())) {
            places << v.rootPath();
        }
    }
    return places;
}

Form14::Form14(bool exportPicker, QWidget* parent)
    : BorderlessDialog(parent), tree_(this), exportPicker_(exportPicker) {
    setObjectName(QStringLiteral("Form14"));
    SetSizeTwips(kForm14Width, kForm14Height);
    SetBackground(this, Rgb(248, 248, 248));
    // Build comes before the binding, and both before any use of a control: the named members used
    // from here on are bound to the controls of the built tree.
    tree_.Build(Form14Controls());
    PW_BIND_CONTROLS(FORM14_CONTROLS, tree_);
    FillDrives(Drive1);
    Option1[2]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        connect(IconLabel[i], &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    // A place chosen from the list ends the choice; a folder typed keeps the focus in the box
    // for the next key.
    connect(Drive1, &QComboBox::editTextChanged, this, [this] { Text1_Change(); });
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    Text1->installEventFilter(this);
    if (exportPicker_) {
        CaptionLbl->setText(QStringLiteral("  Export Data"));
        Label2[0]->setText(QStringLiteral("Export file to ...."));
        Label2[1]->setText(QStringLiteral("Enter name for export file ..."));
        Label4[3]->hide();
        for (QRadioButton* o : Option1) {
            o->hide();
        }
        Panel2->show();
        Panel2->raise();
        for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label4[0]),
                           static_cast<QWidget*>(Label4[1])}) {
            w->show();
        }
        // Drive1 was filled before its signals were connected, so no change has written the target
        // folder into Label3 yet; this call does it once.
        Text1_Change();
        Text1->setFocus();
    }
    PlayClick();
}

QString Form14::Device() const {
    return Drive1->currentText().trimmed();
}

// The index of the checked button is the value of the choice, so the order of the buttons must
// match that of DataChoice.
DataChoice Form14::Choice() const {
    for (int i = 0; i < 3; ++i) {
        if (Option1[i]->isChecked()) {
            return static_cast<DataChoice>(i);
        }
    }
    return DataChoice::All;
}

void Form14::Option1_Click(int index) {
    Option1[index]->setChecked(true);
    FocusBut->setFocus();
    PlayClick();
}

void Form14::Drive1_Change() {
    FocusBut->setFocus();
    Text1_Change();
    PlayClick();
}

// Shows only the folder an export goes to, not the name typed. The label is for reading: the path
// really used comes from ExportPathFor when the choice is confirmed.
void Form14::Text1_Change() {
    Label3->setText(Device() + QLatin1Char('/') + QLatin1String(kExportFolder));
}

// Returning true swallows the key before Text1 sees it. Only a single printable character is
// judged, so Backspace, arrows and other editing keys pass. Pasted text does not come through here
// as typed keys, which is one reason IconLabel_Click has the whole name checked again.
bool Form14::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() == 1 && typed.at(0).isPrint() && !ExportNameKeyPasses(typed.at(0))) {
            Beep();
            return true;
        }
    }
    return BorderlessDialog::eventFilter(watched, event);
}

void Form14::Backupdata() {
    const DataChoice choice = Choice();
    if (const auto problem = StoragePlaceProblem(Device())) {
        Tell(*problem + NL2.Raw() + QStringLiteral("Nothing was copied."),
             QStringLiteral("Error Saving Backup"), kMsgBackupFailed);
        // Leaves before the wait cursor is set. Override cursors are stacked, so each one set
        // needs its own restore, and below that happens before Tell so the report opens with the
        // normal cursor.
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const BackupOutcome outcome = MakeBackup(Device(), choice, Now());
    QGuiApplication::restoreOverrideCursor();
    const Report report = BackupReport(outcome, choice);
    Tell(report.body, report.title, report.preset);
}

void Form14::IconLabel_Click(int index) {
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (!exportPicker_) {
        // The focus moves first because disabling the widget that holds it would pass it on to
        // another control.
        FocusBut->setFocus();
        for (QWidget* w :
             {static_cast<QWidget*>(Option1[0]), static_cast<QWidget*>(Option1[1]),
              static_cast<QWidget*>(Option1[2]), static_cast<QWidget*>(Drive1),
              static_cast<QWidget*>(IconLabel[0]), static_cast<QWidget*>(IconLabel[1])}) {
            w->setEnabled(false);
        }
        // The backup blocks the event loop, so a mere update request would be drawn only after it;
        // repaint shows the disabled controls at once. They stay disabled until the report inside
        // Backupdata is closed.
        repaint();
        Backupdata();
        for (QWidget* w :
             {static_cast<QWidget*>(Option1[0]), static_cast<QWidget*>(Option1[1]),
              static_cast<QWidget*>(Option1[2]), static_cast<QWidget*>(Drive1),
              static_cast<QWidget*>(IconLabel[0]), static_cast<QWidget*>(IconLabel[1])}) {
            w->setEnabled(true);
        }
        return;
    }
    if (const auto problem = StoragePlaceProblem(Device())) {
        Tell(*problem, QStringLiteral("Export Data"), kMsgNotice);
        return;
    }
    const QString name = Text1->text();
    // Empty when the name cannot be used. The reason is then asked for separately, with a general
    // sentence standing in when none is given, and the picker stays open for another name.
    const auto path = ExportPathFor(Device(), name);
    if (!path) {
        Tell(
            BackupExportNameProblem(name).value_or(QStringLiteral("The name cannot be used here.")),
            QStringLiteral("Invalid File Name"), kMsgInvalidFileName);
        return;
    }
    if (QFileInfo::exists(*path) &&
        !AskYes(QStringLiteral("A file named %1 exists already.").arg(name) + NL2.Raw() +
                    QStringLiteral("Do you want to replace it?"),
                QStringLiteral("File Name Already Exists"), kMsgFileExists)) {
        return;
    }
    QDir().mkpath(QFileInfo(*path).path());
    // Set only on this path, so a picker closed with X, or one where replacing was declined and
    // then closed, answers with nothing.
    exportPath_ = *path;
    done(QDialog::Accepted);
}

Form15::Form15(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(QStringLiteral("Form15"));
    SetSizeTwips(kForm15Width, kForm15Height);
    SetBackground(this, Rgb(248, 248, 248));
    tree_.Build(Form15Controls());
    PW_BIND_CONTROLS(FORM15_CONTROLS, tree_);
    FillDrives(Drive1);
    // A line longer than the list is wide (the reason a backup folder cannot be read) wraps.
    List1->setWordWrap(true);
    for (int i = 0; i < 3; ++i) {
        connect(IconLabel[i], &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
        Option1[i]->setEnabled(false);
    }
    // The sets follow the folder in the box at each key typed, the focus staying there for the
    // next one; a place chosen from the list ends the choice.
    connect(Drive1, &QComboBox::editTextChanged, this, [this] { ShowDrive(); });
    connect(Drive1, &QComboBox::activated, this, [this] { FocusBut->setFocus(); });
    // The analysis follows the selection: a mouse press makes the row current before it
    // selects it, so only the selection's change sees the row chosen, by the mouse or by keys.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    // Restore and Delete wait for a set to be chosen: never the backup root itself.
    EnableButtons(false, false);
    // The drive box was filled before its signal was connected, so the first listing has to be
    // asked for here.
    ShowBackUp();
    PlayClick();
}

QString Form15::Device() const {
    return Drive1->currentText().trimmed();
}

// A button must be enabled as well as checked: List1_Click disables the options without unchecking
// them, so a check left from an earlier set may still stand.
DataChoice Form15::Choice() const {
    for (int i = 0; i < 3; ++i) {
        if (Option1[i]->isChecked() && Option1[i]->isEnabled()) {
            return static_cast<DataChoice>(i);
        }
    }
    return DataChoice::All;
}

// The current item alone is not enough. A row can stay current after clearSelection, and the line
// that tells why a folder cannot be read is never selectable; both give an empty name here, which
// callers take as no set chosen.
QString Form15::SelectedSet() const {
    const QListWidgetItem* item = List1->currentItem();
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

void Form15::EnableButtons(bool restore, bool remove) {
    Enable(IconLabel[0], restore);
    Enable(iconbutton[0], restore);
    Enable(IconLabel[2], remove);
    Enable(iconbutton[2], remove);
}

void Form15::ShowBackUp() {
    List1->clear();
    const BackupSetList sets = ListBackupSets(Device());
    List1->addItems(sets.names);
    if (!sets.unreadable.isEmpty()) {
        // A backup folder that cannot be read is not one without sets: the line says why, and
        // cannot be chosen.
        auto* why = new QListWidgetItem(sets.unreadable, List1);
        why->setFlags(Qt::ItemIsEnabled);
        why->setToolTip(sets.unreadable);
    }
}

void Form15::Drive1_Change() {
    FocusBut->setFocus();
    ShowDrive();
}

void Form15::ShowDrive() {
    for (int i = 0; i < 3; ++i) {
        // An auto-exclusive group refuses to uncheck its checked button, so exclusiveness is
        // lifted for the moment of clearing and then put back.
        Option1[i]->setAutoExclusive(false);
        Option1[i]->setChecked(false);
        Option1[i]->setAutoExclusive(true);
        Option1[i]->setEnabled(false);
    }
    EnableButtons(false, false);
    ShowBackUp();
}

void Form15::ListAgain(const QString& keep) {
    {
        // Keeps the refill from starting an analysis. The inner block ends the silence before
        // setCurrentItem below, whose selection change must reach List1_Click to analyse the set
        // and turn the buttons on again.
        const QSignalBlocker quiet(List1);
        ShowBackUp();
    }
    const QList<QListWidgetItem*> found = List1->findItems(keep, Qt::MatchExactly);
    if (found.isEmpty()) {
        List1_Click();  // nothing chosen: nothing offered
        return;
    }
    List1->setCurrentItem(found.front());
}

void Form15::List1_Click() {
    FocusBut->setFocus();
    const QString set = SelectedSet();
    for (int i = 0; i < 3; ++i) {
        Option1[i]->setEnabled(false);
    }
    if (set.isEmpty()) {
        EnableButtons(false, false);
        return;
    }
    const SetContent content = AnalyseSet(Device(), set);
    if (!content.unreadable.isEmpty()) {
        // Nothing is offered from a set that cannot be read; it may still be deleted.
        EnableButtons(false, true);
        Tell(content.unreadable, QStringLiteral("Restore Data"), kMsgNotice);
        return;
    }
    Option1[0]->setEnabled(content.cards);
    Option1[1]->setEnabled(content.employees);
    Option1[2]->setEnabled(content.cards && content.employees);
    // Both kinds give 2, employees alone 1, cards alone 0. A set with neither also gives 0, but
    // the test below then leaves the buttons unchecked, Restore stays off and only Delete is
    // offered.
    const int chosen = content.cards && content.employees ? 2 : content.employees ? 1 : 0;
    if (content.cards || content.employees) {
        Option1[chosen]->setChecked(true);
    }
    EnableButtons(content.cards || content.employees, true);
}

void Form15::RestoreFiles() {
    const QString set = SelectedSet();
    if (set.isEmpty()) {
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Who holds each slot before the restore, for the e-mail notification choices to follow the
    // employees it moves.
    const SlotHolders holders = SlotHoldersNow();
    const RestoreOutcome r = RestoreSet(Device(), set, Choice(), Now());
    QString choicesNotBack;
    // The order counts: holders are taken before the restore, the employees are read again after
    // it, and only then do the notification choices follow. A failure in following does not undo
    // the restore; its text goes into the report beside the outcome.
    if (r.employeesRestored) {
        int16_t mode = kLoadKeepIndex;
        ReadEmployees(mode);
        if (IoStatus followed = FollowNotifyChoices(holders); !followed) {
            choicesNotBack = followed.message +
                             QStringLiteral(
                                 " The e-mail notification choices could not follow the employees "
                                 "the restore moved. Please open the E-mail Notification settings, "
                                 "check which employees are marked, and apply them.");
        }
    }
    QGuiApplication::restoreOverrideCursor();
    const Report report = RestoreReport(r, choicesNotBack);
    Tell(report.body, report.title, report.preset);
}

void Form15::DeleteBackUp() {
    const QString set = SelectedSet();
    if (set.isEmpty()) {
        return;
    }
    if (DeleteBackupSet(Device(), set)) {
        // The row goes only when the set was deleted. takeItem hands the item over to the caller,
        // hence the delete.
        delete List1->takeItem(List1->currentRow());
    }
}

void Form15::IconLabel_Click(int index) {
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (SelectedSet().isEmpty()) {
        return;
    }
    if (index == 0) {
        if (!AskYes(QStringLiteral("Importing the data replaces the existing data of the same "
                                   "name.") +
                        NL2.Raw() + QStringLiteral("Do you want to continue?"),
                    QStringLiteral("Restore Data"), kMsgRestoreData)) {
            return;
        }
        // Only the buttons are turned off. The options must stay enabled, since RestoreFiles reads
        // Choice(), which passes over a disabled one and would fall back to All.
        EnableButtons(false, false);
        repaint();
        // The name is copied before ListAgain clears the list, so the same set can be found and
        // chosen again.
        const QString set = SelectedSet();
        RestoreFiles();
        ListAgain(set);
        return;
    }
    if (index == 2) {
        if (!AskYes(QStringLiteral("Do you want to delete this backup data file?"),
                    QStringLiteral("Delete Backup Data"), kMsgDeleteBackup)) {
            return;
        }
        DeleteBackUp();
        // Taking a row out can make a neighbouring set current and selected. Clearing the
        // selection keeps a set nobody picked from being the target of the next Restore or Delete.
        List1->clearSelection();
        EnableButtons(false, false);
    }
}

// Each opening builds a new window that lives only for the call, so no choice carries over to the
// next. The picker's answer is read after ShowModal returns and before the window is destroyed.
void InstallBackupWindows() {
    Hooks.Windows.Backup = [] {
        Form14 window;
        ShowModal(window);
    };
    Hooks.Windows.ExportFileName = []() -> std::optional<QString> {
        Form14 picker(true);
        ShowModal(picker);
        return picker.ExportPath();
    };
    Hooks.Windows.Restore = [] {
        Form15 window;
        ShowModal(window);
    };
}

}  // namespace pw
