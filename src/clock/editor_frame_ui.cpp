// The card editor's frame on the main window: opening it on a rack card or a card of the manager's
// list, the slot cursor and its highlight on the card face, the mode tabs, the time-entry options,
// the compensation categories and spinners, and the end of an edit with the ribbon restored.
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "clock/day_entries.h"
#include "clock/editor_open.h"
#include "clock/time_editor_ui.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "dialogs/widget_kit_ui.h"

namespace pw {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kInText(64, 64, 64);
const QColor kOutText(128, 64, 64);
const QColor kInChosen(179, 239, 156);
const QColor kOutChosen(255, 192, 192);
const QColor kRowChosen(192, 255, 192);

template <class W>
void Enable(W* widget, bool on) {
    if (widget != nullptr) {
        widget->setEnabled(on);
    }
}

template <class W>
void Show(W* widget, bool on) {
    if (widget != nullptr) {
        widget->setVisible(on);
    }
}

// The selectable mark: the hand pointer.
void Mark(QWidget* widget, bool on) {
    if (widget == nullptr) {
        return;
    }
    if (on) {
        widget->setCursor(Qt::PointingHandCursor);
    } else {
        widget->unsetCursor();
    }
}

void Border(QLabel* label, bool on) {
    if (label != nullptr) {
        label->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    }
}

// The radio and tick pictures: the menu window's "on" and "off" looks; the state is kept
// beside the picture.
void Tick(ClickLabel* box, bool on, bool radio = true) {
    if (box != nullptr) {
        box->setProperty("On", on);
        ShowDrawnPicture(box, radio ? RoundsPicture(on ? 1 : 0) : BoxPicture(on ? 1 : 0));
    }
}

}  // namespace

void TimeEditorView::ConnectFrame(const EditorSurroundings& around) {
    static_cast<EditorSurroundings&>(*this) = around;
    QObject* owner = TC_Editor;
    for (int s = 0; s < kTimeSlots; ++s) {
        if (ClickLabel* label = TimeLabel[s]) {
            QObject::connect(label, &ClickLabel::clicked, owner, [this, s] { TimeLabel_Click(s); });
        }
    }
    for (int r = 0; r < kOtherRows; ++r) {
        if (ClickLabel* label = OtherHrs[r]) {
            QObject::connect(label, &ClickLabel::clicked, owner, [this, r] { OtherHrs_Click(r); });
        }
    }
    // The manager panel's Generate List (Label39 kCmdGenerateList) and Edit (MgrCommand 3) are
    // on the screen before the editor is: the window connects them (OpenForManager,
    // Label39_Click) and builds the editor at their first press.
    for (int i = kCmdUndo; i < kCmdGenerateList; ++i) {
        if (ClickLabel* label = Label39[i]) {
            QObject::connect(label, &ClickLabel::clicked, owner, [this, i] { Label39_Click(i); });
        }
    }
    QObject::connect(Label40, &ClickLabel::clicked, owner, [this] { Label40_Click(); });
    for (int i = 0; i < 2; ++i) {
        QObject::connect(Label41[i], &ClickLabel::clicked, owner, [this, i] { Label41_Click(i); });
    }
    for (int i = 0; i < static_cast<int>(Label23.size()); ++i) {
        if (ClickLabel* label = Label23[i]) {
            QObject::connect(label, &ClickLabel::clicked, owner, [this, i] { Label23_Click(i); });
        }
    }
    // The option pictures choose as their captions do: the break choice, carry-over and the
    // compensation categories.
    for (int i = 0; i < 2; ++i) {
        PressesAsCaption(OpBox[8 + i], Label41[i]);
    }
    PressesAsCaption(OpBox[10], Label40);
    for (int i = 0; i <= 15; ++i) {
        if (i <= 7 || i >= kCategoryMileage) {
            PressesAsCaption(OpBox[i], Label23[i]);
        }
    }
    for (int k = 0; k < 2; ++k) {
        QObject::connect(VScroll2[k], &QScrollBar::valueChanged, owner, [this, k](int value) {
            SSpanel14[k]->setText(SpinnerText(value));
            (k == 0 ? Engine.CompHours : Engine.CompMinutes) = value;
        });
    }
    if (ClickLabel* help = Image5[3]) {
        QObject::connect(help, &ClickLabel::clicked, owner, [] { ShowKeyboardHelp(); });
    }
    if (ClickLabel* legend = EditedTimes) {
        QObject::connect(legend, &ClickLabel::clicked, owner,
                         [] { PopMenu(QStringLiteral("menu_legend")); });
    }
    // The ribbon's Edit and Comp. open the editor on the rack card; its Save and the opening of
    // another card close it, keeping what was entered (the ribbon's Save writes it).
    Hooks.OpenCard.OpenEditor = [this](bool otherComp) { return OpenForCard(otherComp); };
    Hooks.OpenCard.HideEditor = [this] {
        if (Session.open) {
            CloseEditor(Engine, Session, true);
            HideEditor();
            Label39_Click(kCmdTimeEntries);
        }
    };
    Tick(OpBox[8], true);
    Tick(OpBox[9], false);
    Tick(OpBox[10], false, false);
}

