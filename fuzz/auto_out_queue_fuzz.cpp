// Any bytes as the automatic clock-out queue AC.dat: its load and a run of the automatic
// clock-out over 200 employees with a maximum shift of 8 hours, all of them reported by e-mail,
// at 11 pm, with one card in the program folder (the seed card of fuzz_card_file, clocked in at
// 9:15 am into slot 0).
//
// The card paths of the queue's entries are taken relative to the program folder before the
// run, and a path that leads out of it is blanked: the run locks and writes the card an entry
// names, and the target must not change files elsewhere on this computer.
#include "cards/auto_out.h"
#include "core/clock.h"
#include "core/record_codec.h"
#include "core/small_records.h"
#include "core/smtp_setup_record.h"
#include "core/state_cards.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "store/small_files.h"
#include "support/fuzz_input.h"

#include <QDir>

namespace {

const QString kCard = QStringLiteral("PwlCards/AdaBLovelace1001/Dec 14 2026 - Dec 20 2026.Crd");

// The entries with their card paths inside the program folder; a partial record at the end
// stays as it is.
QByteArray InsideProgramFolder(QByteArray bytes) {
    using namespace pw;
    constexpr int kSize = AutoOutEntry::kRecordSize;
    for (qsizetype at = 0; at + kSize <= bytes.size(); at += kSize) {
        AutoOutEntry e{};
        DecodeRecord(bytes.mid(at, kSize), e);
        QString text = QString::fromLatin1(e.CardPath.bytes.data(),
                                           static_cast<qsizetype>(e.CardPath.bytes.size()));
        text.truncate(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
        const QString path = QDir::cleanPath(DataPath + text.trimmed());
        e.CardPath = path.startsWith(DataPath) ? path : QString();
        bytes.replace(at, kSize, EncodeRecord(e));
    }
    return bytes;
}

QByteArray EveryoneReported() {
    pw::SmtpSetupRecord setup{};
    setup.NotifyEmployees.fill(pw::SmtpSetupRecord::kNotifyEmployee);
    return pw::EncodeRecord(setup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    static const QByteArray card = fuzz::Seed("card_file/one_page_clocked_in.Crd");
    static const QByteArray reported = EveryoneReported();
    fuzz::StartInput();
    SetClock(QDateTime(fuzz::FuzzNow().date(), QTime(23, 0)));
    for (int n = 1; n <= 200; ++n) {
        Emp[n].Active = -1;
        Emp[n].LastName = QStringLiteral("Slot%1").arg(n);
        Emp[n].AutoOutHours = "8";
    }
    fuzz::PutFile(kCard, card);
    fuzz::PutFile(QLatin1String(kSmtpSetupFile), reported);
    fuzz::PutFile(QLatin1String(kAutoOutFile), InsideProgramFolder(fuzz::Bytes(data, size)));
    Auto_Out(TheOpenCard);
    return 0;
}
