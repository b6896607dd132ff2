#pragma once
// Opens an outside page in the desktop's browser.

#include <string>

namespace engine {

/// Starts `program` (the desktop's opener, found on PATH) with the address as its one argument,
/// without a shell, and does not wait for it. False when it could not be started.
bool openInSystemBrowser(const std::string& url, const std::string& program = "xdg-open");

} // namespace engine
