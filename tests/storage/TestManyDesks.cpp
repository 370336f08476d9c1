// Two and four desks appending to one year file at the same moment while another copy writes
// exits: every card arrives exactly once and whole, and the count is exact. bench_many_desks
// times the same with 10,000 cards a desk. Then desks scanning the same receipts together.

#include "Desks.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestManyDesks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCardArrivesOnce_data()
    {
        QTest::addColumn<int>("desks");
        QTest::newRow("two desks") << 2;
        QTest::newRow("four desks") << 4;
    }

    void everyCardArrivesOnce()
    {
        QFETCH(int, desks);
        constexpr int CardsPerDesk = 1000;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"2026.vis"_s);

        const Desks::Outcome outcome = Desks::run(QCoreApplication::applicationFilePath(), path, desks, CardsPerDesk);
        QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
        QCOMPARE(outcome.cards, desks * CardsPerDesk);
        // The exits were written while the desks appended, not after.
        QVERIFY(outcome.exits > 0);
        QVERIFY(!QFileInfo::exists(path + u".lock"_s));
        qInfo("%d desks: %d cards appended, %d exits written meanwhile, 0 lost", desks, outcome.cards, outcome.exits);
    }

    // Every desk scans the same receipts at the same moment: each card's exit is recorded by one
    // desk only, every other desk hears that the visit was closed already, and the card keeps all
    // it had but its exit.
    void oneReceiptScannedAtEveryDesk_data()
    {
        QTest::addColumn<int>("desks");
        QTest::newRow("two desks") << 2;
        QTest::newRow("three desks") << 3;
    }

    void oneReceiptScannedAtEveryDesk()
    {
        QFETCH(int, desks);
        constexpr int Cards = 400;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"2026.vis"_s);
        QByteArray entered;
        for (int n = 1; n <= Cards; ++n)
            entered += Desks::card(u"Ingresso"_s, n).toBytes();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(entered), entered.size());
        file.close();
        QStringList names;
        for (int d = 1; d <= desks; ++d)
            names << u"Desk%1"_s.arg(d);

        const Desks::ScanOutcome outcome
            = Desks::scanTogether(QCoreApplication::applicationFilePath(), path, names, Cards);
        QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        file.close();
        QCOMPARE(after.size(), entered.size());
        QStringList twice;
        for (int position = 1; position <= Cards; ++position) {
            QStringList recordedBy;
            for (int d = 0; d < desks; ++d) {
                if (outcome.recorded.at(d).contains(position))
                    recordedBy << names.at(d);
                else
                    QVERIFY2(outcome.closed.at(d).contains(position), qPrintable(u"no answer for %1"_s.arg(position)));
            }
            if (recordedBy.size() != 1) {
                twice << u"%1 (%2)"_s.arg(position).arg(recordedBy.join(u", "_s));
                continue;
            }
            TSchedaVisita closed = Desks::withExit(Desks::card(u"Ingresso"_s, position));
            closed.OperatoreUsc = recordedBy.first();
            QCOMPARE(after.mid(qsizetype(position - 1) * 792, 792), closed.toBytes());
        }
        QVERIFY2(twice.isEmpty(), qPrintable(u"recorded by more than one desk: "_s + twice.join(u"; "_s)));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (const std::optional<int> status = Desks::runChild(app.arguments()))
        return *status;
    TestManyDesks test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestManyDesks.moc"
