// Logging, one category per subsystem ("mj.connection", "mj.play", ...); silent by default,
// switched on with QT_LOGGING_RULES="mj.*=true".
#pragma once
#include <functional>
#include <string>

namespace platform {
void LogDebug(const char* category, const std::string& line);
void LogWarning(const char* category, const std::string& line);

// Tests: every warning line also goes to this hook, whatever its category's level; an empty
// hook sends none.
using WarningHook = std::function<void(const std::string& category, const std::string& line)>;
void SetWarningHook(WarningHook hook);
}  // namespace platform
