// make_broken_assets: a copy of the game's assets with one fault, for the
// start-up fault tests of the real program. Prints the broken file.
#include <exception>
#include <iostream>
#include <string>

#include "tests/reliability/broken_assets.h"

int main(int argc, char** argv) {
    // The fault names, one a line, for scripts that run every case.
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& f : reliability::assetFaults()) std::cout << f.name << "\n";
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: make_broken_assets ASSETS COPY FAULT, or --list\nfaults:";
        for (const auto& f : reliability::assetFaults()) std::cerr << "\n  " << f.name << ": " << f.description;
        std::cerr << "\n";
        return 2;
    }
    try {
        std::cout << reliability::makeBrokenAssets(argv[1], argv[2], argv[3]).string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make_broken_assets: " << e.what() << "\n";
        return 1;
    }
}
