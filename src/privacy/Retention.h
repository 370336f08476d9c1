#pragma once
// How long visits are kept: a visit card older than the office's period is made anonymous in place,
// so the registers, summaries and charts still count it by its dates and reason, but nobody can
// tell who came.

#include "privacy/DayCopies.h"
#include "storage/TSchedaVisita.h"

#include <QDate>
#include <QString>

// The card without the person: position, entry and exit dates and times, both operators, reason
// and badge kept; Cognome "Anonimo"; name, fiscal code, document, phone and notes emptied.
TSchedaVisita AnonymisedVisit(const TSchedaVisita &card);
// Whether the card already holds nothing of the person (as AnonymisedVisit leaves it).
bool IsAnonymisedVisit(const TSchedaVisita &card);

struct RetentionCount
{
    int due = 0;
    // Cards that would otherwise be looked at (out, not anonymous) but whose entry date is no date:
    // they are never touched, and the office may want to look at them by hand.
    int unreadableDates = 0;
};

// The first day whose visits are still kept whole: today, `months` months back.
QDate RetentionCutOff(const QDate &today, int months);

// A card is due when its entry date, read by the program's date rule, is before `cutOff`, the
// visitor went out (an exit date), and it is not anonymous yet.
// Reads every year file of the program folder (<yyyy>.vis, oldest first) under the current
// WorkProgress, which may cancel it (WorkCancelled). A file that cannot be read throws
// StorageError, its file() the year file's name ("2026.vis").
RetentionCount CountDueVisits(const QDate &cutOff);

enum class RunEnd { Done, Cancelled, Failed };

// What a retention run did, however it ended: the register keeps it all.
struct RetentionRun
{
    RunEnd end = RunEnd::Done;
    QString failedFile; // the archive that stopped a failed run ("2025.vis")
    int visits = 0; // cards of the archives made anonymous
    CopiesDone copies; // the day copies whose due visits were made anonymous too
};

// Anonymises every due card of the archives, file by file, then of every day copy (a copy put back
// must not bring the cards back), each card written on its own in place and read again just before,
// under the year file's lock, so a card another desk changed meanwhile is judged as it stands.
// A year file of the archives that cannot be read or written stops the work there (Failed, naming
// it as CountDueVisits does); a copy that cannot be is named in `copies` and the work goes on.
// Cancelled, it stops between two cards. The cards already written stay written and are counted.
RetentionRun AnonymiseDueVisits(const QDate &cutOff);

// What the register adds to the counts of a work that did not end: " annullata", " non riuscita".
QString RunEndDetails(RunEnd end);

// The register's details of a run: "<cut-off> <visits> copie <copies>" and how it ended.
QString RetentionRegisterDetails(const QDate &cutOff, const RetentionRun &run);
