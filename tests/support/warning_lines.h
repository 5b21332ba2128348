// The warning lines the client logs in one category while a recorder lives, whatever the
// category's level, so that a test can see that bad input was refused with a line saying so.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace testsupport {

class WarningLines {
 public:
  explicit WarningLines(std::string category) : category_(std::move(category)) {
    platform::SetWarningHook([this](const std::string& c, const std::string& line) {
      if (c == category_) lines_.push_back(line);
    });
  }
  ~WarningLines() { platform::SetWarningHook({}); }
  WarningLines(const WarningLines&) = delete;
  WarningLines& operator=(const WarningLines&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // Lines holding every one of the parts.
  int Count(std::initializer_list<std::string> parts) const {
    int n = 0;
    for (const auto& l : lines_) {
      bool all = true;
      for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
      n += all ? 1 : 0;
    }
    return n;
  }

 private:
  std::string category_;
  std::vector<std::string> lines_;
};

}  // namespace testsupport
