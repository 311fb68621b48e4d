// Opening a rack card for punching or for the quick view.
#include "cards/card_open.h"

#include "cards/auto_out.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/carry_over.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_state.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_slot.h"
#include "core/popup_menus.h"
#include "core/prog_settings.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "write/write_engine.h"

namespace pw {

namespace {

constexpr int16_t kNoticeShrinkQuickView = 5700;
constexpr int16_t kNoticeShrinkRefusal = 3300;

void ShowNoticeBox(const QString& text, const QString& title, int16_t shrink) {
    MsgLines[1] = text;
    MsgLines[2] = title;
    MsgShrink = shrink;
    ShowProgramMessage(kMsgNoticeFitted);
    MsgShrink = 0;
}

bool PressMatches(const RackCardRef& card) {
    return PressedCard.index == card.index && PressedCard.slot == card.slot &&
           PressedCard.path == card.path;
}

void Identify(const RackCardRef& card) {
    PressedCard = RackPress{card.index, card.slot, card.path};
    KeypadOk = -1;  // word: ClickRackCard and the heartbeat's close read the identification
}

// The refusal of an opening: a card in use elsewhere, or closed, gets the words that send the
// employee to try again; any other `reason` is told as it is.
void Refuse(const QString& reason) {
    // The refusal ends with 0, whether or not a rack refresh came.
    const DialogCodeKept ended(0);
    DialogCode = kOpeningRefused;  // word: a rack refresh meanwhile reads it and puts 0 back
    if (reason.isEmpty()) {
        ShowNoticeBox(QStringLiteral("This employee's time card is currently being accessed.") +
                          NL2.Raw() + QStringLiteral("Please try again or contact the employee."),
                      QStringLiteral("Time Card Not Available"), kNoticeShrinkRefusal);
    } else {
        TellCardCannotBeOpened(reason);
    }
    if (Hooks.CardOpening.Refused) {
        Hooks.CardOpening.Refused();
    }
    EmpReadHold = 0;
    ForgetRackPress();
}

// The card file as saved, before any punch, beside the card under its name without the
// extension. Nothing reads it; a failure to make it does not stop the opening.
void MakeOpeningCopy(const OpenCard& open) {
    const FoundFile existing = LookUpFile(open.CardPath);
    if (existing.Found()) {
        (void)CopyFileContent(existing.path, OpeningCopyPath(existing.path));
    }
}

void ReadInactivityClose() {
    const RecordFile file(DataPath + QLatin1String(kProgSetFile), ProgSettings::kRecordSize);
    if (const auto settings = file.ReadRecord<ProgSettings>(1)) {
        AutoClose = static_cast<int16_t>(LeadingNumber(settings->AClose.Trimmed()));
    }
    if (AutoClose == 1 && Hooks.CardOpening.StartInactivityClose) {
        Hooks.CardOpening.StartInactivityClose();
    }
}

// The opening proper, for a card whose employee was identified.
void OpenRackCard(OpenCard& open, const RackCardRef& card) {
    DialogCode = 0;  // word: LoadEditCard leaves only its refusal here, which the check reads
    open.CardPath = card.path;
    PrevCardPath.clear();
    for (int i : {6, 7, 8, 11, 12}) {
        NoticeText[i].clear();
    }
    QString refusal;
    LoadEditCard(open, &refusal);
    LoadPrevCard(open);
    if (DialogCode == kCardClosed || DialogCode == kCardNotAvailable) {
        Refuse(DialogCode == kCardNotAvailable ? refusal : QString());
        return;
    }
    open.CardIndex = card.index;
    if (QuickViewOpening != -1) {
        MakeOpeningCopy(open);
    }
    open.EmpEditRight = 0;
    open.PageIndex = 1;
    (void)GetPunchState(open.CurCard);
    const QString chosen =
        Hooks.CardOpening.ChosenProject ? Hooks.CardOpening.ChosenProject() : QString();
    ShowProjectMenu(open.CurCard);
    open.PageIndex = OpeningPage(open.CurCard, chosen);
    DisplayCardTimes(open);

    const int16_t n = card.slot;
    if (QuickViewOpening != -1) {
        // An automatic clock-out that a run wrote on the card but could not finish is
        // finished before a punch of this opening replaces its entry.
        FinishCutShortAutoOut(n);
    }
    const EmployeeRecord& employee = Emp[n];
    open.CardSlot = n;
    open.AcSaved = AutoOut[n];
    const auto [from, to] = ClockWindowOf(employee);
    open.PunchFrom = from;
    open.PunchTo = to;
    open.CurEmp = employee;

    BoundedArray<QString, 0, 83> shown;
    for (std::size_t s = 0; s < shown.size(); ++s) {
        shown[s] = open.PageIndex == kAllProjectsPage
                       ? QString()
                       : open.CurCard[open.PageIndex].PunchText[s].Trimmed();
    }
    open.SlotIndex = TodayNextSlot(shown, CardFirstWeekday, Today().dayOfWeek() % 7 + 1);
    for (int i = 1; i <= 12; ++i) {
        NotifyLines[i] = QString();
    }
    NotifyMoreLines.clear();

    open.NoCarryOver = CarryOverDisabled(employee) ? int16_t{-1} : int16_t{0};

    open.EmpEditRight = EditRightOf(employee, false);
    CardScreen screen;
    screen.index = card.index;
    screen.quickView = QuickViewOpening == -1;
    screen.editRight = open.EmpEditRight;
    screen.printAllowed = CardPrintCode.Trimmed() != QLatin1String("1000");
    screen.breakAllowed = LeadingNumber(open.CurCard[1].PaidBreakMinutes[0].Trimmed()) > 0;
    screen.back = CardBackTextOf(open.CurCard[1], IdCaption.Raw());
    // The quick view is for anyone at the rack: no identification number, no pay.
    screen.back.hidePay = screen.quickView;
    if (Hooks.CardOpening.ShowCard) {
        Hooks.CardOpening.ShowCard(screen);
    }
    ReadInactivityClose();
}

}  // namespace

void TellCardCannotBeOpened(const QString& reason) {
    ShowProgramMessage(QStringLiteral("Your time card cannot be opened.") + NL2.Raw() + reason +
                           NL2.Raw() + QStringLiteral("Please tell your manager."),
                       QStringLiteral("Time Card Not Available"), kMsgNoticeTall);
}

void ForgetRackPress() {
    PressedCard = RackPress{};
    KeypadOk = 0;  // word: ClickRackCard and the heartbeat's close read the identification
}

void EndQuickView() {
    if (QuickViewShown != -1) {
        return;
    }
    QuickViewShown = 0;
    if (Hooks.CardOpening.HideQuickViewButton) {
        Hooks.CardOpening.HideQuickViewButton(false);
    }
    PutCardAway();
}

void PutCardAway() {
    if (Hooks.CardOpening.CloseCard) {
        Hooks.CardOpening.CloseCard();
    }
    ForgetRackPress();
    EmpReadHold = 0;
}

void PressRackCard(OpenCard& open, const RackCardRef& card, int button) {
    if (EmpReloading == -1) {
        return;
    }
    EmpReadHold = 1;
    PressedCard = RackPress{};
    if (button == kRightButton && QuickView == 0) {
        ShowNoticeBox(QStringLiteral("Time Card Quick View is not enabled."),
                      QStringLiteral("Quick View"), kNoticeShrinkQuickView);
        KeypadOk = 0;  // word: ClickRackCard and the heartbeat's close read the identification
        EmpReadHold = 0;
        return;
    }
    if (!ValidSlot(card.slot)) {
        KeypadOk = 0;  // word: ClickRackCard and the heartbeat's close read the identification
        EmpReadHold = 0;
        return;
    }
    if (button == kRightButton) {
        // The quick view: no PIN, no punching, and the lock goes back at once.
        Identify(card);
        QuickViewOpening = -1;
        ClickRackCard(open, card);
        const bool opened = open.CardLockNo != 0;
        QuickViewOpening = 0;
        QuickViewShown = opened ? int16_t{-1} : int16_t{0};
        ReleaseCardLock(open);
        if (Hooks.CardOpening.HideQuickViewButton) {
            // After a refusal nothing is shown that a "Hide Quick View" could end.
            Hooks.CardOpening.HideQuickViewButton(opened);
        }
        if (!opened) {
            EmpReadHold = 0;
        }
        return;
    }
    const EmployeeRecord& employee = Emp[card.slot];
    const QString pin = employee.Pin.Trimmed();
    if (pin.isEmpty()) {
        Identify(card);
        return;
    }
    NoticeText[0] = card.caption;
    EmpPin = pin;
    KeypadEmpId = employee.Ssn.Trimmed();
    EmpSlot = KeypadSlot = card.slot;
    KeypadOk = 0;  // word: ClickRackCard and the heartbeat's close read the identification
    if (Hooks.Windows.NameKeypad && Hooks.Windows.NameKeypad(kPinOnly).identified) {
        Identify(card);
        ClickRackCard(open, card);
        return;
    }
    KeypadOk = 0;  // word: ClickRackCard and the heartbeat's close read the identification
    EmpReadHold = 0;
}

void ClickRackCard(OpenCard& open, const RackCardRef& card) {
    if (Hooks.CardOpening.HideQuickViewButton && QuickViewOpening != -1) {
        Hooks.CardOpening.HideQuickViewButton(false);
    }
    if (KeypadOk == 0 || !PressMatches(card) || !ValidSlot(card.slot)) {
        return;
    }
    // The press is used up: a second click, or a click after the rack changed, opens nothing.
    PressedCard = RackPress{};
    OpenRackCard(open, card);
}

void ReopenCard(OpenCard& open, const RackCardRef& card) {
    if (KeypadOk != -1 || card.slot != open.CardSlot || card.path != open.CardPath ||
        !ValidSlot(card.slot)) {
        return;
    }
    OpenRackCard(open, card);
}

int16_t TodayNextSlot(const BoundedArray<QString, 0, 83>& shown, int firstWeekday,
                      int todayWeekday) {
    const auto isFree = [&](int s) { return shown[s].trimmed().isEmpty(); };
    const int o = firstWeekday <= todayWeekday ? todayWeekday - firstWeekday
                                               : todayWeekday - firstWeekday + 7;
    int16_t slot = -1;
    for (int s = 4 * o + 3; s >= 4 * o && isFree(s); --s) {
        slot = static_cast<int16_t>(s);
    }
    if (slot == -1) {
        for (int s = 28 + 4 * o + 3; s >= 28 + 4 * o && isFree(s); --s) {
            slot = static_cast<int16_t>(s);
        }
    }
    if (o <= 0 || slot != 4 * o) {
        return slot;
    }
    // Today's row is empty: a shift clocked in on an earlier day and still open is closed by
    // the next punch.
    const auto lastUsed = [&](int from, int to) {
        for (int s = from; s >= to; --s) {
            if (!isFree(s)) {
                return s;
            }
        }
        return -1;
    };
    const int last0 = lastUsed(4 * o - 1, 0);
    if (last0 >= 0 && last0 % 2 == 0) {
        return static_cast<int16_t>(4 * o + 1);
    }
    if (last0 >= 0) {
        const int last1 = lastUsed(28 + 4 * o - 1, 28);
        if (last1 >= 0 && last1 % 2 == 0 && isFree(28 + 4 * o + 1)) {
            return static_cast<int16_t>(28 + 4 * o + 1);
        }
    }
    return slot;
}

std::pair<int32_t, int32_t> ClockWindowOf(const EmployeeRecord& employee) {
    if (employee.OptionFlag.Raw() == QLatin1String("9")) {
        return {employee.ClockFrom, employee.ClockTo};
    }
    return {500, 500};
}

int16_t EditRightOf(const EmployeeRecord& employee, bool editorShown) {
    if (editorShown) {
        return 0;
    }
    const QString right = employee.SelfEdit.Raw();
    if (right == QLatin1String("Y")) {
        return 2;
    }
    return right == QLatin1String("C") ? 1 : 0;
}

int16_t OpeningPage(const CardSet& card, const QString& chosenProject) {
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    const int16_t page = pages > 1 ? static_cast<int16_t>(kAllProjectsPage) : int16_t{1};
    return ChosenProjectPage(card, chosenProject).value_or(page);
}

std::optional<int16_t> ChosenProjectPage(const CardSet& card, const QString& chosenProject) {
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    const QString chosen = chosenProject.trimmed();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    for (int p = 1; p <= pages; ++p) {
        if (card[p].ProjectName.Trimmed().compare(chosen, Qt::CaseInsensitive) == 0) {
            return static_cast<int16_t>(p);
        }
    }
    return std::nullopt;
}

BoundedArray<QString, 0, 40> BackRates(const CardPage& head) {
    const auto orZero = [](const QString& t) { return t.isEmpty() ? QStringLiteral("0.00") : t; };
    BoundedArray<QString, 0, 40> rates;
    const QString pay = head.PayRate.Trimmed();
    rates[20] = orZero(pay);
    rates[8] = pay;
    for (std::size_t k = 25; k <= 29; ++k) {
        rates[k] = pay;
    }
    rates[21] = orZero(head.OtRateA.Trimmed());
    rates[22] = orZero(head.OtRateB.Trimmed());
    rates[1] = TwoDecimals(head.Pra1Amount / 100.0);
    // As stored, blanks included; bytes never written show nothing.
    rates[33] = head.CompFactorA.Raw().remove(QChar(u'\0'));
    rates[34] = head.CompFactorB.Raw().remove(QChar(u'\0'));
    return rates;
}

BoundedArray<QString, 0, 11> ProjectMenu(const CardSet& card) {
    BoundedArray<QString, 0, 11> menu;
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    int lastNamed = 0;
    for (int k = 0; k < pages; ++k) {
        const QString name = card[k + 1].ProjectName.Trimmed();
        menu[k] = name;
        if (!name.isEmpty()) {
            lastNamed = k;
        }
    }
    if (lastNamed > 0) {
        menu[11] = QStringLiteral("Total All Projects");
    }
    return menu;
}

void ShowProjectMenu(const CardSet& card) {
    const BoundedArray<QString, 0, 11> menu = ProjectMenu(card);
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    const QString item = QStringLiteral("mitem_job");
    for (int k = 0; k <= 9; ++k) {
        MenuItemState& state = MenuItem(item, k);
        state.Visible = k < pages;
        state.Caption = menu[k];
    }
    const bool total = !menu[11].isEmpty();
    MenuItem(item, 10).Visible = total;
    MenuItem(item, 11).Visible = total;
    if (total) {
        MenuItem(item, 11).Caption = menu[11];
    }
}

QString OpeningCopyPath(const QString& cardPath) {
    const qsizetype dot = cardPath.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = cardPath.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? cardPath.left(dot) : cardPath;
}

}  // namespace pw
