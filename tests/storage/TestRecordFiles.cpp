/*
 * Exercises the fixed-size record files for visit cards and client cards: opening, counting,
 * appending, overwriting, full scans, compared saves and field patches. Each test runs in a fresh
 * temporary folder that init makes the program folder and cleanup clears, so ClientFilePath and
 * visitPath both resolve inside it. Helpers build deterministic cards from a number and read raw
 * file bytes, so tests can check exact byte offsets against record sizes of 792 bytes per visit
 * and 4043 per client. Data-driven tests pair each slot with a _data slot whose rows QTest feeds
 * through QFETCH.
 */
#include "TestHelpers.h"
#include "base/ProgramFolder.h"
#include "storage/ClientFile.h"
#include "storage/StorageError.h"
#include "storage/VisitFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Builds a repeatable visit card from n: the day is n % 28 + 1, zero-padded, so n = 30 gives
// "03/03/2026". The accented name and the euro sign exercise text encoding.
TSchedaVisita visitCard(int n)
{
    TSchedaVisita v;
    v.DataEnt = u"%1/03/2026"_s.arg(n % 28 + 1, 2, 10, QChar(u'0'));
    v.OraEnt = u"09:15"_s;
    v.Cognome = u"Cognome%1"_s.arg(n);
    v.Nome = u"Nicolò"_s;
    v.Motivo = u"Riunione"_s;
    v.Note = u"Nota %1 €"_s.arg(n);
    // Every card whose number is a multiple of 3 gets no exit date or time, so it stays open;
    // visitCard(3) is such a card.
    if (n % 3 != 0) {
        v.DataUsc = v.DataEnt;
        v.OraUsc = u"17:40"_s;
    }
    return v;
}

