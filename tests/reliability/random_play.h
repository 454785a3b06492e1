#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Seeded random play of the whole game on the headless platform: taps
// anywhere and on shown controls, drags (out of the window, onto controls,
// interrupted midway), presses released elsewhere, the pointer leaving the
// window, keys, activations, timeline ticks and save answers, with the game's
// invariants and a model of the shown step checked after every event.
namespace reliability {

struct PlayOptions {
    std::uint64_t seed = 1;
    long events = 20000;
};

// What a run reached, so a test can tell that the walk went everywhere.
struct Coverage {
    long events = 0;
    int games = 0;
    int quits = 0;
    std::set<std::string> screens;                 // screen classes shown
    std::map<std::string, std::set<int>> frames;   // level host -> sequence frames seen
    std::map<std::string, int> endFrames;          // level host -> its end frame
    std::map<std::string, int> endsReached;        // level host -> how often its end step was entered
    std::map<std::string, long> kinds;             // events by kind
    int savesCompleted = 0, savesCancelled = 0, savesFailed = 0;
};

struct Failure {
    std::uint64_t seed = 0;
    long event = 0;      // index over the whole run, from 0
    int game = 0;        // which game of the run, from 1
    std::string what;
    std::vector<std::string> recent;  // the last events, oldest first
};

struct PlayResult {
    Coverage coverage;
    std::optional<Failure> failure;
};

// Plays until `events` events have run or an invariant breaks. Deterministic
// for a seed: the same seed and count repeat the same walk.
PlayResult play(const PlayOptions& options);

// The failure, with the seed and event index to repeat it.
std::string describe(const Failure& failure);
// One summary of what a run reached.
void printCoverage(std::ostream& out, const Coverage& coverage);
// Empty when the run reached every screen, every frame of every level (the end
// steps too), a quit, and every kind of save answer; else what it missed.
std::vector<std::string> missing(const Coverage& coverage);

}  // namespace reliability
