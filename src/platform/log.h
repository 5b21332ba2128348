// Logging, one category per subsystem ("mj.connection", "mj.play", ...); silent by default,
// switched on with QT_LOGGING_RULES="mj.*=true".
#pragma once
#include <string>

namespace platform {
void LogDebug(const char* category, const std::string& line);
void LogWarning(const char* category, const std::string& line);
}  // namespace platform