// Sets only surname, name and note; every other field keeps its default, so Desc03 starts empty.
TSchedaAnagrafica clientCard(int n)
{
    TSchedaAnagrafica c;
    c.Cognome = u"Cliente%1"_s.arg(n);
    c.Nome = u"Anna"_s;
    c.Note = u"Nota %1"_s.arg(n);
    return c;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty array, which then compares equal to an empty
    // file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Index of the first and the last byte that differ between two images of equal size.
std::pair<qsizetype, qsizetype> changedRange(const QByteArray &before, const QByteArray &after)
{
    // -1 means no difference; when the images are equal, both bounds stay -1.
    qsizetype first = -1;
    qsizetype last = -1;
    // Only the common length is compared, so bytes past the shorter image are ignored.
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (before.at(i) != after.at(i)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return { first, last };
}

// Selects which out-of-range call badPositionsThrow makes; Q_DECLARE_METATYPE lets QTest carry it
// as a data column.
enum class BadCall { ReadAtZero, ReadAfterLast, WriteAtZero, WriteAfterLast };

} // namespace

Q_DECLARE_METATYPE(BadCall)

class TestRecordFiles : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so every test starts from an empty folder.
    QTemporaryDir *m_dir = nullptr;
    QString visitPath() const { return m_dir->filePath(u"2026.vis"_s); }

    // A visit file made directly of these records, followed by `extra` stray bytes.
    void makeVisitFile(int records, const QByteArray &extra = QByteArray())
    {
        QByteArray bytes;
        // Numbering starts at 1, so position i on file holds visitCard(i), matching the 1-based
        // positions readAt uses.
        for (int i = 1; i <= records; ++i)
            bytes += visitCard(i).toBytes();
        // Written directly, bypassing VisitFile, so the file holds exactly these images and the
        // extra bytes.
        WriteFileBytes(visitPath(), bytes + extra);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // Must precede any ClientFilePath call; the tests expect it to resolve inside m_dir, for
        // example to Visitatori.pro.
        SetProgramFolder(m_dir->path());
    }
    void cleanup()
    {
        // Cleared before the folder is deleted, so no later test resolves paths into a removed
        // folder.
        SetProgramFolder(QString());
        delete m_dir;
        m_dir = nullptr;
    }

    void openCreatesMissingFileAndKeepsExistingOne()
    {
        VisitFile visits;
        visits.open(visitPath());
        // open creates the missing file with size 0.
        QCOMPARE(QFileInfo(visitPath()).size(), 0);
        QCOMPARE(visits.count(), 0);
        QCOMPARE(visits.append(visitCard(1)), 1);
        visits.close();
        // Reopening keeps the appended record, so open does not truncate an existing file.
        visits.open(visitPath());
        QCOMPARE(visits.count(), 1);
        QCOMPARE(visits.readAt(1), visitCard(1));
        visits.close();

        ClientFile clients;
        clients.open(ClientFilePath());
        QCOMPARE(QFileInfo(m_dir->filePath(u"Visitatori.pro"_s)).size(), 0);
        QCOMPARE(clients.count(), 0);
        clients.close();
    }

    void clientAppendWritesOnlyTheNextRecord()
    {
        ClientFile clients;
        clients.open(ClientFilePath());
        for (int i = 1; i <= 7; ++i)
            QCOMPARE(clients.append(clientCard(i)), i);
        clients.close();
        const QByteArray before = fileBytes(ClientFilePath());
        // Seven records of 4043 bytes make 28301 bytes.
        QCOMPARE(before.size(), 7 * 4043);

        TSchedaAnagrafica added = clientCard(8);
        // With Desc03 full, the record's final byte is 'd' rather than zero, so a short or
        // misplaced write shows in the file size or content.
        added.Desc03 = QString(250, u'd'); // makes the record's last byte visible
        clients.open(ClientFilePath());
        QCOMPARE(clients.append(added), 8);
        QCOMPARE(clients.count(), 8);
        clients.close();

        const QByteArray after = fileBytes(ClientFilePath());
        // 8 × 4043 = 32344. The first 28301 bytes are unchanged, the rest is exactly the new
        // image, and its last byte is at index 32343.
        QCOMPARE(after.size(), 32344);
        QCOMPARE(after.left(28301), before);
        QCOMPARE(after.mid(28301), added.toBytes());
        QCOMPARE(after.at(32343), 'd');
    }

    void clientOverwriteChangesOnlyItsBytes()
    {
        ClientFile clients;
        clients.open(ClientFilePath());
        for (int i = 1; i <= 7; ++i)
            clients.append(clientCard(i));
        clients.close();
        const QByteArray before = fileBytes(ClientFilePath());

        TSchedaAnagrafica changed = clientCard(3);
        // A surname of another length changes the record's length byte, so the first changed byte
        // is the record's very first byte.
        changed.Cognome = u"Verdi"_s; // another length byte at the record's first byte
        changed.Desc03 = QString(250, u'd');
        clients.open(ClientFilePath());
        clients.writeAt(3, changed);
        QCOMPARE(clients.count(), 7);
        QCOMPARE(clients.readAt(4), clientCard(4));
        QCOMPARE(clients.readAt(3), changed);
        clients.close();

        const QByteArray after = fileBytes(ClientFilePath());
        QCOMPARE(after.size(), before.size());
        const auto [first, last] = changedRange(before, after);
        // Record 3 spans 2 × 4043 = 8086 through 3 × 4043 − 1 = 12128; the changed range matches
        // both bounds exactly, so neither neighbour was touched.
        QCOMPARE(first, 8086);
        QCOMPARE(last, 12128);
    }

    void trailingBytesAreNeverRead()
    {
        // Two client images plus one stray byte: 2 × 4043 + 1 = 8087.
        QByteArray bytes = clientCard(1).toBytes() + clientCard(2).toBytes() + QByteArray(1, 'Z');
        QCOMPARE(bytes.size(), 8087);
        WriteFileBytes(ClientFilePath(), bytes);

        ClientFile clients;
        clients.open(ClientFilePath());
        // The count uses only whole records: 8087 / 4043 rounds down to 2.
        QCOMPARE(clients.count(), 2);
        QCOMPARE(clients.readAt(1), clientCard(1));
        QCOMPARE(clients.readAt(2), clientCard(2));
        QVERIFY_THROWS_EXCEPTION(StorageError, clients.readAt(3));
        // The stray byte is where the next record goes.
        QCOMPARE(clients.append(clientCard(3)), 3);
        clients.close();
        // The append starts at 8086 and overwrites the stray byte, leaving exactly 12129 bytes.
        QCOMPARE(QFileInfo(ClientFilePath()).size(), 3 * 4043);
    }

    void positionsStayWithTheirRecords()
    {
        makeVisitFile(5);
        VisitFile visits;
        visits.open(visitPath());
        QCOMPARE(visits.count(), 5);
        QCOMPARE(visits.readAt(2), visitCard(2));
        // Overwriting position 4 leaves position 5 where it was.
        visits.writeAt(4, visitCard(40));
        QCOMPARE(visits.readAt(5), visitCard(5));
        QCOMPARE(visits.append(visitCard(6)), 6);
        QCOMPARE(visits.count(), 6);
        QCOMPARE(visits.readAt(4), visitCard(40));
        QCOMPARE(visits.readAt(6), visitCard(6));
        visits.close();
        // 6 × 792 = 4752 bytes: the overwrite did not grow the file, and the append added exactly
        // one record.
        QCOMPARE(QFileInfo(visitPath()).size(), 6 * 792);
    }

    void badPositionsThrow_data()
    {
        QTest::addColumn<BadCall>("call");
        QTest::newRow("read at 0") << BadCall::ReadAtZero;
        QTest::newRow("read after the last") << BadCall::ReadAfterLast;
        QTest::newRow("write at 0") << BadCall::WriteAtZero;
        QTest::newRow("write after the last") << BadCall::WriteAfterLast;
    }
    void badPositionsThrow()
    {
        QFETCH(BadCall, call);
        makeVisitFile(2);
        const QByteArray before = fileBytes(visitPath());
        VisitFile visits;
        visits.open(visitPath());
        // A valid read first shows the file is usable, so the later throw comes from the position
        // check alone.
        visits.readAt(2);
        try {
            switch (call) {
            case BadCall::ReadAtZero:
                visits.readAt(0);
                break;
            case BadCall::ReadAfterLast:
                visits.readAt(3);
                break;
            case BadCall::WriteAtZero:
                visits.writeAt(0, visitCard(9));
                break;
            case BadCall::WriteAfterLast:
                visits.writeAt(3, visitCard(9));
                break;
            }
            // Reached only if the out-of-range call returned normally.
            QFAIL("no StorageError");
        } catch (const StorageError &) { }
        visits.close();
        // A rejected read or write must leave every byte of the file as it was.
        QCOMPARE(fileBytes(visitPath()), before);
    }

    void openFailuresThrow_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("folderToMake");
        QTest::addColumn<QString>("fileToMake");
        // Rows: a parent folder that does not exist, a folder named like the file, a plain file
        // where the parent folder should be, and an empty path.
        QTest::newRow("missing folder") << u"nessuna/2026.vis"_s << QString() << QString();
        QTest::newRow("folder in place of the file") << u"2026.vis"_s << u"2026.vis"_s << QString();
        QTest::newRow("file in place of the folder") << u"dati/2026.vis"_s << QString() << u"dati"_s;
        QTest::newRow("empty path") << QString() << QString() << QString();
    }
    void openFailuresThrow()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, folderToMake);
        QFETCH(QString, fileToMake);
        if (!folderToMake.isEmpty())
            QVERIFY(QDir(m_dir->path()).mkdir(folderToMake));
        if (!fileToMake.isEmpty())
            WriteFileBytes(m_dir->filePath(fileToMake), "x");
        // An empty relative path stays empty instead of becoming the temporary folder's own path.
        const QString path = relativePath.isEmpty() ? QString() : m_dir->filePath(relativePath);

        VisitFile visits;
        QVERIFY_THROWS_EXCEPTION(StorageError, visits.open(path));
        // After a failed open, count also throws, so the object is left unopened.
        QVERIFY_THROWS_EXCEPTION(StorageError, visits.count());
        QVERIFY_THROWS_EXCEPTION(
            StorageError, VisitFile::scan(path, [](const VisitRecordView &, int) { return true; }));
    }

    void missingProgramFolderThrows()
    {
        // Points the program folder at a subfolder that does not exist; open and scan must throw
        // rather than report success.
        SetProgramFolder(m_dir->filePath(u"nessuna"_s));
        ClientFile clients;
        QVERIFY_THROWS_EXCEPTION(StorageError, clients.open(ClientFilePath()));
        QVERIFY_THROWS_EXCEPTION(
            StorageError, ClientFile::scan(ClientFilePath(), [](const ClientRecordView &, int) { return true; }));
    }

    void textSurvivesTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("euro and accents") << u"Caffè a 1,20 € più l'IVA"_s << u"Caffè a 1,20 € più l'IVA"_s;
        // Leading and trailing blanks, including the tab, are trimmed; the inner double space is
        // kept.
        QTest::newRow("blanks around") << u"  Rossi  Bianchi \t"_s << u"Rossi  Bianchi"_s;
        // A character the file's text encoding cannot hold comes back as '?'.
        QTest::newRow("greek") << u"α-test"_s << u"?-test"_s;
    }
    void textSurvivesTheFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TSchedaVisita card;
        card.Cognome = text;
        VisitFile visits;
        visits.open(visitPath());
        const int position = visits.append(card);
        visits.close();
        // Reopening makes the read come from disk rather than from anything kept in the object.
        visits.open(visitPath());
        QCOMPARE(visits.readAt(position).Cognome, expected);
        visits.close();
    }

    // Foreign or damaged records: a length byte above the capacity, a field of blanks only.
    void damagedRecordsStayInsideTheirFields()
    {
        QByteArray record = visitCard(1).toBytes();
        // The Cognome field begins at offset 68 with a length byte and holds 50 bytes; a length of
        // 200 must be cut down to those 50.
        record.replace(68, 51, char(200) + QByteArray(50, 'A')); // Cognome
        // DataUsc at offset 724 claims three characters, all blanks, which read as empty once
        // trimmed.
        record.replace(724, 11, "\x03   " + QByteArray(7, '\0')); // DataUsc, blanks only
        // OperatoreUsc's text ends at the last byte of the 792-byte record, so an over-long length
        // there must not read past the record.
        record[741] = char(255); // OperatoreUsc, the record's last field
        record.replace(742, 50, QByteArray(50, 'O'));
        WriteFileBytes(visitPath(), record);

        VisitFile visits;
        visits.open(visitPath());
        const TSchedaVisita card = visits.readAt(1);
        visits.close();
        QCOMPARE(card.Cognome, QString(50, u'A'));
        // Nome follows Cognome, so an intact Nome shows the clamped read stayed inside its field.
        QCOMPARE(card.Nome, visitCard(1).Nome);
        QCOMPARE(card.DataUsc, QString());
        QCOMPARE(card.OperatoreUsc, QString(50, u'O'));

        int seen = 0;
        VisitFile::scan(visitPath(), [&](const VisitRecordView &view, int) {
            ++seen;
            // QVERIFY and QCOMPARE return on failure; the immediately called lambda absorbs that
            // return, because the scan callback itself must return bool.
            [&] {
                QVERIFY(view.isEmpty(VisitField::DataUsc));
                QVERIFY(!view.isEmpty(VisitField::Cognome));
                QCOMPARE(view.field(VisitField::OperatoreUsc), QString(50, u'O'));
                QCOMPARE(view.toRecord(), card);
            }();
            return true;
        });
        QCOMPARE(seen, 1);

        QByteArray client = clientCard(1).toBytes();
        // Desc03 is the client record's last field; its length byte is set to 255, and the read
        // must still yield an empty string.
        client[3792] = char(255); // Desc03, the record's last field
        WriteFileBytes(ClientFilePath(), client);
        ClientFile clients;
        clients.open(ClientFilePath());
        QCOMPARE(clients.readAt(1).Desc03, QString());
        clients.close();
    }

    void scanMatchesSequentialReads_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("stopAt"); // 0: never stop
        QTest::newRow("empty file") << 0 << 0;
        QTest::newRow("one") << 1 << 0;
        // A scan reads 256 KiB at a time: 330 visit cards.
        QTest::newRow("one block") << 330 << 0;
        // 331 records put the last one alone in a second block.
        QTest::newRow("one past a block") << 331 << 0;
        QTest::newRow("several blocks") << 2500 << 0;
        QTest::newRow("stop at the first") << 2500 << 1;
        // Stops on the last record of the first block, so no further block should be delivered.
        QTest::newRow("stop at a block's end") << 2500 << 330;
        QTest::newRow("stop inside the second block") << 2500 << 500;
    }
    void scanMatchesSequentialReads()
    {
        QFETCH(int, records);
        QFETCH(int, stopAt);
        // 100 stray bytes after the last record must not show up in either the sequential reads or
        // the scan.
        makeVisitFile(records, QByteArray(100, 'Z'));

        QList<TSchedaVisita> sequential;
        VisitFile visits;
        visits.open(visitPath());
        for (int position = 1; position <= visits.count(); ++position)
            sequential.append(visits.readAt(position));
        visits.close();
        QCOMPARE(sequential.size(), records);

        QList<TSchedaVisita> scanned;
        bool consistent = true;
        VisitFile::scan(visitPath(), [&](const VisitRecordView &view, int position) {
            // Positions must run 1, 2, 3… and the view's field text and emptiness test must agree
            // with the decoded record.
            consistent = consistent && position == scanned.size() + 1
                && view.field(VisitField::DataUsc) == sequential.at(position - 1).DataUsc
                && view.isEmpty(VisitField::DataUsc) == sequential.at(position - 1).DataUsc.isEmpty();
            scanned.append(view.toRecord());
            // Returning false ends the scan after this record; stopAt 0 never equals a 1-based
            // position, so that row scans everything.
            return position != stopAt;
        });
        QVERIFY(consistent);
        // For example, 2500 records with stopAt 500 expect 500 scanned cards, and stopAt 1 expects
        // one.
        const int expected = stopAt > 0 ? std::min(stopAt, records) : records;
        QCOMPARE(scanned, sequential.first(expected));
    }

    void scanCreatesMissingFile()
    {
        int calls = 0;
        // The comma operator counts the call and then returns true.
        VisitFile::scan(visitPath(), [&](const VisitRecordView &, int) { return ++calls, true; });
        ClientFile::scan(ClientFilePath(), [&](const ClientRecordView &, int) { return ++calls, true; });
        QCOMPARE(calls, 0);
        // scan creates a missing file, as open does, and calls the callback zero times for it.
        QVERIFY(QFileInfo(visitPath()).isFile());
        QVERIFY(QFileInfo(ClientFilePath()).isFile());
    }

    void scanClientsInFileOrder()
    {
        ClientFile clients;
        clients.open(ClientFilePath());
        for (int i = 1; i <= 3; ++i)
            clients.append(clientCard(i));
        clients.close();
        QStringList surnames;
        ClientFile::scan(ClientFilePath(), [&](const ClientRecordView &view, int position) {
            surnames << view.field(ClientField::Cognome) + u'@' + QString::number(position);
            return true;
        });
        QCOMPARE(surnames, QStringList({ u"Cliente1@1"_s, u"Cliente2@2"_s, u"Cliente3@3"_s }));
    }

    // A compared save writes only while the record on file is, byte for byte, the one the desk
    // loaded; a position the file does not have throws.
    void writeAtIfUnchangedComparesTheBytesOnFile_data()
    {
        QTest::addColumn<QByteArray>("onFile"); // card 2 as the file holds it when the save comes
        QTest::addColumn<bool>("written");
        const QByteArray loaded = visitCard(2).toBytes();
        QByteArray unusedByte = loaded;
        unusedByte[791] = 'x'; // after the empty exit operator: the decoded card is the same
        QTest::newRow("as loaded") << loaded << true;
        QTest::newRow("saved at another desk") << visitCard(5).toBytes() << false;
        QTest::newRow("an unused byte differs") << unusedByte << false;
    }

    void writeAtIfUnchangedComparesTheBytesOnFile()
    {
        QFETCH(QByteArray, onFile);
        QFETCH(bool, written);
        makeVisitFile(3);
        // Record 2 occupies bytes 792 through 1583; replacing it simulates the file as another
        // desk left it.
        const QByteArray before = fileBytes(visitPath()).replace(792, 792, onFile);
        WriteFileBytes(visitPath(), before);

        VisitFile visits;
        visits.open(visitPath());
        // Card 2's loaded image is the expected content, and the save happens only if the record
        // on file still equals it byte for byte.
        QCOMPARE(visits.writeAtIfUnchanged(2, visitCard(2).toBytes(), visitCard(9)), written);
        // Position 4 lies past the three records, and 0 is below the first; both throw whatever
        // the bytes.
        QVERIFY_THROWS_EXCEPTION(StorageError, visits.writeAtIfUnchanged(4, visitCard(2).toBytes(), visitCard(9)));
        QVERIFY_THROWS_EXCEPTION(StorageError, visits.writeAtIfUnchanged(0, visitCard(2).toBytes(), visitCard(9)));
        visits.close();
        QCOMPARE(
            fileBytes(visitPath()), written ? QByteArray(before).replace(792, 792, visitCard(9).toBytes()) : before);
        // No lock file may remain beside the data file afterwards.
        QVERIFY(!QFileInfo::exists(visitPath() + u".lock"_s));
    }

    // A patch writes the bytes of its fields and no other, on the record as the file holds it then;
    // a patch its check refuses writes nothing.
    void patchWritesOnlyItsFields()
    {
        using F = VisitField;
        makeVisitFile(3);
        // 3 is a multiple of 3, so this card has no exit yet.
        QByteArray record = visitCard(3).toBytes(); // no exit yet
        // Byte 100 lies inside Cognome's 50-byte area after "Cognome3", so decoding ignores it,
        // but it must survive a patch untouched.
        record[100] = 'j'; // after the surname's text, as another program may leave it
        WriteFileBytes(visitPath(), fileBytes(visitPath()).replace(2 * 792, 792, record));
        const QByteArray before = fileBytes(visitPath());
        const auto &layout = TSchedaVisita::layout();

        VisitFile visits;
        visits.open(visitPath());
        QByteArray handed;
        const VisitFile::Patch patch = visits.patchFields(3, { F::DataUsc, F::OraUsc }, [&](char *image) {
            // The callback receives the record's current image and edits it in place.
            handed = QByteArray(image, 792);
            layout.store(image, int(F::DataUsc), u"04/03/2026"_s);
            layout.store(image, int(F::OraUsc), u"18:30"_s);
            layout.store(image, int(F::Cognome), u"Altro"_s); // not one of the patch's fields
            return true;
        });
        QVERIFY(patch.written);
        QCOMPARE(handed, record);
        const QByteArray after = fileBytes(visitPath());
        // Only record 3's offsets 724 to 740 change: DataUsc from 724 and OraUsc ending at 740,
        // adjacent fields.
        QCOMPARE(changedRange(before, after), std::make_pair(qsizetype(2 * 792 + 724), qsizetype(2 * 792 + 740)));
        // patch.record is the image that was written, now identical to the bytes on file.
        QCOMPARE(patch.record, after.mid(2 * 792, 792));
        const TSchedaVisita closed = visits.readAt(3);
        QCOMPARE(closed.DataUsc, u"04/03/2026"_s);
        QCOMPARE(closed.OraUsc, u"18:30"_s);
        QCOMPARE(closed.Cognome, u"Cognome3"_s);

        // Returning false refuses the patch: nothing is written, and the returned record is the
        // one on file.
        const VisitFile::Patch refused = visits.patchFields(3, { F::DataUsc }, [&](char *image) {
            layout.store(image, int(F::DataUsc), QString());
            return false;
        });
        QVERIFY(!refused.written);
        QCOMPARE(refused.record, patch.record);
        // Position 4 is past the three records, so patchFields throws before calling its callback.
        QVERIFY_THROWS_EXCEPTION(StorageError, visits.patchFields(4, { F::DataUsc }, [](char *) { return true; }));
        visits.close();
        QCOMPARE(fileBytes(visitPath()), after);
        QVERIFY(!QFileInfo::exists(visitPath() + u".lock"_s));
    }

    // A save that cannot reach the disk must fail loudly, not report a position.
    void failedWriteIsReported()
    {
#ifndef Q_OS_LINUX
        QSKIP("needs a file size limit to make a write fail");
#else
        makeVisitFile(2);
        bool threw = false;
        {
            // Caps files at 1684 bytes: rewriting record 2 stays within the 1584 bytes already
            // there, but appending a third record needs 2376, so the write fails.
            FileSizeLimit limit(2 * 792 + 100);
            try {
                VisitFile visits;
                visits.open(visitPath());
                visits.writeAt(2, visitCard(20)); // inside the limit
                visits.append(visitCard(3));
            } catch (const StorageError &) {
                threw = true;
            }
        }
        QVERIFY(threw);
        VisitFile visits;
        visits.open(visitPath());
        // At most 100 bytes of the third record fit under the limit; the count ignores that
        // incomplete tail, and the earlier overwrite of record 2 remains.
        QCOMPARE(visits.count(), 2); // the cut-off record is not counted
        QCOMPARE(visits.readAt(2), visitCard(20));
        visits.close();
#endif
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestRecordFiles)
#include "TestRecordFiles.moc"
