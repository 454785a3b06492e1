#pragma once

#include <string>

// The maker's web site and the store pages of the maker's four other apps.
namespace links {

// The site's root page with the campaign query.
std::string webSiteAddress();
// Store page k, 1 to 4.
std::string storeAddress(int k);

void openWebSite();
void openStoreLink(int k);

}  // namespace links
