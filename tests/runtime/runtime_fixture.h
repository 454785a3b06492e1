#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "tests/harness/test_platform.h"

// A runtime on the small test library of this folder, with one helper to put
// a symbol on the stage.
class RuntimeTest : public ::testing::Test {
protected:
    static std::filesystem::path assets() { return RUNTIME_TEST_ASSETS; }

    template <class T = rt::Clip>
    std::shared_ptr<T> show(const std::string& symbol, double x = 0, double y = 0) {
        auto object = std::dynamic_pointer_cast<T>(platform.runtime().library().instantiate(symbol));
        object->setPosition(x, y);
        platform.stage().addChild(object);
        return object;
    }

    harness::TestPlatform platform{assets()};
};
