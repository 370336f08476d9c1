// The C library functions WriteFaults strikes, defined in the test program so that every caller
// (Qt included) reaches them first; each forwards to the real function found after this program.
// Nothing here may use Qt: it runs inside Qt's own calls.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <limits.h>
#include <mutex>
#include <string>

namespace {

// Shared by every interposed call and guarded by mutex; arm resets every field except the hook
// pair, which only setHook and disarm change.
struct State
{
    std::mutex mutex;
    std::string folder; // with a trailing '/'
    int failAt = 0; // 0: none
    long long diskLeft = -1; // -1: no limit
    int operations = 0;
    const char *struck = nullptr;
    std::string hookPath; // the file whose next write runs `hook` first
    std::function<void()> hook;
};

// Read without the lock, so while unarmed a call costs one atomic load before it forwards; runHook
// clears it for the length of the hook.
std::atomic<bool> armed { false };

State &state()
{
    // A function-local static is built on its first use, even when that use is a C library call
    // made before other globals of the program exist.
    static State s;
    return s;
}

template<typename F> F real(const char *name)
{
    // RTLD_NEXT finds the next definition of the name after this program in lookup order, which
    // skips the definitions in this file.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool underFolder(const std::string &path)
{
    const std::string &folder = state().folder;
    // The folder always ends in '/', so "/tmp/a/" never matches "/tmp/ab/file" by prefix.
    return path.compare(0, folder.size(), folder) == 0;
}

std::string fdPath(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink does not terminate the text, so its returned length builds the string; it returns
    // -1 for a closed fd, which yields an empty path that fdUnderFolder treats as outside.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

bool fdUnderFolder(int fd)
{
    const std::string path = fdPath(fd);
    return !path.empty() && underFolder(path);
}

// Runs the hook first when `fd` is its file: taken once, and run with nothing armed, so its own
// writes are neither counted nor struck.
void runHook(int fd)
{
    State &s = state();
    std::function<void()> hook;
    {
        std::lock_guard lock(s.mutex);
        if (!s.hook || fdPath(fd) != s.hookPath)
            return;
        // The hook is moved out and cleared under the lock so it runs only once, and it is called
        // after the lock is released because its own writes come back through these functions,
        // which take the same non-recursive mutex.
        hook = std::move(s.hook);
        s.hook = nullptr;
    }
    // With armed false the hook's writes go straight to the real functions; armed is set back
    // afterwards, since runHook is reached only from armed calls.
    armed = false;
    hook();
    armed = true;
}

bool pathUnderFolder(const char *path)
{
    if (!path)
        return false;
    if (path[0] == '/')
        return underFolder(path);
    char cwd[PATH_MAX];
    // A relative path is joined to the current folder as text, without resolving "." or "..".
    return ::getcwd(cwd, sizeof cwd) && underFolder(std::string(cwd) + '/' + path);
}

// Counts one operation on a file of the folder; true when it is the one to fail.
bool strikes(const char *name)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    // Every operation is counted, even after the fault struck, so the count passes failAt and the
    // fault fires only once.
    ++s.operations;
    if (s.failAt > 0 && s.operations == s.failAt) {
        // Only the first struck name is kept for struckOperation.
        if (!s.struck)
            s.struck = name;
        return true;
    }
    return false;
}

// How many of `count` bytes written at `offset` (-1: the file position) fit on the full disk, or -1
// when there is no limit.
long long bytesThatFit(int fd, long long offset, size_t count)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    if (s.diskLeft < 0)
        return -1;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return -1;
    if (offset < 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        // With O_APPEND the bytes land at the end of the file whatever the position; otherwise
        // they land at the current position.
        offset = (flags >= 0 && (flags & O_APPEND)) ? info.st_size : ::lseek(fd, 0, SEEK_CUR);
    }
    const long long end = offset + (long long)count;
    // Only bytes past the current end count, and a gap left by writing beyond the end is not
    // charged: size 100, writing 50 at 80 grows by 30; writing 10 at 120 grows by 10.
    const long long growth = end > info.st_size ? end - (long long)(offset > info.st_size ? offset : info.st_size) : 0;
    // A write that does not grow the file always passes, even once diskLeft is 0.
    if (growth <= s.diskLeft) {
        s.diskLeft -= growth;
        return (long long)count;
    }
    // E.g. diskLeft 20, count 50, growth 30 gives fit 40; diskLeft becomes 0, so the next growing
    // write gets 0 and fails.
    const long long fit = (long long)count - (growth - s.diskLeft);
    s.diskLeft = 0;
    if (!s.struck)
        s.struck = "write";
    return fit > 0 ? fit : 0;
}

int fail(int error)
{
    // The C library convention: errno carries the reason and the call returns -1.
    errno = error;
    return -1;
}

// pwrite and pwrite64 alike.
template<typename Next, typename Offset>
ssize_t writeAtOffset(Next next, int fd, const void *buffer, size_t count, Offset offset)
{
    // The hook runs first, then the step is counted, and only an unstruck write is charged against
    // the disk; fit -1 leaves count as it was.
    if (armed && fdUnderFolder(fd)) {
        runHook(fd);
        if (strikes("pwrite"))
            return fail(EIO);
        const long long fit = bytesThatFit(fd, offset, count);
        if (fit == 0)
            return fail(ENOSPC);
        if (fit > 0)
            count = size_t(fit);
    }
    return next(fd, buffer, count, offset);
}

} // namespace

