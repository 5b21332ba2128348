#include "media/ini.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"
#include "platform/text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Longest value the readers get, in bytes: a 1024-byte buffer less its terminating zero.
constexpr size_t kMaxValueBytes = 1023;

// The client's own files hold a few hundred lines; anything larger is not one of them, and is
// not read (each line is held several times over while a file is worked on).
constexpr size_t kMaxFileBytes = 1 << 20;

// Editors that save as UTF-8 may put this mark in front of the first line.
constexpr uint8_t kUtf8Bom[3] = {0xEF, 0xBB, 0xBF};

// GBK: a byte 0x81-0xFE starts a two-byte character. Trail bytes reach into the ASCII range
// (0x40-0x7E, "[", "]" and letters included), so every scan below walks whole characters.
size_t CharLen(const Bytes& s, size_t i) { return (s[i] >= 0x81 && s[i] <= 0xFE && i + 1 < s.size()) ? 2 : 1; }

bool IsBlank(uint8_t b) { return b == ' ' || b == '\t' || b == '\v' || b == '\f' || b == '\r' || b == '\n'; }

Bytes Trimmed(const Bytes& s, size_t begin, size_t end) {
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return Bytes(s.begin() + begin, s.begin() + end);
}

uint8_t AsciiLower(uint8_t b) { return (b >= 'A' && b <= 'Z') ? uint8_t(b + 32) : b; }

// A name with its single-byte letters lowered: two names are the same name exactly when their
// folded forms are equal (folding never touches a lead byte, so characters stay where they were).
std::string Folded(const Bytes& name) {
  std::string out(name.begin(), name.end());
  for (size_t i = 0; i < name.size(); i += CharLen(name, i))
    if (CharLen(name, i) == 1) out[i] = char(AsciiLower(name[i]));
  return out;
}

// Names match regardless of ASCII letter case; double-byte characters match exactly.
bool SameName(const Bytes& a, const Bytes& b) { return a.size() == b.size() && Folded(a) == Folded(b); }

// One line of the file, kept byte for byte so that rewriting the file changes only the lines
// an operation touches.
struct Line {
  enum Kind { kBlank, kSection, kKey } kind = kBlank;
  Bytes raw;
  Bytes name;   // section or key name, blanks dropped
  Bytes value;  // key value, blanks and one pair of surrounding quotes dropped
};

