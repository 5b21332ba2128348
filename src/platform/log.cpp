#include "platform/log.h"

#include <QLoggingCategory>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform {

static QLoggingCategory& Category(const char* name) {
  // Categories are created on first use and live for the program; default level: silent.
  static std::map<std::string, std::unique_ptr<QLoggingCategory>> cats;
  auto it = cats.find(name);
  if (it == cats.end()) {
    it = cats.emplace(name, nullptr).first;
    // The category keeps the pointer: hand it the map's own copy of the name.
    it->second = std::make_unique<QLoggingCategory>(it->first.c_str(), QtCriticalMsg);
  }
  return *it->second;
}

void LogDebug(const char* category, const std::string& line) {
  auto& c = Category(category);
  if (c.isDebugEnabled()) QMessageLogger(nullptr, 0, nullptr, c.categoryName()).debug("%s", line.c_str());
}

static WarningHook& Hook() {
  static WarningHook hook;
  return hook;
}

void SetWarningHook(WarningHook hook) { Hook() = std::move(hook); }

void LogWarning(const char* category, const std::string& line) {
  if (Hook()) Hook()(category, line);
  auto& c = Category(category);
  if (c.isWarningEnabled()) QMessageLogger(nullptr, 0, nullptr, c.categoryName()).warning("%s", line.c_str());
}

}  // namespace platform
