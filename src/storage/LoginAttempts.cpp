#include "storage/LoginAttempts.h"

#include "base/Clock.h"
#include "base/DiskSync.h"
#include "base/ProgramFolder.h"
#include "storage/FileLock.h"
#include "storage/OperatorStore.h"
#include "storage/StorageError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char FileName[] = "Tentativi_accesso.dat";
constexpr int FailuresBeforeLock = 5;
constexpr qint64 LockMs = 60 * 1000;
constexpr qint64 ForgetMs = 24 * 60 * 60 * 1000;
constexpr qsizetype MaxNames = 1000;
// Far more than MaxNames lines take: a larger file was not written by the program, and its rest is
// dropped at the next write.
constexpr qint64 MaxFileBytes = 256 * 1024;
// Far beyond any clock (the year 33658), so that no time read from the file overflows a subtraction.
constexpr qint64 LatestTime = 1'000'000'000'000'000;

struct Attempts
{
    int failures = 0;
    qint64 last = 0; // the last failure
    qint64 lockedAt = 0; // the failure that locked the name

    bool locked() const { return failures >= FailuresBeforeLock; }
};

// By the hexadecimal SHA-256 of the name's key.
using Table = QHash<QByteArray, Attempts>;

// What this desk last read or wrote, used instead of a file it could not write. Set and read on the
// window's thread only.
struct Memory
{
    QString path;
    Table table;
    bool writeFailed = false;
};

Memory &memory()
{
    static Memory remembered;
    if (remembered.path != LoginAttempts::path())
        remembered = Memory { LoginAttempts::path(), {}, false };
    return remembered;
}

QByteArray keyOf(const QString &name)
{
    return QCryptographicHash::hash(OperatorNameKey(name).toUtf8(), QCryptographicHash::Sha256).toHex();
}

qint64 now()
{
    return Clock::now().toMSecsSinceEpoch();
}

// The file's names; an empty table when there is no file, nothing when it cannot be read. Lines
// that are not the program's are left out.
std::optional<Table> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            return std::nullopt;
        return Table();
    }
    const QByteArray data = file.read(MaxFileBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    Table table;
    for (const QByteArray &line : data.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 4 || fields.at(0).size() != 64)
            continue;
        bool failuresOk = false;
        bool lastOk = false;
        bool lockedOk = false;
        const Attempts attempts { fields.at(1).toInt(&failuresOk), fields.at(2).toLongLong(&lastOk),
            fields.at(3).toLongLong(&lockedOk) };
        const auto isTime = [](qint64 ms) { return ms >= 0 && ms < LatestTime; };
        if (failuresOk && lastOk && lockedOk && attempts.failures >= 1 && attempts.failures <= FailuresBeforeLock
            && isTime(attempts.last) && isTime(attempts.lockedAt))
            table.insert(fields.at(0), attempts);
    }
    return table;
}

// Forgets what is over, and the oldest unlocked names beyond MaxNames (locked ones last of all).
void prune(Table &table, qint64 at)
{
    for (auto it = table.begin(); it != table.end();) {
        const Attempts &a = it.value();
        const bool over = a.locked() ? at - a.lockedAt >= LockMs : at - a.last >= ForgetMs;
        // A time far ahead of this clock is no time this program wrote.
        const bool unlikely = a.last - at > ForgetMs || a.lockedAt - at > ForgetMs;
        it = over || unlikely ? table.erase(it) : std::next(it);
    }
    if (table.size() <= MaxNames)
        return;
    QList<std::pair<QByteArray, Attempts>> names;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        names.append({ it.key(), it.value() });
    std::sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
        return std::pair(a.second.locked(), a.second.last) < std::pair(b.second.locked(), b.second.last);
    });
    for (qsizetype i = 0; i < names.size() - MaxNames; ++i)
        table.remove(names.at(i).first);
}

// The table as it stands now: the file's, unless this desk could not write it.
Table current()
{
    Memory &remembered = memory();
    if (!remembered.writeFailed) {
        if (std::optional<Table> table = readFile(remembered.path))
            remembered.table = *table;
    }
    Table table = remembered.table;
    prune(table, now());
    return table;
}

void save(const Table &table)
{
    Memory &remembered = memory();
    remembered.table = table;
    QByteArray data;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        data += it.key() + ' ' + QByteArray::number(it->failures) + ' ' + QByteArray::number(it->last) + ' '
            + QByteArray::number(it->lockedAt) + '\n';
    QSaveFile file(remembered.path);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved && file.write(data) != data.size()) {
        file.cancelWriting();
        file.commit();
        saved = false;
    }
    remembered.writeFailed = !(saved && CommitToDisk(file));
}

// Runs `change` under the file's lock when it can be had: in a folder that cannot be written this
// desk's own memory still counts.
template<typename Change> void underLock(Change change)
{
    std::optional<FileLock> lock;
    try {
        lock.emplace(LoginAttempts::path());
    } catch (const StorageError &) { }
    change();
}

} // namespace

QString LoginAttempts::path()
{
    return ProgramFolder() + QLatin1StringView(FileName);
}

bool LoginAttempts::isLocked(const QString &name)
{
    const Table table = current();
    const auto found = table.constFind(keyOf(name));
    return found != table.cend() && found->locked();
}

void LoginAttempts::failed(const QString &name)
{
    const QByteArray key = keyOf(name);
    underLock([&] {
        Table table = current();
        Attempts &attempts = table[key];
        // A lock runs from the failure that set it: attempts while locked do not stretch it.
        if (attempts.locked())
            return;
        attempts.last = now();
        if (++attempts.failures == FailuresBeforeLock)
            attempts.lockedAt = attempts.last;
        prune(table, attempts.last);
        save(table);
    });
}

void LoginAttempts::succeeded(const QString &name)
{
    const QByteArray key = keyOf(name);
    // Most logins succeed at once: they write nothing.
    if (!current().contains(key))
        return;
    underLock([&] {
        Table table = current();
        if (table.remove(key))
            save(table);
    });
}