// from: where the line's text starts within raw (after a byte-order mark, on the first line).
Line ParseLine(Bytes raw, size_t from = 0) {
  Line line;
  line.raw = std::move(raw);
  const Bytes& s = line.raw;
  size_t i = from;
  while (i < s.size() && IsBlank(s[i])) ++i;
  if (i == s.size()) return line;
  if (s[i] == '[') {
    for (size_t j = i + 1; j < s.size(); j += CharLen(s, j)) {
      if (s[j] == ']') {
        line.kind = Line::kSection;
        line.name = Trimmed(s, i + 1, j);
        return line;
      }
    }
    // No closing bracket: the platform reads such a line as a key line.
  }
  line.kind = Line::kKey;
  size_t eq = s.size();
  for (size_t j = i; j < s.size(); j += CharLen(s, j)) {
    if (s[j] == '=') {
      eq = j;
      break;
    }
  }
  line.name = Trimmed(s, i, eq);
  if (eq < s.size()) {
    Bytes v = Trimmed(s, eq + 1, s.size());
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = Bytes(v.begin() + 1, v.end() - 1);
    line.value = std::move(v);
  }
  return line;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The file's lines; nothing when it is missing, larger than kMaxFileBytes or cannot be read
// whole. A byte-order mark stays in the first line's bytes (so a rewrite keeps it) and is
// skipped when the line is read.
std::optional<std::vector<Line>> ReadLines(const std::string& path) {
  if (path.empty()) return std::nullopt;
  File f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  Bytes data;
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
    if (data.size() + got > kMaxFileBytes) {
      platform::LogWarning("mj.media", "INI file over 1 MiB, read as absent: " + path);
      return std::nullopt;
    }
    data.insert(data.end(), buf, buf + got);
  }
  if (std::ferror(f.get())) return std::nullopt;
  const size_t bom = data.size() >= 3 && std::equal(kUtf8Bom, kUtf8Bom + 3, data.begin()) ? 3 : 0;

  // Lines end at LF, CRLF or a lone CR; neither byte occurs inside a GBK character.
  std::vector<Line> lines;
  size_t start = 0;
  for (size_t i = bom; i < data.size(); ++i) {
    if (data[i] == '\n' || data[i] == '\r') {
      lines.push_back(ParseLine(Bytes(data.begin() + start, data.begin() + i), lines.empty() ? bom : 0));
      if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < data.size()) lines.push_back(ParseLine(Bytes(data.begin() + start, data.end()), lines.empty() ? bom : 0));
  return lines;
}

// Writes the lines with CRLF endings and puts the file in place whole: a failed write leaves the
// old file as it was, and a link at the file's name is replaced rather than written through.
void WriteLines(const std::string& path, const std::vector<Line>& lines) {
  Bytes out;
  for (const Line& line : lines) {
    out.insert(out.end(), line.raw.begin(), line.raw.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  if (!platform::WriteFileReplacing(path, out)) platform::LogWarning("mj.media", "INI file not written: " + path);
}

// Index range [begin, end) of the lines below the first section header with this name, and the
// header's index; nothing when there is no such section.
struct SectionRange {
  size_t header, begin, end;
};

size_t SectionEnd(const std::vector<Line>& lines, size_t begin) {
  size_t end = begin;
  while (end < lines.size() && lines[end].kind != Line::kSection) ++end;
  return end;
}

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, const Bytes& name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Line::kSection && SameName(lines[i].name, name))
      return SectionRange{i, i + 1, SectionEnd(lines, i + 1)};
  }
  return std::nullopt;
}

// The section's keys by folded name, each at the first line that has it (the one a lookup
// finds). Built once per operation, so reading or writing many keys of a long section stays
// linear in the section.
using KeyIndex = std::unordered_map<std::string, size_t>;

KeyIndex IndexKeys(const std::vector<Line>& lines, const SectionRange& sec) {
  KeyIndex index;
  for (size_t i = sec.begin; i < sec.end; ++i)
    if (lines[i].kind == Line::kKey) index.emplace(Folded(lines[i].name), i);
  return index;
}

// A text bound for the file: GBK with line breaks and zeros turned into blanks.
Bytes FileText(const std::string& text) {
  Bytes b = platform::Utf8ToGbk(text);
  for (uint8_t& ch : b)
    if (ch == '\r' || ch == '\n' || ch == 0) ch = ' ';
  return b;
}

// A section or key name as it is written and looked up: blanks at either end dropped.
Bytes NameBytes(const std::string& text) {
  Bytes b = FileText(text);
  return Trimmed(b, 0, b.size());
}

Line KeyLine(const Bytes& key, const Bytes& value) {
  Bytes raw = key;
  raw.push_back('=');
  raw.insert(raw.end(), value.begin(), value.end());
  return ParseLine(std::move(raw));
}

Line SectionLine(const Bytes& name) {
  Bytes raw{'['};
  raw.insert(raw.end(), name.begin(), name.end());
  raw.push_back(']');
  return ParseLine(std::move(raw));
}

}  // namespace

namespace {
// A key's value as GetIniKey gives it.
std::string ValueOf(const Line& line) {
  const Bytes& v = line.value;
  // Cut to the buffer, never through a double-byte character.
  size_t len = 0;
  while (len < v.size()) {
    const size_t n = CharLen(v, len);
    if (len + n > kMaxValueBytes) break;
    len += n;
  }
  // The caller's buffer is pre-filled with blanks and trimmed: leading blanks go, while trailing
  // ones kept inside quotes are shielded by the terminating zero. Zeros are then removed.
  size_t begin = 0;
  while (begin < len && v[begin] == ' ') ++begin;
  Bytes out;
  for (size_t i = begin; i < len; ++i)
    if (v[i] != 0) out.push_back(v[i]);
  return platform::GbkToUtf8(out);
}
}  // namespace

