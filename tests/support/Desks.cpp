/*
 * Each test run starts this same program several times as child processes, each saving into one
 * year file. runChild picks a child's mode from its arguments, and each mode waits for a "go"
 * before working so that all copies start together. run and scanTogether start those children,
 * give the go through giveTheGo, collect what they print on standard output and judge the outcome.
 * checkYearFile then rebuilds every expected card with card and withExit and compares it byte for
 * byte with the year file.
 */
#include "Desks.h"

#include "base/TextFunctions.h"
#include "storage/StorageError.h"
#include "storage/VisitFile.h"
#include "visits/QuickExit.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace Desks {

namespace {

const QString AppendSwitch = u"--desk-append"_s;
const QString ExitSwitch = u"--desk-exits"_s;
const QString ScanSwitch = u"--desk-scan"_s;
// The day and the minute every desk's exits are written with.
const QDate ExitDay(2026, 3, 7);
// Not before any entry of the day (the cards enter up to 23:59), so every exit may be recorded.
const QTime ExitTime(23, 59);

// The flush pushes "ready" through the pipe to the waiting parent; getchar returns EOF when the
// parent closed standard input without sending anything, and the child then exits with 2.
bool waitForGo()
{
    std::printf("ready\n");
    std::fflush(stdout);
    return std::getchar() != EOF;
}

// Waits until every child said it is ready, then gives them all the go at once; the problem, or
// empty. A child that does not start has every child ended.
QString giveTheGo(const std::vector<QProcess *> &children)
{
    for (QProcess *child : children) {
        // Each child gets up to 60 s and must answer exactly "ready\n"; if one fails, every child
        // is killed, including those already ready.
        if (!child->waitForReadyRead(60000) || child->readLine() != "ready\n") {
            for (QProcess *c : children)
                c->kill(), c->waitForFinished();
            return u"a copy did not start"_s;
        }
    }
    // QProcess writes only while waiting on that process: each go is pushed through at once, or
    // the copies would start one after another.
    for (QProcess *child : children) {
        child->write("go\n");
        child->waitForBytesWritten(10000);
        child->closeWriteChannel();
    }
    return QString();
}

} // namespace

TSchedaVisita card(const QString &desk, int n)
{
    TSchedaVisita v;
    v.DataEnt = u"07/03/2026"_s;
    // The entry time comes from n: hours are n / 60 % 24 and minutes are n % 60, so n = 75 gives
    // "01:15" and n = 1500 wraps to "01:00".
    v.OraEnt = u"%1:%2"_s.arg(n / 60 % 24, 2, 10, QChar(u'0')).arg(n % 60, 2, 10, QChar(u'0'));
    v.OperatoreEnt = desk;
    v.Cognome = desk;
    v.Nome = QString::number(n);
    v.Motivo = u"Riunione"_s;
    // The notes are 250 copies of one letter picked by n % 26, so n = 27 gives 'b'.
    v.Note = QString(250, QChar(u'a' + n % 26));
    return v;
}

TSchedaVisita withExit(const TSchedaVisita &card)
{
    TSchedaVisita out = card;
    out.DataUsc = DateText(ExitDay);
    out.OraUsc = TimeText(ExitTime);
    out.OperatoreUsc = u"Uscite"_s;
    return out;
}

