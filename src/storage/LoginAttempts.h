#pragma once
// The office's memory of failed logins, shared by every desk and kept across restarts: guessing
// passwords at the login is slowed down without ever locking a name out for good.
//
// Kept in "Tentativi_accesso.dat" beside the operators' store, replaced whole (QSaveFile, synced)
// under its own lock. One line per name: the SHA-256 of the name's OperatorNameKey (so a password
// typed into the name box is not kept readable), the failures in a row, the last failure and the
// start of the lock, in milliseconds since 1970 by Clock::now(). A name is forgotten 24 hours after
// its last failure or once its lock is over, and the file keeps at most 1,000 names, the oldest
// unlocked ones going first, so a flood of made-up names neither grows it nor slows the login, and
// a lock is never pushed out by one. When the file cannot be read or written this desk goes on with
// what it remembers, for this run.

#include <QString>

// Consecutive failed logins per name, compared as the operators' store compares names. After 5
// consecutive failures for a name, that name is locked for 60 seconds from the 5th failure, whatever
// the password; when the 60 s are over the count starts again from 0. A success clears the name.
// The shared password counts under the empty name, which no operator can have.
class LoginAttempts
{
public:
    static QString path(); // ProgramFolder() + "Tentativi_accesso.dat"
    static bool isLocked(const QString &name);
    static void failed(const QString &name);
    static void succeeded(const QString &name);
};
