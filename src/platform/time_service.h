// The server's time of day and the synchronisation of this computer's clock with it. The time
// comes from an SNTP query to the named server (the standard time service of the host); the
// clock is set through SetComputerClock.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// The host name in a server name: two leading backslashes (a network name) are dropped.
QString ServerHostName(const QString& server);

// A host name or address made of labels of letters, digits and "-" (not at either end of a
// label), 1 to 63 characters each, separated by "." and at most 253 characters in all.
bool IsValidHostName(const QString& host);

// Asks the server's time service for the time; the UTC date and time with its milliseconds,
// or nothing when the name is not a valid host name or cannot be looked up, the server cannot
// be reached (a closed port fails at once) or refuses (an unsynchronised server or a
// kiss-o'-death fails at once; one that asks to be asked less often is left alone for a
// while). The name lookup and the answer share one time-out. `why` (optional) says why.
std::optional<QDateTime> QueryServerTime(const QString& server, QString* why = nullptr);

// Sets this computer's clock to the server's UTC time; false, with the clock left alone, when
// the server could not be read or the clock may not be set.
bool SetClockFromServer(const QString& server);

// Starts the same query-and-set in the background and returns at once, without looking at the
// outcome. False when it cannot start: a name that is not a valid host name is refused before
// anything is sent. While a synchronisation is still running, another one is not started.
bool RunNetTime(const QString& server);

// Waits until no background synchronisation runs (tests); false when the time ran out.
bool WaitForNetTime(int msecs);

// Tests: the server port and the answer time-out (0 keeps the standard value: port 123 and
// 3 seconds).
void SetTimeServiceForTest(uint16_t port, int timeoutMsecs);

}  // namespace pw
