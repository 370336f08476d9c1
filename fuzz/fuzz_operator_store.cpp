// The operators' store and the office's failed logins as any file may hold them: the store read,
// judged and changed, the failed logins read and counted.

#include "FuzzSupport.h"

#include "base/PasswordStore.h"
#include "base/ProgramFolder.h"
#include "storage/LoginAttempts.h"
#include "storage/OperatorStore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool sameOperators(const QList<Operator> &a, const QList<Operator> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).name != b.at(i).name || a.at(i).role != b.at(i).role || a.at(i).active != b.at(i).active
            || a.at(i).hash != b.at(i).hash)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // A name typed at the login, the failed logins' file, then the store.
    const QString typed = TakeText(input, 80);
    const std::string attempts = input.ConsumeRandomLengthString(4000);
    const std::string store = input.ConsumeRemainingBytesAsString();

    SetProgramFolder(ScratchFolder().path());
    // Without the mark the store is taken as it stands, as one from an earlier version.
    QFile::remove(PasswordStore::path());
    WriteScratchFile(OperatorStore::path(), store.data(), store.size());
    WriteScratchFile(LoginAttempts::path(), attempts.data(), attempts.size());

    // Every operator read has a name, trimmed, that finds that operator and no other.
    const QList<Operator> operators = OperatorStore::read();
    for (qsizetype i = 0; i < operators.size(); ++i) {
        const QString &name = operators.at(i).name;
        FUZZ_CHECK(!name.isEmpty() && name == name.trimmed());
        FUZZ_CHECK(OperatorStore::find(operators, name) == i);
    }
    const StoreState state = OperatorStore::look().state;
    FUZZ_CHECK(state == (operators.isEmpty() ? StoreState::Missing : StoreState::Usable));

    // Any file of failed logins is read; five failures lock any name, and the file stays bounded.
    LoginAttempts::isLocked(typed);
    for (int i = 0; i < 5; ++i)
        LoginAttempts::failed(typed);
    FUZZ_CHECK(LoginAttempts::isLocked(typed));
    QFile counted(LoginAttempts::path());
    FUZZ_CHECK(counted.open(QIODevice::ReadOnly) && counted.readAll().count('\n') <= 1000);

    // A change and its undoing leave the same operators, in a store the program now admits as its
    // own; the undoing is refused only when it would leave no active administrator, which the
    // store had none of.
    if (operators.isEmpty())
        return 0;
    const QString first = operators.first().name;
    if (OperatorStore::changeRole(first) != OperatorRefusal::None)
        return 0;
    const bool hadAdministrator = std::any_of(operators.cbegin(), operators.cend(),
        [](const Operator &op) { return op.active && op.role == OperatorRole::Amministratore; });
    const OperatorRefusal undone = OperatorStore::changeRole(first);
    FUZZ_CHECK(
        undone == OperatorRefusal::None || (undone == OperatorRefusal::NoActiveAdministrator && !hadAdministrator));
    if (undone == OperatorRefusal::None)
        FUZZ_CHECK(sameOperators(OperatorStore::read(), operators));
    FUZZ_CHECK(OperatorStore::look().state == StoreState::Usable);
    return 0;
}
