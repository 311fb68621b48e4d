// The fixture every test uses: a fresh program folder as DataPath, shared state and seams reset,
// the clock set to a fixed time, a private settings store, no leftover locks or faults.
#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pw::test {

// This process's environment for a child that runs one case of this test program by its
// filter: without the sharding that ctest gives this process, under which the child would run
// only its share of that one case, usually none.
QProcessEnvironment OneCaseEnvironment();

class PunchwellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts again in an empty program folder `name` inside the test's folder (emptied when
    // it exists), with the shared state as SetUp leaves it: for tests that run an operation
    // many times over.
    void StartProgramFolder(const QString& name);

    // Full path of a file in the program folder.
    QString Data(const QString& name) const;
    QByteArray ReadBytes(const QString& path) const;
    void WriteBytes(const QString& path, const QByteArray& bytes) const;

    // 2026-12-14 (a Monday) at 9:00 unless a test moves it.
    static QDateTime DefaultNow();

    QTemporaryDir dir_;
};

}  // namespace pw::test