int TimeEditorView::LastDayIndex() const {
    return Engine.Card().CurCard[1].LastDayIndex;
}

void TimeEditorView::Open(EditOrigin origin, const QString& cardPath, CardRoom room,
                          int16_t empSlot, std::function<void()> releaseLock) {
    Engine.Management = origin == EditOrigin::ManagerPanel;
    Engine.FirstDate = EditorFirstDate(Engine.Card().CurCard[1]);
    OpenEditor(Engine, Session, origin, cardPath, std::move(room), empSlot, std::move(releaseLock));
    Label18[0]->setText(AccrualPeriodText(Engine.Card().CurEmp));
    const QString pending = AccrualPendingNote(Engine.Card().CurEmp);
    AccrualNote->setText(pending);
    Show(AccrualNote, !pending.isEmpty());
    Frame = EditorFrame{};
    Tick(OpBox[10], Engine.CarryOver, false);
}

bool TimeEditorView::OpenForCard(bool otherComp) {
    const OpenCard& card = Engine.Card();
    if (RefusedWithoutProjectPage(card)) {
        return false;
    }
    // The card open on the rack is held under its lock since its opening settled its folder.
    Open(EditOrigin::Rack, card.CardPath, OpenCardRoom(card), card.CardSlot, {});
    if (otherComp) {
        // The Comp. button opens the compensation column directly, without the tabs.
        Show(Panels[1], false);
        Engine.OtherComp = true;
        Option2[1]->setChecked(true);
        PosEditor();
        TC_Editor->show();
        TC_Editor->raise();
        Frame.Shown = true;
        OtherHrs_Click(0);
        return true;
    }
    Show(Panels[1], true);
    Label39_Click(kCmdTimeEntries);
    PosEditor();
    TC_Editor->show();
    TC_Editor->raise();
    Frame.Shown = true;
    for (int s = 0; s < 28 && Frame.Highlight < 0; ++s) {
        TimeLabel_Click(s);
    }
    return true;
}

bool TimeEditorView::OpenForManager() {
    QListWidgetItem* item = List3 != nullptr ? List3->currentItem() : nullptr;
    const int row = List3 != nullptr ? List3->currentRow() : -1;
    if (item == nullptr || List4 == nullptr || row < 0 || row >= List4->count()) {
        return false;
    }
    const auto empSlot = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
    LockHandle lock = 0;
    QString path;
    CardRoom room;
    if (!OpenManagerCard(Engine.Card(), List4->item(row)->text(), empSlot, &lock, &path, &room)) {
        Enable(MgrCommand[7], true);
        Enable(MgrCommand[8], true);
        Enable(MgrCommand[9], true);
        Enable(Combo1, true);
        Enable(Combo2, true);
        Enable(List3, true);
        return false;
    }
    // The face shows the card as read, under the card's own name.
    DisplayCardTimes(Engine.Card());
    EmpName[0]->setText(Engine.Card().CurCard[1].EmployeeName.Trimmed());
    EmpName[1]->setText(Engine.Card().CurCard[1].EmployeeNumber.Trimmed());
    Enable(Combo1, false);
    Enable(Combo2, false);
    Enable(List3, false);
    Enable(MgrCommand[7], false);
    for (int i : {1, 2, 3, 4, 5, 6, 10}) {
        Show(MgrCommand[i], false);
        Show(MgrCommandLbl[i], false);
    }
    Show(CardOverButton, false);
    // A note panel opened on the card as shown goes: opened again, the manager's note takes
    // typing.
    Show(Picture2[3], false);
    Show(Panel1, true);
    Enable(Panel1, true);
    Show(Panels[1], true);
    Enable(MgrPanel, true);
    Open(EditOrigin::ManagerPanel, path, std::move(room), empSlot, [lock] { ReleaseLock(lock); });
    Label39_Click(kCmdTimeEntries);
    PosEditor();
    TC_Editor->show();
    TC_Editor->raise();
    Frame.Shown = true;
    for (int s = 0; s < 28 && Frame.Highlight < 0; ++s) {
        TimeLabel_Click(s);
    }
    return true;
}

