/*
 * Gives the desktop tests the harness's file and environment helpers under one namespace, and adds
 * a splitter for recorded arguments and a polling loop with a time limit.
 */
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/temp_files.h"

namespace desktop_test {

namespace fs = std::filesystem;

using testfiles::listing;
using testfiles::readBytes;
using testfiles::readText;
using testfiles::ScopedEnv;
using testfiles::TempFolder;
using testfiles::writeText;

// NUL-separated records as the stand-in programs write them.
inline std::vector<std::string> splitNul(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '\0') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Marks a last record that lacks its NUL, so a recording cut short cannot compare equal:
    // "a\0b" gives "a" and "b<unterminated>". Empty records that do end in NUL are kept.
    if (!part.empty()) parts.push_back(part + "<unterminated>");
    return parts;
}

// Polls until done() or the deadline; true when done.
template <class Poll, class Done>
bool pollUntil(Poll poll, Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Checked before the first poll and again before the deadline, so work that is already done
    // needs no poll and a last-moment success still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace desktop_test
