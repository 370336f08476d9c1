#include "visits/UnrecordedExits.h"

#include "base/TextFunctions.h"
#include "base/WorkProgress.h"
#include "storage/StorageError.h"
#include "storage/StoredText.h"
#include "storage/VisitLines.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using F = VisitField;

// Writes the exit as not recorded into the record; nothing else of it changes. The exit date is the
// entry date's own text, so the card reads as the operator typed it.
void closeAsUnrecorded(char *record)
{
    const auto &layout = TSchedaVisita::layout();
    layout.storeBytes(record, int(F::DataUsc), VisitRecordView(record).bytes(F::DataEnt));
    layout.storeBytes(record, int(F::OraUsc), {});
    layout.storeBytes(record, int(F::OperatoreUsc), QByteArrayView(UnrecordedExitOperator));
}

bool earlier(const UnrecordedExit &a, const UnrecordedExit &b)
{
    if (a.entered != b.entered)
        return a.entered < b.entered;
    if (a.enteredAt.isValid() != b.enteredAt.isValid())
        return a.enteredAt.isValid();
    return a.enteredAt < b.enteredAt;
}

} // namespace

std::optional<QDate> VisitEntryDay(QByteArrayView storedDate, int year)
{
    if (storedDate.count('/') >= 2)
        return StoredText::date(storedDate);
    // On a card of last year's file a day and month alone are of that year, not of the clock's.
    return ParseDate(TrimText(StoredText::decode(storedDate)) + u'/' + QString::number(year));
}

bool IsOpenFromEarlierDay(const VisitRecordView &card, int year, const QDate &today)
{
    if (!card.isEmpty(F::DataUsc))
        return false;
    const std::optional<QDate> entered = VisitEntryDay(card.bytes(F::DataEnt), year);
    return entered && *entered < today;
}

QList<UnrecordedExit> FindUnrecordedExits(const QDate &today)
{
    QList<UnrecordedExit> result;
    for (const int year : { today.year() - 1, today.year() }) {
        const QString path = VisitFilePath(QString::number(year));
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        QList<UnrecordedExit> found;
        VisitFile::scan(path, [&](const VisitRecordView &card, int position) {
            if (IsOpenFromEarlierDay(card, year, today)) {
                found.append({ path, year, position, PresenceLine(PresenceKind::NonUsciti, card),
                    *VisitEntryDay(card.bytes(F::DataEnt), year), ParseTime(card.field(F::OraEnt)).value_or(QTime()) });
            }
            return true;
        });
        std::stable_sort(found.begin(), found.end(), earlier);
        result += found;
    }
    return result;
}

int CloseUnrecordedExits(const QList<UnrecordedExit> &chosen, const QDate &today,
    const std::function<void(qsizetype index, ExitClosing outcome)> &settled)
{
    int written = 0;
    QList<bool> done(chosen.size(), false);
    WorkProgress::expectRead(qint64(chosen.size()) * TSchedaVisita::RecordSize);
    // One opening per file, its visits in the order chosen.
    for (qsizetype first = 0; first < chosen.size(); ++first) {
        if (done.at(first))
            continue;
        const UnrecordedExit &head = chosen.at(first);
        VisitFile file;
        file.open(head.yearFile);
        for (qsizetype i = first; i < chosen.size(); ++i) {
            const UnrecordedExit &visit = chosen.at(i);
            if (done.at(i) || visit.yearFile != head.yearFile)
                continue;
            done[i] = true;
            // Read again under the lock: another desk may have written the exit since the list was
            // read, or may be saving the card now. Only the exit's fields are written.
            const VisitFile::Patch patch
                = file.patchFields(visit.position, { F::DataUsc, F::OraUsc, F::OperatoreUsc }, [&](char *record) {
                      if (!IsOpenFromEarlierDay(VisitRecordView(record), visit.year, today))
                          return false;
                      closeAsUnrecorded(record);
                      return true;
                  });
            ExitClosing outcome = ExitClosing::AlreadyClosed;
            if (patch.written) {
                ++written;
                outcome = ExitClosing::Written;
            }
            if (settled)
                settled(i, outcome);
            // Annulla stops it here, between two cards: those written stay written.
            WorkProgress::read(TSchedaVisita::RecordSize);
        }
        file.close();
    }
    return written;
}
