// The default browser: a web page opens there, outside the program. Only http and https
// addresses are opened. Tests replace the browser with a recorder.
#pragma once
#include <functional>
#include <string>

namespace platform {

// Hands the address to the default browser; false when it is not an http or https address (then
// nothing is opened) or the system refuses it.
bool OpenInBrowser(const std::string& url);

using BrowserHandler = std::function<bool(const std::string& url)>;
// Replaces the default browser; an empty handler restores it.
void SetBrowserHandler(BrowserHandler h);

}  // namespace platform
