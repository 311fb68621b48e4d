#include "mainwin/main_window.h"

#include "cards/punch_write.h"
#include "clock/adjacent_day_ui.h"
#include "clock/day_entries_ui.h"
#include "clock/employee_choice_ui.h"
#include "clock/rack_fill_ui.h"
#include "clock/rack_navigation_ui.h"
#include "clock/ribbon_actions_ui.h"

#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_open.h"
#include "cards/manager_view.h"
#include "cards/neighbour_cards.h"
#include "clock/clock_layout.h"
#include "core/bounded_array.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/system_message.h"
#include "mainwin/card_face_writer.h"
#include "mainwin/main_gates_ui.h"
#include "mainwin/main_window_layout.h"
#include "mainwin/main_window_timers_ui.h"
#include "mainwin/main_window_values.h"

#include <QGuiApplication>

namespace pw {

namespace {

// Element `index` of `array`, or nullptr outside its bounds.
template <class Controls>
typename Controls::value_type At(const Controls& array, int index) {
    return Controls::Holds(index) ? array[index] : nullptr;
}

// Fills a list box with the entries' texts, each entry's slot as its item data.
void FillList(QListWidget* list, const std::vector<ListEntry>& entries) {
    list->clear();
    for (const ListEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.slot);
    }
}

constexpr int kFirstTip = 0;
constexpr int kLastTip = 6;
constexpr int kFirstMiles = 7;
constexpr int kLastMiles = 13;

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), tree_(this) {
    setObjectName(kForm1Name);
    setWindowTitle(QStringLiteral("Punchwell"));
    setFont(ProgramFont(8.25));
    resize(Twips(kForm1Width), Twips(kForm1Height));
    tree_.Build(Form1Controls());
    chrome_ = std::make_unique<CaptionStripView>(tree_);
    icons_ = std::make_unique<IconBarView>(tree_);
    rack_ = std::make_unique<RackView>(tree_);
    face_ = std::make_unique<CardFaceView>(tree_);
    back_ = std::make_unique<CardBackView>(tree_);
    ribbon_ = std::make_unique<RibbonView>(tree_);
    editor_ = std::make_unique<TimeEditorView>(tree_, TheOpenCard);
    manager_ = std::make_unique<ManagerPanelView>(tree_);
    for (const TimerSpec& spec : Form1Timers()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(spec.number));
        timer->setInterval(spec.interval);
        Timers[spec.number] = timer;
    }
    PaintDesignPictures();
    menus_ = std::make_unique<Form5>();
    Hooks.Face = this;
    Hooks.EmployeeLists.mainLists = [this](const std::vector<ListEntry>& list1,
                                           const QStringList& list7) {
        FillList(rack_->List1, list1);
        rack_->List7->clear();
        rack_->List7->addItems(list7);
    };
    Hooks.EmployeeLists.mainEmployeeList = [this](const std::vector<ListEntry>& list1) {
        FillList(rack_->List1, list1);
    };
    Hooks.ShowCardFace = [this](const CardFaceModel& face) { WriteCardFace(*this, face); };
    Hooks.CardOpening.ShowCard = [this](const CardScreen& screen) {
        WriteCardScreen(*this, screen);
    };
    Hooks.CardOpening.CloseCard = [this] { CloseCardScreen(*this); };
    Hooks.CardOpening.HideQuickViewButton = [this](bool shown) {
        for (auto* w : {static_cast<QWidget*>(editor_->ibutton34[19]),
                        static_cast<QWidget*>(editor_->Label39[19])}) {
            if (w != nullptr) {
                w->setVisible(shown);
            }
        }
    };
    Hooks.CardOpening.Refused = [this] {
        // The manager's "Show Cards" is offered again after a refused opening.
        if (ClickLabel* command = manager_->MgrCommand[7]) {
            command->setEnabled(true);
        }
    };
    Hooks.CardOpening.ChosenProject = [this] {
        const QComboBox* projects = manager_->Combo2;
        return projects != nullptr && projects->currentIndex() > 0 ? projects->currentText()
                                                                   : QString();
    };
    Hooks.CardBack.Write = [this](const CardBackText& text) { WriteCardBack(*this, text); };
    Hooks.CardBack.Clear = [this] { ClearCardBackControls(*this); };
    Hooks.CardBack.Shown = [this] { return !back_->CardBack->isHidden(); };
    Hooks.CardBack.TurnOver = [this] { CardOverButton_Click(*this); };
    Hooks.LinkRow.Header = [this](const QString& weekday, const QString& date) {
        WriteLinkHeader(*this, weekday, date);
    };
    Hooks.LinkRow.Row = [this](const LinkRow& row) { WriteLinkRow(*this, row); };
    // "Hide Quick View" ends the quick view; it writes nothing.
    for (ClickLabel* hide : {editor_->ibutton34[19], editor_->Label39[19]}) {
        connect(hide, &ClickLabel::clicked, this, [] { EndQuickView(); });
    }
    for (ClickLabel* turn : {face_->CardOverButton, face_->Over}) {
        connect(turn, &ClickLabel::clicked, this, [this] { CardOverButton_Click(*this); });
    }
    // A card picked in the manager panel's results is shown; the hidden List4 holds its path
    // row for row.
    connect(manager_->List3, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = manager_->List3->row(item);
        const QListWidgetItem* path = manager_->List4->item(row);
        if (path == nullptr) {
            return;
        }
        if (manager_->Mgr_FocusBut != nullptr) {
            manager_->Mgr_FocusBut->setFocus();
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const IoStatus shown = ShowCardFront(TheOpenCard, path->text());
        QGuiApplication::restoreOverrideCursor();
        if (!shown.ok) {
            ShowSystemMessage(shown.message, QStringLiteral("Time Card"));
        }
    });
    Hooks.Windows.EmpSlider = [this](int16_t start) { EmpSlider(*rack_, start); };
    ConnectRibbon(*this);
    ConnectDayEntries(*this);
    ConnectAdjacentDay(*this);
    ConnectRackNavigation(*this);
    ConnectEmployeeChoice(*this);
    ConnectGates(*this);
    ConnectTimers(*this);
}

