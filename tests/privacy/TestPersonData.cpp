#include "ClientCards.h"
#include "DamagedFiles.h"
#include "TestHelpers.h"
#include "VisitCards.h"

#include "base/WorkProgress.h"
#include "clients/ClientFolders.h"
#include "privacy/PersonData.h"
#include "privacy/Retention.h"
#include "storage/ClientFile.h"
#include "storage/FileLock.h"
#include "storage/StorageError.h"
#include "storage/VisitFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <thread>

#include <unistd.h>

using namespace Qt::StringLiterals;
using V = VisitField;
using C = ClientField;

namespace {

const QString Code = u"RSSMRA80A01H501U"_s;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TSchedaVisita visit(const QString &date, const QString &surname, const QString &name, const QString &code,
    const QString &reason, const QString &exitDate = QString())
{
    return VisitCard({ { V::DataEnt, date }, { V::OraEnt, u"09:30"_s }, { V::OperatoreEnt, u"Carla"_s },
        { V::Cognome, surname }, { V::Nome, name }, { V::CodFisc, code }, { V::Motivo, reason },
        { V::Tessera, u"12"_s }, { V::TipoDoc, u"C.I."_s }, { V::NumDoc, u"AX123"_s }, { V::EnteRil, u"Comune"_s },
        { V::TelCel, u"333 1234567"_s }, { V::Note, u"Allergico"_s }, { V::DataUsc, exitDate },
        { V::OraUsc, exitDate.isEmpty() ? QString() : u"11:00"_s },
        { V::OperatoreUsc, exitDate.isEmpty() ? QString() : u"Carla"_s } });
}

TSchedaAnagrafica client(const QString &surname, const QString &name, const QString &code, const QString &doc)
{
    return ClientRecord(
        { { C::Cognome, surname }, { C::Nome, name }, { C::CodFisc, code }, { C::Indirizzo, u"Via Roma 1"_s },
            { C::Email, u"x@example.com"_s }, { C::File01, doc }, { C::Desc01, u"Documento"_s } });
}

// The year files are written newest first: the search must still give the oldest year first.
const QList<TSchedaVisita> &year2026()
{
    static const QList<TSchedaVisita> cards {
        visit(u"02/01/2026"_s, u"Rossi"_s, u"Mario"_s, Code, u"Riunione"_s, u"02/01/2026"_s),
        visit(u"03/01/2026"_s, u"Bianchi"_s, u"Anna"_s, u"BNCNNA70A41F205X"_s, u"Consegna"_s, u"03/01/2026"_s),
        visit(u"04/01/2026"_s, u"Rossi"_s, u"Maria"_s, QString(), u"Colloquio"_s),
        // Still inside: the erasure leaves it for the roll-call.
        visit(u"05/01/2026"_s, u"Rossi"_s, u"Mario"_s, QString(), u"Visita"_s),
    };
    return cards;
}

const QList<TSchedaVisita> &year2025()
{
    static const QList<TSchedaVisita> cards {
        visit(u"10/05/2025"_s, u"Verdi"_s, u"Luca"_s, QString(), u"Fornitura"_s, u"10/05/2025"_s),
        visit(u"11/05/2025"_s, u"ROSSI"_s, u"mario"_s, QString(), u"Consegna"_s, u"11/05/2025"_s),
        // The same code typed in small letters, under another name.
        visit(u"12/05/2025"_s, u"Neri"_s, u"Paolo"_s, Code.toLower(), u"Ritiro"_s, u"12/05/2025"_s),
    };
    return cards;
}

const QList<TSchedaAnagrafica> &registry()
{
    static const QList<TSchedaAnagrafica> cards {
        client(u"Rossi"_s, u"Mario"_s, Code, u"carta.pdf"_s),
        client(u"Bianchi"_s, u"Anna"_s, u"BNCNNA70A41F205X"_s, u"contratto.pdf"_s),
        client(u"Rossi"_s, u"Mario"_s, u"RSSMRA52B12L219K"_s, u"patente.pdf"_s), // a namesake: matches by name
    };
    return cards;
}

TSchedaAnagrafica withDocument(const TSchedaAnagrafica &card, ClientField slot, const QString &name)
{
    TSchedaAnagrafica named = card;
    named.field(slot) = name;
    return named;
}

void writeClient(int position, const TSchedaAnagrafica &card)
{
    ClientFile registry;
    registry.open(ClientFilePath());
    registry.writeAt(position, card);
    registry.close();
}

// What stands at the path itself: a link is not looked through.
bool stands(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// The record image the erasure must leave: the file as it was with the given records replaced.
QByteArray withRecords(QByteArray file, int recordSize, const QList<std::pair<int, QByteArray>> &records)
{
    for (const auto &[position, bytes] : records)
        file.replace(qsizetype(position - 1) * recordSize, recordSize, bytes);
    return file;
}

} // namespace

// A person's cards found in every year and the registry, shown, and made anonymous in place.
class TestPersonData : public QObject
{
    Q_OBJECT

private:
    std::optional<TempProgramFolder> m_folder;