void TimeEditorView::TimeLabel_Click(int index) {
    Frame.Shown = TC_Editor->isVisible() || Frame.Shown;
    if (!SelectTimeSlot(Frame, Engine, index)) {
        return;
    }
    Enable(Panel[5], false);
    Label11->setText(Engine.Label11);
    Label41_Click(Engine.BreakTime ? 1 : 0);
    Tick(OpBox[10], Engine.CarryOver, false);
    ShowFrame();
    ShowEngine();
}

void TimeEditorView::OtherHrs_Click(int index) {
    if (SelectOtherRow(Frame, Engine, index)) {
        Label11->setText(Engine.Label11);
        ShowFrame();
    }
}

void TimeEditorView::PosEditor() {
    TC_Editor->move(Twips(15), Twips(555));
    const bool other = Engine.OtherComp;
    Text1->setEnabled(!other);
    Panels[2]->setEnabled(!other);
    Show(Label39[kCmdClose], true);
    Show(ibutton34[kCmdClose], true);
    Panels[4]->setVisible(other);
    if (other) {
        Panels[4]->move(0, Twips(2250));
        Panels[4]->raise();
        Engine.KeyEnabled = {};
    }
    Show(OpBox[10], !other);
    HScroll1->setEnabled(!other);
    Times[4]->setVisible(other || ClockStyle == 0);
    ArmEditor(Frame, Engine, LastDayIndex());
    if (other && Frame.Mileage) {
        Frame.RowsFramed = false;
        Frame.RowHighlight = -1;
    }
    if (other) {
        Label11->setText(Engine.Label11);
    }
    ShowEngine();
    ShowFrame();
    if (!other) {
        Text1->setFocus();
    }
}

void TimeEditorView::ShowFrame() {
    for (int s = 0; s < kTimeSlots; ++s) {
        ClickLabel* label = TimeLabel[s];
        if (label == nullptr) {
            continue;
        }
        const bool in = s % 2 == 0;
        SetBackground(label, s == Frame.Highlight ? (in ? kInChosen : kOutChosen) : kWhite);
        SetTextColor(label, in ? kInText : kOutText);
        Mark(label, Frame.SlotMark[s]);
    }
    for (int r = 0; r < kOtherRows; ++r) {
        ClickLabel* row = OtherHrs[r];
        if (row == nullptr) {
            continue;
        }
        Border(row, Frame.RowsFramed);
        SetBackground(row, Frame.RowsFramed && r == Frame.RowHighlight ? kRowChosen : kWhite);
        Mark(row, Frame.RowsFramed && Frame.RowMark[r]);
    }
    if (Frame.MilesFramed) {
        for (int i = 7; i <= 13; ++i) {
            Border(Label50[i], true);
            Mark(Label50[i], true);
        }
    }
    Enable(Label39[kCmdInsert], !Frame.Mileage);
}

void TimeEditorView::MoveCursor(TypedEditorKey::Kind direction) {
    switch (direction) {
        case TypedEditorKey::Left:
        case TypedEditorKey::Right:
            if (HScroll1->isEnabled()) {
                MoveAcross(Frame, Engine, direction == TypedEditorKey::Left ? 1 : 3);
            }
            break;
        case TypedEditorKey::Up:
        case TypedEditorKey::Down:
            MoveUpDown(Frame, Engine, direction == TypedEditorKey::Up ? 1 : 3);
            break;
        default:
            return;
    }
    Label11->setText(Engine.Label11);
    ShowFrame();
    ShowEngine();
}

void TimeEditorView::HideEditor() {
    TC_Editor->hide();
    Show(Picture2[3], false);
    CloseFrame(Frame);
    ShowFrame();
    // The ribbon of a rack card comes back as its opening left it.
    if (Hooks.OpenCard.LockRibbon) {
        Hooks.OpenCard.LockRibbon(false);
    }
}