int appendCards(const QString &path, const QString &desk, int count)
{
    if (!waitForGo())
        return 2;
    try {
        // Each card is its own open-append-close, so the other copies' saves can fall between any
        // two cards.
        for (int n = 1; n <= count; ++n) {
            VisitFile file;
            file.open(path);
            file.append(card(desk, n));
            file.close();
        }
    } catch (const StorageError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

int writeExits(const QString &path, const QString &stopFile)
{
    if (!waitForGo())
        return 2;
    // The fixed seed makes the sequence of chosen positions the same on every run.
    QRandomGenerator random(20260307);
    try {
        while (!QFileInfo::exists(stopFile)) {
            VisitFile file;
            file.open(path, VisitFile::Access::Read);
            // The count is read again each round, so only cards already on file can be picked;
            // while the file is empty, nothing is written.
            const int count = file.count();
            file.close();
            if (count > 0) {
                // bounded(count) yields 0 to count - 1, which is shifted to the 1-based positions
                // the exit box takes.
                const int position = int(random.bounded(count)) + 1;
                RecordQuickExit(path, QString::number(position), ExitDay, ExitTime, u"Uscite"_s);
                // A position picked twice is printed twice; the parent keeps the printed positions
                // as a set.
                std::printf("%d\n", position);
            }
        }
    } catch (const StorageError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}

int scanReceipts(const QString &path, const QString &desk, int count)
{
    if (!waitForGo())
        return 2;
    try {
        for (int position = 1; position <= count; ++position) {
            const QuickExit exit = RecordQuickExit(path, QString::number(position), ExitDay, ExitTime, desk);
            // Any outcome other than Recorded is printed as "closed".
            std::printf("%d %s\n", position, exit.outcome == QuickExit::Outcome::Recorded ? "recorded" : "closed");
        }
    } catch (const StorageError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}

QString checkYearFile(const QString &path, const QStringList &desks, int count, const QSet<int> &exits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"the year file cannot be read"_s;
    const QByteArray bytes = file.readAll();
    // The file must hold exactly desks × count records; for example, 3 desks of 100 cards must
    // give 300 × RecordSize bytes.
    const qsizetype expected = qsizetype(desks.size()) * count;
    if (bytes.size() != expected * TSchedaVisita::RecordSize)
        return u"%1 bytes, %2 cards expected"_s.arg(bytes.size()).arg(expected);

    QHash<QString, int> seen; // desk/n -> position
    for (qsizetype i = 0; i < expected; ++i) {
        const QByteArray record = bytes.mid(i * TSchedaVisita::RecordSize, TSchedaVisita::RecordSize);
        const TSchedaVisita stored = TSchedaVisita::fromBytes(record);
        const int position = int(i + 1);
        const int n = stored.Nome.toInt();
        // A non-numeric first name reads as 0 and is rejected here.
        if (!desks.contains(stored.Cognome) || n < 1 || n > count)
            return u"position %1 holds a card of no desk: %2 %3"_s.arg(position).arg(stored.Cognome, stored.Nome);
        const TSchedaVisita entered = card(stored.Cognome, n);
        const bool exited = !stored.DataUsc.isEmpty();
        // The expected card is rebuilt from its surname and number, with its exit when the stored
        // card has an exit date, so any torn or mixed record differs in at least one byte.
        if (record != (exited ? withExit(entered) : entered).toBytes())
            return u"position %1 is not whole: %2 %3"_s.arg(position).arg(stored.Cognome, stored.Nome);
        // Only positions that were reported as written are required to have an exit.
        if (exits.contains(position) && !exited)
            return u"position %1 lost the exit written to it"_s.arg(position);
        const QString key = stored.Cognome + u'/' + stored.Nome;
        // The same desk and number at two positions means a card was saved twice.
        if (seen.contains(key))
            return u"%1 is at positions %2 and %3"_s.arg(key).arg(seen.value(key)).arg(position);
        seen.insert(key, position);
    }
    return QString();
}

std::optional<int> runChild(const QStringList &arguments)
{
    // Argument 0 is the program itself, so each mode is recognized by its switch and its exact
    // argument count.
    if (arguments.size() == 5 && arguments.at(1) == AppendSwitch)
        return appendCards(arguments.at(2), arguments.at(3), arguments.at(4).toInt());
    if (arguments.size() == 4 && arguments.at(1) == ExitSwitch)
        return writeExits(arguments.at(2), arguments.at(3));
    if (arguments.size() == 5 && arguments.at(1) == ScanSwitch)
        return scanReceipts(arguments.at(2), arguments.at(3), arguments.at(4).toInt());
    return std::nullopt;
}

ScanOutcome scanTogether(const QString &program, const QString &path, const QStringList &desks, int count)
{
    ScanOutcome outcome;
    std::vector<std::unique_ptr<QProcess>> scanners;
    std::vector<QProcess *> all;
    for (const QString &desk : desks) {
        auto &child = scanners.emplace_back(std::make_unique<QProcess>());
        // Standard error goes straight through to the parent's, while standard output stays
        // readable for the parent's parsing.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(program, { ScanSwitch, path, desk, QString::number(count) });
        all.push_back(child.get());
    }
    outcome.problem = giveTheGo(all);
    if (!outcome.problem.isEmpty())
        return outcome;
    for (QProcess *child : all) {
        QSet<int> recorded;
        QSet<int> closed;
        // A failed or timed-out desk sets the problem, but the output of every desk is still read.
        if (!child->waitForFinished(600000) || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
            outcome.problem = u"a desk failed to save"_s;
        for (const QByteArray &line : child->readAll().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            // Only lines of two words count, which drops the empty piece after the final newline;
            // any word other than "recorded" counts as closed.
            if (words.size() == 2)
                (words.at(1) == "recorded" ? recorded : closed).insert(words.at(0).toInt());
        }
        // The lists are filled in the order of `desks`, so index i belongs to the i-th desk.
        outcome.recorded.append(recorded);
        outcome.closed.append(closed);
    }
    return outcome;
}

Outcome run(const QString &program, const QString &path, int desks, int count)
{
    Outcome outcome;
    const QString stopFile = path + u".stop"_s;
    QStringList names;
    std::vector<std::unique_ptr<QProcess>> appenders;
    for (int d = 1; d <= desks; ++d) {
        names << u"Desk%1"_s.arg(d);
        auto &child = appenders.emplace_back(std::make_unique<QProcess>());
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(program, { AppendSwitch, path, names.last(), QString::number(count) });
    }
    QProcess exits;
    exits.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    exits.start(program, { ExitSwitch, path, stopFile });

    std::vector<QProcess *> all;
    for (auto &child : appenders)
        all.push_back(child.get());
    // The exit writer is given the go together with the desks.
    all.push_back(&exits);
    outcome.problem = giveTheGo(all);
    if (!outcome.problem.isEmpty())
        return outcome;
    // From the go: the copies had all started before it.
    QElapsedTimer timer;
    // Timing starts after the go and covers only the desks, not the exit writer.
    timer.start();
    for (auto &child : appenders) {
        if (!child->waitForFinished(600000) || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
            outcome.problem = u"a desk failed to save"_s;
    }
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile stop(stopFile);
    // Creating the stop file ends the exit writer's loop after its current round.
    stop.open(QIODevice::WriteOnly);
    stop.close();
    QSet<int> written;
    QByteArray lines;
    const QDeadlineTimer deadline(120000);
    // Output is gathered while the writer runs or still has bytes pending, for at most 2 minutes;
    // if it is still running after that, it is killed, and the crash exit then sets the problem.
    while ((exits.state() != QProcess::NotRunning || exits.bytesAvailable() > 0) && !deadline.hasExpired()) {
        exits.waitForReadyRead(100);
        lines += exits.readAll();
    }
    if (exits.state() != QProcess::NotRunning) {
        exits.kill();
        exits.waitForFinished();
    }
    if (exits.exitStatus() != QProcess::NormalExit || exits.exitCode() != 0)
        outcome.problem = u"the exits failed to save"_s;
    for (const QByteArray &line : lines.split('\n')) {
        if (!line.isEmpty())
            written.insert(line.toInt());
    }
    QFile::remove(stopFile);
    outcome.cards = desks * count;
    // Exits count distinct positions, not the lines printed.
    outcome.exits = int(written.size());
    // The file is checked only when every copy ended well, so an earlier problem is not
    // overwritten.
    if (outcome.problem.isEmpty())
        outcome.problem = checkYearFile(path, names, count, written);
    return outcome;
}

} // namespace Desks
