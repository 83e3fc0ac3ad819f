// PageAddresses: the addresses of the privacy-policy and terms-of-use pages that the
// settings form opens in the browser. They are settings of the packaged document
// "Settings/Pages" (see resources/Settings/README.md), read at start (to report a broken
// document) and when a page is asked for.
#pragma once

#include <string>

struct PageAddresses {
    static constexpr const char* RESOURCE = "Settings/Pages";

    std::string privacyPolicy;
    std::string termsOfUse;

    // The document's "privacyPolicy" and "termsOfUse"; an address the document lacks (or a
    // missing or broken document) stays empty, with a warning naming it.
    static PageAddresses Load();
};
