// The exits written in place, from the exit box and from the forgotten-exits window: only the bytes
// of the three exit fields are written, on the card as the file holds it at that moment.

#include "TestHelpers.h"
#include "VisitCards.h"
#include "WriteFaults.h"

#include "privacy/Retention.h"
#include "storage/VisitFile.h"
#include "visits/QuickExit.h"
#include "visits/UnrecordedExits.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using F = VisitField;

const QDate Today(2026, 12, 10);
const QTime Now(10, 15);

// The published layout of the fields written here: offset and capacity.
constexpr int MotivoAt = 187, MotivoSize = 50;
constexpr int DataUscAt = 724, DataUscSize = 10;
constexpr int OraUscAt = 735, OraUscSize = 5;
constexpr int OperatoreUscAt = 741, OperatoreUscSize = 50;

// What the card tells of its visitor, every piece of it.
const QStringList Person = { u"Rossi"_s, u"Mario"_s, u"RSSMRA80A01H501U"_s, u"CA12345XY"_s, u"Comune di Roma"_s,
    u"3331234567"_s, u"Allergico alle graminacee"_s };

TSchedaVisita personCard()
{
    return VisitCard({ { F::DataEnt, u"01/12/2026"_s }, { F::OraEnt, u"09:15"_s }, { F::OperatoreEnt, u"Carla"_s },
        { F::Cognome, Person.at(0) }, { F::Nome, Person.at(1) }, { F::CodFisc, Person.at(2) },
        { F::Motivo, u"Riunione"_s }, { F::TipoDoc, u"Carta d'identità"_s }, { F::NumDoc, Person.at(3) },
        { F::EnteRil, Person.at(4) }, { F::TelCel, Person.at(5) }, { F::Note, Person.at(6) } });
}

TSchedaVisita otherCard()
{
    return VisitCard({ { F::DataEnt, u"09/12/2026"_s }, { F::OraEnt, u"08:00"_s }, { F::Cognome, u"Bianchi"_s },
        { F::Nome, u"Anna"_s }, { F::DataUsc, u"09/12/2026"_s }, { F::OraUsc, u"12:00"_s } });
}

// A stored field written by hand: length byte, text, then the unused bytes given (zeros unless said).
void poke(QByteArray &record, int at, int capacity, const QByteArray &text, char filler = 0)
{
    record[at] = char(text.size());
    for (int i = 0; i < capacity; ++i)
        record[at + 1 + i] = i < text.size() ? text.at(i) : filler;
}

enum class Way { ExitBox, ForgottenExits };

// Closes card 2 of the year file as the exit box or the forgotten-exits window does; the exit it
// writes is poked into `expected`.
void closeCardTwo(Way way, const QString &yearFile, QByteArray &expected)
{
    if (way == Way::ExitBox) {
        const QuickExit exit = RecordQuickExit(yearFile, u"2"_s, Today, Now, u"Anna Neri"_s);
        QCOMPARE(exit.outcome, QuickExit::Outcome::Recorded);
        poke(expected, DataUscAt, DataUscSize, "10/12/2026");
        poke(expected, OraUscAt, OraUscSize, "10:15");
        poke(expected, OperatoreUscAt, OperatoreUscSize, "Anna Neri");
        QCOMPARE(exit.stored, expected);
        return;
    }
    const QList<UnrecordedExit> open = FindUnrecordedExits(Today);
    QCOMPARE(open.size(), 1);
    QCOMPARE(CloseUnrecordedExits(open, Today), 1);
    poke(expected, DataUscAt, DataUscSize, "01/12/2026");
    poke(expected, OraUscAt, OraUscSize, {});
    poke(expected, OperatoreUscAt, OperatoreUscSize, "Non registrata");
}

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(QuickExit::Outcome)

class TestQuickExit : public QObject
{
    Q_OBJECT

    std::optional<TempProgramFolder> m_folder;

    QString yearFile() const { return m_folder->file(u"2026.vis"_s); }

    static void addWays()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("exit box") << Way::ExitBox;
        QTest::newRow("forgotten exits") << Way::ForgottenExits;
    }

