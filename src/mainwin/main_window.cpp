#include "mainwin/main_window.h"

#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_open.h"
#include "cards/manager_view.h"
#include "cards/neighbour_cards.h"
#include "clock/clock_layout.h"
#include "clock/rack_fill_ui.h"
#include "clock/ribbon_actions.h"
#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "dialogs/screen_fit_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "mainwin/card_face_writer.h"
#include "mainwin/main_gates_ui.h"
#include "mainwin/main_window_layout.h"
#include "mainwin/main_window_timers_ui.h"
#include "mainwin/main_window_values.h"
#include "mainwin/start_ahead_ui.h"
#include "program/main_timers.h"

#include <QGuiApplication>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <utility>

namespace pw {

namespace {

// Element `index` of `array`, or nullptr outside its bounds.
template <class Controls>
typename Controls::value_type At(const Controls& array, int index) {
    return Controls::Holds(index) ? array[index] : nullptr;
}

// The entries' texts with each entry's slot as its item data.
std::vector<ListMadeOnUse::Item> ItemsOf(const std::vector<ListEntry>& entries) {
    std::vector<ListMadeOnUse::Item> items;
    items.reserve(entries.size());
    for (const ListEntry& e : entries) {
        items.push_back({e.text, e.slot});
    }
    return items;
}

constexpr int kFirstTip = 0;
constexpr int kLastTip = 6;
constexpr int kFirstMiles = 7;
constexpr int kLastMiles = 13;

// The one the program's composition root sets at start (SetWiring).
Form1::Wiring& InstalledWiring() {
    // Set once by the composition root, as the seams are; not program state.
    static Form1::Wiring wiring;
    return wiring;
}

}  // namespace

void Form1::SetWiring(Wiring wiring) {
    InstalledWiring() = std::move(wiring);
}

// The results list has three rows a card, and its hidden companion the card's path on each.
ManagerCards Form1::CardsToPrint() {
    const ManagerPanelView& v = Manager();
    ManagerCards cards;
    for (int row = 0; row < v.List4->count(); row += 3) {
        cards.listed << ListedCardPath(v.List4->item(row)->text());
    }
    const int selected = v.List3->currentRow();
    if (selected >= 0) {
        if (const QListWidgetItem* path = v.List4->item(selected - selected % 3)) {
            cards.selected = ListedCardPath(path->text());
        }
    }
    cards.shownProject = ShownCardToPrint(TheOpenCard).shownProject;
    return cards;
}

Form1::Form1(QWidget* parent) : QWidget(parent), tree_(this) {
    setObjectName(kForm1Name);
    setWindowTitle(QStringLiteral("Punchwell"));
    setFont(ProgramFont(8.25));
    resize(Twips(kForm1Width), Twips(kForm1Height));
    // What the first frame shows; the card's areas come at their first use (CardAreas()).
    const ControlTable controls = Form1StartControls();
    // The font set and the first frame's picture files are read while the controls are built.
    ahead_ = std::make_unique<StartAhead>(kForm1Name, controls);
    const BuiltRows made = BuildRows(controls);
    chrome_ = std::make_unique<CaptionStripView>(tree_);
    icons_ = std::make_unique<IconBarView>(tree_);
    rack_ = std::make_unique<RackArea>(tree_);
    for (const TimerSpec& spec : Form1Timers()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(spec.number));
        timer->setInterval(spec.interval);
        Timers[spec.number] = timer;
    }
    ahead_->KeepPictures();
    PaintDesignPictures(made);
    menus_ = std::make_unique<Form5>();
    Hooks.Face = this;
    // The rack's employee lists are made at their first use: what the start-up puts into them
    // waits for that.
    for (ListMadeOnUse* list : {&Rack().List1, &Rack().List7, &Rack().List9}) {
        list->MakeWith([this] { BuildRackLists(); });
    }
    Hooks.EmployeeLists.mainLists = [this](const std::vector<ListEntry>& list1,
                                           const QStringList& list7) {
        Rack().List1.SetItems(ItemsOf(list1));
        Rack().List7.SetItems(list7);
    };
    Hooks.EmployeeLists.mainEmployeeList = [this](const std::vector<ListEntry>& list1) {
        Rack().List1.SetItems(ItemsOf(list1));
    };
    Hooks.ShowCardFace = [this](const CardFaceModel& face) { Writer().WriteCardFace(face); };
    Hooks.CardOpening.ShowCard = [this](const CardScreen& screen) {
        Writer().WriteCardScreen(screen);
    };
    Hooks.CardOpening.CloseCard = [this] { Writer().CloseCardScreen(); };
    Hooks.CardOpening.HideQuickViewButton = [this](bool shown) {
        for (auto* w : {static_cast<QWidget*>(Editor().ibutton34[19]),
                        static_cast<QWidget*>(Editor().Label39[19])}) {
            if (w != nullptr) {
                w->setVisible(shown);
            }
        }
    };
    Hooks.CardBack.Write = [this](const CardBackText& text) { Writer().WriteCardBack(text); };
    Hooks.CardBack.Clear = [this] { Writer().ClearCardBackControls(); };
    // A back never built was never turned up.
    Hooks.CardBack.Shown = [this] { return back_ != nullptr && !back_->CardBack->isHidden(); };
    Hooks.CardBack.TurnOver = [this](bool relayBack) { Writer().CardOverButton_Click(relayBack); };
    Hooks.LinkRow.Header = [this](const QString& weekday, const QString& date) {
        Writer().WriteLinkHeader(weekday, date);
    };
    Hooks.LinkRow.Row = [this](const LinkRow& row) { Writer().WriteLinkRow(row); };
    Hooks.Windows.EmpSlider = [this](int16_t start) { FillRackFrom(start); };
    Hooks.Windows.SetPersonalRack = [this](const QStringList& entries) {
        Rack().List9.SetItems(entries);
    };
    BuildOnCall(Hooks.OpenCard.RefreshFigures);
    BuildOnCall(Hooks.OpenCard.HoldInactivity);
    BuildOnCall(Hooks.OpenCard.LockRibbon);
    BuildOnCall(Hooks.OpenCard.OpenEditor);
    BuildOnCall(Hooks.ClockOptionsQuestion);
    // An editor never built was never opened: there is nothing to put away.
    Hooks.OpenCard.HideEditor = [] {};
    rack_->Connect({.window = this, .focusAway = [this] { chrome_->DummyButton->setFocus(); }});
    // The manager panel's hooks: what only reads it finds it as designed (no project chosen);
    // the others build it.
    Hooks.CardOpening.ChosenProject = [] { return QString(); };
    BuildOnCall(Hooks.CardOpening.Refused);
    BuildOnCall(Hooks.Windows.ManagerPanel);
    BuildOnCall(Hooks.Menus.CloseCards);
    BuildOnCall(Hooks.Menus.DeleteCards);
    BuildOnCall(Hooks.Windows.UpdateInfo);
    // The seams that windows of other folders fulfil for this window: its print and transport
    // of the manager panel's cards, the time sheet, the password prompt, the settings windows,
    // the card view's print and the name keypad.
    if (const Wiring& wiring = InstalledWiring()) {
        wiring(*this);
    }
    gates_ = std::make_unique<MainGates>(GatesWiring{.window = this,
                                                     .chrome = chrome_.get(),
                                                     .icons = icons_.get(),
                                                     .rack = &Rack(),
                                                     .alarm = Timers[15]});
    gates_->Connect();
    timers_ = std::make_unique<MainWindowTimers>(
        TimerWiring{.window = this,
                    .timers = &Timers,
                    .chrome = chrome_.get(),
                    .icons = icons_.get(),
                    .rack = &Rack(),
                    .checkBulletins = [this] { CheckBulletins(); },
                    .checkMgrMail = [this] { pw::CheckMgrMail(MailSignsOfWindow(), false); },
                    .closeCardView = [this] { CloseCardView(); }});
    timers_->Connect();
    ConnectMail();
    // The style's look is given to the controls the first frame shows now rather than by the
    // show after the start-up: polishing needs no font, so it can go on while the font set is
    // still being read on its worker, and the show then only draws.
    ensurePolished();
}

