#include "privacy/LinkSafeRemoval.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper than any card folder a person makes; a deeper one stays rather than exhaust the stack.
constexpr int MaxDepth = 64;

// Everything inside the folder open at `folder` (which this closes): each entry judged and removed
// relative to its folder's handle, so a folder swapped for a link meanwhile is never entered.
bool removeContents(int folder, int depth)
{
    DIR *listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return false;
    }
    // Read whole first: removing while reading may skip entries.
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    const int at = ::dirfd(listing);
    bool removed = true;
    for (const std::string &name : names) {
        struct stat entry
        {
        };
        if (::fstatat(at, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = removed && errno == ENOENT;
            continue;
        }
        if (!S_ISDIR(entry.st_mode)) {
            removed = (::unlinkat(at, name.c_str(), 0) == 0) && removed;
            continue;
        }
        const int inner
            = depth < MaxDepth ? ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        const bool emptied = inner >= 0 && removeContents(inner, depth + 1);
        removed = emptied && ::unlinkat(at, name.c_str(), AT_REMOVEDIR) == 0 && removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace

bool IsLink(const QString &path)
{
    struct stat entry
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

bool RemoveWithoutFollowingLinks(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry
    {
    };
    if (::lstat(name.constData(), &entry) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(entry.st_mode))
        return ::unlink(name.constData()) == 0;
    const int folder = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 || !removeContents(folder, 1))
        return false;
    return ::rmdir(name.constData()) == 0;
}
