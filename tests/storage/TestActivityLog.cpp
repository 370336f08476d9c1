/*
 * Tests the activity register, where each line is tab-separated fields closed by a hex SHA-256
 * chain. Each chain is worked out over the previous line's chain and this line's fields, starting
 * from a row of zeros. The helpers rebuild the expected lines independently with
 * QCryptographicHash, so the files can be compared byte for byte, and rechain forges a valid chain
 * to show what the chain alone cannot catch. The tests cover appending, verifying at the exact
 * altered line, cut files and large files read in blocks with progress and cancelling, and
 * comparison against the day copies in Backup, ignoring links and pipes. The same executable
 * doubles as a child process: main checks for ChildSwitch, so that several processes can append to
 * one register at once.
 */
#include "FileSizeLimit.h"
#include "TestHelpers.h"
#include "base/Clock.h"
#include "base/ProgramFolder.h"
#include "base/Session.h"
#include "base/WorkProgress.h"
#include "storage/ActivityLog.h"
#include "storage/ArchiveBackup.h"
#include "storage/RegisterCheck.h"
#include "storage/StorageError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// With this switch followed by a folder and a name, main runs appendAsChild instead of the tests.
const char ChildSwitch[] = "--log-child";
// Four children of 50 lines each give 200 lines in severalDesksAtOnce.
constexpr int LinesPerChild = 50;

// The chain that the first line is chained from: 64 characters, the length of a hex SHA-256.
const QByteArray Zeros(64, '0');

// The chain worked out here on its own, by Qt's SHA-256 rather than the program's.
QByteArray chainOf(const QByteArray &previous, const QByteArray &fields)
{
    // The previous chain, a tab and the fields are hashed together, and the digest is written as
    // lower-case hex.
    return QCryptographicHash::hash(previous + '\t' + fields, QCryptographicHash::Sha256).toHex();
}

// A line as the register must hold it (without its "\n"), chained from `previous`.
QByteArray registerLine(const QByteArray &previous, const QStringList &fields)
{
    // The fields are joined by tabs and encoded as UTF-8 before hashing, and the chain is appended
    // as the sixth field.
    const QByteArray joined = fields.join(u'\t').toUtf8();
    return joined + '\t' + chainOf(previous, joined);
}

QByteArray chainField(const QByteArray &line)
{
    // Everything after the last tab. A line with no tab is returned whole, because lastIndexOf
    // gives -1 and the slice then starts at 0.
    return line.mid(line.lastIndexOf('\t') + 1);
}

// Gives line `index` the chain that follows from the line before it, as someone who knows how the
// chain is made would.
void rechain(QList<QByteArray> &lines, int index)
{
    const QByteArray previous = index == 0 ? Zeros : chainField(lines.at(index - 1));
    const QByteArray fields = lines.at(index).left(lines.at(index).lastIndexOf('\t'));
    lines[index] = fields + '\t' + chainOf(previous, fields);
}

// Times start at 08:00:00 and advance one second per line; the modulo keeps them within ten hours.
// The details hold "Niccolò", so UTF-8 is part of what gets hashed.
QList<QByteArray> sampleLines(int count)
{
    QList<QByteArray> lines;
    QByteArray previous = Zeros;
    for (int i = 0; i < count; ++i) {
        const QString time = QTime(8, 0).addSecs(i % 36000).toString(u"'2026-03-07T'HH:mm:ss"_s);
        lines << registerLine(
            previous, { time, u"Ingresso"_s, u"Bianchi"_s, u"salvataggio_visita"_s, u"riga %1 Niccolò"_s.arg(i + 1) });
        previous = chainField(lines.last());
    }
    return lines;
}

// Every line ends with "\n", the last one included, as a register with no cut ends.
QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + '\n';
    return bytes;
}

// Truncates any older content. A failed QVERIFY here only returns from the helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QDateTime SaveTime(QDate(2026, 3, 7), QTime(10, 15, 30));
// The first field is SaveTime written as the register writes times. The other four are what
// appendSaved passes on.
const QStringList SavedFields
    = { u"2026-03-07T10:15:30"_s, u"Ingresso"_s, u"Bianchi"_s, u"salvataggio_visita"_s, u"Rossi Mario"_s };

