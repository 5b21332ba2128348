/*
 * Reads numbers from texts, converts doubles to integers and writes them back as text. Val and
 * IsNumeric share NumberSpan and SkipBlanks, so both accept exactly the same syntax. The integer
 * conversions all round through RoundEven before they check or clamp the range. NumText chooses
 * between plain digits and a trimmed 15-digit form.
 */
#include "media/numbers.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace media {

namespace {

// Length of the number at the start of s (after blanks), 0 when there is none.
size_t NumberSpan(const std::string& s, size_t i) {
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // digits counts the integer and fraction digits together, so "5." and ".5" are numbers while
  // ".", "+" or "-" alone give 0.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    // The exponent is taken only when a digit follows it: in "3e+" the span is 1 and the "e+" is
    // left out.
    if (j > expStart) i = j;
  }
  return i - start;
}

size_t SkipBlanks(const std::string& s, size_t i = 0) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
  return i;
}

}  // namespace

double Val(const std::string& text) {
  const size_t i = SkipBlanks(text);
  const size_t n = NumberSpan(text, i);
  if (n == 0) return 0;
  // strtod sees only the span NumberSpan accepted, so any text after the number is ignored.
  const double v = std::strtod(text.substr(i, n).c_str(), nullptr);
  if (std::isnan(v)) return 0;
  // An overflow such as "1e400" becomes infinity in strtod and is returned as DBL_MAX with its
  // sign.
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

bool IsNumeric(const std::string& text) {
  const size_t i = SkipBlanks(text);
  const size_t n = NumberSpan(text, i);
  // For example " 12 " is numeric, while "12a" and "" are not.
  return n > 0 && SkipBlanks(text, i + n) == text.size();
}

double RoundEven(double v) {
  if (!std::isfinite(v)) return v;
  const double f = std::floor(v);
  const double d = v - f;
  if (d < 0.5) return f;
  if (d > 0.5) return f + 1;
  // This handles exact halves. For 2.5, f is 2 and even, giving 2. For -2.5, f is -3 and fmod
  // gives -1, so the result is -2.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double Fix(double v) { return std::trunc(v); }
double Int(double v) { return std::floor(v); }

std::optional<int16_t> ToInt16(double v) {
  const double r = RoundEven(v);
  // The range is checked after rounding, so 32767.4 gives 32767 but 32767.5 rounds to 32768 and
  // gives nothing.
  if (!std::isfinite(r) || r < -32768 || r > 32767) return std::nullopt;
  return int16_t(r);
}

std::optional<int32_t> ToInt32(double v) {
  const double r = RoundEven(v);
  if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return int32_t(r);
}

int16_t ClampInt16(double v) {
  if (std::isnan(v)) return 0;
  const double r = RoundEven(v);
  // Infinities pass through RoundEven unchanged and end up at the range limits.
  return r < -32768 ? int16_t(-32768) : r > 32767 ? int16_t(32767) : int16_t(r);
}

int32_t ClampInt32(double v) {
  if (std::isnan(v)) return 0;
  const double r = RoundEven(v);
  return r < -2147483648.0 ? INT32_MIN : r > 2147483647.0 ? INT32_MAX : int32_t(r);
}

std::string NumText(double v) {
  if (std::isnan(v)) return "0";
  if (v == 0) return "0";
  char buf[64];
  // Whole values below 10^15 are written as plain digits, such as "12345" or "-3".
  if (std::trunc(v) == v && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  // Trailing zeros of a fraction go, and the exponent is written E+20 rather than E+020.
  const size_t e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string expo = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  if (!expo.empty()) {
    const char sign = expo[1];
    size_t k = 2;
    while (k + 1 < expo.size() && expo[k] == '0') ++k;
    expo = std::string("E") + sign + expo.substr(k);
  }
  return mant + expo;
}

}  // namespace media
