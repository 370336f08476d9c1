#pragma once
// A file of one record type on FixedRecordFile: the operations every record file offers and its
// scan. VisitFile and ClientFile are its two kinds.
// Each user action opens the file, does its work and closes it; every failure throws StorageError.
// Positions are 1-based and a record keeps its position for the life of the file.

#include "storage/FixedRecordFile.h"
#include "storage/RecordView.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

// A record together with its 1-based position in its file: what a list or a search hands back to
// the window that opened it.
template<typename Record> struct StoredRecord
{
    Record card;
    int position = 0;
    // The record's bytes as the file held them when it was read: what a later save of the card
    // expects to find still at its place.
    QByteArray stored;
};

template<typename Record> class RecordFile
{
public:
    using View = RecordView<Record>;
    using Field = typename Record::Field;
    using Visitor = std::function<bool(const View &record, int position)>;

    RecordFile()
        : m_file(Record::RecordSize)
    { }

    using Access = FixedRecordFile::Access;

    // Creates a missing file empty; an existing file is never truncated. Only a save asks for writing.
    void open(const QString &path, Access access = Access::ReadWrite) { m_file.open(path, access); }
    // Whole records; trailing bytes of an incomplete record are ignored.
    int count() const { return m_file.count(); }
    // Throws when p is outside 1..count().
    Record readAt(int position) { return Record::fromBytes(m_file.readAt(position)); }
    // The record at p together with its bytes as stored.
    StoredRecord<Record> readStored(int position)
    {
        QByteArray stored = m_file.readAt(position);
        return { Record::fromBytes(stored), position, stored };
    }
    // Overwrites the record at p (1..count()), flushed to the disk.
    void writeAt(int position, const Record &record) { m_file.writeAt(position, record.toBytes()); }
    // Overwrites the record at p only while the file still holds `loaded` there, compared under
    // the lock appends take; false, with nothing written, once another desk changed it.
    bool writeAtIfUnchanged(int position, QByteArrayView loaded, const Record &record)
    {
        return m_file.writeAtIfUnchanged(position, loaded, record.toBytes());
    }

    using Patch = FixedRecordFile::Patch;
    // Changes only `fields` of the record at p: under the lock appends take the record is read
    // again and `change` sets those fields in a copy (Record::layout().store), or returns false to
    // leave the record as it is. Only the fields' bytes are written (FixedRecordFile::patchAt).
    Patch patchFields(
        int position, std::initializer_list<Field> fields, const std::function<bool(char *record)> &change)
    {
        QList<FixedRecordFile::Span> spans;
        for (const Field field : fields) {
            const int offset = Record::layout().offset(int(field));
            const int size = Record::layout().capacity(int(field)) + 1;
            // Fields that follow one another are written in one piece.
            if (!spans.isEmpty() && spans.last().offset + spans.last().size == offset)
                spans.last().size += size;
            else
                spans.append({ offset, size });
        }
        return m_file.patchAt(position, spans, change);
    }
    // Adds the record after the last one, flushed to the disk, and returns its position. Another copy of
    // the program appending at the same moment gets the next position, never the same one.
    int append(const Record &record) { return m_file.append(record.toBytes()); }
    // Callers close explicitly on success; the destructor closes after an exception.
    void close() { m_file.close(); }

    // Reads every record of the file at `path` in large blocks and calls `visit` with each one and its
    // position, in file order, until `visit` returns false. Opens the file for reading, like open().
    static void scan(const QString &path, const Visitor &visit)
    {
        FixedRecordFile::scan(path, Record::RecordSize,
            [&visit](const char *record, int position) { return visit(View(record), position); });
    }

private:
    FixedRecordFile m_file;
};
