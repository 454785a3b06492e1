// random_play: the long random-input run of the whole game on the headless
// platform. Prints what it reached; on a broken invariant, the seed and the
// event index to repeat it, and exits 1.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tests/reliability/random_play.h"

namespace {

const char* const kUsage =
    "usage: random_play [--events N] [--seed S]... [--no-coverage]\n"
    "\n"
    "Plays the game with N random events (default 100000) for each seed\n"
    "(default 7), checking the game's invariants after every event.\n"
    "  --events N      events per seed\n"
    "  --seed S        a seed; give several to run several walks\n"
    "  --no-coverage   do not fail when a walk missed a screen or a frame\n";

// Accepts only text that strtoull reads to its end: "12x" stops at the x and empty text yields no
// digits, so both return false. out is overwritten even then, so use it only on true.
bool number(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

// Exit status: 0 when each walk passed or help was asked for, 1 for a broken invariant or a
// coverage gap, 2 for unusable arguments.
int main(int argc, char** argv) {
    long events = 100000;
    std::vector<std::uint64_t> seeds;
    bool coverage = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        unsigned long long value = 0;
        // An option whose value is absent or malformed fails this test and ends in the last
        // branch, so "--events 12x" is refused by the name --events.
        if ((arg == "--events" || arg == "--seed") && i + 1 < argc && number(argv[i + 1], value)) {
            // A repeated --events replaces the earlier count, while seeds add up and run in the
            // order given.
            if (arg == "--events") events = long(value);
            else seeds.push_back(value);
            // Steps over the value just read, which would otherwise be parsed as an option and
            // refused.
            ++i;
        } else if (arg == "--no-coverage") {
            coverage = false;
        } else {
            std::cerr << (arg == "-h" || arg == "--help" ? "" : "random_play: cannot use '" + arg + "'\n") << kUsage;
            return arg == "-h" || arg == "--help" ? 0 : 2;
        }
    }
    // The default applies only when no seed was given: "--seed 3" walks 3 alone.
    if (seeds.empty()) seeds.push_back(7);

    int status = 0;
    for (auto seed : seeds) {
        std::cout << "seed " << seed << ": ";
        auto result = reliability::play({seed, events});
        if (result.failure) {
            std::cout << "FAILED\n" << reliability::describe(*result.failure);
            // Later seeds still run, and nothing sets the status back to 0.
            status = 1;
        } else {
            std::cout << "every invariant held\n";
        }
        reliability::printCoverage(std::cout, result.coverage);
        // A walk that broke an invariant stopped early, so its gaps would say nothing new.
        if (coverage && !result.failure)
            for (const auto& gap : reliability::missing(result.coverage)) {
                std::cout << "not reached: " << gap << "\n";
                status = 1;
            }
        std::cout << std::endl;
    }
    return status;
}
