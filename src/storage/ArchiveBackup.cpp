#include "storage/ArchiveBackup.h"

#include "base/DiskSync.h"
#include "base/ProgramFolder.h"
#include "base/WorkProgress.h"
#include "storage/ActivityLog.h"
#include "storage/FixedRecordFile.h"
#include "storage/NoLinks.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 chunkSize = 1 << 20;
// A save during an archive's copy makes the copy start again; a desk saving without pause
// for this many copies leaves the day to the next login.
constexpr int copyAttempts = 5;

// Only folders named for a real day are the copies' own; "2025-13-45" is someone else's.
bool isDayName(const QString &name)
{
    static const QRegularExpression day(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}$"_s);
    return day.match(name).hasMatch() && QDate::fromString(name, u"yyyy-MM-dd"_s).isValid();
}

// SHA-256 by the system's cryptographic library, which uses the processor's own instructions:
// several times faster than a portable one on archives of a gigabyte.
class Sha256
{
public:
    Sha256()
        : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        m_ok = m_context && EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) == 1;
    }
    void add(const QByteArray &bytes)
    {
        m_ok = m_ok && EVP_DigestUpdate(m_context.get(), bytes.constData(), std::size_t(bytes.size())) == 1;
    }
    // Empty when the library failed.
    QByteArray result()
    {
        QByteArray digest(EVP_MAX_MD_SIZE, '\0');
        unsigned int size = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_context.get(), reinterpret_cast<unsigned char *>(digest.data()), &size) != 1)
            return {};
        digest.resize(size);
        return digest;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
    bool m_ok = false;
};

// A whole file.
constexpr qint64 toTheEnd = -1;

// Reads `in` from its start in chunks, to its end or its first `length` bytes, handing each to
// `take`; false on a read error, a file shorter than `length`, or when `take` refuses. `counted`
// reports the chunks to the day's progress (and stops when it was cancelled).
template<typename Take> bool readChunks(QFile &in, qint64 length, bool counted, Take take)
{
    QByteArray chunk;
    for (qint64 left = length == toTheEnd ? std::numeric_limits<qint64>::max() : length; left > 0;
         left -= chunk.size()) {
        chunk = in.read(std::min(chunkSize, left));
        if (chunk.isEmpty())
            return in.error() == QFileDevice::NoError && length == toTheEnd;
        if (!take(chunk))
            return false;
        if (counted)
            WorkProgress::read(chunk.size());
    }
    return in.error() == QFileDevice::NoError;
}

// The digest of a file's first `length` bytes; empty when they cannot be read.
QByteArray digestOf(const QString &path, qint64 length = toTheEnd, bool counted = false)
{
    QFile file;
    if (OpenFileItself(file, path) != Opening::Opened)
        return {};
    Sha256 hash;
    if (!readChunks(file, length, counted, [&hash](const QByteArray &chunk) {
            hash.add(chunk);
            return true;
        }))
        return {};
    return hash.result();
}

