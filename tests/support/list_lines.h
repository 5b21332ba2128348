// A list box's lines as plain strings, so tests compare whole lists and count or find lines.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace testsupport {

using Lines = std::vector<std::string>;

inline Lines ListLines(const platform::ListBox& list) {
  Lines out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

inline int Count(const Lines& lines, const std::string& text) {
  return int(std::count(lines.begin(), lines.end(), text));
}

inline bool Has(const Lines& lines, const std::string& text) { return Count(lines, text) > 0; }

}  // namespace testsupport
