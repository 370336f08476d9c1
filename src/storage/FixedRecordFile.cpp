#include "storage/FixedRecordFile.h"

#include "base/DiskSync.h"
#include "base/WorkProgress.h"
#include "storage/FileLock.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Small enough to stay in the processor's cache between the read and the look at its records.
constexpr qint64 ScanBlockBytes = 256 * 1024;
std::atomic<quint64> writeMarkCount { 0 };

// Marks a write's start and its end, however it ends.
struct WriteMark
{
    WriteMark() { ++writeMarkCount; }
    ~WriteMark() { ++writeMarkCount; }
    Q_DISABLE_COPY_MOVE(WriteMark)
};

} // namespace

FixedRecordFile::FixedRecordFile(int recordSize)
    : m_recordSize(recordSize)
{ }

FixedRecordFile::~FixedRecordFile()
{
    // Reached with the file open only when an exception left the action; nothing to report then.
    if (m_file.isOpen())
        m_file.close();
}

void FixedRecordFile::open(const QString &path, Access access)
{
    if (m_file.isOpen())
        close();
    m_file.setFileName(path);
    m_absent = false;
    if (path.isEmpty())
        fail(u"No file name"_s);
    if (access == Access::Read && !QFileInfo::exists(path)) {
        // A year's file comes into being at its first use; in a folder that exists but takes no new
        // file, a file that is not there holds no records, and reading it is no failure.
        QFile created(path);
        if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            created.close();
        else if (const QFileInfo entry(path); !entry.exists() && !entry.isSymLink() && entry.dir().exists()) {
            m_absent = true;
            return;
        }
    }
    // Unbuffered: no stale buffer between reads, and bytes reach the system at each write. A read
    // asks for no more than reading, so a file the user may only read is still read.
    const QIODevice::OpenMode mode = access == Access::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!m_file.open(mode | QIODevice::Unbuffered))
        fail(u"Cannot open or create: "_s + m_file.errorString());
}

void FixedRecordFile::close()
{
    m_absent = false;
    if (!m_file.isOpen())
        return;
    m_file.unsetError();
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(u"Cannot close: "_s + m_file.errorString());
}

int FixedRecordFile::count() const
{
    if (m_absent)
        return 0;
    requireOpen();
    return int(std::min<qint64>(m_file.size() / m_recordSize, INT_MAX));
}

QByteArray FixedRecordFile::readAt(int position)
{
    requirePosition(position);
    return readRecords(position - 1, 1);
}

quint64 FixedRecordFile::writeMarks()
{
    return writeMarkCount;
}

void FixedRecordFile::writeAt(int position, QByteArrayView record)
{
    const WriteMark mark;
    requirePosition(position);
    replaceRecord(position - 1, readRecords(position - 1, 1), record);
}

bool FixedRecordFile::writeAtIfUnchanged(int position, QByteArrayView expected, QByteArrayView record)
{
    const WriteMark mark;
    requireOpen();
    // Read, compared and written under the lock: no other desk's save lands between them.
    const FileLock lock(m_file.fileName());
    requirePosition(position);
    const QByteArray before = readRecords(position - 1, 1);
    if (QByteArrayView(before) != expected)
        return false;
    replaceRecord(position - 1, before, record);
    return true;
}

FixedRecordFile::Patch FixedRecordFile::patchAt(
    int position, const QList<Span> &spans, const std::function<bool(char *record)> &change)
{
    const WriteMark mark;
    requireOpen();
    const FileLock lock(m_file.fileName());
    requirePosition(position);
    Patch patch { readRecords(position - 1, 1), false };
    QByteArray changed = patch.record;
    if (!change(changed.data()))
        return patch;
    const qint64 start = qint64(position - 1) * m_recordSize;
    qsizetype done = 0;
    try {
        for (const Span &span : spans) {
            Q_ASSERT(span.offset >= 0 && span.size > 0 && span.offset + span.size <= m_recordSize);
            writeBytes(start + span.offset, QByteArrayView(changed).sliced(span.offset, span.size), position - 1);
            ++done;
        }
        flushToDisk();
    } catch (const StorageError &) {
        // Whatever reached the file goes back, the span that failed included.
        for (qsizetype i = 0; i < std::min(done + 1, spans.size()); ++i) {
            const Span &span = spans.at(i);
            restoreBytes(start + span.offset, QByteArrayView(patch.record).sliced(span.offset, span.size));
        }
        throw;
    }
    // Read back: a desk that wrote without the lock meanwhile (an older copy) shows in it.
    patch.record = readRecords(position - 1, 1);
    patch.written = true;
    return patch;
}

