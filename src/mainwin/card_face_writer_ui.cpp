// The one writer of the card face: the model in, the controls out.
#include "mainwin/card_face_writer.h"

#include "cards/card_face.h"
#include "cards/card_open.h"
#include "core/state_cards.h"
#include "core/state_paths.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/main_window.h"
#include "mainwin/main_window_layout.h"

#include <QColor>

namespace pw {

namespace {

void Set(ClickLabel* label, const QString& caption) {
    if (label != nullptr) {
        label->setText(caption);
    }
}

void SetTagged(ClickLabel* label, const QString& caption, const QString& tag) {
    if (label != nullptr) {
        label->setText(caption);
        label->setProperty(kTagProperty, tag);
    }
}

void Show(QWidget* widget, bool shown) {
    if (widget != nullptr) {
        widget->setVisible(shown);
    }
}

void MoveTop(QWidget* widget, int twips) {
    if (widget != nullptr) {
        widget->move(widget->x(), Twips(twips));
    }
}

// A field of the card as shown: never-written bytes (NULs) and outer blanks left out.
template <std::size_t N>
QString Shown(const FixedText<N>& field) {
    return field.Raw().remove(QChar(u'\0')).trimmed();
}

void SlotColours(ClickLabel* label, int slot) {
    if (label == nullptr) {
        return;
    }
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    p.setColor(QPalette::WindowText, slot % 2 == 0 ? QColor(64, 64, 64) : QColor(128, 64, 64));
    label->setAutoFillBackground(true);
    label->setPalette(p);
}

}  // namespace

void WriteCardFace(Form1& window, const CardFaceModel& face) {
    CardFaceView& f = window.Face();
    CardBackView& b = window.Back();
    Set(f.Label54, face.projectTitle);
    Set(b.Label24, face.partialHoursNote);
    Show(b.Label24, true);
    for (int s = 0; s < 84; ++s) {
        const auto i = static_cast<std::size_t>(s);
        SlotColours(f.TimeLabel[i], s);
        Set(f.TimeLabel[i], face.grid[i]);
        if (f.TimeLabel[i] != nullptr) {
            f.TimeLabel[i]->setToolTip(face.gridTip[i]);
        }
    }
    for (std::size_t i = 0; i < face.otherHours.size(); ++i) {
        Set(f.OtherHrs[i], face.otherHours[i]);
    }
    Set(f.Label51[0], face.firstDate);
    Set(f.Label51[1], face.lastDate);
    Set(f.Label5[0], face.firstDate);
    Set(f.Label5[1], face.lastDate);
    Set(b.Label21[1], face.firstDate);
    Set(b.Label21[2], face.lastDate);

    for (int w = 1; w <= 7; ++w) {
        Show(f.Days[static_cast<std::size_t>(w)], false);
        Show(f.CardNote[static_cast<std::size_t>(w)], false);
    }
    for (int r = 0; r < 7; ++r) {
        Show(f.Label14[static_cast<std::size_t>(r)], false);
    }
    for (int r = 0; r < face.rowCount; ++r) {
        const FaceDayRow& row = face.rows[static_cast<std::size_t>(r)];
        ClickLabel* day = f.Days[static_cast<std::size_t>(row.weekday)];
        ClickLabel* date = f.Label14[static_cast<std::size_t>(r)];
        ClickLabel* note = f.CardNote[static_cast<std::size_t>(row.weekday)];
        MoveTop(day, kGridTop + kDayRowPitch * r);
        MoveTop(date, kGridTop + kDayRowPitch * r + 315);
        MoveTop(note, kGridTop + kDayRowPitch * r + 600);
        SetTagged(date, row.date, row.dateTag);
        if (day != nullptr) {
            day->setProperty(kTagProperty, QString::number(r));
        }
        if (note != nullptr) {
            note->setProperty("HasNote", row.hasNote);
            note->setToolTip(row.hasNote ? QStringLiteral("Note") : QString());
        }
        Show(day, true);
        Show(date, true);
        Show(note, true);
    }
    if (face.todayRow) {
        MoveTop(f.Image26, kGridTop + kDayRowPitch * *face.todayRow - 105);
    }
    Show(f.Image26, face.todayMarkerVisible);
    for (std::size_t d = 0; d < 7; ++d) {
        Set(f.RegHours[d], face.regHours[d]);
        Set(f.OTHours[d], face.otHours[d]);
        SetTagged(f.EnterTip[d], face.tips[d], face.tipTags[d]);
        SetTagged(f.Label50[d + 7], face.miles[d], face.milesTags[d]);
        Set(f.ASRLabel[d], face.shiftAdjustDay[d]);
        Show(f.ASRLabel[d], !face.shiftAdjustDay[d].isEmpty());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        Set(f.TotalHours[i], face.totalHours[i]);
    }
    Set(f.Label29[1], face.tipsTotal);
    Set(f.Label29[3], face.milesLine);
    Set(f.Label20[7], face.mileageTotal);
    for (std::size_t i = 0; i < face.pay.hoursEarned.size(); ++i) {
        Set(b.HoursEarned[i], face.pay.hoursEarned[i]);
        Set(b.AmtLabel[i], face.pay.amount[i]);
    }
    Set(b.RateLabel[0], face.pay.mileageRate);
    Set(b.Label15, face.shiftAdjustLegend);
    Show(b.Label15, face.shiftAdjustLegendVisible);
    Show(f.Label36[1], face.shiftAdjustNoteVisible);
    Show(f.Image33, face.allProjects);
}

void WriteCardScreen(Form1& window, const CardScreen& screen) {
    CardFaceView& f = window.Face();
    CardBackView& b = window.Back();
    RibbonView& r = window.Ribbon();
    const CardPage& head = CurCard[1];
    Set(f.EmpName[0], Shown(head.EmployeeName));
    Set(f.EmpName[1], Shown(head.EmployeeNumber));
    Set(b.Label21[3], Shown(head.EmployeeName));
    Set(b.Label21[4], Shown(head.EmployeeNumber));
    // The quick view is for anyone at the rack: no identification number, no pay.
    Set(b.SSNLabel, screen.quickView ? QString() : Shown(head.Ssn));
    Set(b.Label13[5], IdCaption.Trimmed());
    Set(b.Label10[1], Shown(head.Comment).toLower());
    Set(b.EarnLabel[0], Shown(head.Exemptions));
    const QString filing = Shown(head.FilingStatus);
    const QStringList kinds{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("H"),
                            QStringLiteral("E")};
    for (int i = 0; i < 4; ++i) {
        if (b.Check1[static_cast<std::size_t>(i)] != nullptr) {
            b.Check1[static_cast<std::size_t>(i)]->setChecked(filing == kinds[i]);
        }
    }
    for (std::size_t i = 0; i < screen.rates.size(); ++i) {
        if (i != 0) {
            Set(b.RateLabel[i], screen.quickView ? QString() : screen.rates[i]);
        }
    }
    const bool edit = screen.editRight > 0;
    for (const auto& [button, caption, cover, enabled] :
         {std::tuple{6, 8, 10, edit}, std::tuple{5, 7, 12, edit},
          std::tuple{3, 5, 11, screen.printAllowed}, std::tuple{2, 4, 13, screen.breakAllowed}}) {
        if (auto* w = r.SSRibbon3[static_cast<std::size_t>(button)]) {
            w->setEnabled(enabled);
        }
        if (auto* w = r.Label16[static_cast<std::size_t>(caption)]) {
            w->setEnabled(enabled);
        }
        Show(r.SSRibbon3[static_cast<std::size_t>(cover)], !enabled);
    }
    if (auto* undo = r.SSRibbon3[8]) {
        undo->setEnabled(false);
    }
    Show(r.SSPanel9, !screen.quickView);
    Show(r.SSPanel2, !screen.quickView);
    Show(r.Picture5, !screen.quickView);
    Show(r.Picture11, !screen.quickView);
    Show(window.Rack().RackPanel, false);
    Show(window.Icons().Panel4, false);
    Show(window.Icons().iconbutton[0], false);
    Show(window.Chrome().SSPanel19, false);
    Show(f.Panel[7], false);
    Show(f.Panel1, true);
    Show(f.SSPanel7, true);
    Show(f.SSPanel23, true);
    Show(f.EditedTimes, true);
    Show(f.CardOverButton, !screen.quickView);
    Show(f.Label36[0], true);
    for (std::size_t s = 0; s < 84; ++s) {
        if (f.TimeLabel[s] != nullptr) {
            f.TimeLabel[s]->setProperty(kTagProperty, f.TimeLabel[s]->text());
        }
    }
}

void CloseCardScreen(Form1& window) {
    Show(window.Face().Panel1, false);
    Show(window.Ribbon().SSPanel9, false);
    Show(window.Rack().RackPanel, true);
}

}  // namespace pw
