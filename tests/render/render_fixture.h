/*
 * Shared ground for the render tests: a fixture that loads the test library into a runtime and
 * builds objects by symbol name, with the colours and probes that the expectations are written in.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "platform/library.h"
#include "platform/runtime.h"

// A runtime on the small library of this folder.
class RenderTest : public ::testing::Test {
protected:
    static std::filesystem::path assets() { return RENDER_TEST_ASSETS; }

    std::shared_ptr<rt::DisplayObject> make(const std::string& symbol) { return runtime.library().instantiate(symbol); }

    // GoogleTest constructs the fixture anew for each test, so no test sees objects or state left
    // by another.
    rt::Runtime runtime{rt::Library::load(assets()), rt::Services{}};
};

namespace colour {
constexpr std::uint32_t white = 0xffffffff;
constexpr std::uint32_t red = 0xffff0000;
constexpr std::uint32_t blue = 0xff0000ff;
constexpr std::uint32_t green = 0xff00ff00;
constexpr std::uint32_t slate = 0xff336699;
}  // namespace colour

// Padded to eight digits, so a clear pixel reads 0x00000000 and its alpha stays visible.
inline std::string hex(std::uint32_t pixel) {
    std::ostringstream out;
    out << "0x" << std::hex << std::setw(8) << std::setfill('0') << pixel;
    return out.str();
}

// One expected pixel, for tables of cases.
struct Probe {
    int x, y;
    std::uint32_t expected;
};
