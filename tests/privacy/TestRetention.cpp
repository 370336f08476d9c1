/*
 * Tests the retention pass over visit archives. The counting preview CountDueVisits and the
 * writing run AnonymiseDueVisits are run on year files built from fully filled cards, and the file
 * bytes are compared with images built by imageOf and Year::after. A card is expected to be due
 * when it has an exit and its entry date falls before the cut-off. Visits still open, cards
 * entered on the cut-off day or later and cards already anonymised stay as they are, and closed
 * visits whose entry date cannot be read are counted apart. Each test function gets a fresh
 * program folder in init, which cleanup drops. Further cases cover day copies under Backup, hard
 * and symbolic links, injected write faults, a desk holding the year file's lock, progress
 * reporting and cancellation.
 */
#include "DamagedFiles.h"
#include "TestHelpers.h"
#include "VisitCards.h"
#include "WriteFaults.h"

#include "base/WorkProgress.h"
#include "privacy/Retention.h"
#include "storage/FileLock.h"
#include "storage/StorageError.h"
#include "storage/VisitFile.h"
#include "summaries/MonthlyCounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using F = VisitField;

// Registers the card type with Qt's meta-type system so it can be a QTest data column and be
// fetched with QFETCH in oneCard.
Q_DECLARE_METATYPE(TSchedaVisita)

namespace {

const QDate Today(2026, 6, 15);
// Twelve months before Today; the cutOff test's first row checks that RetentionCutOff(Today, 12)
// gives exactly this date.
const QDate CutOff(2025, 6, 15); // twelve months

// A visitor with every field filled, accents included.
TSchedaVisita visitor(const QString &entered, const QString &left, const QString &surname = u"Bertolè"_s)
{
    // The exit time and exit operator are filled only when an exit date is given, so an empty
    // `left` gives a visit still open.
    return VisitCard({
        { F::DataEnt, entered },
        { F::OraEnt, u"08:05"_s },
        { F::OperatoreEnt, u"Portineria Nord"_s },
        { F::Cognome, surname },
        { F::Nome, u"Nicolò"_s },
        { F::CodFisc, u"BRTNCL80A01H501U"_s },
        { F::Motivo, u"Consegna merce"_s },
        { F::Tessera, u"T-042"_s },
        { F::TipoDoc, u"Carta d'identità"_s },
        { F::NumDoc, u"CA12345AB"_s },
        { F::EnteRil, u"Comune di Roma"_s },
        { F::TelCel, u"333 1234567"_s },
        { F::Note, u"Accompagnato da un collega; perché tarda, avvisare"_s },
        { F::DataUsc, left },
        { F::OraUsc, left.isEmpty() ? QString() : u"17:40"_s },
        { F::OperatoreUsc, left.isEmpty() ? QString() : u"Portineria Sud"_s },
    });
}

// Concatenates each card's record bytes in order, giving the byte image the tests expect a year
// file to hold.
QByteArray imageOf(const QList<TSchedaVisita> &cards)
{
    QByteArray image;
    for (const TSchedaVisita &card : cards)
        image += card.toBytes();
    return image;
}

// A year of cards of which the ones at `due` (0-based) must be anonymised: the file as it is and as
// it must become.
struct Year
{
    QString path;
    QList<TSchedaVisita> cards;
    // Zero-based indexes into `cards`; after() replaces exactly these with their anonymised form
    // and keeps every other card byte for byte.
    QList<int> due;

