#pragma once
// File operations that never follow a symbolic link, for the folders anyone with access to the
// shared folder can write (Backup/): a link put where a copy or a folder is expected would
// otherwise have the program read, write or delete wherever it points.

#include <QString>

class QFile;

// Whether the entry at `path` is itself a symbolic link (broken or not).
bool IsLink(const QString &path);

// Whether `path` is a folder itself, not a link to one.
bool IsFolderItself(const QString &path);

// Makes a new folder at `path`; false when anything is there already, a link to a folder included.
bool MakeNewFolder(const QString &path);

enum class Opening {
    Opened,
    Missing, // nothing at the path
    NotAFile, // a link, a folder, a pipe or a device
    Failed,
};

// Opens the plain file at `path` for reading, never through a link and never waiting on a pipe or
// a device put in its place.
Opening OpenFileItself(QFile &file, const QString &path);

// Removes the folder at `path` with all it holds. A link met inside is removed itself, never what it
// points to, and no removal ever descends into one; `path` itself being a link or no folder is left
// alone. True when nothing is left at `path`.
bool RemoveFolderItself(const QString &path);

// Removes the entry at `path` itself: a file or a link is unlinked (a link never its target), a
// folder goes as RemoveFolderItself removes it. True when nothing is left there, also when nothing
// was there.
bool RemoveEntryItself(const QString &path);