void Form1::FillRackFrom(int16_t start) {
    if (holdRackFill_) {
        heldRackFill_ = start;  // the last one asked for, filled after the first frame
        return;
    }
    // A fill asked for before the held one came (a window never shown) takes its place.
    heldRackFill_.reset();
    EmpSlider(Rack(), start);
    if (std::exchange(redrawAfterHeldFill_, false) && Hooks.Windows.RefreshRack) {
        Hooks.Windows.RefreshRack();
    }
}

template <class R, class... Args>
void Form1::BuildOnCall(std::function<R(Args...)>& hook) {
    hook = [this, &hook](Args... args) -> R {
        // Building the areas puts their own hook in place of this one (and ends this closure):
        // only locals are used afterwards.
        std::function<R(Args...)>& installed = hook;
        CardAreas();
        return installed(std::forward<Args>(args)...);
    };
}

Form1& Form1::CardAreas() {
    if (face_ == nullptr) {
        BuildCardAreas();
    }
    return *this;
}

const Form1& Form1::CardAreas() const {
    // Building controls changes what the window shows nowhere: the areas come hidden, as
    // designed, whoever looks first.
    return const_cast<Form1*>(this)->CardAreas();
}

Form1& Form1::ManagerArea() {
    if (manager_ == nullptr) {
        BuildManagerPanel();
    }
    return *this;
}

