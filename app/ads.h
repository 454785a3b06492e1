#pragma once

// The ad network; every call first asks whether ads are supported here.
namespace ads {

// A smart banner at the bottom centre, for the whole run.
void startBanner();
void requestInterstitial();

}  // namespace ads
