#include "visits/QuickExit.h"

#include "base/TextFunctions.h"
#include "storage/VisitFile.h"
#include "visits/VisitCardRules.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Why the record takes no exit on `exitDate` at `exitTime`, if it takes it.
std::optional<QuickExit::Outcome> refusal(const char *record, const QString &exitDate, const QString &exitTime)
{
    using F = VisitField;
    const VisitRecordView card(record);
    if (!card.isEmpty(F::DataUsc))
        return QuickExit::Outcome::AlreadyClosed;
    if (ExitPrecedesEntry(card.field(F::DataEnt), card.field(F::OraEnt), exitDate, exitTime))
        return QuickExit::Outcome::ExitBeforeEntry;
    return std::nullopt;
}

} // namespace

std::optional<ExitCode> ParseExitCode(const QString &text)
{
    static const QRegularExpression code(u"^(?:PV:([0-9]{4}):)?([0-9]+)$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = code.match(TrimText(text));
    if (!match.hasMatch())
        return std::nullopt;
    return ExitCode { match.captured(1), match.captured(2) };
}

QuickExit RecordQuickExit(
    const QString &path, const QString &number, const QDate &today, const QTime &now, const QString &operatorName)
{
    using F = VisitField;
    QuickExit exit;
    // A year not begun yet has no file, and no card to close: reading never makes one.
    if (!QFileInfo::exists(path))
        return exit;
    VisitFile file;
    file.open(path, VisitFile::Access::Read);
    // Digits beyond any count a file can hold are simply no card of it.
    bool fits = false;
    const qint64 position = number.toLongLong(&fits);
    if (!fits || position < 1 || position > file.count()) {
        file.close();
        return exit;
    }
    exit.position = int(position);
    exit.stored = file.readStored(exit.position).stored;
    file.close();
    const QString exitDate = DateText(today);
    const QString exitTime = TimeText(now);
    std::optional<QuickExit::Outcome> refused = refusal(exit.stored.constData(), exitDate, exitTime);
    // A card refused already is answered without writing, so a desk that may only read still learns it.
    if (!refused) {
        file.open(path);
        const VisitFile::Patch patch
            = file.patchFields(exit.position, { F::DataUsc, F::OraUsc, F::OperatoreUsc }, [&](char *record) {
                  // Looked at again under the lock: another desk may have closed or changed it since.
                  refused = refusal(record, exitDate, exitTime);
                  if (refused)
                      return false;
                  const auto &layout = TSchedaVisita::layout();
                  layout.store(record, int(F::DataUsc), exitDate);
                  layout.store(record, int(F::OraUsc), exitTime);
                  if (!operatorName.isEmpty())
                      layout.store(record, int(F::OperatoreUsc), operatorName);
                  return true;
              });
        file.close();
        exit.stored = patch.record;
    }
    exit.outcome = refused.value_or(QuickExit::Outcome::Recorded);
    exit.card = TSchedaVisita::fromBytes(exit.stored);
    return exit;
}
