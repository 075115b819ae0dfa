// Preloaded into vornak-tool by the tests (LD_PRELOAD): the Nth call of
// fsync, N from VORNAK_KILL_AT_SYNC, kills the process with SIGKILL before
// it syncs, as a kill -9 or a power cut would at that moment. A write is
// then done but not yet moved into place (a file's fsync) or moved but not
// yet durable (its folder's), the two moments a half-made file could show.
// Linux only: the tool calls the C library's fsync there.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

extern "C" int fsync(int fd) {
    static int calls = 0;
    const char* killAt = std::getenv("VORNAK_KILL_AT_SYNC");
    if (killAt && ++calls == std::atoi(killAt)) {
        std::raise(SIGKILL);
    }
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}
