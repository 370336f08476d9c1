/*
 * Finds visit cards whose entry date lies before a cut-off and whose visitor has gone out, and
 * overwrites them in place with the person's fields emptied. judge scans a year file through
 * verdictOf on the stored bytes and collects due positions. anonymiseDue hands those positions to
 * RewriteCards, which re-runs verdictOf on each decoded card before writing, so the byte overload
 * and the decoded-card overload must agree. CountDueVisits only counts, while AnonymiseDueVisits
 * rewrites the year files and then the day copies, turning a StorageError or a cancellation into
 * the run's end.
 */
#include "privacy/Retention.h"

#include "base/ProgramFolder.h"
#include "base/TextFunctions.h"
#include "base/WorkProgress.h"
#include "privacy/CardRewrite.h"
#include "storage/StorageError.h"
#include "storage/StoredText.h"
#include "storage/VisitFile.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using F = VisitField;

// These fields are cleared by AnonymisedVisit and must be empty for both anonymity checks; adding
// one here changes what counts as anonymous on stored and decoded cards alike.
constexpr std::array Emptied { F::Nome, F::CodFisc, F::TipoDoc, F::NumDoc, F::EnteRil, F::TelCel, F::Note };
const QString AnonymousName = u"Anonimo"_s;

enum class Verdict { Kept, Due, UnreadableDate };

// The one rule, on the decoded card and on the stored bytes alike.
Verdict verdictOf(std::optional<QDate> entered, bool wentOut, bool anonymous, const QDate &cutOff)
{
    // Whoever is still inside belongs to the roll-call, whatever the dates say.
    if (!wentOut || anonymous)
        return Verdict::Kept;
    // A card that is out and not anonymous but has no readable entry date is counted apart and
    // never rewritten.
    if (!entered)
        return Verdict::UnreadableDate;
    // Strictly before: with cut-off 2024-03-15, a visit entered 2024-03-14 is due, and one entered
    // on the 15th is kept.
    return *entered < cutOff ? Verdict::Due : Verdict::Kept;
}

bool isAnonymous(const VisitRecordView &card)
{
    // Compares the stored bytes with the same text as AnonymousName, so a card written by
    // AnonymisedVisit also reads as anonymous here.
    return card.bytes(F::Cognome) == QByteArrayView("Anonimo")
        && std::all_of(Emptied.cbegin(), Emptied.cend(), [&card](F field) { return card.isEmpty(field); });
}

Verdict verdictOf(const VisitRecordView &card, const QDate &cutOff)
{
    return verdictOf(StoredText::date(card.bytes(F::DataEnt)), !card.isEmpty(F::DataUsc), isAnonymous(card), cutOff);
}

Verdict verdictOf(const TSchedaVisita &card, const QDate &cutOff)
{
    return verdictOf(ParseDate(card.DataEnt), !card.DataUsc.isEmpty(), IsAnonymisedVisit(card), cutOff);
}

struct FileVerdicts
{
    std::vector<int> due; // positions
    int unreadableDates = 0;
};

FileVerdicts judge(const QString &path, const QDate &cutOff)
{
    FileVerdicts verdicts;
    // Returning true keeps the scan going through every card.
    VisitFile::scan(path, [&](const VisitRecordView &card, int position) {
        switch (verdictOf(card, cutOff)) {
        case Verdict::Due:
            verdicts.due.push_back(position);
            break;
        case Verdict::UnreadableDate:
            ++verdicts.unreadableDates;
            break;
        case Verdict::Kept:
            break;
        }
        return true;
    });
    return verdicts;
}

// Written whole through the record, so no byte of the person is left in a field's unused room either.
void anonymiseDue(const QString &path, const QDate &cutOff, CardLock lock, const std::function<void()> &written)
{
    // The due positions come from an earlier scan, so the rewrite callback judges each card again
    // on the bytes read just before writing, and returns nullopt to leave a card that is no longer
    // due untouched.
    const std::vector<int> due = judge(path, cutOff).due;
    RewriteCards(
        path, TSchedaVisita::RecordSize, QList<int>(due.cbegin(), due.cend()), lock,
        [&cutOff](int, const QByteArray &stored) -> std::optional<QByteArray> {
            const TSchedaVisita card = TSchedaVisita::fromBytes(stored);
            if (verdictOf(card, cutOff) != Verdict::Due)
                return std::nullopt;
            return AnonymisedVisit(card).toBytes();
        },
        [&written](int, const QByteArray &) { written(); });
}

} // namespace

TSchedaVisita AnonymisedVisit(const TSchedaVisita &card)
{
    // Copies the card first so that position, dates, times, operators, reason and badge survive.
    TSchedaVisita anonymous = card;
    anonymous.Cognome = AnonymousName;
    for (const F field : Emptied)
        anonymous.field(field).clear();
    return anonymous;
}

bool IsAnonymisedVisit(const TSchedaVisita &card)
{
    return card.Cognome == AnonymousName
        && std::all_of(Emptied.cbegin(), Emptied.cend(), [&card](F field) { return card.field(field).isEmpty(); });
}

QDate RetentionCutOff(const QDate &today, int months)
{
    // QDate::addMonths clamps to the month's last day: 2024-03-31 minus one month gives
    // 2024-02-29.
    return today.addMonths(-months);
}

RetentionCount CountDueVisits(const QDate &cutOff)
{
    RetentionCount count;
    for (const QString &path : YearFiles(ProgramFolder(), YearEntries::All)) {
        try {
            const FileVerdicts verdicts = judge(path, cutOff);
            count.due += int(verdicts.due.size());
            count.unreadableDates += verdicts.unreadableDates;
        } catch (const StorageError &error) {
            // Rethrown with the year file's name so the caller can tell which archive failed.
            throw error.inFile(path);
        }
    }
    return count;
}

RetentionRun AnonymiseDueVisits(const QDate &cutOff)
{
    RetentionRun run;
    try {
        for (const QString &path : YearFiles(ProgramFolder(), YearEntries::All)) {
            try {
                // Cards written before an exception stay written and counted.
                anonymiseDue(path, cutOff, CardLock::Taken, [&run] { ++run.visits; });
            } catch (const StorageError &error) {
                throw error.inFile(path);
            }
        }
        // Day copies are rewritten without the card lock, and only once every year file is done.
        ForEachDayCopyFile(
            false, [&cutOff](const QString &path) { anonymiseDue(path, cutOff, CardLock::None, [] {}); }, run.copies);
    } catch (const StorageError &error) {
        run.end = RunEnd::Failed;
        // error.file() is the name attached by inFile above.
        run.failedFile = error.file();
    } catch (const WorkCancelled &) {
        run.end = RunEnd::Cancelled;
    }
    return run;
}

QString RunEndDetails(RunEnd end)
{
    switch (end) {
    case RunEnd::Cancelled:
        return u" annullata"_s;
    case RunEnd::Failed:
        return u" non riuscita"_s;
    case RunEnd::Done:
        break;
    }
    return QString();
}

QString RetentionRegisterDetails(const QDate &cutOff, const RetentionRun &run)
{
    // A cancelled run with 12 visits and 3 copies gives "<cut-off> 12 copie 3 annullata".
    return u"%1 %2 copie %3"_s.arg(DateText(cutOff)).arg(run.visits).arg(run.copies.treated) + RunEndDetails(run.end);
}