private Q_SLOTS:
    void init() { m_folder.emplace(); }
    void cleanup() { m_folder.reset(); }

    // Every byte outside the exit stays as the file had it, even the junk another program left after
    // a field's text.
    void onlyTheExitIsWritten_data() { addWays(); }
    void onlyTheExitIsWritten()
    {
        QFETCH(Way, way);
        QByteArray record = personCard().toBytes();
        poke(record, MotivoAt, MotivoSize, "Riunione", 'j');
        record[300] = '\x81'; // after the document's type
        const QByteArray other = otherCard().toBytes();
        WriteFileBytes(yearFile(), other + record + other);

        QByteArray expected = record;
        closeCardTwo(way, yearFile(), expected);
        QCOMPARE(FileBytes(yearFile()), other + expected + other);
    }

    // A person erased at another desk between the exit's read and its write is not brought back:
    // the erasure writes the whole card at the moment the exit is about to write.
    void erasedMeanwhileStaysErased_data() { addWays(); }
    void erasedMeanwhileStaysErased()
    {
        QFETCH(Way, way);
        if (!WriteFaults::available())
            QSKIP("the C library cannot be interposed here");
        const QByteArray other = otherCard().toBytes();
        WriteFileBytes(yearFile(), other + personCard().toBytes());
        QByteArray expected = AnonymisedVisit(personCard()).toBytes();

        bool erased = false;
        {
            WriteFaults desks(m_folder->path());
            desks.beforeNextWrite(yearFile(), [&] {
                VisitFile file;
                file.open(yearFile());
                file.writeAt(2, AnonymisedVisit(file.readAt(2)));
                file.close();
                erased = true;
            });
            closeCardTwo(way, yearFile(), expected);
        }
        QVERIFY(erased);
        const QByteArray after = FileBytes(yearFile());
        QCOMPARE(after, other + expected);
        for (const QString &piece : Person)
            QVERIFY2(!after.contains(piece.toLatin1()), qPrintable(piece));
    }

    // An exit never comes before its entry, as the card editor refuses it: a card entered on a later
    // day, or today at a later minute, is handed back as it is; the entry's own minute is no earlier.
    void noExitBeforeTheEntry_data()
    {
        QTest::addColumn<QString>("dataEnt");
        QTest::addColumn<QString>("oraEnt");
        QTest::addColumn<QuickExit::Outcome>("outcome");
        using O = QuickExit::Outcome;
        QTest::newRow("entered tomorrow") << u"11/12/2026"_s << u"08:00"_s << O::ExitBeforeEntry;
        QTest::newRow("entered next year, stored short") << u"2/1/2027"_s << u"8.00"_s << O::ExitBeforeEntry;
        QTest::newRow("entered today a minute from now") << u"10/12/2026"_s << u"10:16"_s << O::ExitBeforeEntry;
        QTest::newRow("entered today at this minute") << u"10/12/2026"_s << u"10:15"_s << O::Recorded;
        QTest::newRow("entered yesterday at a later hour") << u"09/12/2026"_s << u"23:00"_s << O::Recorded;
        QTest::newRow("entered today, no time") << u"10/12/2026"_s << QString() << O::Recorded;
    }
    void noExitBeforeTheEntry()
    {
        QFETCH(QString, dataEnt);
        QFETCH(QString, oraEnt);
        QFETCH(QuickExit::Outcome, outcome);
        TSchedaVisita card = personCard();
        card.DataEnt = dataEnt;
        card.OraEnt = oraEnt;
        const QByteArray other = otherCard().toBytes();
        WriteFileBytes(yearFile(), other + card.toBytes());

        const QuickExit exit = RecordQuickExit(yearFile(), u"2"_s, Today, Now, u"Anna Neri"_s);
        QCOMPARE(exit.outcome, outcome);
        QCOMPARE(exit.position, 2);
        QCOMPARE(exit.stored, FileBytes(yearFile()).mid(792));
        if (outcome == QuickExit::Outcome::Recorded) {
            QCOMPARE(exit.card.DataUsc, u"10/12/2026"_s);
            QCOMPARE(exit.card.OraUsc, u"10:15"_s);
            return;
        }
        QCOMPARE(exit.card, card);
        QCOMPARE(FileBytes(yearFile()), other + card.toBytes());
    }

    // The entry is judged on the card as read again under the lock: one moved to tomorrow at another
    // desk after the exit's first read is not closed.
    void entryMovedMeanwhileIsNotClosed()
    {
        if (!WriteFaults::available())
            QSKIP("the C library cannot be interposed here");
        const QByteArray other = otherCard().toBytes();
        WriteFileBytes(yearFile(), other + personCard().toBytes());
        TSchedaVisita moved = personCard();
        moved.DataEnt = u"11/12/2026"_s;

        bool movedThere = false;
        QuickExit exit;
        {
            WriteFaults desks(m_folder->path());
            // The exit's lock is being taken: the other desk's save lands just before it holds.
            desks.beforeNextWrite(yearFile() + u".lock"_s, [&] {
                VisitFile file;
                file.open(yearFile());
                file.writeAt(2, moved);
                file.close();
                movedThere = true;
            });
            exit = RecordQuickExit(yearFile(), u"2"_s, Today, Now, u"Anna Neri"_s);
        }
        QVERIFY(movedThere);
        QCOMPARE(exit.outcome, QuickExit::Outcome::ExitBeforeEntry);
        QCOMPARE(exit.card, moved);
        QCOMPARE(FileBytes(yearFile()), other + moved.toBytes());
    }
};

QTEST_GUILESS_MAIN(TestQuickExit)
#include "TestQuickExit.moc"
