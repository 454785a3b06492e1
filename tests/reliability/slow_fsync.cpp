// Preloaded (LD_PRELOAD) to make the disk slow to sync, as a busy or failing
// one is: every fsync and fdatasync first appends a line to the file named by
// SLOW_FSYNC_MARK, then waits SLOW_FSYNC_SECONDS. The program's own children
// do not get it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* mark = nullptr;
unsigned delayUs = 0;

__attribute__((constructor)) void setUp() {
    mark = std::getenv("SLOW_FSYNC_MARK");
    if (const char* seconds = std::getenv("SLOW_FSYNC_SECONDS")) delayUs = unsigned(std::atof(seconds) * 1e6);
    unsetenv("LD_PRELOAD");
}

void slowly(const char* what) {
    if (mark && *mark) {
        if (FILE* f = std::fopen(mark, "a")) {
            std::fprintf(f, "%s\n", what);
            std::fclose(f);
        }
    }
    usleep(delayUs);
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    slowly("fsync");
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    slowly("fdatasync");
    return next(fd);
}
