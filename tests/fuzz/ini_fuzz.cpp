// Fuzz target for INI files: the input is "section\nkey\nvalue\n" and then the file's bytes. The
// file is read, a key written, read again, deleted, and its section deleted, as the client's
// settings code does. Where the names and the value are plain words the results are exact: the
// written value reads back, a neighbouring key keeps its value, and deleted things read "".
#include <cstdio>
#include <string>

#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"
#include "media/ini.h"
#include "platform/text.h"

namespace {

bool PlainWord(const std::string& s, bool emptyOk) {
  if (s.empty()) return emptyOk;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '_' || c == '.')) return false;
  return true;
}

// The next line of the input's head, at most `max` bytes, as UTF-8 text.
std::string NextField(const uint8_t* data, size_t size, size_t& at, size_t max) {
  size_t end = at;
  while (end < size && end - at < max && data[end] != '\n') ++end;
  std::string field(reinterpret_cast<const char*>(data + at), end - at);
  at = end < size ? end + 1 : end;
  return platform::GbkToUtf8(std::vector<uint8_t>(field.begin(), field.end()));
}

void CheckRead(const std::string& value) {
  FUZZ_CHECK(platform::Utf8ToGbk(value).size() <= 1023, "a value longer than the reader's buffer");
}

}  // namespace

namespace fuzztarget {

int Ini(const uint8_t* data, size_t size) {
  const std::string path = fuzzapp::Ensure() + "/fuzz.ini";
  size_t at = 0;
  const std::string section = NextField(data, size, at, 64);
  const std::string key = NextField(data, size, at, 64);
  const std::string value = NextField(data, size, at, 2048);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + at, 1, size - at, f);
    std::fclose(f);
  }
  classIniFile ini;
  ini.INIFileName(path);
  const std::string probe = key + "_2";  // another key of the same section
  const std::string probeBefore = ini.GetIniKey(section, probe);
  CheckRead(ini.GetIniKey(section, key));
  CheckRead(probeBefore);

  ini.WriteIniKey(section, key, value);
  const std::string written = ini.GetIniKey(section, key);
  CheckRead(written);
  const bool plain =
      size - at <= (1u << 20) && PlainWord(section, false) && PlainWord(key, false) && PlainWord(value, true);
  if (plain) {
    FUZZ_CHECK(written == value, "a written value does not read back");
    FUZZ_CHECK(ini.GetIniKey(section, probe) == probeBefore, "a write changed another key");
  }

  ini.DelIniKey(section, key);
  if (plain) {
    FUZZ_CHECK(ini.GetIniKey(section, key).empty(), "a deleted key still reads");
    FUZZ_CHECK(ini.GetIniKey(section, probe) == probeBefore, "a delete changed another key");
  }
  ini.DelIniSec(section);
  if (plain) FUZZ_CHECK(ini.GetIniKey(section, probe).empty(), "a key of a deleted section still reads");
  std::remove(path.c_str());
  return 0;
}

}  // namespace fuzztarget