std::string classIniFile::GetIniKey(const std::string& section, const std::string& key) const {
  return GetIniKeys(section, {key})[0];
}

std::vector<std::string> classIniFile::GetIniKeys(const std::string& section,
                                                  const std::vector<std::string>& keys) const {
  std::vector<std::string> out(keys.size());
  const auto lines = ReadLines(platform::MapPath(file_name_));
  if (!lines) return out;
  const auto sec = FindSection(*lines, NameBytes(section));
  if (!sec) return out;
  const KeyIndex index = IndexKeys(*lines, *sec);
  for (size_t i = 0; i < keys.size(); ++i)
    if (const auto at = index.find(Folded(NameBytes(keys[i]))); at != index.end())
      out[i] = ValueOf((*lines)[at->second]);
  return out;
}

namespace {
// Sets keys of one section in the lines: each replaced where it stands, or added to the section
// (made when missing) in the order given; a key given twice keeps the last value.
void SetKeys(std::vector<Line>& lines, const Bytes& sec_name, const std::vector<std::pair<Bytes, Bytes>>& keys) {
  auto sec = FindSection(lines, sec_name);
  if (!sec) {
    lines.push_back(SectionLine(sec_name));
    sec = SectionRange{lines.size() - 1, lines.size(), lines.size()};
  }
  KeyIndex index = IndexKeys(lines, *sec);
  // New keys go after the section's last non-blank line, so blank separators stay between
  // sections; they are gathered first and put in at once.
  size_t at_end = sec->end;
  while (at_end > sec->begin && lines[at_end - 1].kind == Line::kBlank) --at_end;
  std::vector<Line> added;
  for (const auto& [key_name, val] : keys) {
    const auto [at, is_new] = index.emplace(Folded(key_name), at_end + added.size());
    if (is_new) {
      added.push_back(KeyLine(key_name, val));
    } else {
      Line& line = at->second < at_end ? lines[at->second] : added[at->second - at_end];
      line = KeyLine(line.name, val);  // the key keeps its spelling
    }
  }
  lines.insert(lines.begin() + at_end, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}
}  // namespace

void classIniFile::WriteIniKey(const std::string& section, const std::string& key, const std::string& value) {
  WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const std::string& section,
                                const std::vector<std::pair<std::string, std::string>>& keys) {
  const std::string path = platform::MapPath(file_name_);
  if (path.empty()) return;
  std::vector<Line> lines;
  if (auto existing = ReadLines(path)) {
    lines = std::move(*existing);
  } else {
    // A file that is there but cannot be read is left alone rather than replaced.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || ec) return;
  }
  std::vector<std::pair<Bytes, Bytes>> named;
  named.reserve(keys.size());
  for (const auto& [key, value] : keys) named.emplace_back(NameBytes(key), FileText(value));
  SetKeys(lines, NameBytes(section), named);
  WriteLines(path, lines);
}

void classIniFile::DelIniKey(const std::string& section, const std::string& key) {
  const std::string path = platform::MapPath(file_name_);
  auto lines = ReadLines(path);
  if (!lines) return;
  const auto sec = FindSection(*lines, NameBytes(section));
  if (!sec) return;
  const Bytes key_name = NameBytes(key);
  bool changed = false;
  for (size_t i = sec->end; i-- > sec->begin;) {
    if ((*lines)[i].kind == Line::kKey && SameName((*lines)[i].name, key_name)) {
      lines->erase(lines->begin() + i);
      changed = true;
    }
  }
  if (changed) WriteLines(path, *lines);
}

void classIniFile::DelIniSec(const std::string& section) {
  const std::string path = platform::MapPath(file_name_);
  auto lines = ReadLines(path);
  if (!lines) return;
  const Bytes name = NameBytes(section);
  bool changed = false;
  while (const auto sec = FindSection(*lines, name)) {
    lines->erase(lines->begin() + sec->header, lines->begin() + sec->end);
    changed = true;
  }
  if (changed) WriteLines(path, *lines);
}
