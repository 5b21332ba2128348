/*
 * Small helpers used across the client: timed waits, a plain number reader, wrapping text into a
 * list box by display width, padding, finding the smallest positive entry of g_seat_wealth_mult,
 * number text and seeding the random generator. The wrapping routine measures width through
 * IsSingleByteChar, counting a single-byte character as 1 and any other as 2.
 */
#include "media/small_routines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/globals.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/text.h"

int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }

// The seconds are rounded to whole milliseconds, so 0.0015 s sleeps for 2 ms.
void SleepSeconds(float seconds) { platform::SleepMs(std::lround(double(seconds) * 1000.0)); }

void WaitSeconds(float seconds) {
  // The monotonic clock, so that a wait across midnight still ends on time.
  const int64_t start = platform::MonotonicMs();
  for (;;) {
    float elapsed = float(platform::MonotonicMs() - start) / 1000.0f;
    if (elapsed > seconds) return;
    // Events are processed on every turn, so the UI keeps working during the wait; the loop ends
    // only once the elapsed time is strictly greater than seconds.
    platform::DoEvents();
  }
}

double Val(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t j = i;
  auto digits = [&] {
    const size_t from = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    return j > from;
  };
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  bool any = digits();
  if (j < text.size() && text[j] == '.') {
    ++j;
    // A fraction with no integer part, such as ".5", still counts as a number.
    any = digits() || any;
  }
  if (!any) return 0;
  if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
    size_t k = j + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // An exponent is taken only when a digit follows its optional sign.
    if (k < text.size() && text[k] >= '0' && text[k] <= '9') {
      j = k;
      digits();
    }
  }
  return std::strtod(text.substr(i, j - i).c_str(), nullptr);
}

bool IsSingleByteChar(const std::string& text) { return platform::AnsiCode(text) < 0x100; }

void AddWrappedText(platform::ListBox& list, const std::string& text, int16_t width) {
  std::vector<std::string> chars = platform::Utf8Chars(text);
  size_t n = 0;
  while (n < chars.size() && chars[n] != std::string(1, '\0')) ++n;
  if (n == 0) return;
  auto join = [&](size_t from, size_t to) {  // characters from..to, 1-based, inclusive
    std::string s;
    for (size_t k = from; k <= to && k <= n; ++k) s += chars[k - 1];
    return s;
  };
  size_t c = 1;
  int w = 0;
  for (size_t i = 1; i <= n; ++i) {
    // The first line includes the character that reached the width; later lines stop before it and
    // start with a blank. For width 4, "abcdefgh" gives "abcde" and " fgh".
    if (w >= width || i == n) {
      if (c == 1) {
        list.AddItem(join(1, i));
        c = i + 1;
      } else {
        list.AddItem(" " + join(c, i == n ? n : i - 1));
        c = i;
      }
      w = 0;
    }
    w += IsSingleByteChar(chars[i - 1]) ? 1 : 2;
  }
}

std::string PadRight(const std::string& text, int16_t len) {
  std::string s = text;
  // The padding counts UTF-8 characters, not display width.
  for (size_t n = platform::Utf8Length(text); int(n) < len; ++n) s += ' ';
  return s;
}

int32_t GetMinPositive() {
  int32_t best = 0;
  for (int32_t v : g_seat_wealth_mult)
    if (v > 0 && (best == 0 || v < best)) best = v;
  return best;
}

bool FileExists(const std::string& path) { return platform::FileExists(path); }

std::string DecimalText(double v) {
  char buf[40];
  if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

void RandomizeTimer() { platform::SeedRandom(uint32_t(platform::SecondsSinceMidnight() * 1000.0)); }
