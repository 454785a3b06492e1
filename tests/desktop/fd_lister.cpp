// Stands in for a child program: writes the descriptors it was started with
// (space-separated, ascending) to the file named by its last argument.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::set<int> open;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return 3;
    for (dirent* entry; (entry = readdir(fds));) {
        if (entry->d_name[0] == '.') continue;
        int fd = std::atoi(entry->d_name);
        if (fd != dirfd(fds)) open.insert(fd);
    }
    closedir(fds);
    FILE* out = std::fopen(argv[argc - 1], "w");
    if (!out) return 4;
    const char* sep = "";
    for (int fd : open) {
        std::fprintf(out, "%s%d", sep, fd);
        sep = " ";
    }
    return std::fclose(out) == 0 ? 0 : 5;
}