    QString file(const QString &name) const { return m_folder->file(name); }

private Q_SLOTS:
    void init()
    {
        m_folder.emplace();
        WriteVisits(file(u"2026.vis"_s), year2026());
        WriteVisits(file(u"2025.vis"_s), year2025());
        // Not a year file, though it holds the person.
        WriteVisits(file(u"copia 2025.vis"_s), year2025());
        AppendClients(registry());
    }
    void cleanup() { m_folder.reset(); }

    void search_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("sameName"); // cards with no code under the names of those found by it

        const QString rossi25 = u"2025.vis n. 2  11/05/2025 09:30  ROSSI mario  Consegna"_s;
        const QString neri25 = u"2025.vis n. 3  12/05/2025 09:30  Neri Paolo  Ritiro"_s;
        const QString rossi26 = u"2026.vis n. 1  02/01/2026 09:30  Rossi Mario  Riunione"_s;
        const QString inside26 = u"2026.vis n. 4  05/01/2026 09:30  Rossi Mario  Visita"_s;
        const QString client1 = u"Visitatori.pro n. 1  Rossi Mario  "_s + Code;
        const QString client3 = u"Visitatori.pro n. 3  Rossi Mario  RSSMRA52B12L219K"_s;

        QTest::newRow("code in other case, blanks around") << QString() << QString() << u"  rssmra80a01h501u "_s << true
                                                           << QStringList { neri25, rossi26, client1 } << 0 << 2;
        QTest::newRow("names in other case, blanks around")
            << u" rOSSi  "_s << u"\tMARIO "_s << QString() << true
            << QStringList { rossi25, rossi26, inside26, client1, client3 } << 1 << 0;
        QTest::newRow("code or names") << u"Rossi"_s << u"Mario"_s << Code << true
                                       << QStringList { rossi25, neri25, rossi26, inside26, client1, client3 } << 1
                                       << 0;
        QTest::newRow("same surname, other first name")
            << u"Rossi"_s << u"Maria"_s << QString() << true
            << QStringList { u"2026.vis n. 3  04/01/2026 09:30  Rossi Maria  Colloquio"_s } << 1 << 0;
        QTest::newRow("first name as a prefix is no match")
            << u"Rossi"_s << u"Mar"_s << QString() << true << QStringList() << 0 << 0;
        QTest::newRow("nobody") << QString() << QString() << u"XXXXXX00X00X000X"_s << true << QStringList() << 0 << 0;
        QTest::newRow("only a surname") << u"Rossi"_s << QString() << QString() << false << QStringList() << 0 << 0;
        QTest::newRow("only a first name") << u"  "_s << u"Mario"_s << QString() << false << QStringList() << 0 << 0;
        QTest::newRow("blank code") << QString() << QString() << u"   "_s << false << QStringList() << 0 << 0;
    }
    void search()
    {
        QFETCH(QString, surname);
        QFETCH(QString, firstName);
        QFETCH(QString, code);
        QFETCH(bool, complete);
        QFETCH(QStringList, lines);
        QFETCH(int, open);
        QFETCH(int, sameName);

        const PersonQuery query { surname, firstName, code };
        QCOMPARE(IsCompletePersonQuery(query), complete);
        const PersonCards found = FindPersonCards(query);
        QCOMPARE(found.lines, lines);
        QCOMPARE(found.openVisits, open);
        QCOMPARE(found.sameNameWithoutCode, sameName);
        // Each line starts with the card it stands for, visits first.
        QCOMPARE(found.visits.size() + found.clients.size(), lines.size());
        const QList<FoundCard> cards = found.visits + found.clients;
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QVERIFY2(
                lines[i].startsWith(u"%1 n. %2  "_s.arg(cards[i].file).arg(cards[i].position)), qPrintable(lines[i]));
            QCOMPARE(cards[i].file == u"Visitatori.pro"_s, i >= found.visits.size());
        }
    }

    void erasureRewritesOnlyTheFoundCards()
    {
        const QString folder1 = *ClientFolderPath(u"1"_s);
        const QString folder2 = *ClientFolderPath(u"2"_s);
        const QString folder3 = *ClientFolderPath(u"3"_s);
        QVERIFY(QDir().mkpath(folder1 + u"/scansioni"_s));
        QVERIFY(writeFile(folder1 + u"/scansioni/documento.pdf"_s, "pdf"));
        QVERIFY(writeFile(folder1 + u"/nota.txt"_s, "nota"));
        QVERIFY(QDir().mkpath(folder2));
        QVERIFY(writeFile(folder2 + u"/nota.txt"_s, "di Anna"));
        // The namesake's card has no folder: nothing to delete is no failure.

        const QByteArray visits25 = FileBytes(file(u"2025.vis"_s));
        const QByteArray visits26 = FileBytes(file(u"2026.vis"_s));
        const QByteArray copy = FileBytes(file(u"copia 2025.vis"_s));
        const QByteArray clients = FileBytes(ClientFilePath());

        const PersonQuery query { u"Rossi"_s, u"Mario"_s, Code };
        const PersonCards found = FindPersonCards(query);
        QCOMPARE(found.visits.size(), 4);
        QCOMPARE(found.clients.size(), 2);

        const ErasureOutcome erased = ErasePersonCards(query, found);
        QCOMPARE(erased.end, RunEnd::Done);
        QCOMPARE(erased.visits, 3);
        QCOMPARE(erased.openVisits, 1);
        QCOMPARE(erased.clients, 2);
        QVERIFY(erased.notRemoved.isEmpty());

        constexpr int VisitSize = TSchedaVisita::RecordSize;
        QCOMPARE(FileBytes(file(u"2025.vis"_s)),
            withRecords(visits25, VisitSize,
                { { 2, AnonymisedVisit(year2025()[1]).toBytes() }, { 3, AnonymisedVisit(year2025()[2]).toBytes() } }));
        QCOMPARE(FileBytes(file(u"2026.vis"_s)),
            withRecords(visits26, VisitSize, { { 1, AnonymisedVisit(year2026()[0]).toBytes() } }));
        QCOMPARE(FileBytes(file(u"copia 2025.vis"_s)), copy);

        const QByteArray anonymous = ClientRecord({ { C::Cognome, u"Anonimo"_s } }).toBytes();
        QCOMPARE(FileBytes(ClientFilePath()),
            withRecords(clients, TSchedaAnagrafica::RecordSize, { { 1, anonymous }, { 3, anonymous } }));

        QVERIFY(!QFileInfo::exists(folder1));
        QVERIFY(!QFileInfo::exists(folder3));
        QCOMPARE(FileBytes(folder2 + u"/nota.txt"_s), QByteArray("di Anna"));

        // Only the visit still open is left.
        QCOMPARE(
            FindPersonCards(query).lines, QStringList { u"2026.vis n. 4  05/01/2026 09:30  Rossi Mario  Visita"_s });
    }

    void erasureStopsAtAFileItCannotWrite()
    {
        const PersonQuery query { u"Rossi"_s, u"Mario"_s, Code };
        const PersonCards found = FindPersonCards(query);
        const QByteArray clients = FileBytes(ClientFilePath());
        QVERIFY(QFile::remove(file(u"2026.vis"_s)));
        QVERIFY(QDir().mkpath(file(u"2026.vis"_s)));
        const ErasureOutcome erased = ErasePersonCards(query, found);
        QCOMPARE(erased.end, RunEnd::Failed);
        QCOMPARE(erased.failedFile, u"2026.vis"_s);
        QCOMPARE(erased.visits, 2); // what the register is told: the older year's two cards
        QCOMPARE(erased.clients, 0);
        // The older year, done before, stays done; the registry, after the failure, is untouched.
        VisitFile year;
        year.open(file(u"2025.vis"_s), VisitFile::Access::Read);
        QCOMPARE(year.readAt(2), AnonymisedVisit(year2025()[1]));
        QCOMPARE(year.readAt(3), AnonymisedVisit(year2025()[2]));
        year.close();
        QCOMPARE(FileBytes(ClientFilePath()), clients);
    }

    // The documents the erased registry cards name go from Documenti_Allegati/, each found as the card
    // editor opens it (by its plain name there, whatever path the slot holds); nothing outside the
    // folder is ever touched, a link is removed itself, and a document another card still names stays.
    void erasureDeletesTheDocuments_data()
    {
        QTest::addColumn<QString>("slot"); // File01 of the erased card
        // What stands at Documenti_Allegati/<name>: a file, a link, a folder, nothing; or the folder is a link.
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("otherCard"); // File03 of a card left in the registry
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QStringList>("notRemoved");

        QTest::newRow("the identity document")
            << u"carta_identita_rossi.pdf"_s << u"file"_s << QString() << true << QStringList();
        QTest::newRow("named with its folder")
            << u"Documenti_Allegati/carta_identita_rossi.pdf"_s << u"file"_s << QString() << true << QStringList();
        QTest::newRow("a path of another desk")
            << u"C:\\Scansioni\\carta_identita_rossi.pdf"_s << u"file"_s << QString() << true << QStringList();
        QTest::newRow("a link to a file outside")
            << u"carta_identita_rossi.pdf"_s << u"link"_s << QString() << true << QStringList();
        QTest::newRow("named by a card left, in other case")
            << u"carta_identita_rossi.pdf"_s << u"file"_s << u"CARTA_IDENTITA_ROSSI.PDF"_s << false << QStringList();
        QTest::newRow("already gone") << u"carta_identita_rossi.pdf"_s << u"nothing"_s << QString() << false
                                      << QStringList();
        QTest::newRow("a folder in its place") << u"carta_identita_rossi.pdf"_s << u"folder"_s << QString() << false
                                               << QStringList { u"Documenti_Allegati/carta_identita_rossi.pdf"_s };
        QTest::newRow("the folder itself a link to a folder outside")
            << u"carta_identita_rossi.pdf"_s << u"folder link"_s << QString() << false
            << QStringList { u"Documenti_Allegati/carta_identita_rossi.pdf"_s };
        QTest::newRow("up and out to the registry")
            << u"../Visitatori.pro"_s << u"nothing"_s << QString() << false << QStringList();
        QTest::newRow("a path outside") << u"@outside/segreto.txt"_s << u"nothing"_s << QString() << false
                                        << QStringList();
    }
    void erasureDeletesTheDocuments()
    {
        QFETCH(QString, slot);
        QFETCH(QString, onDisk);
        QFETCH(QString, otherCard);
        QFETCH(bool, gone);
        QFETCH(QStringList, notRemoved);

        QTemporaryDir outside;
        const QString secret = outside.filePath(u"segreto.txt"_s);
        WriteFileBytes(secret, "dati di un altro");
        QVERIFY(QDir().mkpath(outside.filePath(u"cartella"_s)));
        WriteFileBytes(outside.filePath(u"cartella/altro.pdf"_s), "altro");
        if (onDisk == u"folder link"_s) {
            WriteFileBytes(outside.filePath(u"cartella/carta_identita_rossi.pdf"_s), "%PDF di un altro");
            QVERIFY(QFile::link(outside.filePath(u"cartella"_s), AttachmentsFolder().chopped(1)));
        }
        slot.replace(u"@outside"_s, outside.path());

        const QString document = AttachmentsFolder() + AttachmentName(slot);
        QVERIFY(QDir().mkpath(AttachmentsFolder()));
        WriteFileBytes(AttachmentsFolder() + u"contratto.pdf"_s, "di Anna");
        if (onDisk == u"file"_s)
            WriteFileBytes(document, "%PDF carta d'identità");
        else if (onDisk == u"link"_s)
            QVERIFY(QFile::link(secret, document));
        else if (onDisk == u"folder"_s)
            QVERIFY(QDir().mkpath(document + u"/pagine"_s));
        writeClient(1, withDocument(registry()[0], C::File01, slot));
        if (!otherCard.isEmpty())
            writeClient(2, withDocument(registry()[1], C::File03, otherCard));
        const QByteArray clients = FileBytes(ClientFilePath());
        const QString anna = FileState(AttachmentsFolder() + u"contratto.pdf"_s);
        const QString outsideBefore = FileState(outside.path());

        const PersonQuery query { QString(), QString(), Code };
        const ErasureOutcome erased = ErasePersonCards(query, FindPersonCards(query));
        QCOMPARE(erased.end, RunEnd::Done);
        QCOMPARE(erased.clients, 1);
        QCOMPARE(stands(document), !gone && onDisk != u"nothing"_s);
        QCOMPARE(QFileInfo(AttachmentsFolder().chopped(1)).isSymLink(), onDisk == u"folder link"_s);
        QCOMPARE(erased.removedFiles, gone ? 1 : 0);
        QCOMPARE(erased.notRemoved, notRemoved);
        QCOMPARE(FileState(outside.path()), outsideBefore);
        QCOMPARE(FileState(AttachmentsFolder() + u"contratto.pdf"_s), anna);
        // Only the erased card changed in the registry.
        QCOMPARE(FileBytes(ClientFilePath()),
            withRecords(clients, TSchedaAnagrafica::RecordSize,
                { { 1, ClientRecord({ { C::Cognome, u"Anonimo"_s } }).toBytes() } }));
    }

    // The exports hold everyone: they go, a link among them removed itself, and the next export makes
    // them again.
    void erasureRemovesTheExports()
    {
        QTemporaryDir outside;
        const QString elsewhere = outside.filePath(u"tabella.xls"_s);
        WriteFileBytes(elsewhere, "di un altro programma");
        WriteFileBytes(file(u"Registro_Visite.xls"_s), "<table>Rossi Mario</table>");
        QVERIFY(QFile::link(elsewhere, file(u"Visitatori.xls"_s)));
        QCOMPARE(ExportFilesPresent(), (QStringList { u"Registro_Visite.xls"_s, u"Visitatori.xls"_s }));

        const PersonQuery query { QString(), QString(), Code };
        const ErasureOutcome erased = ErasePersonCards(query, FindPersonCards(query));
        QCOMPARE(erased.removedFiles, 2);
        QVERIFY(erased.notRemoved.isEmpty());
        QVERIFY(!stands(file(u"Registro_Visite.xls"_s)));
        QVERIFY(!stands(file(u"Visitatori.xls"_s)));
        QCOMPARE(FileBytes(elsewhere), QByteArray("di un altro programma"));
        QCOMPARE(ExportFilesPresent(), QStringList());
    }

    // An erased card's folder goes with what it holds, never through a link: a link in its place, or
    // inside it, is removed itself and what it leads to stays byte for byte.
    void cardFolderNeverFollowsALink_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::newRow("the folder is a link to a folder outside") << u"folder link"_s;
        QTest::newRow("a link inside to a folder outside") << u"inner folder link"_s;
        QTest::newRow("a link inside to a file outside") << u"inner file link"_s;
    }
    void cardFolderNeverFollowsALink()
    {
        QFETCH(QString, shape);
        QTemporaryDir outside;
        QVERIFY(QDir().mkpath(outside.filePath(u"archivio/sotto"_s)));
        WriteFileBytes(outside.filePath(u"archivio/contratti.pdf"_s), "contratti");
        WriteFileBytes(outside.filePath(u"archivio/sotto/bilancio.xls"_s), "bilancio");
        const QString outsideBefore = FileState(outside.path());

        const QString folder = *ClientFolderPath(u"1"_s);
        if (shape == u"folder link"_s) {
            QVERIFY(QFile::link(outside.filePath(u"archivio"_s), folder));
        } else {
            QVERIFY(QDir().mkpath(folder + u"/scansioni"_s));
            WriteFileBytes(folder + u"/scansioni/documento.pdf"_s, "pdf");
            const QString target
                = outside.filePath(shape == u"inner folder link"_s ? u"archivio"_s : u"archivio/contratti.pdf"_s);
            QVERIFY(QFile::link(target, folder + u"/scansioni/collegamento"_s));
        }

        const PersonQuery query { QString(), QString(), Code };
        const ErasureOutcome erased = ErasePersonCards(query, FindPersonCards(query));
        QCOMPARE(erased.clients, 1);
        QVERIFY(erased.notRemoved.isEmpty());
        QVERIFY(!stands(folder));
        QCOMPARE(FileState(outside.path()), outsideBefore);
    }

    // Nothing erased comes back from a day copy: the person's cards are found in each copy as in the
    // archives (by code or by name, never by position alone) and made anonymous there, the visits
    // still open left as in the archives; a file two days share through a hard link is written once
    // for both, and a link is never followed.
    void erasureReachesTheDayCopies()
    {
        const QString day1 = file(u"Backup/2026-01-10/"_s);
        const QString day2 = file(u"Backup/2026-01-11/"_s);
        QVERIFY(QDir().mkpath(day1));
        QVERIFY(QDir().mkpath(day2));
        const QByteArray visits25 = FileBytes(file(u"2025.vis"_s));
        WriteFileBytes(day1 + u"2025.vis"_s, visits25);
        QCOMPARE(::link(QFile::encodeName(day1 + u"2025.vis"_s).constData(),
                     QFile::encodeName(day2 + u"2025.vis"_s).constData()),
            0);
        // The older day's year: its first card was another visitor's, its second the person's
        // before another desk turned that card into Bianchi's; the open visit is there too.
        const TSchedaVisita verdi
            = visit(u"02/01/2026"_s, u"Verdi"_s, u"Luca"_s, QString(), u"Riunione"_s, u"02/01/2026"_s);
        const TSchedaVisita before
            = visit(u"03/01/2026"_s, u"Rossi"_s, u"Mario"_s, Code, u"Consegna"_s, u"03/01/2026"_s);
        WriteVisits(day1 + u"2026.vis"_s, { verdi, before, year2026()[2], year2026()[3] });
        WriteFileBytes(day2 + u"2026.vis"_s, FileBytes(file(u"2026.vis"_s)));
        WriteFileBytes(day1 + u"Visitatori.pro"_s, FileBytes(ClientFilePath()));
        QCOMPARE(::link(QFile::encodeName(day1 + u"Visitatori.pro"_s).constData(),
                     QFile::encodeName(day2 + u"Visitatori.pro"_s).constData()),
            0);
        QTemporaryDir outside;
        WriteFileBytes(outside.filePath(u"2025.vis"_s), visits25);
        QVERIFY(QFile::link(outside.path(), file(u"Backup/2026-01-09"_s)));
        QVERIFY(QFile::link(outside.filePath(u"2025.vis"_s), day2 + u"2024.vis"_s));
        const QString outsideBefore = FileState(outside.path());

        const PersonQuery query { u"Rossi"_s, u"Mario"_s, Code };
        const ErasureOutcome erased = ErasePersonCards(query, FindPersonCards(query));
        QCOMPARE(erased.end, RunEnd::Done);
        QCOMPARE(erased.copies.treated, 2);
        QVERIFY(erased.copies.failed.isEmpty());
        // The copies of the archives read now as the archives do.
        QCOMPARE(FileBytes(day1 + u"2025.vis"_s), FileBytes(file(u"2025.vis"_s)));
        QCOMPARE(FileBytes(day2 + u"2026.vis"_s), FileBytes(file(u"2026.vis"_s)));
        QCOMPARE(FileBytes(day2 + u"Visitatori.pro"_s), FileBytes(ClientFilePath()));
        QCOMPARE(QFileInfo(day2 + u"2025.vis"_s).size(), visits25.size());
        QCOMPARE(FileBytes(day1 + u"2026.vis"_s),
            verdi.toBytes() + AnonymisedVisit(before).toBytes() + year2026()[2].toBytes() + year2026()[3].toBytes());
        QCOMPARE(FileState(outside.path()), outsideBefore);
        QVERIFY(QFileInfo(day2 + u"2024.vis"_s).isSymLink());
    }

    // A desk closes the open visit while the erasure waits for the year file's lock: the card is
    // read again as that desk left it, so it is erased with its exit, never written back without it.
    void erasureRereadsUnderTheLock()
    {
        const PersonQuery query { u"Rossi"_s, u"Mario"_s, QString() };
        const PersonCards found = FindPersonCards(query);
        QCOMPARE(found.openVisits, 1);
        TSchedaVisita closed = year2026()[3];
        closed.DataUsc = u"05/01/2026"_s;
        closed.OraUsc = u"12:00"_s;

        ErasureOutcome erased;
        {
            std::optional<FileLock> desk(std::in_place, file(u"2026.vis"_s));
            std::thread worker([&] { erased = ErasePersonCards(query, found); });
            QThread::msleep(300);
            VisitFile year;
            year.open(file(u"2026.vis"_s));
            year.writeAt(4, closed);
            year.close();
            desk.reset();
            worker.join();
        }
        QCOMPARE(erased.openVisits, 0);
        QCOMPARE(erased.visits, 3);
        VisitFile year;
        year.open(file(u"2026.vis"_s), VisitFile::Access::Read);
        QCOMPARE(year.readAt(4), AnonymisedVisit(closed));
        year.close();
    }

    void unreadableYearStopsTheSearch_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("link to itself") << u"file that cannot be opened"_s;
        QTest::newRow("folder") << u"folder in place of the file"_s;
    }
    void unreadableYearStopsTheSearch()
    {
        QFETCH(QString, damage);
        DamagedFileNamed(damage).make(file(u"2024.vis"_s), TSchedaVisita::RecordSize);
        try {
            FindPersonCards({ QString(), QString(), Code });
            QFAIL("no error");
        } catch (const StorageError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(u"2024.vis"_s), error.what());
        }
    }

    void searchReadsWithProgressAndStopsWhenCancelled()
    {
        WorkProgress progress;
        {
            const WorkProgress::Scope scope(progress);
            FindPersonCards({ QString(), QString(), Code });
        }
        const qint64 everything = FileBytes(file(u"2025.vis"_s)).size() + FileBytes(file(u"2026.vis"_s)).size()
            + FileBytes(ClientFilePath()).size();
        // Twice: cards were found by their code, and those under the same names without one are
        // counted by a second reading.
        QCOMPARE(progress.done(), 2 * everything);

        progress.reset();
        progress.cancel();
        const WorkProgress::Scope scope(progress);
        QVERIFY_THROWS_EXCEPTION(WorkCancelled, FindPersonCards({ QString(), QString(), Code }));
    }

    void missingRegistryIsNotMade()
    {
        QVERIFY(QFile::remove(ClientFilePath()));
        QCOMPARE(FindPersonCards({ QString(), QString(), Code }).lines.size(), 2);
        QVERIFY(!QFileInfo::exists(ClientFilePath()));
    }

    // The printed answer names every stored field under the screen's own labels, a visit's under the
    // headings of its parts, and lists the documents in a registry card's folder.
    void accessReportLines()
    {
        const QString folder = *ClientFolderPath(u"1"_s);
        QVERIFY(QDir().mkpath(folder + u"/sub"_s));
        QVERIFY(writeFile(folder + u"/lettera.pdf"_s, "x"));
        QVERIFY(writeFile(folder + u"/sub/foto.jpg"_s, "y"));

        const PersonCards cards { { { u"2026.vis"_s, 1 } }, { { u"Visitatori.pro"_s, 1 } }, {} };
        const QStringList lines
            = PersonReportLines({ u" Rossi "_s, u"Mario"_s, QString() }, cards, QDate(2026, 12, 11));
        QCOMPARE(lines,
            (QStringList { u"Cognome indicato: Rossi"_s, u"Nome indicato: Mario"_s, u"Data della stampa: 11/12/2026"_s,
                u"Schede trovate: 1 visite, 1 schede anagrafiche."_s, QString(), u"2026.vis n. 1"_s, u"  INGRESSO"_s,
                u"    Data: 02/01/2026"_s, u"    Ora: 09:30"_s, u"  VISITATORE"_s, u"    Cognome: Rossi"_s,
                u"    Nome: Mario"_s, u"    Codice fiscale: "_s + Code, u"    Motivo della visita: Riunione"_s,
                u"    Numero tessera: 12"_s, u"    Tipo documento: C.I."_s, u"    Numero documento: AX123"_s,
                u"    Ente di rilascio: Comune"_s, u"    Cellulare: 333 1234567"_s, u"    Note: Allergico"_s,
                u"  USCITA"_s, u"    Data: 02/01/2026"_s, u"    Ora: 11:00"_s, QString(), u"Visitatori.pro n. 1"_s,
                u"    Cognome: Rossi"_s, u"    Nome: Mario"_s, u"    Codice fiscale: "_s + Code,
                u"    Via e numero civico: Via Roma 1"_s, u"    E-mail: x@example.com"_s,
                u"    Nome 1° file allegato: carta.pdf"_s, u"    Descrizione 1° file allegato: Documento"_s,
                u"  DOCUMENTI NELLA CARTELLA DELLA SCHEDA"_s, u"    lettera.pdf"_s, u"    sub/foto.jpg"_s }));

        // A label without its own colon gets one, one with a sign after it keeps it before the value.
        AppendClients(
            { ClientRecord({ { C::Cognome, u"Gialli"_s }, { C::ProvNasc, u"MI"_s }, { C::Totale, u"120,00"_s } }) });
        QCOMPARE(PersonReportLines({}, { {}, { { u"Visitatori.pro"_s, 4 } }, {} }, QDate(2026, 12, 11)).mid(2),
            (QStringList { QString(), u"Visitatori.pro n. 4"_s, u"    Cognome: Gialli"_s, u"    Prov.: MI"_s,
                u"    Importo totale: € 120,00"_s }));

        // A card that cannot be read stops the answer; nothing found still answers, with the counts.
        QVERIFY(QFile::remove(file(u"2026.vis"_s)));
        QVERIFY_THROWS_EXCEPTION(StorageError, PersonReportLines({}, cards, QDate(2026, 12, 11)));
        QCOMPARE(PersonReportLines({ QString(), QString(), Code }, {}, QDate(2026, 12, 11)),
            (QStringList { u"Codice fiscale indicato: "_s + Code, u"Data della stampa: 11/12/2026"_s,
                u"Schede trovate: 0 visite, 0 schede anagrafiche."_s }));
    }
};

QTEST_GUILESS_MAIN(TestPersonData)
#include "TestPersonData.moc"
