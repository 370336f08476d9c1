#pragma once
// The check behind every login, and behind the old password of "Cambia password", which is a login
// like any other: the name's shape, the operators' store, the lockout, the password. Windows only
// show its outcome and write the register line it names.

#include "storage/OperatorStore.h"

#include <QString>

#include <optional>

enum class LoginOutcome {
    Admitted,
    Refused, // an unknown name, an inactive operator or a wrong password alike
    Locked, // five failures in a row less than 60 s ago
    ForbiddenName, // the name holds a character no operator's name may have
    StoreMissing, // see StoreState
    StoreAltered,
    PasswordStoreUnreadable // unins000.dll cannot be read
};

struct LoginResult
{
    LoginOutcome outcome = LoginOutcome::Refused;
    std::optional<Operator> admitted;
    // The details of the register's line for a refusal: the operator's name when the name typed is
    // an operator's, "nome sconosciuto" when not (what was typed may be a password), what is wrong
    // with the store, "-" for the shared password.
    QString details;
};

// The message of a refusal that every login window shows alike (Locked, ForbiddenName, StoreMissing,
// StoreAltered); empty for the others, which each window words its own way.
QString LoginRefusalText(LoginOutcome outcome);

class LoginCheck
{
public:
    // An office with operators. The lockout counts under the operator the name matched, so every
    // spelling of a name shares one count; an unknown name counts under its own, at the same cost.
    // Raises StorageError when the password library cannot start.
    static LoginResult operatorLogin(const QString &typedName, const QString &password);
    // The shared password of an office without operators, as typed (compared as PasswordText),
    // with the same lockout. A missing password store reads as an empty password.
    static LoginResult sharedLogin(const QString &typedPassword);
};
