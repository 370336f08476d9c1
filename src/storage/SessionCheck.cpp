#include "storage/SessionCheck.h"

#include "base/PasswordError.h"
#include "base/Session.h"
#include "storage/LoginCheck.h"
#include "storage/OperatorStore.h"

#include <QFile>

#include <array>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// What tells, without reading it, that the file was written or replaced: its device and number
// (a rewrite puts a new file in its place), size, and the seconds and nanoseconds of its last write
// and last change (a deactivation keeps the size). All zero when there is no file.
using Stamp = std::array<qint64, 7>;

Stamp stampOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return { qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec),
        qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec), qint64(info.st_ctim.tv_nsec) };
}

// The last look, for whom and at which state of the file. Window's thread only.
struct LastLook
{
    QString name;
    Stamp stamp;
};
std::optional<LastLook> lastLook;

SessionStanding standingIn(const StoreLook &store)
{
    switch (store.state) {
    case StoreState::Usable:
        break;
    case StoreState::Altered:
        return SessionStanding::StoreAltered;
    default:
        return SessionStanding::StoreMissing;
    }
    const qsizetype index = OperatorStore::find(store.operators, Session::operatorName());
    if (index < 0 || !store.operators.at(index).active)
        return SessionStanding::NoLongerActive;
    const Operator &op = store.operators.at(index);
    Session::logIn(op.name, op.role);
    return SessionStanding::Holds;
}

} // namespace

QString SessionEndText(SessionStanding standing)
{
    switch (standing) {
    case SessionStanding::StoreMissing:
        return LoginRefusalText(LoginOutcome::StoreMissing);
    case SessionStanding::StoreAltered:
        return LoginRefusalText(LoginOutcome::StoreAltered);
    default:
        return u"Attenzione: l'operatore non è più attivo."_s;
    }
}

SessionStanding SessionCheck::lookAgain()
{
    if (!Session::hasOperator())
        return SessionStanding::Holds;
    // Taken before the reading: a change made while it reads shows at the next look.
    const Stamp stamp = stampOf(OperatorStore::path());
    if (lastLook && lastLook->name == Session::operatorName() && lastLook->stamp == stamp)
        return SessionStanding::Holds;
    SessionStanding standing = SessionStanding::StoreMissing;
    try {
        standing = standingIn(OperatorStore::look());
    } catch (const PasswordError &) {
        // Without the password store the digest cannot be checked: the store is not to be trusted.
    }
    if (standing == SessionStanding::Holds)
        lastLook = LastLook { Session::operatorName(), stamp };
    else
        lastLook.reset();
    return standing;
}
