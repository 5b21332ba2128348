/*
 * Formats numbers and right-aligns text for the result columns, counting UTF-8 characters rather
 * than bytes.
 */
#include "results/number_text.h"

#include <cmath>
#include <cstdio>

#include "platform/text.h"

std::string NumberText(double v) {
  char buf[64];
  // Zero prints as 0, also for -0.0; whole values of 1e15 or more in size fall to %.15g.
  if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
  else std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string NumberText(int64_t v) { return std::to_string(v); }

std::string AlignRight(const std::string& text, size_t n) {
  const size_t len = platform::Utf8Length(text);
  return len >= n ? text : std::string(n - len, ' ') + text;
}
