/*
 * Builds the web site and store addresses from the build settings and hands them to the platform's
 * link opener, doing nothing when that service is null.
 */
#include "app/links.h"

#include "app/build_settings.h"
#include "platform/runtime.h"

namespace links {

namespace {
void open(const std::string& address) {
    auto& opener = rt::Runtime::current().services().links;
    if (opener) opener->open(address);
}
}  // namespace

std::string webSiteAddress() {
    return std::string(settings::kWebSiteAddress) +
           "?utm_source=plumeFrolic&utm_medium=plumeFrolic&utm_campaign=plumeFrolic";
}

std::string storeAddress(int k) {
    // Pages count from 1 but the array from 0: k = 4 reads entry 3, while 0 or 5 gives an empty
    // string, which openStoreLink skips.
    if (k < 1 || k > 4) return {};
    return "https://" + std::string(settings::kStoreHost) + "/store/apps/details?id=" + settings::kStoreAppIds[k - 1];
}

void openWebSite() { open(webSiteAddress()); }

void openStoreLink(int k) {
    std::string address = storeAddress(k);
    if (!address.empty()) open(address);
}

}  // namespace links