int FixedRecordFile::append(QByteArrayView record)
{
    const WriteMark mark;
    requireOpen();
    const FileLock lock(m_file.fileName());
    // Counted under the lock: another copy may have appended since this file was opened.
    const qint64 index = m_file.size() / m_recordSize;
    if (index >= INT_MAX)
        fail(u"File full"_s);
    try {
        writeRecord(index, record);
    } catch (const StorageError &) {
        // Nothing of a failed save stays behind: the operator, told it failed, saves again, and
        // the card must not then be there twice. Still under the lock, so no other copy has
        // appended after it.
        if (m_file.resize(index * m_recordSize))
            SyncToDisk(m_file.handle());
        throw;
    }
    return int(index + 1);
}

void FixedRecordFile::scan(
    const QString &path, int recordSize, const std::function<bool(const char *record, int position)> &visit)
{
    FixedRecordFile file(recordSize);
    file.open(path, Access::Read);
    const qint64 total = file.count();
    const qint64 blockRecords = std::max<qint64>(1, ScanBlockBytes / recordSize);
    WorkProgress::expectRead(total * recordSize);
    QByteArray block;
    for (qint64 first = 0; first < total; first += blockRecords) {
        const qint64 records = std::min(blockRecords, total - first);
        file.readRecords(first, records, block);
        WorkProgress::read(records * recordSize);
        for (qint64 i = 0; i < records; ++i) {
            if (!visit(block.constData() + i * recordSize, int(first + i + 1))) {
                file.close();
                return;
            }
        }
    }
    file.close();
}

void FixedRecordFile::requireOpen() const
{
    if (!m_file.isOpen())
        fail(u"File not open"_s);
}

void FixedRecordFile::seekToIndex(qint64 index)
{
    if (!m_file.seek(index * m_recordSize))
        fail(u"Cannot seek to record %1: "_s.arg(index + 1) + m_file.errorString());
}

QByteArray FixedRecordFile::readRecords(qint64 firstIndex, qint64 records)
{
    QByteArray data;
    readRecords(firstIndex, records, data);
    return data;
}

void FixedRecordFile::readRecords(qint64 firstIndex, qint64 records, QByteArray &into)
{
    requireOpen();
    seekToIndex(firstIndex);
    const qint64 bytes = records * m_recordSize;
    // A buffer used again keeps its memory: a scan reads every block into the same one.
    into.resize(bytes);
    if (m_file.read(into.data(), bytes) != bytes)
        fail(u"Short read at record %1: "_s.arg(firstIndex + 1) + m_file.errorString());
}

void FixedRecordFile::requirePosition(int position) const
{
    if (position < 1 || position > count())
        fail(u"No record at position %1 of %2"_s.arg(position).arg(count()));
}

void FixedRecordFile::replaceRecord(qint64 index, const QByteArray &before, QByteArrayView record)
{
    // A save that fails leaves the stored card as it was: neither half written nor written without
    // the disk confirming it, while the operator is told it was not saved.
    try {
        writeRecord(index, record);
    } catch (const StorageError &) {
        restoreBytes(index * m_recordSize, before);
        throw;
    }
}

void FixedRecordFile::writeRecord(qint64 index, QByteArrayView record)
{
    requireOpen();
    if (record.size() != m_recordSize)
        fail(u"Record of %1 bytes, %2 expected"_s.arg(record.size()).arg(m_recordSize));
    writeBytes(index * m_recordSize, record, index);
    flushToDisk();
}

void FixedRecordFile::writeBytes(qint64 offset, QByteArrayView bytes, qint64 index)
{
    if (!m_file.seek(offset))
        fail(u"Cannot seek to record %1: "_s.arg(index + 1) + m_file.errorString());
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        fail(u"Cannot write record %1: "_s.arg(index + 1) + m_file.errorString());
}

void FixedRecordFile::flushToDisk()
{
    // A save counts as done only once its bytes are on the disk.
    if (!m_file.flush())
        fail(u"Cannot flush: "_s + m_file.errorString());
    if (!SyncToDisk(m_file.handle()))
        fail(u"Cannot sync to disk: "_s + QString::fromLocal8Bit(std::strerror(errno)));
}

void FixedRecordFile::restoreBytes(qint64 offset, QByteArrayView bytes)
{
    // Best effort on a failing disk: whatever fails here, the caller reports the first failure.
    if (m_file.seek(offset) && m_file.write(bytes.data(), bytes.size()) == bytes.size())
        SyncToDisk(m_file.handle());
}

void FixedRecordFile::fail(const QString &what) const
{
    throw StorageError(what + u" ("_s + m_file.fileName() + u')');
}