void TimeEditorView::EndEdit(bool saved) {
    const EditOrigin origin = Session.origin;
    if (saved) {
        CardFaceValues face;
        for (std::size_t d = 0; d < 7; ++d) {
            face.tips[d] = EnterTip[d]->text();
            face.tipsTag[d] = EnterTip[d]->property(kTagProperty).toString();
            face.miles[d] = Label50[d + 7]->text();
            face.milesTag[d] = Label50[d + 7]->property(kTagProperty).toString();
        }
        face.name = EmpName[0]->text();
        face.number = EmpName[1]->text();
        if (!SaveEditor(Engine, Session, face)) {
            ShowEngine();
            return;  // told; the editor stays open with the edits
        }
    } else {
        CloseEditor(Engine, Session);
    }
    HideEditor();
    Label39_Click(kCmdTimeEntries);
    Option2[0]->setChecked(true);
    if (origin == EditOrigin::ManagerPanel) {
        Enable(Combo1, true);
        Enable(Combo2, true);
        Enable(List3, true);
        for (int i : {7, 8, 9}) {
            Enable(MgrCommand[i], true);
        }
        // Delete (2) has no work of its own and is never shown.
        for (int i : {1, 3, 4, 5, 6, 10}) {
            Show(MgrCommand[i], true);
            Show(MgrCommandLbl[i], true);
        }
        Show(CardOverButton, true);
    }
    // The face shows the card as it now stands: saved, or as it was when the editor opened.
    Engine.Load();
    ShowEngine();
    DisplayCardTimes(Engine.Card());
}

void TimeEditorView::Label39_Click(int index) {
    switch (index) {
        case kCmdGenerateList:
            if (MgrCommand[7] != nullptr) {
                emit MgrCommand[7]->clicked();
            }
            return;
        case kCmdTimeEntries:
        case kCmdOtherComp: {
            bool changed = false;
            if (!ChooseEditorMode(Engine, index, Engine.Card().PageIndex, &changed)) {
                return;
            }
            Option2[index - kCmdTimeEntries]->setChecked(true);
            if (changed) {
                PosEditor();
            }
            Image15->move(Twips(index == kCmdTimeEntries ? 30 : 3015), Image15->y());
            Show(ProjBut, index == kCmdTimeEntries);
            if (index == kCmdOtherComp && Frame.Mileage) {
                Frame.RowsFramed = false;
                Frame.RowHighlight = -1;
                Frame.MilesFramed = true;
                ShowFrame();
            }
            return;
        }
        case kCmdUpdateInfo:
            // The filing data update belongs to the manager panel.
            if (Hooks.Windows.UpdateInfo) {
                Hooks.Windows.UpdateInfo();
            }
            return;
        case kCmdHideQuickView:
            // The quick view's end belongs to the card screen.
            return;
        default:
            Apply(index);
    }
}

void TimeEditorView::PutBackFaceEntry(const UndoEntry& entry) {
    const bool tips = entry.kind == QStringLiteral("EnterTip");
    const int row = tips ? entry.index : entry.index - 7;
    if (row < 0 || row > 6 || (!tips && entry.kind != QStringLiteral("Label50"))) {
        return;
    }
    ClickLabel* label = tips ? EnterTip[row] : Label50[entry.index];
    label->setText(entry.oldText);
    // While the ribbon shows (a rack card) the page follows the label at once.
    if (RibbonShown()) {
        const QString date = DayEntryTag(Engine.Card(), row);
        if (tips) {
            StoreDayTips(Engine.Card(), row, entry.oldText, date);
        } else {
            StoreDayMiles(Engine.Card(), entry.index, entry.oldText, date);
        }
    }
}

void TimeEditorView::Label40_Click() {
    Engine.CarryOver = !Engine.CarryOver;
    Tick(OpBox[10], Engine.CarryOver, false);
    if (Text1->isEnabled()) {
        Text1->setFocus();
    }
}

void TimeEditorView::Label41_Click(int index) {
    Option1[index]->setChecked(true);
    Engine.BreakTime = index == 1;
    Tick(OpBox[8], index == 0);
    Tick(OpBox[9], index == 1);
}

void TimeEditorView::Label23_Click(int index) {
    ChooseCategory(Frame, Engine, index);
    if (index != kCategoryMileage && Option5[index] != nullptr) {
        Option5[index]->setChecked(true);
    }
    for (int i = 0; i < static_cast<int>(OpBox.size()); ++i) {
        if (i <= 7 || i >= kCategoryMileage) {
            Tick(OpBox[i], i == index);
        }
    }
    ShowFrame();
}

}  // namespace pw
