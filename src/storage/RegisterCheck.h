#pragma once
// The activity register checked whole: its chain, then against the copy of it each day copy keeps.
// Every copy must be the start of today's register, line for line, so what the chain alone cannot
// show is found too: lines cut from its end, a register deleted, or one written anew with a valid
// chain of its own.

#include "storage/ActivityLog.h"

#include <QDate>
#include <QString>

struct RegisterCheck
{
    ActivityLog::Check chain;
    // The oldest day copy whose register today's no longer starts with, and the lines of that copy;
    // a null date when every copy agrees, or when the chain is already broken.
    QDate disagreeingCopy;
    qint64 copyLines = 0;

    bool intact() const { return chain.intact && disagreeingCopy.isNull(); }
};

// Verifies the register of the program folder, then compares it with the register of each day copy,
// oldest first, up to the first that disagrees. A day copy without a register, or whose register is a
// link or no plain file, is passed over: nothing in Backup/ is followed through a link. Reports to the
// current WorkProgress and stops with WorkCancelled; throws StorageError when the register or a copy
// of it cannot be read.
RegisterCheck CheckRegister();

// What the operator is told: the lines of an intact register, or the first fault found.
QString RegisterCheckText(const RegisterCheck &check);

// The details of the register's own line for a check (the event "verifica_registro").
QString RegisterCheckDetails(const RegisterCheck &check);
