/*
 * Accepts an outside address only when isWebAddress passes it, then records it in openedUrls_ and
 * hands it to the opener, if one is set.
 */
#include "platform/engine/Device.h"

#include <algorithm>

namespace engine {

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
    std::string_view rest;
    if (startsWith("https://"))
        rest = url.substr(8);
    else if (startsWith("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;
    // The cast keeps bytes above 127, as in UTF-8 text, from turning negative where char is signed
    // and being refused as control characters.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

bool Device::openUrl(std::string_view url) {
    if (!isWebAddress(url))
        return false;
    openedUrls_.emplace_back(url);
    if (urlOpener_)
        urlOpener_(openedUrls_.back());
    return true;
}

} // namespace engine
