// A close of a card that a crash stopped half way, as a test sets it up: the card under both its
// names, and the close's record.
#pragma once

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "core/clock.h"
#include "support/builders.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace pw::test {

struct StoppedClose {
    QString open;    // the card under its open name, which the close removes
    QString closed;  // the card under its closed name (closed ten minutes ago), which it wrote
    QString record;  // the close's record (empty: it could not be begun)
};

// Writes `card` into `folder` under both its names and begins the record of the close between
// them: a close stopped after writing the closed card, before removing the open one.
inline StoppedClose WriteStoppedClose(const QString& folder, CardBuilder& card) {
    StoppedClose stopped;
    stopped.open = folder + QLatin1Char('/') + card.FileName();
    stopped.closed = ClosedCardPath(stopped.open, Now().addSecs(-600));
    EXPECT_TRUE(WriteCard(stopped.open, card.Build()));
    EXPECT_TRUE(WriteCard(stopped.closed, card.Closed().Build()));
    auto pages = std::make_unique<CardSet>();
    const auto digest = [&pages](const QString& path) {
        EXPECT_TRUE(ReadCard(path, *pages)) << path.toStdString();
        return CardPagesDigest(*pages);
    };
    CardMoveRecord close;
    close.operation = QStringLiteral("close");
    close.folder = QDir(folder).dirName();
    close.written.push_back({QFileInfo(stopped.closed).fileName(), digest(stopped.closed), {}});
    close.removed.push_back({QFileInfo(stopped.open).fileName(), digest(stopped.open)});
    close.employeeName = (*pages)[1].EmployeeName.Trimmed();
    close.employeeNumber = (*pages)[1].EmployeeNumber.Trimmed();
    if (!BeginCardMove(close, &stopped.record)) {
        ADD_FAILURE() << "the close's record could not be begun";
        stopped.record.clear();
    }
    return stopped;
}

}  // namespace pw::test