    QByteArray before() const { return imageOf(cards); }
    QByteArray after() const
    {
        QList<TSchedaVisita> expected = cards;
        for (const int i : due)
            expected[i] = AnonymisedVisit(expected[i]);
        return imageOf(expected);
    }
};

// Card 0 left before the cut-off and card 2 left across the new year, so both are due; card 1 has
// no exit and stays, giving due {0, 2}.
Year year2024(const TempProgramFolder &folder)
{
    return { folder.file(u"2024.vis"_s),
        { visitor(u"02/01/2024"_s, u"02/01/2024"_s), visitor(u"31/12/2024"_s, u""_s),
            visitor(u"31/12/2024"_s, u"01/01/2025"_s, u"Rossi"_s) },
        { 0, 2 } };
}

// Card 0 (14/06) is due as the day before the cut-off, and card 2 is due despite its unpadded
// date. Card 1 falls on the cut-off day, card 3's 31/02 cannot be read, card 4 is already
// anonymised and card 5 is later. With year2024 this gives 4 due and 1 unreadable.
Year year2025(const TempProgramFolder &folder)
{
    return { folder.file(u"2025.vis"_s),
        { visitor(u"14/06/2025"_s, u"14/06/2025"_s), visitor(u"15/06/2025"_s, u"15/06/2025"_s),
            visitor(u"1/3/2025"_s, u"1/3/2025"_s), visitor(u"31/02/2025"_s, u"01/03/2025"_s),
            AnonymisedVisit(visitor(u"10/01/2025"_s, u"10/01/2025"_s)), visitor(u"20/06/2025"_s, u"20/06/2025"_s) },
        { 0, 2 } };
}

// A day copy's folder (with its separator) holding the given files, each a copy of an archive's bytes.
QString makeDayCopy(
    const TempProgramFolder &folder, const QString &day, const QList<std::pair<QString, QByteArray>> &files)
{
    // The trailing separator lets callers append a file name directly to the returned folder.
    const QString copy = folder.file(u"Backup/"_s + day + u'/');
    QDir().mkpath(copy);
    for (const auto &[name, bytes] : files)
        WriteFileBytes(copy + name, bytes);
    return copy;
}

// Gives `from` a second name `to`, as the day copy does for an unchanged archive.
bool hardLink(const QString &from, const QString &to)
{
    // POSIX link() makes a second directory entry for the same file and returns 0 on success;
    // names go through Qt's local file-name encoding.
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Uses lstat, so a symbolic link is described itself rather than its target; the value-initialised
// struct is returned as is when the call fails.
struct stat statOf(const QString &path)
{
    struct stat entry
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &entry);
    return entry;
}

} // namespace

class TestRetention : public QObject
{
    Q_OBJECT

    std::optional<TempProgramFolder> m_folder;

private Q_SLOTS:
    // A new TempProgramFolder is emplaced before every test function so no year file or day copy
    // carries over from the previous one.
    void init() { m_folder.emplace(); }
    void cleanup() { m_folder.reset(); }

    // Anonymising keeps the entry and exit date, time and operator, the reason and the badge, and
    // sets the surname to "Anonimo". The name, tax code, document fields, phone and note are
    // cleared.
    void anonymisedCardKeepsOnlyWhatIsCounted()
    {
        const TSchedaVisita card = visitor(u"14/06/2025"_s, u"15/06/2025"_s);
        const TSchedaVisita expected = VisitCard({
            { F::DataEnt, u"14/06/2025"_s },
            { F::OraEnt, u"08:05"_s },
            { F::OperatoreEnt, u"Portineria Nord"_s },
            { F::Cognome, u"Anonimo"_s },
            { F::Motivo, u"Consegna merce"_s },
            { F::Tessera, u"T-042"_s },
            { F::DataUsc, u"15/06/2025"_s },
            { F::OraUsc, u"17:40"_s },
            { F::OperatoreUsc, u"Portineria Sud"_s },
        });
        QCOMPARE(AnonymisedVisit(card), expected);
        QVERIFY(IsAnonymisedVisit(expected));
        QVERIFY(!IsAnonymisedVisit(card));
        // "Anonimo" alone is no proof: a leftover of the person still counts.
        TSchedaVisita partly = expected;
        partly.TelCel = u"333 1234567"_s;
        QVERIFY(!IsAnonymisedVisit(partly));
        QCOMPARE(AnonymisedVisit(partly), expected);
    }

