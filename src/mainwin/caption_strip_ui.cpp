#include "mainwin/caption_strip_ui.h"

#include "mainwin/main_window_layout.h"

#include <algorithm>

namespace pw {

CaptionStripView::CaptionStripView(const ControlTree& tree)
    : MainPanel(tree.Get<QFrame>(QStringLiteral("MainPanel"))),
      Label30(tree.Get<ClickLabel>(QStringLiteral("Label30"))),
      Image9(tree.Array<ClickLabel, 3>(QStringLiteral("Image9"))),
      Label22(tree.Array<ClickLabel, 3>(QStringLiteral("Label22"))),
      DateLabel(tree.Array<ClickLabel, 3>(QStringLiteral("DateLabel"))),
      Picture4(tree.Get<ClickLabel>(QStringLiteral("Picture4"))),
      MsgLabel(tree.Array<ClickLabel, 2>(QStringLiteral("MsgLabel"))),
      Image22(tree.Array<ClickLabel, 2>(QStringLiteral("Image22"))),
      Alertoff(tree.Array<ClickLabel, 6>(QStringLiteral("Alertoff"))),
      Image7(tree.Array<ClickLabel, 6>(QStringLiteral("Image7"))),
      Line4(tree.Array<QFrame, 10>(QStringLiteral("Line4"))),
      MinBut(tree.Get<ClickLabel>(QStringLiteral("MinBut"))),
      Image27(tree.Get<ClickLabel>(QStringLiteral("Image27"))),
      Image10(tree.Get<ClickLabel>(QStringLiteral("Image10"))),
      Image19(tree.Get<ClickLabel>(QStringLiteral("Image19"))),
      Image20(tree.Get<ClickLabel>(QStringLiteral("Image20"))),
      Image21(tree.Get<ClickLabel>(QStringLiteral("Image21"))),
      Image30(tree.Get<ClickLabel>(QStringLiteral("Image30"))),
      Image31(tree.Get<ClickLabel>(QStringLiteral("Image31"))),
      Image1(tree.Array<ClickLabel, 34>(QStringLiteral("Image1"))),
      Image23(tree.Array<ClickLabel, 51>(QStringLiteral("Image23"))),
      Label46(tree.Get<ClickLabel>(QStringLiteral("Label46"))),
      SSPanel19(tree.Get<QFrame>(QStringLiteral("SSPanel19"))),
      AlarmMsgLbl(tree.Get<ClickLabel>(QStringLiteral("AlarmMsgLbl"))),
      NotifyFail(tree.Get<ClickLabel>(QStringLiteral("NotifyFail"))),
      Picture8(tree.Get<ClickLabel>(QStringLiteral("Picture8"))),
      Bulletin(tree.Get<ClickLabel>(QStringLiteral("Bulletin"))),
      IsFontAvailable(tree.Get<ClickLabel>(QStringLiteral("IsFontAvailable"))),
      DummyButton(tree.Get<QPushButton>(QStringLiteral("DummyButton"))),
      Command1(tree.Get<QPushButton>(QStringLiteral("Command1"))),
      Command2(tree.Get<QPushButton>(QStringLiteral("Command2"))),
      List15(tree.Get<QListWidget>(QStringLiteral("List15"))),
      List11(tree.Get<QListWidget>(QStringLiteral("List11"))),
      List12(tree.Get<QListWidget>(QStringLiteral("List12"))),
      List13(tree.Get<QListWidget>(QStringLiteral("List13"))) {
    // The bulletin is whatever a manager typed into the shared file: text, never markup.
    Bulletin->setTextFormat(Qt::PlainText);
}

void CaptionStripView::FitBulletinStrip() {
    const QWidget* panel = Picture8->parentWidget();
    const int textWidth = Bulletin->sizeHint().width();
    if (Bulletin->width() != textWidth) {
        Bulletin->resize(textWidth, Bulletin->height());
    }
    const int stripWidth = std::max(panel->width(), Bulletin->x() + Bulletin->width());
    if (Picture8->width() != stripWidth) {
        Picture8->resize(stripWidth, Picture8->height());
    }
}

void CaptionStripView::StartBulletinStrip() {
    Picture8->move(0, Picture8->y());
    Bulletin->move(Picture8->parentWidget()->width(), Bulletin->y());
    FitBulletinStrip();
}

void CaptionStripView::RestBulletinStrip() {
    Picture8->move(0, Picture8->y());
    Bulletin->move(Twips(kBulletinRestLeft), Bulletin->y());
    FitBulletinStrip();
}

}  // namespace pw
