#pragma once
// The office's operators, each with a name, a role and a password of their own: "Operatori.ini" in
// the program folder, shared by every desk. Only each password's Argon2id hash is kept, never the
// password nor anything it could be recovered from. Every change is made under the file's lock on
// the file as it stands then, so desks changing operators at once never lose each other's changes.
//
// Once the first operator exists, the password store (unins000.dll, section [Accesso]) says so
// ("Operatori=1") and keeps the SHA-256 of the store as the program last wrote it
// ("ImprontaOperatori"): from then on a store that is missing, unreadable or without a usable
// operator, or that differs from what the program wrote, opens nothing. A change first records the
// digest it is about to write ("ImprontaOperatoriNuova"), then writes the store, then makes that
// digest the store's own: a crash at any point leaves a store whose digest is one of the two, so
// it never locks the office out.

#include "base/Session.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct Operator
{
    QString name;
    OperatorRole role = OperatorRole::Operatore;
    bool active = true;
    QByteArray hash;
};

enum class OperatorRefusal {
    None,
    BlankName,
    NameTaken,
    ShortPassword,
    ConfirmationDiffers,
    FirstNotAdministrator,
    NoActiveAdministrator,
    UnknownOperator,
    ForbiddenName,
    StoreMissing,
    StoreAltered
};

// What the store holds for a login, judged with the mark and the digest of the password store.
enum class StoreState {
    NoOperators, // no store and no mark: the office works with the shared password
    Usable,
    Missing, // marked but missing, or unreadable, or without a single usable operator
    Altered // marked, and not the store the program last wrote
};

struct StoreLook
{
    StoreState state = StoreState::NoOperators;
    QList<Operator> operators; // only when usable
};

// Names are kept as typed but trimmed, and compared through OperatorNameKey.
class OperatorStore
{
public:
    static QString path(); // ProgramFolder() + "Operatori.ini"
    // The store exists or the password store is marked: from then on the shared password no longer
    // opens the program.
    static bool configured();
    // In the order they were added; missing file: empty. StorageError when it cannot be read.
    static QList<Operator> read();
    // The store as a login finds it. Raises PasswordError when the password store cannot be read,
    // since its mark and digest cannot be checked then.
    static StoreLook look();
    // A store from before the mark gets it, with its digest, after a successful login. Does
    // nothing when it is marked already or cannot be; never raises.
    static void markAfterLogin();

    // Each checks in this order and changes nothing when refused; StorageError on a failed write.
    // Under the lock every change first refuses StoreMissing or StoreAltered (see StoreState) when
    // the store is marked.
    // add: BlankName (trimmed name empty), ForbiddenName (see HasForbiddenNameCharacter), NameTaken,
    //   ShortPassword (fewer than 8 characters once blanks around it are left out), ConfirmationDiffers
    //   (password != confirmation exactly as typed), FirstNotAdministrator (no operator yet and role is
    //   Operatore). The hash is made from the password exactly as typed (UTF-8).
    static OperatorRefusal add(
        const QString &name, const QString &password, const QString &confirmation, OperatorRole role);
    // changeRole swaps Amministratore/Operatore; toggleActive deactivates or reactivates (*nowActive tells which);
    // both refuse UnknownOperator, and NoActiveAdministrator when the change would leave no active administrator.
    static OperatorRefusal changeRole(const QString &name);
    static OperatorRefusal toggleActive(const QString &name, bool *nowActive = nullptr);
    // setPassword: UnknownOperator, ShortPassword, ConfirmationDiffers (same rules as add).
    static OperatorRefusal setPassword(const QString &name, const QString &password, const QString &confirmation);
    // The active operator named `typedName` whose hash verifies `password` as typed; nothing for
    // an unknown name, an inactive operator or a wrong password alike, at the same cost.
    // StorageError when the store cannot be read.
    static std::optional<Operator> verify(const QString &typedName, const QString &password);
    // The same among operators already read.
    static std::optional<Operator> verify(
        const QList<Operator> &operators, const QString &typedName, const QString &password);
    // The operator whose name is `typedName` in the store's comparison, active or not; -1 when none.
    static qsizetype find(const QList<Operator> &operators, const QString &typedName);
};

// The one form in which the store, the login and the lockout compare names: control characters
// read as blanks, blanks around left out, case folded.
QString OperatorNameKey(const QString &typedName);
// Whether a name as typed holds a character no operator's name may have: control characters
// (below 32, 127, 128-159) anywhere, blanks around included, and the invisible ones that would
// make two names look alike: format characters (soft hyphen, zero-width and direction marks, tags),
// line and paragraph separators, unpaired surrogates and code points Unicode does not assign.
bool HasForbiddenNameCharacter(const QString &typedName);