Form1::~Form1() {
    // Only the hooks that still lead here: a later window may have taken them over.
    if (Hooks.Face == this) {
        Hooks.Face = nullptr;
        Hooks.EmployeeLists.mainLists = {};
        Hooks.EmployeeLists.mainEmployeeList = {};
        Hooks.Windows.EmpSlider = {};
        Hooks.Windows.RefreshRack = {};
        Hooks.ShowCardFace = {};
        Hooks.CardOpening = {};
        Hooks.CardBack = {};
        Hooks.LinkRow = {};
        Hooks.HeartbeatTick = {};
        Hooks.OpenCard = {};
        Hooks.ClockOptionsQuestion = {};
    }
}

void Form1::PaintDesignPictures() {
    // Picture controls without a colour of their own get a painted button face, so the window
    // shows its pictures before the program's own pictures are set on them.
    for (const ControlSpec& spec : Form1Controls()) {
        if (spec.kind != ControlKind::Image || spec.backColor != kNoColor ||
            !spec.caption.isEmpty()) {
            continue;
        }
        if (auto* label = tree_.Get<QLabel>(spec.name, spec.index)) {
            label->setPixmap(ButtonFacePixmap(label->size()));
        }
    }
}

QDate Form1::ShownDate() const {
    return DateOfDateLabel(chrome_->DateLabel[1]->text());
}

void Form1::SetAlertCounter(const QString& caption) {
    for (ClickLabel* label : chrome_->MsgLabel) {
        label->setText(caption);
    }
}

bool Form1::OwnCardShown() const {
    return !ribbon_->SSPanel9->isHidden();
}

int Form1::ManagerPanelLeft() const {
    return manager_->MgrPanel->x() * kTwipsPerPixel;
}

bool Form1::ActionPanelEnabled() const {
    return ribbon_->SSPanel9->isEnabled();
}

QString Form1::CardFirstDate() const {
    return face_->Label51[0]->text();
}

QString Form1::TipCaption(int index) const {
    ClickLabel* label =
        index >= kFirstTip && index <= kLastTip ? At(face_->EnterTip, index) : nullptr;
    return label != nullptr ? label->text() : QString();
}

void Form1::SetTip(int index, const QString& caption, const QString& tag) {
    if (index < kFirstTip || index > kLastTip) {
        return;
    }
    ClickLabel* label = At(face_->EnterTip, index);
    label->setText(caption);
    label->setToolTip(tag);
}

QString Form1::MilesCaption(int index) const {
    ClickLabel* label =
        index >= kFirstMiles && index <= kLastMiles ? At(face_->Label50, index) : nullptr;
    return label != nullptr ? label->text() : QString();
}

void Form1::SetMiles(int index, const QString& caption, const QString& tag) {
    if (index < kFirstMiles || index > kLastMiles) {
        return;
    }
    ClickLabel* label = At(face_->Label50, index);
    label->setText(caption);
    label->setToolTip(tag);
}

void Form1::ShowUndoAvailable() {
    // The editor's close button offers its undo menu; the ribbon's Undo becomes usable.
    editor_->Engine.CloseMenuLook = true;
    editor_->ibutton34[18]->setProperty(kLookProperty, kMenuLook);
    editor_->ibutton34[18]->setPixmap(
        ButtonFacePixmap(editor_->ibutton34[18]->size(), FaceStyle::Close));
    editor_->Label39[18]->setText(QString());
    ClickLabel* undo = ribbon_->SSRibbon3[8];
    undo->setEnabled(true);
    if (const QPixmap active = chrome_->Image23[50]->pixmap(); !active.isNull()) {
        undo->setPixmap(active);
    }
    ribbon_->Label16[1]->setEnabled(true);
}

void Form1::ShowPunch(int slot, const QString& caption, const QString& tip) {
    if (ClickLabel* label = slot >= 0 && slot < 84 ? At(face_->TimeLabel, slot) : nullptr) {
        label->setText(caption);
        label->setToolTip(tip);
    }
}

void Form1::ShowProjectPage(const QString& caption) {
    // The day notes belong to the page that was shown.
    face_->Picture2[3]->hide();
    face_->Label54->setText(caption);
    DisplayCardTimes(TheOpenCard);
}

bool Form1::CardEditorShown() const {
    return editor_->TC_Editor->isVisible();
}

void Form1::SetEditorMarker(const QString& code) {
    editor_->Engine.Times[4] = code;
    editor_->ShowEngine();
}

void Form1::ShowRackPunchState(int rackIndex, int16_t state) {
    if (ClickLabel* mark = At(rack_->InOut, rackIndex)) {
        SetBackground(mark, SpecColor(RackPunchColor(state)));
    }
}

}  // namespace pw
