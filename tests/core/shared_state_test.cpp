#include "core/shared_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace pw {
namespace {

TEST(SharedStateTest, ResetPutsEveryKindOfVariableBackToItsInitialValue) {
    DataPath = "shared/program/";
    DialogCode = -134;
    Emp[200].Active = -1;
    Emp[200].LastName = "Set";
    TheOpenCard.CurCard[10].PageCount = 3;
    EarlierCards[6][10].Closed = -1;
    TotPSL += Currency::FromInt(90);
    DayReg[3][7] = 8.5;
    UndoLog[11][3] = "1";
    MsgLines[2] = "Title";
    NotifyLines[12] = "line";
    AutoOut[201].InCode = 912300101;

    ResetSharedState();

    EXPECT_TRUE(DataPath.isEmpty());
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(Emp[200], EmployeeRecord{});
    EXPECT_EQ(Emp[200].LastName.bytes[0], '\0');  // fixed texts go back to NULs, not blanks
    EXPECT_EQ(TheOpenCard.CurCard[10].PageCount, 0);
    EXPECT_EQ(EarlierCards[6][10].Closed, 0);
    EXPECT_EQ(TotPSL, Currency{});
    EXPECT_EQ(DayReg[3][7], 0.0);
    EXPECT_TRUE(UndoLog[11][3].isEmpty());
    EXPECT_TRUE(MsgLines[2].isEmpty());
    EXPECT_EQ(NotifyLines[12].bytes[199], '\0');
    EXPECT_EQ(AutoOut[201].InCode, 0);
}

// One change to each state struct. A struct added to AllSharedState without its overload here
// does not compile, so none is left out of the test.
void Disturb(CardState& s) {
    s.Open.CardSlot = 7;
}
void Disturb(DialogState& s) {
    s.MsgLines[1] = "body";
}
void Disturb(EmployeeState& s) {
    s.EmpInUse[200] = 1;
}
void Disturb(MainWindowState& s) {
    s.RackButtonGeometry[4][10][2] = 15;
}
void Disturb(HeartbeatState& s) {
    s.CompanyText = "x";
}
void Disturb(MenuState& s) {
    s.Items[QStringLiteral("mitem_sound")].Checked = true;
}
void Disturb(OpeningState& s) {
    s.PressedCard.path = "card";
}
void Disturb(StationState& s) {
    s.DateRec.Setting3 = "2";
}
void Disturb(PathState& s) {
    s.HrSep = ":";
}
void Disturb(PromptGuardState& s) {
    s.RefusalsInRow = 3;
}
void Disturb(KeypadGuardState& s) {
    s.BySlot[7].RefusalsInRow = 3;
}
void Disturb(TotalsState& s) {
    s.PraOptions[1][2] = 9;
}

TEST(SharedStateTest, ResetGivesEveryStateStructItsFreshValueWhole) {
    std::apply(
        [](auto&... state) {
            auto check = [](auto& s) {
                using State = std::remove_reference_t<decltype(s)>;
                const auto fresh = std::make_unique<State>();
                Disturb(s);
                ASSERT_FALSE(s == *fresh) << typeid(State).name();
                ResetSharedState();
                // Compared member by member through the struct's own equality, so a member
                // added later is covered without being named here.
                EXPECT_TRUE(s == *fresh) << typeid(State).name();
            };
            (check(state), ...);
        },
        AllSharedState());
}

}  // namespace
}  // namespace pw
