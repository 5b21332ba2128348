/*
 * Converts between texts and numbers for the match subsystem: a lenient leading-number reader,
 * strict whole-text tag parsers that give nothing on bad or out-of-range input, half-to-even
 * rounding, case-blind replacing, trimming and splitting. Server times become calendar fields
 * through a day-count conversion with no time zone, then are formatted as a clock, a date, a
 * duration or an hour count.
 */
#include "match/match_text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/globals.h"

// Only spaces and tabs are skipped, and no exponent is read. Examples: "12个" gives 12, ".5" gives
// 0.5, "1e3" gives 1, and "-" and "abc" give 0.
double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (!digits) return 0;
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

std::optional<int16_t> TagNumber(const std::string& tag) {
  const std::string t = Trim(tag);
  // At most seven characters keeps strtol far from overflow before the range check; a lone sign is
  // rejected. Example: " 42 " gives 42, while "40000" gives nothing.
  if (t.empty() || t.size() > 7) return std::nullopt;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
  const long v = std::strtol(t.c_str(), nullptr, 10);
  if (v < -32768 || v > 32767) return std::nullopt;
  return int16_t(v);
}

int16_t TagValue(const std::string& tag) { return TagNumber(tag).value_or(0); }

std::optional<int32_t> TagLong(const std::string& tag) {
  const std::string t = Trim(tag);
  // Eleven characters still fit "-2147483648"; the range is checked on the 64-bit result.
  if (t.empty() || t.size() > 11) return std::nullopt;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return int32_t(v);
}

// Examples: 2.5 gives 2 and 3.5 gives 4; NaN and infinities give nothing.
std::optional<int32_t> RoundEven32(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // the default rounding mode: halves to even
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return int32_t(r);
}

// Only ASCII letters are lowered, so both lowered copies keep the byte positions of the originals,
// and hits found in them cut the original text. Matches do not overlap: replacing "aa" in "aaa"
// makes one hit.
std::string ReplaceNoCase(const std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
  };
  const std::string hay = lower(text), needle = lower(what);
  std::string out;
  size_t pos = 0;
  for (size_t hit; (hit = hay.find(needle, pos)) != std::string::npos; pos = hit + needle.size())
    out += text.substr(pos, hit - pos) + with;
  return out + text.substr(pos);
}

std::string Trim(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  return text.substr(a, b - a);
}

namespace {

// Civil date of a day number counted from 1970-01-01.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  // Counts in 400-year eras of 146097 days, with years starting in March, so January and February
  // belong to the next calendar year. Example: day 0 gives era 4, day of era 135080, year of era
  // 369, day of year 306 and month index 10, hence 1970-01-01.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

struct Moment {
  int year, month, day, hour, minute, second;
};
Moment MomentOf(int64_t t) {
  int64_t days = t / 86400, rest = t % 86400;
  // A negative remainder moves into the previous day: t = -1 gives 1969-12-31 23:59:59.
  if (rest < 0) rest += 86400, --days;
  Moment m{};
  CivilFromDays(days, m.year, m.month, m.day);
  m.hour = int(rest / 3600);
  m.minute = int(rest % 3600 / 60);
  m.second = int(rest % 60);
  return m;
}

// Example: 90061 gives 1 day and 3661 seconds, so "1天1小时1分1秒". A zero or negative remainder prints
// "0秒", and hours, minutes or seconds that are zero are left out.
std::string DurationText(int64_t t) {
  const int64_t d = t / 86400;
  int64_t r = t % 86400;
  std::string s;
  if (r <= 0) {
    s = "0秒";
  } else {
    if (r >= 3600) {
      s += std::to_string(r / 3600) + "小时";
      r %= 3600;
    }
    if (r >= 60) s += std::to_string(r / 60) + "分";
    if (r % 60 > 0) s += std::to_string(r % 60) + "秒";
  }
  if (d > 0) s = std::to_string(d) + "天" + s;
  return s;
}

}  // namespace

std::string TimeNumToStr(int64_t t, int flg) {
  if (flg == 0) return DurationText(t);
  const Moment m = MomentOf(t);
  char buf[32];
  if (G_MatchType == 1) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m.hour, m.minute, m.second);
  else std::snprintf(buf, sizeof buf, "%02d-%02d %02d:%02d:%02d", m.month, m.day, m.hour, m.minute, m.second);
  return buf;
}

// Hours are not folded into days: 90061 gives "25:01:01".
std::string StrDuration(int64_t t) {
  if (t <= 0) return "00:00:00";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(t / 3600),
                static_cast<long long>(t % 3600 / 60), static_cast<long long>(t % 60));
  return buf;
}

std::string ServerDateTimeText(int64_t t) {
  const Moment m = MomentOf(t);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute, m.second);
  return buf;
}

// Prints up to 15 significant digits: 12.0 gives "12" and 12.5 gives "12.5".
std::string ScoreText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Empty text gives one empty piece; "a,,b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
    out.push_back(text.substr(start, at - start));
  out.push_back(text.substr(start));
  return out;
}
