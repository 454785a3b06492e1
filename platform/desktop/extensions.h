#pragma once

#include <iostream>

#include "platform/services.h"

namespace rt::desktop {

// The desktop has no ad network: the extension says so and does nothing.
class UnsupportedAds : public AdsExtension {
public:
    bool isSupported() override { return false; }
    void initialise(const std::string&) override {}
    void showBanner(BannerKind, HorizontalAlign, VerticalAlign) override {}
    void loadInterstitial(const std::string&, bool) override {}
};

// Nor a store rating service.
class UnsupportedRating : public RatingExtension {
public:
    bool isSupported() override { return false; }
    void create(const RatingPromptTexts&, int, int, int, int) override {}
    void launch() override {}
};

// Trace lines as they stand, one per line, flushed so a reader sees them at once.
class StreamTrace : public TraceConsole {
public:
    explicit StreamTrace(std::ostream& out = std::cout) : out_(out) {}
    void trace(const std::string& line) override;

private:
    std::ostream& out_;
};

}  // namespace rt::desktop
