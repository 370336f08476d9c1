/*
 * Forwards each WriteFaults call to the write_faults_detail functions, which hold the shared fault
 * state beside the interposed C library calls. The folder is kept in canonical form so that it can
 * match the resolved paths those calls read back from /proc/self/fd. A WriteFaults arms on
 * construction with no fault point and disarms on destruction, so one object bounds one run.
 * strikeInTurn uses that to re-run an operation once per fault point: rebuild the scene, arm point
 * n, attempt, record the outcome, disarm, then judge it.
 */
#include "WriteFaults.h"

#include <QFileInfo>
#include <QTest>

namespace write_faults_detail {
void arm(const char *folder, int failAt, long long diskBytes);
void disarm();
void setHook(const char *path, const std::function<void()> &action);
int operations();
const char *struck();
bool available();
} // namespace write_faults_detail

namespace detail = write_faults_detail;

namespace {

// canonicalFilePath resolves symlinks so the prefix can match the paths readlink returns; it is
// empty for a path that does not exist yet, and the text as given is used then.
QByteArray canonical(const QString &folder)
{
    const QString path = QFileInfo(folder).canonicalFilePath();
    return (path.isEmpty() ? folder : path).toLocal8Bit();
}

} // namespace

WriteFaults::WriteFaults(const QString &folder)
    : m_folder(canonical(folder))
{
    // failAt 0 and diskBytes -1 mean no fault and no disk limit, while operations under the folder
    // are still counted.
    detail::arm(m_folder.constData(), 0, -1);
}

WriteFaults::~WriteFaults()
{
    detail::disarm();
}

void WriteFaults::failAt(int n)
{
    // Re-arming resets the count and the struck name, so n is counted from this call on.
    detail::arm(m_folder.constData(), n, -1);
}

void WriteFaults::fillDiskAfter(long long bytes)
{
    detail::arm(m_folder.constData(), 0, bytes);
}

void WriteFaults::beforeNextWrite(const QString &path, const std::function<void()> &action)
{
    detail::setHook(canonical(path).constData(), action);
}

int WriteFaults::operations() const
{
    return detail::operations();
}

bool WriteFaults::struck() const
{
    return detail::struck() != nullptr;
}

QString WriteFaults::struckOperation() const
{
    const char *name = detail::struck();
    return name ? QString::fromLatin1(name) : QString();
}

bool WriteFaults::available()
{
    return detail::available();
}

namespace {

// pointValue below zero reports n itself as the fault point; otherwise the point is the byte
// budget (n - 1) * pointValue, e.g. step 512 at n = 3 gives 1024.
int strikeInTurn(const QString &folder, const std::function<void(WriteFaults &, int)> &arm, long long pointValue,
    const std::function<void()> &prepare, const std::function<void()> &attempt,
    const std::function<void(const FaultRun &)> &check)
{
    for (int n = 1;; ++n) {
        prepare();
        FaultRun run;
        {
            WriteFaults faults(folder);
            arm(faults, n);
            attempt();
            run.point = int(pointValue < 0 ? n : (n - 1) * pointValue);
            run.struck = faults.struck();
            run.operation = faults.struckOperation();
        }
        // check runs after the block has destroyed the WriteFaults, so whatever it reads or writes
        // in the folder is neither counted nor struck.
        check(run);
        // A run the fault never reached means the operation finished, so the n - 1 runs before it
        // are the fault points tried.
        if (QTest::currentTestFailed() || !run.struck)
            return n - 1;
        // A runaway operation would loop for ever: no save needs this many steps.
        if (n > 10000) {
            QTest::qFail("the operation never ran to its end", __FILE__, __LINE__);
            return n;
        }
    }
}

} // namespace

int StrikeEveryStep(const QString &folder, const std::function<void()> &prepare, const std::function<void()> &attempt,
    const std::function<void(const FaultRun &)> &check)
{
    return strikeInTurn(
        folder, [](WriteFaults &faults, int n) { faults.failAt(n); }, -1, prepare, attempt, check);
}

int FillDiskAtEveryStep(const QString &folder, long long step, const std::function<void()> &prepare,
    const std::function<void()> &attempt, const std::function<void(const FaultRun &)> &check)
{
    // The first run allows 0 bytes of growth, so the very first growing write meets the full disk.
    return strikeInTurn(
        folder, [step](WriteFaults &faults, int n) { faults.fillDiskAfter((n - 1) * step); }, step, prepare, attempt,
        check);
}