const Form1& Form1::ManagerArea() const {
    return const_cast<Form1*>(this)->ManagerArea();  // as CardAreas() const
}

QWidget* Form1::Control(const QString& name, int index) const {
    const QString objectName = ControlObjectName(name, index);
    const auto own = [this, &objectName]() -> QWidget* {
        // The window's own control of that name, not one of a window it holds (a dialog).
        for (QWidget* w : findChildren<QWidget*>(objectName)) {
            if (w->window() == this) {
                return w;
            }
        }
        return nullptr;
    };
    QWidget* control = own();
    if (control == nullptr && !CardAreasBuilt()) {
        // The manager panel and the working lists come with them.
        CardAreas();
        control = own();
    }
    return control;
}

Form1::BuiltRows Form1::BuildRows(const ControlTable& rows) {
    BuiltRows made;
    made.reserve(rows.size());
    tree_.Build(rows, [&made](const ControlSpec& spec, QWidget* control) {
        made.emplace_back(&spec, control);
    });
    return made;
}

void Form1::StackBuiltLists(const BuiltRows& lists) {
    // Built after the rest, each list takes its place in the design's stacking order: under the
    // first control after it in the table that lies in the same container and is built. The
    // areas built later hold nothing in the rack, and their controls on the main panel lie over
    // the icon bar's, which come after the caption strip's lists and are built from the start.
    // The controls of those areas are known by their places in the table, found from their
    // object names.
    const ControlTable rows = StartAreaControls();
    QHash<QString, qsizetype> order;
    order.reserve(static_cast<qsizetype>(rows.size()));
    for (qsizetype i = 0; i < static_cast<qsizetype>(rows.size()); ++i) {
        order.insert(ControlObjectName(rows[static_cast<std::size_t>(i)]), i);
    }
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
        QWidget* built = list->second;
        const qsizetype place = order.value(built->objectName(), -1);
        if (place < 0) {
            continue;
        }
        QWidget* above = nullptr;
        qsizetype abovePlace = 0;
        for (QObject* child : built->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            const auto at =
                sibling != nullptr ? order.constFind(sibling->objectName()) : order.constEnd();
            if (at != order.constEnd() && *at > place && (above == nullptr || *at < abovePlace)) {
                above = sibling;
                abovePlace = *at;
            }
        }
        if (above != nullptr) {
            built->stackUnder(above);
        }
    }
}

void Form1::BuildRackLists() {
    if (std::exchange(rackListsBuilt_, true)) {
        return;
    }
    const ControlTable lists = RackListControls();
    StackBuiltLists(BuildRows(lists));
    Rack().EmployeeListsBuilt(tree_);
    FitBuiltArea();
}

void Form1::BuildWorkingLists() {
    if (std::exchange(workingListsBuilt_, true)) {
        return;
    }
    BuildRackLists();
    const ControlTable lists = WorkingListControls();
    StackBuiltLists(BuildRows(lists));
    chrome_->WorkingListsBuilt(tree_);
    Rack().WorkingListsBuilt(tree_);
    FitBuiltArea();
}

