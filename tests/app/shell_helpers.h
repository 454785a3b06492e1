#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Exit_page.h"
#include "app/Main.h"
#include "app/mc_sond.h"
#include "tests/harness/test_platform.h"

namespace shell {

// The library symbol of the shown screen, or "" when none is shown.
inline std::string shownSymbol(const Main& main) {
    auto clip = std::dynamic_pointer_cast<rt::Clip>(main.shownScreen());
    return clip ? clip->symbolName() : std::string();
}

template <class T>
int childrenOfType(const rt::Container& parent) {
    int n = 0;
    for (const auto& child : parent.children())
        if (dynamic_cast<T*>(child.get())) ++n;
    return n;
}

// From the title to level selection, as the player goes.
inline void toLevelSelection(harness::TestPlatform& platform) {
    platform.click("playBtn");
    platform.click("help_btn");
}

// The query keys and values of an address, in order.
inline std::vector<std::pair<std::string, std::string>> queryOf(const std::string& address) {
    std::vector<std::pair<std::string, std::string>> out;
    auto q = address.find('?');
    if (q == std::string::npos) return out;
    std::string rest = address.substr(q + 1);
    std::size_t at = 0;
    while (at <= rest.size()) {
        std::size_t amp = rest.find('&', at);
        std::string pair = rest.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        auto eq = pair.find('=');
        out.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        at = amp + 1;
    }
    return out;
}

}  // namespace shell
