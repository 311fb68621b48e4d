// Text dropped on a control: what a drag from another program hands over, sent to the control as
// the application would.
#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QString>
#include <QWidget>

namespace pw::test {

// A drag of `text` enters `control` at its middle and is dropped there, as a copy.
inline void DropText(QWidget* control, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = control->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(control, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(control, &drop);
}

}  // namespace pw::test