void Form1::BuildManagerPanel() {
    const ControlTable controls = ManagerPanelControls();
    const BuiltRows made = BuildRows(controls);
    // Built after the rest, the panel lies over the rest of the screen, as designed.
    manager_ = std::make_unique<ManagerPanelArea>(tree_);
    PaintDesignPictures(made);
    // The panel's Edit and Generate List reach the editor, built at their first press; they
    // come before the panel's own handlers, as the editor is built before them.
    const ManagerPanelView& m = manager_->View();
    for (ClickLabel* edit : {m.MgrCommand[3], m.MgrCommandLbl[3]}) {
        connect(edit, &ClickLabel::clicked, this, [this] { Editor().OpenForManager(); });
    }
    if (ClickLabel* generate = m.Label39[kCmdGenerateList]) {
        connect(generate, &ClickLabel::clicked, this,
                [this] { Editor().Label39_Click(kCmdGenerateList); });
    }
    manager_->Connect(
        {.window = this,
         .employees = Rack().List1,
         .face = [this](bool build) { return build || face_ ? &Face() : nullptr; },
         .rackPanel = Rack().RackPanel,
         .dummyButton = chrome_->DummyButton,
         .closeCardScreen = [this] { Writer().CloseCardScreen(); },
         .clearCardBack = [this] { Writer().ClearCardBackControls(); },
         .backShown = [this] { return back_ != nullptr && !back_->CardBack->isHidden(); },
         .turnFaceUp =
             [this] {
                 if (back_ != nullptr && !back_->CardBack->isHidden()) {
                     Writer().CardOverButton_Click();
                 }
             },
         .editorShown = [this] { return editor_ != nullptr && editor_->TC_Editor->isVisible(); },
         .showManagementIcons = [this] { LayOutMgrFunctions(true); }});
    FitBuiltArea();
}

void Form1::FitBuiltArea() {
    if (drawnScale_ == 1.0) {
        return;
    }
    // Built at the factor the window is drawn at: the new controls get what a redraw at another
    // factor starts from (their design), as FitToWindow gives it, and their captions are
    // fitted as the window's own were when it grew.
    RescaleControls(this, drawnScale_, drawnScale_);
    Rack().PlaceCards(drawnScale_);
    FitCaptions(this);
}

