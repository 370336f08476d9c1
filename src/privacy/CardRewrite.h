#pragma once
// Cards rewritten in place one at a time, each read again just before its write: a card another
// desk saved since it was found is judged as it stands then, never overwritten by an older copy.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

enum class CardLock {
    // The archives every desk writes: each card's read and write under the file's lock, the one
    // the appends take.
    Taken,
    // A day copy: nobody else writes it.
    None,
};

// Rewrites the cards at `positions` of the file at `path` (records of `recordSize` bytes): `change`
// is given a card's position and its record as stored and answers the record to write, or nothing
// to leave it as it is; `written` follows each write once it is on the disk. A missing file is a failure, never made
// again empty. Every card counts to the current WorkProgress, and a cancelled work stops before the next write
// (WorkCancelled). Throws StorageError when the file cannot be opened, locked, read or written; the cards written
// before stay written.
void RewriteCards(const QString &path, int recordSize, const QList<int> &positions, CardLock lock,
    const std::function<std::optional<QByteArray>(int position, const QByteArray &stored)> &change,
    const std::function<void(int position, const QByteArray &before)> &written);