// Writes to the named file with a fixed time, desk and operator, so neither the clock nor the
// session plays a part.
void appendSaved(const QString &file)
{
    ActivityLog::appendLine(file, SaveTime, SavedFields[1], SavedFields[2], SavedFields[3], SavedFields[4]);
}

// One desk of several logging events at once into the register of `folder`.
int appendAsChild(const QString &folder, const QString &name)
{
    std::printf("ready\n");
    std::fflush(stdout);
    if (std::getchar() == EOF)
        return 2;
    SetProgramFolder(folder);
    for (int i = 0; i < LinesPerChild; ++i) {
        if (!ActivityLog::append(u"accesso"_s, name + u' ' + QString::number(i)))
            return 1;
        QThread::msleep(1);
    }
    return 0;
}

using Edit = std::function<void(QList<QByteArray> &)>;

// The register's copy in the day copy of `day`, made as the first login of that day makes it.
void copyRegisterOn(const QDate &day, const QList<QByteArray> &lines)
{
    writeFile(ActivityLog::path(), joined(lines));
    QCOMPARE(BackUpArchives(day), BackupOutcome::Done);
}

const QDate FirstCopy(2026, 3, 5);
const QDate SecondCopy(2026, 3, 6);

} // namespace

// Lets Edit be a column of test data.
Q_DECLARE_METATYPE(Edit)

class TestActivityLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the fixed clock and the login, so that no test sees the time or operator left by
    // another.
    void cleanup()
    {
        Clock::reset();
        Session::logOut();
    }

    void appendWritesTimeDeskAndOperator()
    {
        TempProgramFolder folder;
        QCOMPARE(ActivityLog::path(), folder.file(u"Registro_attivita.log"_s));
        Clock::setFixed(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 7)));
        Session::logIn(u"Verdi"_s, OperatorRole::Operatore);
        QVERIFY(ActivityLog::append(u"accesso"_s, QString()));
        Session::logOut();
        Clock::setFixed(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
        QVERIFY(ActivityLog::append(u"salvataggio_visita"_s, u"Perché è così"_s));

        // The desk field is the machine's host name. After logOut the operator is written as "-".
        const QString desk = QSysInfo::machineHostName();
        const QByteArray first = registerLine(Zeros, { u"2026-03-07T09:05:07"_s, desk, u"Verdi"_s, u"accesso"_s, {} });
        const QByteArray second = registerLine(
            chainField(first), { u"2026-12-31T23:59:59"_s, desk, u"-"_s, u"salvataggio_visita"_s, u"Perché è così"_s });
        QCOMPARE(FileBytes(ActivityLog::path()), joined({ first, second }));
        const ActivityLog::Check check = ActivityLog::verify(ActivityLog::path());
        QVERIFY(check.intact);
        QCOMPARE(check.lines, qint64(2));
        // The lock file taken while appending is gone once append returns.
        QVERIFY(!QFileInfo::exists(ActivityLog::path() + u".lock"_s));
    }

    void fieldBreaksBecomeBlanks()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        // Tabs, CRs and LFs all become single spaces, so "Rossi\r\nMario" turns into "Rossi
        // Mario" with two spaces. The line then keeps exactly six fields.
        ActivityLog::appendLine(file, SaveTime, u"Banco\t1"_s, u"Rossi\r\nMario"_s, u"acc\nesso"_s, u"a\tb\rc\nd\t"_s);
        QCOMPARE(FileBytes(file),
            joined({ registerLine(
                Zeros, { SavedFields[0], u"Banco 1"_s, u"Rossi  Mario"_s, u"acc esso"_s, u"a b c d "_s }) }));
        QVERIFY(ActivityLog::verify(file).intact);
    }

    // What the new line is chained from, whatever the end of the register looks like.
    void appendChainsFromTheLastWholeLine_data()
    {
        // A new line is chained from the last field of the last whole line holding six fields. In
        // every other case (no file, a cut line alone, a blank line, a five-field line) it is
        // chained from Zeros. A last line without its "\n" is cut, so the new line starts after an
        // added "\n".
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("previousChain");
        QTest::addColumn<bool>("startsNewLine");

        const QList<QByteArray> lines = sampleLines(2);
        const QByteArray whole = joined(lines);
        QTest::newRow("no file yet") << QByteArray() << Zeros << false;
        QTest::newRow("whole lines") << whole << chainField(lines[1]) << false;
        QTest::newRow("last line cut") << whole + lines[1].left(30) << chainField(lines[1]) << true;
        QTest::newRow("only a cut line") << lines[0].left(30) << Zeros << true;
        QTest::newRow("cut right before its newline") << whole + lines[0] << chainField(lines[1]) << true;
        // The chain field is taken as it stands, even when it is not 64 characters long.
        QTest::newRow("short chain field") << whole + "a\tb\tc\td\te\tabc\n" << QByteArray("abc") << false;
        QTest::newRow("five fields") << whole + "a\tb\tc\td\te\n" << Zeros << false;
        QTest::newRow("blank last line") << whole + '\n' << Zeros << false;
    }

    void appendChainsFromTheLastWholeLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, previousChain);
        QFETCH(bool, startsNewLine);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        if (!before.isEmpty())
            writeFile(file, before);

        appendSaved(file);

        const QByteArray expected
            = before + (startsNewLine ? "\n" : "") + joined({ registerLine(previousChain, SavedFields) });
        QCOMPARE(FileBytes(file), expected);
    }

    // Four copies of this executable append to one register at once. Afterwards every line must
    // have six fields, all 200 details must be distinct, and the chain must run unbroken through
    // all of them.
    void severalDesksAtOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList names = { u"Ingresso"_s, u"Magazzino"_s, u"Uffici"_s, u"Officina"_s };
        QList<QProcess *> children;
        for (const QString &name : names) {
            auto *child = new QProcess(this);
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(
                QCoreApplication::applicationFilePath(), { QString::fromLatin1(ChildSwitch), dir.path(), name });
            children << child;
        }
        // Waiting for the output "ready" ensures every child is already blocked on its input
        // before any of them is released.
        for (QProcess *child : std::as_const(children))
            QVERIFY(child->waitForReadyRead(60000));
        for (QProcess *child : std::as_const(children)) {
            child->write("go\n");
            QVERIFY(child->waitForBytesWritten(10000));
            // Closing input after "go" also means a child reading again would get EOF rather than
            // hang.
            child->closeWriteChannel();
        }
        for (QProcess *child : std::as_const(children)) {
            QVERIFY(child->waitForFinished(240000));
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
        }

        const QString file = dir.filePath(u"Registro_attivita.log"_s);
        const QByteArray bytes = FileBytes(file);
        QVERIFY(bytes.endsWith('\n'));
        QSet<QString> details;
        // The final "\n" is dropped before splitting, so no empty piece counts as a line.
        for (const QByteArray &line : bytes.chopped(1).split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields[3], QByteArray("accesso"));
            details.insert(QString::fromUtf8(fields[4]));
        }
        const qint64 total = qint64(names.size()) * LinesPerChild;
        QCOMPARE(qint64(details.size()), total);
        for (const QString &name : names) {
            for (int i = 0; i < LinesPerChild; ++i)
                QVERIFY2(details.contains(name + u' ' + QString::number(i)), qPrintable(name));
        }
        const ActivityLog::Check check = ActivityLog::verify(file);
        QVERIFY(check.intact);
        QCOMPARE(check.lines, total);
    }

    void changesAreFoundAtTheirLine_data()
    {
        QTest::addColumn<Edit>("edit");
        // Lines are counted from 1, and every line before the bad one counts as good, so
        // check.lines is badLine − 1.
        QTest::addColumn<qint64>("badLine");

        QTest::newRow("details changed") << Edit([](auto &l) { l[3].replace("riga 4", "riga 5"); }) << qint64(4);
        QTest::newRow("time of the first line") << Edit([](auto &l) { l[0][3] = '7'; }) << qint64(1);
        QTest::newRow("accent replaced") << Edit([](auto &l) { l[8].replace("ò", "o"); }) << qint64(9);
        QTest::newRow("chain digit changed") << Edit([](auto &l) {
            char &last = l[5][l[5].size() - 1];
            last = last == '0' ? '1' : '0';
        }) << qint64(6);
        QTest::newRow("chain in capitals")
            << Edit([](auto &l) { l[1] = l[1].left(l[1].lastIndexOf('\t') + 1) + chainField(l[1]).toUpper(); })
            << qint64(2);
        QTest::newRow("line removed") << Edit([](auto &l) { l.removeAt(4); }) << qint64(5);
        QTest::newRow("first line removed") << Edit([](auto &l) { l.removeFirst(); }) << qint64(1);
        QTest::newRow("lines swapped") << Edit([](auto &l) { l.swapItemsAt(2, 3); }) << qint64(3);
        QTest::newRow("line repeated") << Edit([](auto &l) { l.insert(8, l[7]); }) << qint64(9);
        QTest::newRow("blank line inserted") << Edit([](auto &l) { l.insert(6, {}); }) << qint64(7);
        QTest::newRow("carriage return at the end") << Edit([](auto &l) { l[7] += '\r'; }) << qint64(8);
        // Chained as the program would, yet no line it writes looks like these.
        QTest::newRow("seventh field, chain remade") << Edit([](auto &l) {
            l[2].replace("riga 3", "riga\t3");
            rechain(l, 2);
        }) << qint64(3);
        QTest::newRow("invalid UTF-8, chain remade") << Edit([](auto &l) {
            l[4].replace("riga",
                "\xff"
                "ga");
            rechain(l, 4);
        }) << qint64(5);
    }

    void changesAreFoundAtTheirLine()
    {
        QFETCH(Edit, edit);
        QFETCH(qint64, badLine);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        QList<QByteArray> lines = sampleLines(10);
        writeFile(file, joined(lines));
        // The untouched register must verify first, so a failure afterwards is down to the edit.
        QVERIFY(ActivityLog::verify(file).intact);

        edit(lines);
        writeFile(file, joined(lines));
        const ActivityLog::Check check = ActivityLog::verify(file);
        QVERIFY(!check.intact);
        QCOMPARE(check.firstBadLine, badLine);
        QCOMPARE(check.lines, badLine - 1);
    }

    // Only a cut inside a line shows: a register that ends at a line's end reads as whole.
    void cutRegisters_data()
    {
        QTest::addColumn<int>("wholeLines");
        QTest::addColumn<int>("extraBytes");
        QTest::addColumn<bool>("intact");
        QTest::addColumn<qint64>("lines");

        const int lineLength = int(sampleLines(5)[3].size());
        QTest::newRow("empty") << 0 << 0 << true << qint64(0);
        QTest::newRow("at the end of line 3") << 3 << 0 << true << qint64(3);
        QTest::newRow("inside line 1") << 0 << 10 << false << qint64(0);
        QTest::newRow("inside line 4") << 3 << 25 << false << qint64(3);
        QTest::newRow("inside the chain of line 4") << 3 << lineLength - 5 << false << qint64(3);
        QTest::newRow("final newline lost") << 4 << lineLength << false << qint64(4);
    }

    void cutRegisters()
    {
        QFETCH(int, wholeLines);
        QFETCH(int, extraBytes);
        QFETCH(bool, intact);
        QFETCH(qint64, lines);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        const QList<QByteArray> all = sampleLines(5);
        writeFile(file, joined(all.first(wholeLines)) + all[wholeLines].left(extraBytes));

        const ActivityLog::Check check = ActivityLog::verify(file);
        QCOMPARE(check.intact, intact);
        QCOMPARE(check.lines, lines);
        // firstBadLine is 0 when the register is intact, and otherwise the line after the last
        // good one.
        QCOMPARE(check.firstBadLine, intact ? 0 : lines + 1);
        // What a day copy takes: the whole lines only.
        QCOMPARE(ActivityLog::wholeLinesLength(file), qint64(joined(all.first(wholeLines)).size()));
    }

    void appendAfterACutLineKeepsItVisible()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        const QList<QByteArray> lines = sampleLines(3);
        writeFile(file, joined(lines.first(2)) + lines[2].left(40));

        appendSaved(file);
        appendSaved(file);

        const QByteArray added = registerLine(chainField(lines[1]), SavedFields);
        QCOMPARE(FileBytes(file),
            joined({ lines[0], lines[1], lines[2].left(40), added, registerLine(chainField(added), SavedFields) }));
        const ActivityLog::Check check = ActivityLog::verify(file);
        QVERIFY(!check.intact);
        QCOMPARE(check.firstBadLine, qint64(3));
    }

    void largeRegisterIsReadInBlocks()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        // 6000 lines make a register longer than 512 KiB, so it is read in more than one block.
        QList<QByteArray> lines = sampleLines(6000);
        const QByteArray bytes = joined(lines);
        writeFile(file, bytes);

        WorkProgress progress;
        {
            WorkProgress::Scope scope(progress);
            const ActivityLog::Check check = ActivityLog::verify(file);
            QVERIFY(check.intact);
            QCOMPARE(check.lines, qint64(lines.size()));
        }
        // Progress counts bytes, and after a full check both the total and the amount done equal
        // the file size.
        QCOMPARE(progress.total(), qint64(bytes.size()));
        QCOMPARE(progress.done(), qint64(bytes.size()));

        // Lines that straddle the ends of the blocks read are checked as well.
        for (const qint64 blockEnd : { 256 * 1024, 512 * 1024 }) {
            // The number of newlines before the block end is the 0-based index of the line
            // crossing it, so that line is reported as line + 1.
            const qint64 line = bytes.left(blockEnd).count('\n');
            QList<QByteArray> changed = lines;
            changed[line].replace("riga", "Riga");
            writeFile(file, joined(changed));
            const ActivityLog::Check check = ActivityLog::verify(file);
            QVERIFY(!check.intact);
            QCOMPARE(check.firstBadLine, line + 1);
        }

        progress.reset();
        // Cancelled before the check starts, so verify must throw WorkCancelled rather than return
        // a result.
        progress.cancel();
        WorkProgress::Scope scope(progress);
        QVERIFY_THROWS_EXCEPTION(WorkCancelled, ActivityLog::verify(file));
    }

    void missingAndUnreadableRegisters()
    {
        QTemporaryDir dir;
        // A register that does not exist counts as intact with 0 lines.
        const ActivityLog::Check missing = ActivityLog::verify(dir.filePath(u"log"_s));
        QVERIFY(missing.intact);
        QCOMPARE(missing.lines, qint64(0));

        QVERIFY(QDir(dir.path()).mkdir(u"log"_s));
        // A folder in the register's place cannot be read, and verify throws StorageError.
        QVERIFY_THROWS_EXCEPTION(StorageError, ActivityLog::verify(dir.filePath(u"log"_s)));
    }

    // The day copies anchor the register: what the chain alone cannot show (lines cut from its end,
    // the register deleted or written anew) shows against them. Two copies, of 5 and then 10 lines;
    // the first copy that disagrees, oldest first, is named with its lines.
    void againstTheDayCopies_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");

        QTest::newRow("intact, lines added since")
            << Edit([](auto &l) { l = sampleLines(13); }) << false
            << u"Il registro delle attività è integro: 13 righe."_s << u"integro: 13 righe"_s;
        QTest::newRow("last 2 lines cut") << Edit([](auto &l) { l.resize(8); }) << false
                                          << u"Attenzione: il registro delle attività non contiene più le righe "
                                             u"presenti nella copia del 06/03/2026 (10 righe)."_s
                                          << u"diverso dalla copia del 06/03/2026 (10 righe)"_s;
        QTest::newRow("cut below the first copy") << Edit([](auto &l) { l.resize(3); }) << false
                                                  << u"Attenzione: il registro delle attività non contiene più le "
                                                     u"righe presenti nella copia del 05/03/2026 (5 righe)."_s
                                                  << u"diverso dalla copia del 05/03/2026 (5 righe)"_s;
        QTest::newRow("deleted") << Edit([](auto &) {}) << true
                                 << u"Attenzione: il registro delle attività non contiene più le righe presenti "
                                    u"nella copia del 05/03/2026 (5 righe)."_s
                                 << u"diverso dalla copia del 05/03/2026 (5 righe)"_s;
        QTest::newRow("emptied") << Edit([](auto &l) { l.clear(); }) << false
                                 << u"Attenzione: il registro delle attività non contiene più le righe presenti "
                                    u"nella copia del 05/03/2026 (5 righe)."_s
                                 << u"diverso dalla copia del 05/03/2026 (5 righe)"_s;
        QTest::newRow("rewritten as a new valid chain")
            << Edit([](auto &l) {
                   for (QByteArray &line : l)
                       line.replace("Bianchi", "Neri");
                   for (int i = 0; i < l.size(); ++i)
                       rechain(l, i);
               })
            << false
            << u"Attenzione: il registro delle attività non contiene più le righe presenti "
               u"nella copia del 05/03/2026 (5 righe)."_s
            << u"diverso dalla copia del 05/03/2026 (5 righe)"_s;
        QTest::newRow("a later line changed, chain remade")
            << Edit([](auto &l) {
                   l[7].replace("riga 8", "riga 80");
                   for (int i = 7; i < l.size(); ++i)
                       rechain(l, i);
               })
            << false
            << u"Attenzione: il registro delle attività non contiene più le righe presenti "
               u"nella copia del 06/03/2026 (10 righe)."_s
            << u"diverso dalla copia del 06/03/2026 (10 righe)"_s;
        // A broken chain is reported at its line even though the day copies would also disagree.
        QTest::newRow("chain broken") << Edit([](auto &l) { l[3].replace("riga 4", "riga 5"); }) << false
                                      << u"Attenzione: il registro delle attività è stato alterato alla riga 4."_s
                                      << u"alterato alla riga 4"_s;
    }

    void againstTheDayCopies()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, deleted);
        QFETCH(QString, text);
        QFETCH(QString, details);
        TempProgramFolder folder;
        const QList<QByteArray> all = sampleLines(10);
        copyRegisterOn(FirstCopy, all.first(5));
        copyRegisterOn(SecondCopy, all);
        // The second day's copy holds all ten lines, in the day copy folder under the register's
        // own name.
        QCOMPARE(FileBytes(DayCopyFolder(SecondCopy) + u"Registro_attivita.log"_s), joined(all));

        QList<QByteArray> lines = all;
        edit(lines);
        if (deleted)
            QVERIFY(QFile::remove(ActivityLog::path()));
        else
            writeFile(ActivityLog::path(), joined(lines));
        const RegisterCheck check = CheckRegister();
        QCOMPARE(RegisterCheckText(check), text);
        QCOMPARE(RegisterCheckDetails(check), details);
        // The check counts as intact exactly when its text is the integrity message.
        QCOMPARE(check.intact(), text.startsWith(u"Il registro"_s));
    }

    // Only the day copies' own registers count: nothing in Backup/ is read through a link, and a pipe
    // where a copy's register goes is passed over, not waited on.
    void copiesBehindLinksAreNotRead_data()
    {
        QTest::addColumn<QString>("placed");
        QTest::newRow("a day folder that is a link") << u"Backup/2026-03-06"_s;
        QTest::newRow("a copy's register that is a link") << u"Backup/2026-03-06/Registro_attivita.log"_s;
        QTest::newRow("a pipe for a copy's register") << u"Backup/2026-03-06/Registro_attivita.log"_s;
        QTest::newRow("Backup that is a link") << u"Backup"_s;
    }
    void copiesBehindLinksAreNotRead()
    {
        QFETCH(QString, placed);
        TempProgramFolder folder;
        const QList<QByteArray> all = sampleLines(6);
        // The register holds 6 lines. A register of 9 lines read from outside the folder would
        // disagree with it.
        writeFile(ActivityLog::path(), joined(all));
        // Elsewhere, a register of more lines than the register holds: read, it would disagree.
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkpath(u"2026-03-06"_s));
        writeFile(outside.filePath(u"Registro_attivita.log"_s), joined(sampleLines(9)));
        writeFile(outside.filePath(u"2026-03-06/Registro_attivita.log"_s), joined(sampleLines(9)));
        QVERIFY(QDir(folder.path()).mkpath(u"Backup/2026-03-06"_s));
        // Clears whatever mkpath left at the chosen path, so that the link or pipe can take its
        // place.
        QDir(folder.file(placed)).removeRecursively();
        if (QTest::currentDataTag() == QByteArray("a pipe for a copy's register"))
            QCOMPARE(::mkfifo(QFile::encodeName(folder.file(placed)).constData(), 0600), 0);
        else if (placed.endsWith(u".log"_s))
            QVERIFY(QFile::link(outside.filePath(u"Registro_attivita.log"_s), folder.file(placed)));
        else
            QVERIFY(QFile::link(
                outside.filePath(placed.endsWith(u"Backup"_s) ? QString() : u"2026-03-06"_s), folder.file(placed)));

        const RegisterCheck check = CheckRegister();
        // The result must be the same as with no copies at all: intact, with the register's 6
        // lines.
        QCOMPARE(RegisterCheckText(check), u"Il registro delle attività è integro: 6 righe."_s);
    }

    // The comparison counts in the check's progress and stops when it is cancelled.
    void checkProgressAndCancel()
    {
        TempProgramFolder folder;
        const QList<QByteArray> all = sampleLines(40);
        copyRegisterOn(FirstCopy, all.first(20));
        writeFile(ActivityLog::path(), joined(all));
        WorkProgress progress;
        {
            WorkProgress::Scope scope(progress);
            QVERIFY(CheckRegister().intact());
        }
        // The total covers the register's bytes and the bytes of the copy it is compared with.
        QCOMPARE(progress.total(), qint64(joined(all).size() + joined(all.first(20)).size()));
        QCOMPARE(progress.done(), progress.total());

        progress.reset();
        progress.cancel();
        WorkProgress::Scope scope(progress);
        QVERIFY_THROWS_EXCEPTION(WorkCancelled, CheckRegister());
    }

    void appendFailsWithoutThrowing()
    {
        TempProgramFolder folder;
        QVERIFY(ActivityLog::append(u"accesso"_s, {}));
        const QByteArray before = FileBytes(ActivityLog::path());
        {
            // The limit leaves 20 bytes of room, too few for a whole line. The append fails, and
            // the file must keep no part of the line.
            FileSizeLimit full(before.size() + 20);
            QVERIFY(!ActivityLog::append(u"salvataggio_visita"_s, u"Rossi Mario"_s));
        }
        QCOMPARE(FileBytes(ActivityLog::path()), before);
        // After the failure, appending works again and the chain still holds: two lines in all.
        QVERIFY(ActivityLog::append(u"uscita"_s, {}));
        QCOMPARE(ActivityLog::verify(ActivityLog::path()).lines, qint64(2));

        // A file where the folder should be: nothing can be made in it, whatever the rights.
        const QString notAFolder = folder.file(u"cartella"_s);
        writeFile(notAFolder, "x");
        // With the program folder set to a file, append reports failure by returning false, while
        // appendLine on the same path throws StorageError.
        SetProgramFolder(notAFolder);
        QVERIFY(!ActivityLog::append(u"accesso"_s, {}));
        QVERIFY_THROWS_EXCEPTION(StorageError, appendSaved(ActivityLog::path()));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Child mode needs exactly the switch, a folder and a name, and the child's result becomes the
    // process's exit code.
    if (argc == 4 && qstrcmp(argv[1], ChildSwitch) == 0)
        return appendAsChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestActivityLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestActivityLog.moc"
