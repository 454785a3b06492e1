#include "app/ads.h"

#include "app/build_settings.h"
#include "platform/runtime.h"

namespace ads {

namespace {
// The extension when it is there and supported on this device, else null.
rt::AdsExtension* supported() {
    auto& extension = rt::Runtime::current().services().ads;
    return extension && extension->isSupported() ? extension.get() : nullptr;
}
}  // namespace

void startBanner() {
    rt::AdsExtension* extension = supported();
    if (!extension) return;
    extension->initialise(settings::kBannerUnitId);
    extension->showBanner(rt::BannerKind::Smart, rt::HorizontalAlign::Centre, rt::VerticalAlign::Bottom);
}

void requestInterstitial() {
    rt::AdsExtension* extension = supported();
    if (!extension) return;
    extension->loadInterstitial(settings::kInterstitialUnitId, true);
}

}  // namespace ads
