#pragma once
// The year files of a folder, and the day copies under Backup/ as the privacy work treats them: a
// person erased or a visit made anonymous in the archives must not come back when a copy is put
// back, so each copy's files are changed as the archives are.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

enum class YearEntries {
    // Every entry so named, folders and broken links too: a year that cannot be read must stop the
    // work rather than hide the cards in it.
    All,
    // Regular files only, never a link: what a day copy holds of its own.
    PlainFiles,
};

// "<yyyy>.vis": a year's file of visits.
bool IsYearFileName(const QString &name);

// The <yyyy>.vis of `folder` (with its trailing separator) as full paths, oldest year first.
QStringList YearFiles(const QString &folder, YearEntries entries);

// How the day copies went.
struct CopiesDone
{
    int treated = 0; // copies whose every file was done
    QList<QDate> failed; // copies with a file that could not be read or written, oldest first
};

// Runs `work` on the year files (and the registry, when `registry`) of every day copy: the folders of
// Backup/ named for a day, oldest first. A link is left alone wherever it stands (Backup/ itself, a
// day folder, a file in one). A file shared by several days through hard links is worked on once
// for all of them. A file whose work throws StorageError marks each copy holding it as failed and
// the work goes on; WorkCancelled stops it, the copies done so far counted in `done`.
void ForEachDayCopyFile(bool registry, const std::function<void(const QString &path)> &work, CopiesDone &done);

// The answer's line for each copy that could not be changed.
QStringList CopyFailureLines(const CopiesDone &done);
