#pragma once
// A file of records of one fixed size, addressed by 1-based position, under both record files.
// Opened for one user action and closed at its end; the destructor closes it when an exception
// leaves the scope. Every failure throws StorageError.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>

class FixedRecordFile
{
public:
    explicit FixedRecordFile(int recordSize);
    ~FixedRecordFile();
    Q_DISABLE_COPY_MOVE(FixedRecordFile)

    enum class Access { Read, ReadWrite };
    // A missing file is created empty, an existing one is never truncated. Opened for reading, a
    // file the user may only read is read, and a missing file that cannot be created reads as empty.
    void open(const QString &path, Access access = Access::ReadWrite);
    // Throws when the close fails; closing a closed file does nothing.
    void close();

    // Whole records only: trailing bytes of an incomplete record are never read.
    int count() const;
    // The record at position p (1 <= p <= count).
    QByteArray readAt(int position);
    // Overwrites the record at position p (1 <= p <= count). When the write fails the former record
    // is put back.
    void writeAt(int position, QByteArrayView record);
    // Overwrites the record at position p only while the file still holds `expected` there: under
    // the lock appends take, the record is read again and compared byte for byte. When it differs
    // (another desk saved it since it was read) nothing is written and false is returned. When the
    // write fails the former record is put back.
    bool writeAtIfUnchanged(int position, QByteArrayView expected, QByteArrayView record);

    // Bytes of a record: `size` of them from `offset`.
    struct Span
    {
        int offset = 0;
        int size = 0;
    };
    // What a patch came to: the record as the file holds it afterwards, and whether it was written.
    struct Patch
    {
        QByteArray record;
        bool written = false;
    };
    // Changes a few bytes of the record at position p and no other: under the lock appends take,
    // the record is read again and `change` is handed a copy of it. When `change` returns true only
    // the bytes of `spans` are written from that copy, flushed to the disk, and the record is read
    // back; when it returns false nothing is written. When the write fails the spans' former bytes
    // are put back.
    Patch patchAt(int position, const QList<Span> &spans, const std::function<bool(char *record)> &change);

    // Writes after the last whole record under an exclusive lock beside the file, so two copies of
    // the program never take the same position; returns the new record's position.
    // When the write fails the file is cut back to its whole records before it.
    int append(QByteArrayView record);

    // Reads the file in large blocks and calls `visit` with each record's bytes and position
    // until it returns false. Opens it for reading (as open does) and closes it itself. Under a
    // work with progress each block counts, and a cancelled work stops it with WorkCancelled.
    static void scan(
        const QString &path, int recordSize, const std::function<bool(const char *record, int position)> &visit);

    // Grows by one as each write or append of this program to any record file begins and again as
    // it ends: a reader that finds the same count before and after its reading saw no write of ours.
    static quint64 writeMarks();

private:
    void requireOpen() const;
    void seekToIndex(qint64 index);
    QByteArray readRecords(qint64 firstIndex, qint64 records);
    void readRecords(qint64 firstIndex, qint64 records, QByteArray &into);
    void requirePosition(int position) const;
    void replaceRecord(qint64 index, const QByteArray &before, QByteArrayView record);
    void writeRecord(qint64 index, QByteArrayView record);
    void writeBytes(qint64 offset, QByteArrayView bytes, qint64 index);
    void flushToDisk();
    void restoreBytes(qint64 offset, QByteArrayView bytes);
    [[noreturn]] void fail(const QString &what) const;

    const int m_recordSize;
    QFile m_file;
    bool m_absent = false; // opened for reading, with no file and no way to create one
};
