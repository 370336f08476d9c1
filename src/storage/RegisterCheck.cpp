/*
 * Checks the activity register in two stages: its chain through ActivityLog::verify, then each day
 * copy's register, read in blocks and compared with the start of the current register. The first
 * copy that is not such a start ends the check and is reported with its line count. A register
 * that does not exist is read as an empty buffer, so any copy holding bytes disagrees with it. The
 * two text functions turn the result into the operator's message and the register line's details,
 * testing the same faults in the same order.
 */
#include "storage/RegisterCheck.h"

#include "base/TextFunctions.h"
#include "base/WorkProgress.h"
#include "storage/ArchiveBackup.h"
#include "storage/NoLinks.h"
#include "storage/StorageError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Each read takes at most 256 KiB, so a large copy is compared without being held whole in memory.
constexpr qint64 BlockBytes = 256 * 1024;

struct Comparison
{
    // Starts true, so an empty copy counts as the start of any register.
    bool contained = true;
    qint64 lines = 0;
};

// Reads the whole of `copy`, counting its lines, and whether `log` (read from its start) begins with it.
Comparison compare(QFile &copy, QIODevice &log, const QString &copyPath)
{
    const auto unreadable = [](const QString &path, const QIODevice &device) {
        return StorageError(u"Cannot read "_s + path + u": "_s + device.errorString(), path);
    };
    // Every copy is compared from the register's first byte; without this rewind a later copy
    // would be compared with where the previous one stopped.
    if (!log.seek(0))
        throw unreadable(ActivityLog::path(), log);
    WorkProgress::expectRead(copy.size());
    Comparison result;
    QByteArray block;
    QByteArray theirs;
    bool endsLine = true;
    for (;;) {
        block = copy.read(BlockBytes);
        if (block.isEmpty()) {
            if (copy.error() != QFileDevice::NoError)
                throw unreadable(copyPath, copy);
            break;
        }
        result.lines += block.count('\n');
        endsLine = block.endsWith('\n');
        // Once the copy disagrees the register is no longer read, but lines are still counted, so
        // copyLines covers the whole copy.
        if (result.contained) {
            theirs.resize(block.size());
            const qint64 got = log.read(theirs.data(), theirs.size());
            if (got < 0)
                throw unreadable(ActivityLog::path(), log);
            // A short read means the register ended first: a 1000-byte copy against a 600-byte
            // register gets 600 and fails.
            result.contained = got == block.size() && theirs == block;
        }
        WorkProgress::read(block.size());
    }
    // A copy changed by hand may end inside a line; that line counts too.
    if (!endsLine)
        ++result.lines;
    return result;
}

} // namespace

RegisterCheck CheckRegister()
{
    const QString path = ActivityLog::path();
    RegisterCheck check;
    check.chain = ActivityLog::verify(path);
    if (!check.chain.intact)
        return check;

    QFile file(path);
    QBuffer missing; // a register deleted: no copy with a line is its start
    QIODevice *log = &file;
    // Failing to open an existing file is an error; failing because the file is absent means the
    // register was deleted.
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo::exists(path))
            throw StorageError(u"Cannot open "_s + path + u": "_s + file.errorString(), path);
        missing.open(QIODevice::ReadOnly);
        log = &missing;
    }
    const QString name = QFileInfo(path).fileName();
    for (const QDate &day : DayCopies()) {
        const QString copyPath = DayCopyFolder(day) + name;
        QFile copy;
        // Only a plain file is compared; a missing copy, a link or anything else is passed over.
        switch (OpenFileItself(copy, copyPath)) {
        case Opening::Opened:
            break;
        case Opening::Missing:
        case Opening::NotAFile:
            continue;
        case Opening::Failed:
            throw StorageError(u"Cannot open "_s + copyPath, copyPath);
        }
        const Comparison comparison = compare(copy, *log, copyPath);
        if (!comparison.contained) {
            check.disagreeingCopy = day;
            check.copyLines = comparison.lines;
            return check;
        }
    }
    return check;
}

QString RegisterCheckText(const RegisterCheck &check)
{
    if (!check.chain.intact)
        return u"Attenzione: il registro delle attività è stato alterato alla riga %1."_s.arg(check.chain.firstBadLine);
    if (!check.disagreeingCopy.isNull())
        return u"Attenzione: il registro delle attività non contiene più le righe presenti nella copia del %1 (%2 righe)."_s
            .arg(DateText(check.disagreeingCopy), QString::number(check.copyLines));
    return u"Il registro delle attività è integro: %1 righe."_s.arg(check.chain.lines);
}

QString RegisterCheckDetails(const RegisterCheck &check)
{
    if (!check.chain.intact)
        return u"alterato alla riga %1"_s.arg(check.chain.firstBadLine);
    if (!check.disagreeingCopy.isNull())
        return u"diverso dalla copia del %1 (%2 righe)"_s.arg(
            DateText(check.disagreeingCopy), QString::number(check.copyLines));
    return u"integro: %1 righe"_s.arg(check.chain.lines);
}
