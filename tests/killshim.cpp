// Preloaded into a child process (LD_PRELOAD) to kill it, as a crash or a
// pulled cable would, right after its Nth successful rename:
// VORBLY_KILL_AFTER_RENAMES=N. Without it, renames pass through untouched.
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>

namespace {

int renamesLeft = -1;

void renamed()
{
    if (renamesLeft < 0) {
        const char *wanted = getenv("VORBLY_KILL_AFTER_RENAMES");
        renamesLeft = wanted ? atoi(wanted) : 0;
    }
    if (renamesLeft > 0 && --renamesLeft == 0)
        raise(SIGKILL);
}

} // namespace

extern "C" {

int rename(const char *from, const char *to)
{
    int (*real)(const char *, const char *) = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result == 0)
        renamed();
    return result;
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    int (*real)(int, const char *, int, const char *) =
        reinterpret_cast<int (*)(int, const char *, int, const char *)>(dlsym(RTLD_NEXT, "renameat"));
    const int result = real(fromDir, from, toDir, to);
    if (result == 0)
        renamed();
    return result;
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    int (*real)(int, const char *, int, const char *, unsigned int) =
        reinterpret_cast<int (*)(int, const char *, int, const char *, unsigned int)>(dlsym(RTLD_NEXT, "renameat2"));
    const int result = real(fromDir, from, toDir, to, flags);
    if (result == 0)
        renamed();
    return result;
}

} // extern "C"