namespace write_faults_detail {

// The folder gets a trailing '/' for the prefix check in underFolder.
void arm(const char *folder, int failAt, long long diskBytes)
{
    State &s = state();
    {
        std::lock_guard lock(s.mutex);
        s.folder = folder;
        if (s.folder.empty() || s.folder.back() != '/')
            s.folder += '/';
        s.failAt = failAt;
        s.diskLeft = diskBytes;
        s.operations = 0;
        s.struck = nullptr;
    }
    // armed is raised only after the state is complete.
    armed = true;
}

void disarm()
{
    // The count and struck name stay readable after disarming; the hook is cleared so one that
    // never ran cannot fire in a later run.
    armed = false;
    std::lock_guard lock(state().mutex);
    state().hook = nullptr;
}

void setHook(const char *path, const std::function<void()> &action)
{
    std::lock_guard lock(state().mutex);
    state().hookPath = path;
    state().hook = action;
}

int operations()
{
    std::lock_guard lock(state().mutex);
    return state().operations;
}

const char *struck()
{
    std::lock_guard lock(state().mutex);
    return state().struck;
}

bool available()
{
    // When no later object defines write, every forward here would have nothing to reach.
    return dlsym(RTLD_NEXT, "write") != nullptr;
}

} // namespace write_faults_detail

extern "C" {

ssize_t write(int fd, const void *buffer, size_t count)
{
    // Resolved once, on the first call.
    static const auto next = real<ssize_t (*)(int, const void *, size_t)>("write");
    if (armed && fdUnderFolder(fd)) {
        runHook(fd);
        if (strikes("write"))
            return fail(EIO);
        const long long fit = bytesThatFit(fd, -1, count);
        if (fit == 0)
            return fail(ENOSPC);
        if (fit > 0)
            count = size_t(fit);
    }
    return next(fd, buffer, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    return writeAtOffset(next, fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    return writeAtOffset(next, fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec *parts, int partCount)
{
    static const auto next = real<ssize_t (*)(int, const struct iovec *, int)>("writev");
    if (armed && fdUnderFolder(fd)) {
        runHook(fd);
        if (strikes("writev"))
            return fail(EIO);
        // The lengths of all parts, since the disk budget applies to the whole call.
        size_t count = 0;
        for (int i = 0; i < partCount; ++i)
            count += parts[i].iov_len;
        long long fit = bytesThatFit(fd, -1, count);
        // A zero-length writev passes even when the disk is full.
        if (fit == 0 && count > 0)
            return fail(ENOSPC);
        if (fit >= 0 && size_t(fit) < count) {
            // Only the parts, or the part of a part, that fit.
            struct iovec kept[IOV_MAX];
            int keptCount = 0;
            // Keeps whole parts while they fit and cuts the last one, e.g. parts 10, 20, 30 with
            // fit 25 keep 10 and 15; i < IOV_MAX keeps within the kept array.
            for (int i = 0; i < partCount && i < IOV_MAX && fit > 0; ++i) {
                kept[keptCount] = parts[i];
                if ((long long)kept[keptCount].iov_len > fit)
                    kept[keptCount].iov_len = size_t(fit);
                fit -= (long long)kept[keptCount].iov_len;
                ++keptCount;
            }
            return next(fd, kept, keptCount);
        }
    }
    return next(fd, parts, partCount);
}

int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    // fsync is counted and can be struck, but it never touches the disk budget.
    if (armed && fdUnderFolder(fd) && strikes("fsync"))
        return fail(EIO);
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    if (armed && fdUnderFolder(fd) && strikes("fdatasync"))
        return fail(EIO);
    return next(fd);
}

int ftruncate(int fd, off_t length) noexcept
{
    static const auto next = real<int (*)(int, off_t)>("ftruncate");
    if (armed && fdUnderFolder(fd) && strikes("ftruncate"))
        return fail(EIO);
    return next(fd, length);
}

int ftruncate64(int fd, off64_t length) noexcept
{
    static const auto next = real<int (*)(int, off64_t)>("ftruncate64");
    // Counted under the same name as ftruncate, so a test sees one name whichever variant Qt
    // calls.
    if (armed && fdUnderFolder(fd) && strikes("ftruncate"))
        return fail(EIO);
    return next(fd, length);
}

int close(int fd)
{
    static const auto next = real<int (*)(int)>("close");
    // The handle is released either way, as the system does when a close reports an error.
    const bool fails = armed && fdUnderFolder(fd) && strikes("close");
    // The real close always runs, and only its reported result is replaced.
    const int result = next(fd);
    return fails ? fail(EIO) : result;
}

int rename(const char *from, const char *to) noexcept
{
    static const auto next = real<int (*)(const char *, const char *)>("rename");
    // A rename is counted when either end lies in the folder.
    if (armed && (pathUnderFolder(from) || pathUnderFolder(to)) && strikes("rename"))
        return fail(EIO);
    return next(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept
{
    static const auto next = real<int (*)(int, const char *, int, const char *)>("renameat");
    // Both names are checked against the current folder, not against fromDir or toDir.
    if (armed && (pathUnderFolder(from) || pathUnderFolder(to)) && strikes("rename"))
        return fail(EIO);
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    static const auto next = real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (armed && (pathUnderFolder(from) || pathUnderFolder(to)) && strikes("rename"))
        return fail(EIO);
    return next(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags) noexcept
{
    static const auto next = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    // Only the new name is checked, since the link it creates is what lands in the folder.
    if (armed && pathUnderFolder(to) && strikes("link"))
        return fail(EIO);
    return next(fromDir, from, toDir, to, flags);
}

} // extern "C"