void Form1::BuildCardAreas() {
    // A window whose card areas are built holds every control of its table.
    BuildWorkingLists();
    // The editor and the writer work on the manager panel: it comes first.
    QWidget* managerPanel = Manager().MgrPanel;
    const ControlTable controls = CardAreaControls();
    const BuiltRows made = BuildRows(controls);
    // Built after the rest, the areas take their places in the design's stacking order: the
    // face, back and ribbon under the manager panel, the editor over it.
    const QString mainPanel = chrome_->MainPanel->objectName();
    for (const auto& [spec, control] : made) {
        if (spec->name == kFirstEditorControl) {
            break;
        }
        if (spec->parent == mainPanel) {
            control->stackUnder(managerPanel);
        }
    }
    face_ = std::make_unique<FaceArea>(tree_);
    back_ = std::make_unique<CardBackView>(tree_);
    ribbon_ = std::make_unique<RibbonArea>(tree_);
    editor_ = std::make_unique<TimeEditorView>(tree_, TheOpenCard);
    // The caption strip's picture arrays hold elements of these areas.
    chrome_->AreasBuilt(tree_);
    {
        const CardFaceView& f = face_->View();
        const ManagerPanelView& m = Manager();
        editor_->ConnectFrame({.Panel1 = f.Panel1,
                               .TimeLabel = f.TimeLabel,
                               .OtherHrs = f.OtherHrs,
                               .EnterTip = f.EnterTip,
                               .Label50 = f.Label50,
                               .EmpName = f.EmpName,
                               .Label14 = f.Label14,
                               .Label5 = f.Label5,
                               .Panel = f.Panel,
                               .Picture2 = f.Picture2,
                               .SSPanel9 = ribbon_->View().SSPanel9,
                               .MgrPanel = m.MgrPanel,
                               .Combo1 = m.Combo1,
                               .Combo2 = m.Combo2,
                               .List3 = m.List3,
                               .List4 = m.List4,
                               .MgrCommand = m.MgrCommand,
                               .MgrCommandLbl = m.MgrCommandLbl,
                               .CardOverButton = f.CardOverButton,
                               .EditedTimes = f.EditedTimes});
    }
    PaintDesignPictures(made);
    for (const ControlSpec& spec : controls) {
        if (spec.name == QLatin1String("TimeLabel") && spec.index >= 0 && spec.index < 84) {
            slotLook_[spec.index] = {SpecColor(spec.backColor), SpecColor(spec.foreColor)};
        }
    }
    writer_ = std::make_unique<CardFaceWriter>(CardScreenViews{.face = &face_->View(),
                                                               .back = back_.get(),
                                                               .ribbon = &ribbon_->View(),
                                                               .rack = &Rack(),
                                                               .chrome = chrome_.get(),
                                                               .icons = icons_.get(),
                                                               .manager = &Manager(),
                                                               .editor = editor_.get()});
    // "Hide Quick View" ends the quick view; it writes nothing.
    for (ClickLabel* hide : {editor_->ibutton34[19], editor_->Label39[19]}) {
        connect(hide, &ClickLabel::clicked, this, [] { EndQuickView(); });
    }
    for (ClickLabel* turn : {face_->View().CardOverButton, face_->View().Over}) {
        connect(turn, &ClickLabel::clicked, this, [this] { writer_->CardOverButton_Click(); });
    }
    ribbon_->Connect({.window = this,
                      .inactivityClose = Timers[8],
                      .inactivityInterval = kInactivityCloseInterval,
                      .beforePress = [this](int16_t index) { BeforeRibbonPress(index); },
                      .greyUndo = [this] { return chrome_->Image23[49]->pixmap(); },
                      .undoAvailable = [this] { ShowUndoAvailable(); },
                      .slotsUndone =
                          [this] {
                              for (ClickLabel* label : Face().TimeLabel) {
                                  if (label != nullptr && label->property(kTagProperty).isValid()) {
                                      label->setText(label->property(kTagProperty).toString());
                                  }
                              }
                          },
                      .closeCardView = [this] { CloseCardView(); },
                      // The editor and the print dialog put their own entries into the seams.
                      .hideEditor =
                          [] {
                              if (Hooks.OpenCard.HideEditor) {
                                  Hooks.OpenCard.HideEditor();
                              }
                          },
                      .openEditor =
                          [](bool otherCompensation) {
                              return Hooks.OpenCard.OpenEditor &&
                                     Hooks.OpenCard.OpenEditor(otherCompensation);
                          },
                      .printCard =
                          [] {
                              if (Hooks.OpenCard.PrintCard) {
                                  Hooks.OpenCard.PrintCard();
                              }
                          }});
    face_->Connect({.window = this,
                    .manager = &Manager(),
                    .editor = editor_.get(),
                    .ribbon = &ribbon_->View(),
                    .linkHeader = [this](const QString& weekday, const QString& date) {
                        Writer().WriteLinkHeader(weekday, date);
                    }});
    timers_->CardAreasBuilt(&face_->View(), back_.get(), editor_.get());
    FitBuiltArea();
}

Form1::~Form1() {
    if (drawnScale_ != 1.0) {
        SetScreenScale(1.0);
    }
    // Only the hooks that still lead here: a later window may have taken them over.
    if (Hooks.Face == this) {
        Hooks.Face = nullptr;
        Hooks.EmployeeLists.mainLists = {};
        Hooks.EmployeeLists.mainEmployeeList = {};
        Hooks.Windows.EmpSlider = {};
        Hooks.Windows.SetPersonalRack = {};
        Hooks.Windows.RefreshRack = {};
        Hooks.Windows.CardPrint = {};
        Hooks.Windows.TransportPlaces = {};
        Hooks.Windows.TransportSets = {};
        Hooks.Windows.TransportOut = {};
        Hooks.Windows.TransportIn = {};
        Hooks.Windows.TimeSheet = {};
        Hooks.ShowCardFace = {};
        Hooks.CardOpening = {};
        Hooks.CardBack = {};
        Hooks.LinkRow = {};
        Hooks.HeartbeatTick = {};
        Hooks.GuardStateChanged = {};
        Hooks.OpenCard = {};
        Hooks.ClockOptionsQuestion = {};
        Hooks.Windows.CheckMgrMail = {};
        Hooks.Windows.CheckEmployeeMail = {};
        Hooks.Windows.CheckEmployeeMailSigns = {};
        Hooks.TimeToNotify = {};
        Hooks.AlertOff = {};
        Hooks.Windows.ManagerPanel = {};
        Hooks.Windows.UpdateInfo = {};
        Hooks.Menus.CloseCards = {};
        Hooks.Menus.DeleteCards = {};
    }
}

