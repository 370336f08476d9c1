#include "storage/NoLinks.h"

#include <QFile>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "Backup/" with its slash would name what a link points to, not the link.
QByteArray encoded(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return QFile::encodeName(path);
}

// Deeper than any folder the program makes; a deeper one stays rather than exhaust the stack.
constexpr int MaxDepth = 64;

bool removeAt(int parent, const char *name, bool folder, int depth);

// Removes what the open folder `folder` holds, and closes it.
bool emptyFolder(int folder, int depth)
{
    DIR *dir = ::fdopendir(folder);
    if (!dir) {
        ::close(folder);
        return false;
    }
    // Read whole before removing: a folder changed while it is read may list an entry twice or never.
    std::vector<std::pair<std::string, bool>> entries;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info
            {
            };
            isFolder = ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        entries.emplace_back(name, isFolder);
        errno = 0;
    }
    bool removed = errno == 0;
    for (const auto &[name, isFolder] : entries)
        removed = removeAt(folder, name.c_str(), isFolder, depth) && removed;
    ::closedir(dir);
    return removed;
}

bool removeAt(int parent, const char *name, bool folder, int depth)
{
    if (!folder)
        return ::unlinkat(parent, name, 0) == 0;
    if (depth >= MaxDepth)
        return false;
    // A folder changed for a link since it was listed is refused here, and left alone.
    const int inner = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return inner >= 0 && emptyFolder(inner, depth + 1) && ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

} // namespace

bool IsFolderItself(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeNewFolder(const QString &path)
{
    return ::mkdir(encoded(path).constData(), 0777) == 0;
}

Opening OpenFileItself(QFile &file, const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Opening::Missing;
        return errno == ELOOP ? Opening::NotAFile : Opening::Failed;
    }
    struct stat info
    {
    };
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return stated ? Opening::NotAFile : Opening::Failed;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opening::Failed;
    }
    return Opening::Opened;
}

bool RemoveFolderItself(const QString &path)
{
    const QByteArray name = encoded(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return false;
    const int folder = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return folder >= 0 && emptyFolder(folder, 1) && ::rmdir(name.constData()) == 0;
}

bool IsLink(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(encoded(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool RemoveEntryItself(const QString &path)
{
    const QByteArray name = encoded(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlink(name.constData()) == 0;
    return RemoveFolderItself(path);
}