// Copies the first `length` bytes of `source` to `target` (a fresh file), synced to the disk; the
// digest of what was read.
QByteArray copyFile(const QString &source, qint64 length, const QString &target)
{
    QFile in;
    QFile out(target);
    if (OpenFileItself(in, source) != Opening::Opened || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    Sha256 hash;
    if (!readChunks(in, length, true, [&](const QByteArray &chunk) {
            hash.add(chunk);
            return out.write(chunk) == chunk.size();
        }))
        return {};
    if (!out.flush() || !SyncToDisk(out.handle()))
        return {};
    out.close();
    if (out.error() != QFileDevice::NoError)
        return {};
    return hash.result();
}

// A plain rename: QFile::rename falls back to an unchecked copy when renaming fails.
bool renameInPlace(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

enum class Attempt { Done, Failed, ArchiveChanged };

// The copy of an earlier day becomes `target` too, when it holds exactly what the archive holds
// (`digest`, read just now); false when it does not, or where the file system takes no link.
bool linkEqualCopy(const QByteArray &digest, const QString &earlier, const QString &target)
{
    if (digest.isEmpty() || digestOf(earlier) != digest)
        return false;
    return ::linkat(
               AT_FDCWD, QFile::encodeName(earlier).constData(), AT_FDCWD, QFile::encodeName(target).constData(), 0)
        == 0;
}

// One attempt at the archive's copy `target`: linked from `earlier` (a file of the day before, or
// nothing) when that is equal, else copied and read back. The check against the archive holds
// only when no save of this program touched a record file meanwhile and the archive still reads
// as it did: otherwise the copy may mix records from before and after a save.
Attempt backUpOnce(const QString &source, const QString &earlier, const QString &target)
{
    const quint64 marks = FixedRecordFile::writeMarks();
    const auto unchanged = [&marks] { return FixedRecordFile::writeMarks() == marks; };
    QFile::remove(target);

    const QFileInfo archive(source);
    const QFileInfo copy(earlier);
    if (!earlier.isEmpty() && copy.isFile() && !copy.isSymLink() && copy.size() == archive.size()) {
        const QByteArray digest = digestOf(source, toTheEnd, true);
        if (digest.isEmpty())
            return Attempt::Failed;
        if (linkEqualCopy(digest, earlier, target)) {
            if (unchanged())
                return Attempt::Done;
            QFile::remove(target);
            return Attempt::ArchiveChanged;
        }
        // Read once already; the copy reads it again.
        WorkProgress::expectRead(archive.size());
    }

    const QByteArray copied = copyFile(source, toTheEnd, target);
    if (copied.isEmpty() || digestOf(target) != copied)
        return Attempt::Failed;
    const QByteArray now = digestOf(source);
    if (now.isEmpty())
        return Attempt::Failed;
    if (now != copied || !unchanged())
        return Attempt::ArchiveChanged;
    return Attempt::Done;
}

// The activity register's whole lines into `folder`, read back before the copy takes its name: the
// day copies keep what the register held, so lines cut or changed later show against them. Its
// lines are the same whatever desks append meanwhile, so no save makes it start again. A register
// that is a link is not copied through it.
bool copyRegister(const QString &folder)
{
    const QString source = ActivityLog::path();
    const QFileInfo info(source);
    if (info.isSymLink() || !info.exists())
        return true;
    qint64 length = 0;
    try {
        length = ActivityLog::wholeLinesLength(source);
    } catch (const StorageError &) {
        return false;
    }
    WorkProgress::expectRead(length);
    const QString name = info.fileName();
    const QString working = folder + name + u".tmp"_s;
    const QByteArray copied = copyFile(source, length, working);
    return !copied.isEmpty() && digestOf(working) == copied && renameInPlace(working, folder + name);
}

// Every archive copied into `folder` under its own name, or linked from `earlierDay` (a day folder
// with its trailing separator, or nothing) when its copy there is equal; each checked against its
// archive before it takes that name. Then the register.
bool copyArchives(const QString &folder, const QString &earlierDay)
{
    const QStringList names = ArchiveFileNames();
    for (const QString &name : names)
        WorkProgress::expectRead(QFileInfo(ProgramFolder() + name).size());
    for (const QString &name : names) {
        const QString source = ProgramFolder() + name;
        const QString working = folder + name + u".tmp"_s;
        const QString earlier = earlierDay.isEmpty() ? QString() : earlierDay + name;
        Attempt attempt = Attempt::ArchiveChanged;
        for (int i = 0; i < copyAttempts && attempt == Attempt::ArchiveChanged; ++i) {
            if (i > 0)
                WorkProgress::expectRead(QFileInfo(source).size());
            attempt = backUpOnce(source, earlier, working);
        }
        if (attempt != Attempt::Done || !renameInPlace(working, folder + name))
            return false;
    }
    return copyRegister(folder);
}

// The most recent day folder before `day`, with its trailing separator; empty when none.
QString earlierDay(const QDate &day)
{
    QString found;
    for (const QDate &copied : DayCopies()) {
        if (copied < day)
            found = DayCopyFolder(copied);
    }
    return found;
}

void keepRecent(int keep)
{
    // A day's links keep what they share with older days when those go.
    const QList<QDate> days = DayCopies();
    for (qsizetype i = 0; i + keep < days.size(); ++i)
        RemoveFolderItself(DayCopyFolder(days.at(i)));
}

} // namespace

QString BackupFolder()
{
    return ProgramFolder() + u"Backup/"_s;
}

QStringList ArchiveFileNames()
{
    QStringList names;
    const QDir folder(ProgramFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
        if (IsArchiveName(name))
            names << name;
    return names;
}

QList<QDate> DayCopies()
{
    QList<QDate> days;
    // Listed through a link, Backup/ would be wherever the link points.
    if (!IsFolderItself(BackupFolder()))
        return days;
    const QDir root(BackupFolder());
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden))
        if (isDayName(name))
            days << QDate::fromString(name, u"yyyy-MM-dd"_s);
    std::sort(days.begin(), days.end());
    return days;
}

QString DayCopyFolder(const QDate &day)
{
    return BackupFolder() + day.toString(u"yyyy-MM-dd"_s) + u'/';
}

bool IsDayCopied(const QDate &day)
{
    return IsFolderItself(BackupFolder()) && IsFolderItself(DayCopyFolder(day));
}

BackupOutcome BackUpArchives(const QDate &today, int keep)
{
    if (IsDayCopied(today))
        return BackupOutcome::AlreadyDone;
    // Backup/ and the day's working folder are made here, never taken as found: through a link in
    // their place the copy would write, and the clearing delete, wherever it points. A link or a
    // file where they go refuses the copy and is left alone, as is a day folder that is a link (the
    // final rename does not replace it).
    if (!IsFolderItself(BackupFolder()) && !MakeNewFolder(BackupFolder()))
        return BackupOutcome::Failed;
    const QString dayName = today.toString(u"yyyy-MM-dd"_s);
    const QString working = BackupFolder() + u"."_s + dayName + u".part"_s;
    // A working folder left by a copy that was cut short is ours to clear.
    if (!RemoveFolderItself(working) || !MakeNewFolder(working))
        return BackupOutcome::Failed;
    bool done = false;
    try {
        done = copyArchives(working + u'/', earlierDay(today)) && renameInPlace(working, BackupFolder() + dayName);
    } catch (const WorkCancelled &) {
        RemoveFolderItself(working);
        return BackupOutcome::Stopped;
    }
    if (!done) {
        RemoveFolderItself(working);
        return BackupOutcome::Failed;
    }
    keepRecent(keep);
    return BackupOutcome::Done;
}