void Form1::BeforeRibbonPress(int16_t index) {
    CardFaceView& face = Face();
    face.Picture2[3]->hide();
    if (index != kRibbonComp && index != kRibbonEdit && !face.Panel[5]->isHidden()) {
        face.Panel[6]->hide();
        face.Panel[5]->hide();
    }
    const OpenCard& card = TheOpenCard;
    if (index == kRibbonEdit && card.EmpEditRight == 2 && ValidSlot(card.CardSlot)) {
        // The employee the card was opened for, whatever the rack shows now.
        Editor().Label18[0]->setText(AccrualLine(Emp[card.CardSlot]));
    }
}

void Form1::CloseCardView() {
    CardFaceView& face = Face();
    RibbonView& ribbon = Ribbon();
    RackView& rack = Rack();
    Timers[8]->stop();
    face.Panel1->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             face.CardOverButton, face.SSPanel7, face.Panel1, face.SSPanel23, face.EditedTimes,
             face.Picture7[0], face.Picture7[2], face.Image26, face.Panel[5], face.Panel[6],
             ribbon.SSPanel2, ribbon.SSPanel9, ribbon.Picture11, ribbon.Picture5, chrome_->Image20,
             back_->CardBack, face.Picture2[3]}) {
        w->hide();
    }
    chrome_->Alertoff[0]->show();
    face.SSPanel23->setEnabled(true);
    face.EditedTimes->setEnabled(true);
    for (std::size_t s = 0; s < 84; ++s) {
        if (ClickLabel* label = face.TimeLabel[s]) {
            label->unsetCursor();
            label->setText(QString());
            label->setToolTip(QString());
            SetBackground(label, slotLook_[s].first);
            SetTextColor(label, slotLook_[s].second);
        }
    }
    rack.List1->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             rack.RackPanel, chrome_->SSPanel19, chrome_->Image27, icons_->Panel4, face.Panel[7],
             chrome_->Image23[0], chrome_->Image23[1], icons_->iconbutton[0]}) {
        w->show();
    }
    chrome_->MinBut->setEnabled(SecurityMode < 2);
    ribbon_->ForgetEditorUndo();
    PutCardAway();
    chrome_->DummyButton->setFocus();
}

