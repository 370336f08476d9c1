#include "privacy/DayCopies.h"

#include "base/ProgramFolder.h"
#include "base/TextFunctions.h"
#include "storage/ArchiveBackup.h"
#include "storage/ClientFile.h"
#include "storage/NoLinks.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A file as the disk knows it: the names a hard link gives it all lead here.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity &) const = default;
};

// Nothing for anything but a regular file, a link above all.
std::optional<FileIdentity> PlainFile(const QString &path)
{
    struct stat entry
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return std::nullopt;
    return FileIdentity { entry.st_dev, entry.st_ino };
}

} // namespace

bool IsYearFileName(const QString &name)
{
    return name.endsWith(u".vis"_s) && IsArchiveName(name);
}

QStringList YearFiles(const QString &folder, YearEntries entries)
{
    const QDir::Filters filter = entries == YearEntries::All
        ? QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot
        : QDir::Files | QDir::Hidden | QDir::NoSymLinks;
    QStringList paths;
    for (const QString &name : QDir(folder).entryList(filter, QDir::Name)) {
        if (IsYearFileName(name))
            paths.append(folder + name);
    }
    return paths;
}

void ForEachDayCopyFile(bool registry, const std::function<void(const QString &path)> &work, CopiesDone &done)
{
    // Each file met so far, and whether its work went well.
    std::vector<std::pair<FileIdentity, bool>> met;
    for (const QDate &day : DayCopies()) {
        const QString folder = DayCopyFolder(day);
        // A link put in the folder's place since the listing leads out of Backup/.
        if (IsLink(folder))
            continue;
        QStringList files = YearFiles(folder, YearEntries::PlainFiles);
        if (registry)
            files.append(folder + QFileInfo(ClientFilePath()).fileName());
        bool whole = true;
        for (const QString &path : std::as_const(files)) {
            // Judged again just before the work: a link put there since the listing stays alone.
            const std::optional<FileIdentity> file = PlainFile(path);
            if (!file)
                continue;
            auto earlier
                = std::find_if(met.begin(), met.end(), [&file](const auto &seen) { return seen.first == *file; });
            if (earlier == met.end()) {
                bool ok = true;
                try {
                    work(path);
                } catch (const StorageError &) {
                    ok = false;
                }
                earlier = met.insert(met.end(), { *file, ok });
            }
            whole = whole && earlier->second;
        }
        if (whole)
            ++done.treated;
        else
            done.failed.append(day);
    }
}

QStringList CopyFailureLines(const CopiesDone &done)
{
    QStringList lines;
    for (const QDate &day : done.failed)
        lines.append(
            u"Attenzione: non è stato possibile aggiornare la copia di sicurezza del %1."_s.arg(DateText(day)));
    return lines;
}