    void cutOff_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("cutOff");
        QTest::newRow("a year") << Today << 12 << CutOff;
        // 31 March minus one month has no 31 February, so the expected date is the month's last
        // day, 28 February 2026.
        QTest::newRow("end of a longer month") << QDate(2026, 3, 31) << 1 << QDate(2026, 2, 28);
        // 2028 is a leap year, so one month before 29 March is 29 February.
        QTest::newRow("into a leap day") << QDate(2028, 3, 29) << 1 << QDate(2028, 2, 29);
        // 26 months is two years and two months: from February 2026 back to December 2023, keeping
        // day 10.
        QTest::newRow("across years") << QDate(2026, 2, 10) << 26 << QDate(2023, 12, 10);
    }

    void cutOff()
    {
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(QDate, cutOff);
        QCOMPARE(RetentionCutOff(today, months), cutOff);
    }

    // One card among cards that stay: which are anonymised, which counted apart, and nothing else
    // of the file moves.
    void oneCard_data()
    {
        QTest::addColumn<TSchedaVisita>("card");
        // 1 when the card in the middle must be anonymised, 0 when it stays; `unreadable` counts
        // it among the closed visits whose entry date cannot be read.
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("unreadable");

        QTest::newRow("the day before the cut-off") << visitor(u"14/06/2025"_s, u"14/06/2025"_s) << 1 << 0;
        // Shows that a card is judged by its entry date: the exit falls after the cut-off yet the
        // card is due.
        QTest::newRow("long before, out days later") << visitor(u"03/02/2025"_s, u"30/06/2025"_s) << 1 << 0;
        QTest::newRow("unpadded date before") << visitor(u"5/3/2025"_s, u"5/3/2025"_s) << 1 << 0;
        QTest::newRow("on the cut-off day") << visitor(u"15/06/2025"_s, u"15/06/2025"_s) << 0 << 0;
        QTest::newRow("after the cut-off") << visitor(u"16/06/2025"_s, u"16/06/2025"_s) << 0 << 0;
        QTest::newRow("still inside") << visitor(u"03/02/2025"_s, u""_s) << 0 << 0;
        // An open visit is neither due nor counted unreadable, even when its entry date is words.
        QTest::newRow("still inside, no date") << visitor(u"ieri"_s, u""_s) << 0 << 0;
        QTest::newRow("no such day") << visitor(u"31/02/2025"_s, u"01/03/2025"_s) << 0 << 1;
        QTest::newRow("no entry date") << visitor(u""_s, u"01/03/2025"_s) << 0 << 1;
        QTest::newRow("words for a date") << visitor(u"ieri"_s, u"01/03/2025"_s) << 0 << 1;
        QTest::newRow("already anonymised") << AnonymisedVisit(visitor(u"03/02/2025"_s, u"03/02/2025"_s)) << 0 << 0;
        // Surname alone does not mark a card as done; the phone and other fields make it due.
        QTest::newRow("named Anonimo, with a phone")
            << visitor(u"03/02/2025"_s, u"03/02/2025"_s, u"Anonimo"_s) << 1 << 0;
    }

    void oneCard()
    {
        QFETCH(TSchedaVisita, card);
        QFETCH(int, due);
        QFETCH(int, unreadable);
        // `before` is always due and `after` never is, so the expected counts are 1 plus the row's
        // `due`.
        const TSchedaVisita before = visitor(u"01/01/2025"_s, u"01/01/2025"_s, u"Primo"_s);
        const TSchedaVisita after = visitor(u"20/06/2025"_s, u"20/06/2025"_s, u"Ultimo"_s);
        const QString path = m_folder->file(u"2025.vis"_s);
        WriteVisits(path, { before, card, after });

        const RetentionCount count = CountDueVisits(CutOff);
        QCOMPARE(count.due, 1 + due);
        QCOMPARE(count.unreadableDates, unreadable);
        // The run must anonymise as many cards as the preview counted, including the fixed first
        // card.
        QCOMPARE(AnonymiseDueVisits(CutOff).visits, 1 + due);
        const QByteArray expected = imageOf({ AnonymisedVisit(before), due ? AnonymisedVisit(card) : card, after });
        QCOMPARE(FileBytes(path), expected);

        // A second count and run find nothing and leave the bytes unchanged, so repeating the pass
        // is harmless.
        QCOMPARE(CountDueVisits(CutOff).due, 0);
        QCOMPARE(AnonymiseDueVisits(CutOff).visits, 0);
        QCOMPARE(FileBytes(path), expected);
    }

    void everyYearFile()
    {
        const Year old = year2024(*m_folder);
        const Year recent = year2025(*m_folder);
        WriteVisits(old.path, old.cards);
        WriteVisits(recent.path, recent.cards);
        // Not year files: left alone whatever they hold.
        const QString notAYear = m_folder->file(u"12025.vis"_s);
        WriteVisits(notAYear, old.cards);
        const QString copy = m_folder->file(u"2024.vis.bak"_s);
        QVERIFY(QFile::copy(old.path, copy));

        const RetentionCount count = CountDueVisits(CutOff);
        QCOMPARE(count.due, 4);
        QCOMPARE(count.unreadableDates, 1);
        // The preview's count and the run's count must agree: 2 due cards from each year.
        QCOMPARE(AnonymiseDueVisits(CutOff).visits, count.due);
        QCOMPARE(FileBytes(old.path), old.after());
        QCOMPARE(FileBytes(recent.path), recent.after());
        QCOMPARE(FileBytes(notAYear), old.before());
        QCOMPARE(FileBytes(copy), old.before());

        QCOMPARE(AnonymiseDueVisits(CutOff).visits, 0);
        QCOMPARE(FileBytes(old.path), old.after());
        QCOMPARE(FileBytes(recent.path), recent.after());
    }

    void noYearFiles()
    {
        // An empty program folder gives zero both ways rather than an error.
        QCOMPARE(CountDueVisits(CutOff).due, 0);
        QCOMPARE(AnonymiseDueVisits(CutOff).visits, 0);
    }

    // Bytes a foreign or older writer left past a field's length are the person's too.
    void nothingLeftInUnusedRoom()
    {
        const TSchedaVisita card = visitor(u"03/02/2025"_s, u"03/02/2025"_s, u"Ros"_s);
        QByteArray record = card.toBytes();
        // Byte offset of the surname field inside one record, used to plant bytes past the three
        // letters of "Ros".
        const int surname = TSchedaVisita::layout().offset(int(F::Cognome));
        // Overwrites the seven bytes that start one past the field's offset with a longer name,
        // leaving bytes beyond the short surname that the card itself does not show.
        record.replace(surname + 1, 7, "Rossini");
        const QString path = m_folder->file(u"2025.vis"_s);
        // Written through QFile rather than WriteVisits so the hand-altered record reaches the
        // disk exactly as built.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(record), record.size());
        file.close();

        QCOMPARE(AnonymiseDueVisits(CutOff).visits, 1);
        const QByteArray after = FileBytes(path);
        // The whole record must equal a clean anonymised record, so the leftover room is rewritten
        // too, not just the fields.
        QCOMPARE(after, AnonymisedVisit(card).toBytes());
        QVERIFY(!after.contains("ssini"));
    }

    // The monthly chart and the summaries count by entry date and reason, which stay.
    void monthlyCountsUnchanged()
    {
        const QString path = m_folder->file(u"2025.vis"_s);
        QList<TSchedaVisita> cards;
        // Month m gets m % 4 + 1 cards on days 3 to 6, 30 in all; the card with n == 2 has no
        // exit, and the others have the non-date exit "x".
        for (int month = 1; month <= 12; ++month) {
            for (int n = 0; n < month % 4 + 1; ++n)
                cards.append(visitor(u"%1/%2/2025"_s.arg(n + 3).arg(month), n == 2 ? QString() : u"x"_s));
        }
        // A card with an impossible entry date, so the monthly counts also meet an unreadable
        // date.
        cards.append(visitor(u"31/02/2025"_s, u"x"_s));
        WriteVisits(path, cards);
        const MonthlyCounts before = CountVisitsPerMonth(path, 2025);

        // January to June give 15 cards entered before 15 June, 3 of them open (months 2, 3 and 6
        // reach n == 2), which leaves 12 to anonymise.
        QVERIFY(AnonymiseDueVisits(CutOff).visits > 10);
        QVERIFY(FileBytes(path) != imageOf(cards));
        QCOMPARE(CountVisitsPerMonth(path, 2025), before);
    }

    // A year that cannot be read stops the work there and is named; the years before it are done.
    void unreadableYear_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("folder") << u"folder in place of the file"_s;
        QTest::newRow("unopenable") << u"file that cannot be opened"_s;
    }

    void unreadableYear()
    {
        QFETCH(QString, damage);
        const Year old = year2024(*m_folder);
        // Its card is entered before the cut-off, so it would be due; it must stay untouched
        // because 2025.vis fails first.
        const Year later { m_folder->file(u"2026.vis"_s), { visitor(u"02/01/2025"_s, u"03/01/2025"_s) }, { 0 } };
        WriteVisits(old.path, old.cards);
        WriteVisits(later.path, later.cards);
        // The damaged 2025 year sits between two readable years, so the run must show how far it
        // got.
        DamagedFileNamed(damage).make(m_folder->file(u"2025.vis"_s), TSchedaVisita::RecordSize);

        try {
            // The preview must throw for the unreadable year rather than return a partial count.
            CountDueVisits(CutOff);
            QFAIL("an unreadable year went unnoticed");
        } catch (const StorageError &error) {
            QCOMPARE(error.file(), u"2025.vis"_s);
            QVERIFY2(QString::fromStdString(error.what()).contains(u"2025.vis"_s), error.what());
        }
        // The preview only reads: the due cards of 2024 still hold their original bytes.
        QCOMPARE(FileBytes(old.path), old.before());

        // The run says where it stopped and what it did before.
        const RetentionRun run = AnonymiseDueVisits(CutOff);
        QCOMPARE(run.end, RunEnd::Failed);
        QCOMPARE(run.failedFile, u"2025.vis"_s);
        QCOMPARE(run.visits, old.due.size());
        // The register line gives the cut-off, the visits done, the day copies treated and the
        // outcome word for a failed run.
        QCOMPARE(RetentionRegisterDetails(CutOff, run), u"15/06/2025 2 copie 0 non riuscita"_s);
        QCOMPARE(FileBytes(old.path), old.after());
        // Years are taken in order and the run stops at the failing one, so 2026 keeps its due
        // card as it was.
        QCOMPARE(FileBytes(later.path), later.before());
    }

    // A write or close failing anywhere: every card is whole, as it was or anonymised, years are
    // done in order, the failing one is named, and the next run finishes the work.
    void failingDisk()
    {
        // Write faults are injected by interposing the C library, so the test is skipped where
        // that cannot be done.
        if (!WriteFaults::available())
            QSKIP("the C library cannot be interposed here");
        const Year old = year2024(*m_folder);
        const Year recent = year2025(*m_folder);
        std::optional<QString> failure; // the year named by a failed run
        int done = 0;
        // Restores both years and the recorded outcome before each injected fault, so each attempt
        // starts from the same files.
        const auto prepare = [&] {
            QFile::remove(old.path);
            QFile::remove(recent.path);
            WriteVisits(old.path, old.cards);
            WriteVisits(recent.path, recent.cards);
            failure.reset();
            done = 0;
        };
        const auto attempt = [&] {
            const RetentionRun run = AnonymiseDueVisits(CutOff);
            done = run.visits;
            if (run.end != RunEnd::Done)
                failure = run.failedFile;
        };
        // Returns how many cards of the year are anonymised, or -1 when a card is neither its
        // original nor the anonymised form of a due card. That means a torn or wrongly chosen
        // record.
        const auto cardsDone = [](const Year &year, const QByteArray &bytes) {
            int count = 0;
            for (int i = 0; i < year.cards.size(); ++i) {
                const QByteArray stored = bytes.mid(i * TSchedaVisita::RecordSize, TSchedaVisita::RecordSize);
                const QByteArray original = year.cards.at(i).toBytes();
                if (stored == original)
                    continue;
                if (!year.due.contains(i) || stored != AnonymisedVisit(year.cards.at(i)).toBytes())
                    return -1;
                ++count;
            }
            return count;
        };
        const auto check = [&](const FaultRun &run) {
            const QString at = u"fault at %1 (%2)"_s.arg(run.point).arg(run.operation);
            const QByteArray oldBytes = FileBytes(old.path);
            const QByteArray recentBytes = FileBytes(recent.path);
            // File sizes must not change: a failure may stop the work but never truncate or extend
            // a year.
            QCOMPARE(oldBytes.size(), old.before().size());
            QCOMPARE(recentBytes.size(), recent.before().size());
            const int oldDone = cardsDone(old, oldBytes);
            const int recentDone = cardsDone(recent, recentBytes);
            QVERIFY2(oldDone >= 0 && recentDone >= 0, qPrintable(at + u": a card is neither kept nor anonymised"_s));
            // 2025 may hold anonymised cards only once every due card of 2024 is done.
            QVERIFY2(recentDone == 0 || oldDone == old.due.size(), qPrintable(at + u": years out of order"_s));
            // No lock is left behind to hold up the next desk.
            QCOMPARE(QDir(m_folder->path()).entryList({ u"*.lock"_s }, QDir::AllEntries | QDir::Hidden), QStringList());
            // Only a fault the run may ignore (a lock file's sync or close) lets it succeed, and then
            // every card is done.
            if (!failure) {
                QCOMPARE(done, 4);
                QCOMPARE(oldBytes, old.after());
                QCOMPARE(recentBytes, recent.after());
                return;
            }
            QVERIFY2(failure, qPrintable(at + u": the failure went unnoticed"_s));
            QVERIFY2(*failure == u"2024.vis"_s || *failure == u"2025.vis"_s, qPrintable(at + u": "_s + *failure));
            // When 2024 is named, the run must not have touched 2025 at all.
            if (*failure == u"2024.vis"_s)
                QVERIFY2(recentDone == 0, qPrintable(at + u": went on after a failing year"_s));
            // What the register is told is what the files hold.
            QCOMPARE(done, oldDone + recentDone);
            // The next run does exactly what is left: for example, with one card of 2024 done and
            // none of 2025, it anonymises 1 + 2 = 3.
            QCOMPARE(AnonymiseDueVisits(CutOff).visits, old.due.size() - oldDone + recent.due.size() - recentDone);
            QCOMPARE(FileBytes(old.path), old.after());
            QCOMPARE(FileBytes(recent.path), recent.after());
        };
        // StrikeEveryStep drives prepare, attempt and check around the program folder; a result of
        // zero fails the test.
        QVERIFY(StrikeEveryStep(m_folder->path(), prepare, attempt, check) > 0);
    }

    // Every day copy gets the same, so putting one back brings nothing back: its due visits made
    // anonymous as they stand in it, a file two days share through a hard link written once for both
    // (and still shared), and nothing reached through a link or outside the day folders.
    void dayCopiesToo()
    {
        const Year old = year2024(*m_folder);
        const Year recent = year2025(*m_folder);
        WriteVisits(old.path, old.cards);
        WriteVisits(recent.path, recent.cards);
        constexpr int Size = TSchedaVisita::RecordSize;
        const QString day1 = makeDayCopy(*m_folder, u"2026-06-13"_s,
            { { u"2024.vis"_s, old.before() }, { u"2025.vis"_s, recent.before().left(3 * Size) } });
        const QString day2 = makeDayCopy(*m_folder, u"2026-06-14"_s, { { u"2025.vis"_s, recent.before() } });
        // Day two shares day one's 2024 file through a hard link, so one write must serve both,
        // and the link must survive it.
        QVERIFY(hardLink(day1 + u"2024.vis"_s, day2 + u"2024.vis"_s));

        QTemporaryDir outside;
        const QString outsideYear = outside.filePath(u"2024.vis"_s);
        WriteFileBytes(outsideYear, old.before());
        // A day-named entry that is a symbolic link to a folder outside, and a year file in day
        // two that links outside; neither may be followed.
        QVERIFY(QFile::link(outside.path(), m_folder->file(u"Backup/2026-06-12"_s)));
        QVERIFY(QFile::link(outsideYear, day2 + u"2023.vis"_s));
        // A folder whose name is not a valid date and a dotted working folder are not day copies
        // and keep their bytes.
        const QString notADay = makeDayCopy(*m_folder, u"2026-13-45"_s, { { u"2024.vis"_s, old.before() } });
        const QString working = makeDayCopy(*m_folder, u".2026-06-15.part"_s, { { u"2024.vis"_s, old.before() } });

        const RetentionRun run = AnonymiseDueVisits(CutOff);
        QCOMPARE(run.end, RunEnd::Done);
        // Only the archives' cards are counted; cards changed in the copies are reported through
        // copies.treated instead.
        QCOMPARE(run.visits, 4); // the archives' cards: what the preview counted
        QCOMPARE(run.copies.treated, 2);
        QVERIFY(run.copies.failed.isEmpty());
        QCOMPARE(RetentionRegisterDetails(CutOff, run), u"15/06/2025 4 copie 2"_s);
        QCOMPARE(FileBytes(old.path), old.after());
        QCOMPARE(FileBytes(day1 + u"2024.vis"_s), old.after());
        // The same inode in both days shows the shared file was rewritten in place rather than
        // replaced by a new file.
        QCOMPARE(statOf(day2 + u"2024.vis"_s).st_ino, statOf(day1 + u"2024.vis"_s).st_ino);
        // The truncated copy ends up as the first three cards of the anonymised 2025 image: cards
        // 0 and 2 done, card 1 kept.
        QCOMPARE(FileBytes(day1 + u"2025.vis"_s), recent.after().left(3 * Size));
        QCOMPARE(FileBytes(day2 + u"2025.vis"_s), recent.after());
        QCOMPARE(FileBytes(outsideYear), old.before());
        QVERIFY(QFileInfo(day2 + u"2023.vis"_s).isSymLink());
        QCOMPARE(FileBytes(notADay + u"2024.vis"_s), old.before());
        QCOMPARE(FileBytes(working + u"2024.vis"_s), old.before());
    }

    // A copy that cannot be written is named with every day sharing its file; the others are done.
    void copyThatCannotBeWritten()
    {
        if (!WriteFaults::available())
            QSKIP("the C library cannot be interposed here");
        const Year old = year2024(*m_folder);
        WriteVisits(old.path, old.cards);
        const QString day1 = makeDayCopy(*m_folder, u"2026-06-10"_s, { { u"2024.vis"_s, old.before() } });
        const QString day2 = makeDayCopy(*m_folder, u"2026-06-11"_s, {});
        // Day two has no file of its own, only a hard link to day one's, so a failure on that file
        // touches both days.
        QVERIFY(hardLink(day1 + u"2024.vis"_s, day2 + u"2024.vis"_s));
        const QString day3 = makeDayCopy(*m_folder, u"2026-06-12"_s, { { u"2024.vis"_s, old.before() } });

        RetentionRun run;
        {
            // Faults are confined to paths under day one; failAt(1) and struck() come from the
            // test's own fault helper.
            WriteFaults faults(day1);
            faults.failAt(1);
            run = AnonymiseDueVisits(CutOff);
            QVERIFY(faults.struck());
        }
        // A copy failure does not fail the run: the archive's two due cards are done and counted.
        QCOMPARE(run.end, RunEnd::Done);
        QCOMPARE(run.visits, 2);
        QCOMPARE(run.copies.treated, 1);
        // Both days sharing the failed file are listed by date, while day three is counted as
        // treated.
        QCOMPARE(run.copies.failed, (QList<QDate> { QDate(2026, 6, 10), QDate(2026, 6, 11) }));
        QCOMPARE(CopyFailureLines(run.copies),
            (QStringList { u"Attenzione: non è stato possibile aggiornare la copia di sicurezza del 10/06/2026."_s,
                u"Attenzione: non è stato possibile aggiornare la copia di sicurezza del 11/06/2026."_s }));
        // The copy that could not be written keeps its original bytes, so no card in it is half
        // written.
        QCOMPARE(FileBytes(day1 + u"2024.vis"_s), old.before());
        QCOMPARE(FileBytes(day3 + u"2024.vis"_s), old.after());
        QCOMPARE(FileBytes(old.path), old.after());
    }

    // A desk saves a card while the run waits for the year file's lock: the card is judged and made
    // anonymous as that desk left it, never written back as the run first read it.
    void writesUnderTheYearFilesLock()
    {
        const QString path = m_folder->file(u"2025.vis"_s);
        WriteVisits(path, { visitor(u"03/02/2025"_s, u"03/02/2025"_s) });
        TSchedaVisita changed = visitor(u"03/02/2025"_s, u"03/02/2025"_s);
        changed.Motivo = u"Consegna corretta"_s;
        changed.OraUsc = u"18:00"_s;

        RetentionRun run;
        {
            // Held in an optional so the desk's lock can be released with reset before the join;
            // the worker waits on this lock, so join would otherwise never return.
            std::optional<FileLock> desk(std::in_place, path);
            std::thread worker([&run] { run = AnonymiseDueVisits(CutOff); });
            // Gives the worker time to reach the lock wait before the desk writes the changed
            // card.
            QThread::msleep(300);
            VisitFile file;
            file.open(path);
            // The file holds a single card, written here at position 1, so the desk replaces that
            // card with new reason and exit time while still holding the lock.
            file.writeAt(1, changed);
            file.close();
            desk.reset();
            // Joining before reading `run` makes the worker's write of it visible to this thread.
            worker.join();
        }
        QCOMPARE(run.visits, 1);
        // The result must be the anonymised form of the desk's version, so the run read the card
        // only after taking the lock.
        QCOMPARE(FileBytes(path), AnonymisedVisit(changed).toBytes());
    }

    void reportsProgressAndStopsWhenCancelled()
    {
        const Year old = year2024(*m_folder);
        const Year recent = year2025(*m_folder);
        WriteVisits(old.path, old.cards);
        WriteVisits(recent.path, recent.cards);
        const qint64 fileBytes = old.before().size() + recent.before().size();

        WorkProgress progress;
        {
            // The scope makes `progress` the one the calls inside report to.
            const WorkProgress::Scope scope(progress);
            QCOMPARE(CountDueVisits(CutOff).due, 4);
        }
        // Progress is counted in bytes: both totals equal the two year files' combined size once
        // the preview has read them.
        QCOMPARE(progress.total(), fileBytes);
        QCOMPARE(progress.done(), fileBytes);

        progress.reset();
        // Cancelled before the run starts, so it must stop before writing anything and report the
        // cancellation.
        progress.cancel();
        {
            const WorkProgress::Scope scope(progress);
            const RetentionRun run = AnonymiseDueVisits(CutOff);
            QCOMPARE(run.end, RunEnd::Cancelled);
            QCOMPARE(run.visits, 0);
            // A cancelled run names its outcome with "annullata" after zero visits and zero
            // copies.
            QCOMPARE(RetentionRegisterDetails(CutOff, run), u"15/06/2025 0 copie 0 annullata"_s);
        }
        QCOMPARE(FileBytes(old.path), old.before());
        QCOMPARE(FileBytes(recent.path), recent.before());
    }
};

// Builds a main without a GUI application object: these tests touch only files and threads.
QTEST_GUILESS_MAIN(TestRetention)
#include "TestRetention.moc"