void Form1::PaintDesignPictures(const BuiltRows& made) {
    // Picture controls just made without a colour of their own get a painted button face,
    // which a caption lying on it names; those the picture table names get their picture on
    // it. The bars at the top of the panels (Image7 2 to 5) are drawn as title bands.
    // The rows by name and element, without making each one's object name.
    QSet<std::pair<QString, int>> drawn;
    drawn.reserve(static_cast<qsizetype>(made.size()));
    for (const auto& [spec, control] : made) {
        drawn.insert({spec->name, spec->index});
    }
    for (const auto& [row, control] : made) {
        const ControlSpec& spec = *row;
        if (spec.kind != ControlKind::Image || spec.backColor != kNoColor ||
            !spec.caption.isEmpty()) {
            continue;
        }
        auto* label = qobject_cast<QLabel*>(control);
        if (label == nullptr) {
            continue;
        }
        if (spec.name == QLatin1String("Image7") && spec.index >= 2) {
            ShowDrawnPicture(label, HeaderBandPixmap(label->size()));
        } else {
            label->setPixmap(ButtonFacePixmap(label->size()));
            MarkPictureShown(label, PictureFill::Caption);
        }
    }
    ShowWindowPictures(tree_, kForm1Name, [&drawn](const QString& name, int index) {
        return drawn.contains({name, index});
    });
    if (editor_ == nullptr || !drawn.contains({kFirstEditorControl, -1})) {
        return;
    }
    // The card editor's option pictures start as loaded: Normal Time and the first category
    // chosen, the other options not, carry-over unticked.
    for (int i = 0; i <= 15; ++i) {
        if (ClickLabel* box = editor_->OpBox[i]) {
            ShowDrawnPicture(box,
                             i == 10 ? BoxPicture(0) : RoundsPicture(i == 0 || i == 8 ? 1 : 0));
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
    // A ribbon never built was never shown.
    return CardAreasBuilt() && !Ribbon().SSPanel9->isHidden();
}

int Form1::ManagerPanelLeft() const {
    // A panel never built waits at its design place, in whole pixels as a built one does.
    return PixelsToTwips(ManagerPanelBuilt() ? Manager().MgrPanel->x()
                                             : Twips(kMgrPanelDesignLeft));
}

bool Form1::ActionPanelEnabled() const {
    // A ribbon never built is as designed: enabled.
    return !CardAreasBuilt() || Ribbon().SSPanel9->isEnabled();
}

QString Form1::CardFirstDate() const {
    // A face never built shows no card: its date is as designed, empty.
    return CardAreasBuilt() ? Face().Label51[0]->text() : QString();
}

QString Form1::TipCaption(int index) const {
    ClickLabel* label =
        index >= kFirstTip && index <= kLastTip ? At(Face().EnterTip, index) : nullptr;
    return label != nullptr ? label->text() : QString();
}

void Form1::SetTip(int index, const QString& caption, const QString& tag) {
    if (index < kFirstTip || index > kLastTip) {
        return;
    }
    ClickLabel* label = At(Face().EnterTip, index);
    label->setText(caption);
    label->setToolTip(tag);
}

QString Form1::MilesCaption(int index) const {
    ClickLabel* label =
        index >= kFirstMiles && index <= kLastMiles ? At(Face().Label50, index) : nullptr;
    return label != nullptr ? label->text() : QString();
}

void Form1::SetMiles(int index, const QString& caption, const QString& tag) {
    if (index < kFirstMiles || index > kLastMiles) {
        return;
    }
    ClickLabel* label = At(Face().Label50, index);
    label->setText(caption);
    label->setToolTip(tag);
}

void Form1::ShowUndoAvailable() {
    // The editor's close button offers its undo menu; the ribbon's Undo becomes usable.
    TimeEditorView& editor = Editor();
    editor.Engine.CloseMenuLook = true;
    editor.ibutton34[18]->setProperty(kLookProperty, kMenuLook);
    ShowDrawnPicture(editor.ibutton34[18], UndoMenuFacePixmap(editor.ibutton34[18]->size()));
    editor.Label39[18]->setText(QString());
    ClickLabel* undo = Ribbon().SSRibbon3[8];
    undo->setEnabled(true);
    if (const QPixmap active = chrome_->Image23[50]->pixmap(); !active.isNull()) {
        undo->setPixmap(active);
    }
    Ribbon().Label16[1]->setEnabled(true);
}

void Form1::ShowPunch(int slot, const QString& caption, const QString& tip) {
    if (ClickLabel* label = slot >= 0 && slot < 84 ? At(Face().TimeLabel, slot) : nullptr) {
        label->setText(caption);
        label->setToolTip(tip);
    }
}

void Form1::HideCardFace() {
    if (CardAreasBuilt()) {  // a face never built is hidden as designed
        Face().Panel1->hide();
    }
}

void Form1::ShowProjectPage(const QString& caption) {
    // The day notes belong to the page that was shown.
    Face().Picture2[3]->hide();
    Face().Label54->setText(caption);
    DisplayCardTimes(TheOpenCard);
}

bool Form1::CardEditorShown() const {
    return CardAreasBuilt() && editor_->TC_Editor->isVisible();
}

void Form1::SetEditorMarker(const QString& code) {
    Editor().Engine.Times[4] = code;
    Editor().ShowEngine();
}

void Form1::ShowRackPunchState(int rackIndex, int16_t state) {
    if (ClickLabel* mark = At(Rack().InOut, rackIndex)) {
        SetBackground(mark, SpecColor(RackPunchColor(state)));
    }
}

}  // namespace pw
