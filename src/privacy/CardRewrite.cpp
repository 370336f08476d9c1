#include "privacy/CardRewrite.h"

#include "base/WorkProgress.h"
#include "storage/FileLock.h"
#include "storage/FixedRecordFile.h"
#include "storage/StorageError.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void RewriteCards(const QString &path, int recordSize, const QList<int> &positions, CardLock lock,
    const std::function<std::optional<QByteArray>(int position, const QByteArray &stored)> &change,
    const std::function<void(int position, const QByteArray &before)> &written)
{
    if (positions.isEmpty())
        return;
    // Opening for writing would make a vanished file again, empty: that is a failure to report.
    if (const QFileInfo entry(path); !entry.exists() && !entry.isSymLink())
        throw StorageError(u"File not found (%1)"_s.arg(path));
    WorkProgress::expectRead(qint64(positions.size()) * recordSize);
    FixedRecordFile file(recordSize);
    file.open(path);
    for (const int position : positions) {
        {
            std::optional<FileLock> held;
            if (lock == CardLock::Taken)
                held.emplace(path);
            // Annulla stops the work here, between two cards, also when it came while waiting.
            WorkProgress::read(0);
            const QByteArray stored = file.readAt(position);
            if (const std::optional<QByteArray> record = change(position, stored)) {
                file.writeAt(position, *record);
                written(position, stored);
            }
        }
        WorkProgress::read(recordSize);
    }
    file.close();
}
