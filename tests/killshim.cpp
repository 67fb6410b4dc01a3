// Preloaded into a child process (LD_PRELOAD) to stop it as a crash would,
// right after its Nth successful rename (VORBLY_KILL_AFTER_RENAMES=N), or
// to fail every rename after the Nth as a pulled drive would
// (VORBLY_FAIL_AFTER_RENAMES=N, errno EIO), or to pause it there as SIGSTOP
// does, until the test sends SIGCONT (VORBLY_STOP_AFTER_RENAMES=N). Without
// any, renames pass through untouched.
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>

namespace {

int renamesLeft = -1;
int stopsLeft = -1;
int failAfter = -1;
int renames = 0;

int count(const char *name)
{
    const char *wanted = getenv(name);
    return wanted ? atoi(wanted) : 0;
}

void renamed()
{
    if (renamesLeft < 0)
        renamesLeft = count("VORBLY_KILL_AFTER_RENAMES");
    if (stopsLeft < 0)
        stopsLeft = count("VORBLY_STOP_AFTER_RENAMES");
    ++renames;
    if (renamesLeft > 0 && --renamesLeft == 0)
        raise(SIGKILL);
    if (stopsLeft > 0 && --stopsLeft == 0)
        raise(SIGSTOP);
}

// Whether this rename is to fail, the drive being "gone".
bool gone()
{
    if (failAfter < 0)
        failAfter = count("VORBLY_FAIL_AFTER_RENAMES");
    if (failAfter > 0 && renames >= failAfter) {
        errno = EIO;
        return true;
    }
    return false;
}

} // namespace

extern "C" {

int rename(const char *from, const char *to)
{
    int (*real)(const char *, const char *) = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    if (gone())
        return -1;
    const int result = real(from, to);
    if (result == 0)
        renamed();
    return result;
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    int (*real)(int, const char *, int, const char *) =
        reinterpret_cast<int (*)(int, const char *, int, const char *)>(dlsym(RTLD_NEXT, "renameat"));
    if (gone())
        return -1;
    const int result = real(fromDir, from, toDir, to);
    if (result == 0)
        renamed();
    return result;
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    int (*real)(int, const char *, int, const char *, unsigned int) =
        reinterpret_cast<int (*)(int, const char *, int, const char *, unsigned int)>(dlsym(RTLD_NEXT, "renameat2"));
    if (gone())
        return -1;
    const int result = real(fromDir, from, toDir, to, flags);
    if (result == 0)
        renamed();
    return result;
}

} // extern "C"
