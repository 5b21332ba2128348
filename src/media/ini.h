// Keys of one INI file, read and written with the behaviour of the platform's profile functions:
// section and key names match regardless of ASCII letter case, the first of duplicate sections
// or keys is the one seen, blanks around names and values are dropped on reading, one pair of
// surrounding quotes is dropped, reading never creates a file and writing creates what is
// missing. On disk the file is GBK text with CRLF lines. No operation reports an error: a file
// that cannot be read gives "", a file that cannot be written is left as it was.
#pragma once
#include <string>
#include <utility>
#include <vector>

class classIniFile {
 public:
  // Writes key = value into the section. CR, LF and NUL inside the texts become blanks, so a
  // value can never add lines of its own to the file.
  void WriteIniKey(const std::string& section, const std::string& key, const std::string& value);
  // Writes the keys into the section in one rewrite of the file: either all of them land or, when
  // the file cannot be written, none.
  void WriteIniKeys(const std::string& section, const std::vector<std::pair<std::string, std::string>>& keys);
  // The key's value without leading blanks, at most 1023 GBK bytes long (cut before a double-byte
  // character that would not fit); "" when the file, the section or the key is missing.
  std::string GetIniKey(const std::string& section, const std::string& key) const;
  // GetIniKey for each key, from one reading of the file.
  std::vector<std::string> GetIniKeys(const std::string& section, const std::vector<std::string>& keys) const;
  // Removes the key (every copy of it in the section, so that it reads "" afterwards).
  void DelIniKey(const std::string& section, const std::string& key);
  // Removes the section with all its keys (every section of that name).
  void DelIniSec(const std::string& section);

  // Full path of the file; "\" separators are accepted.
  void INIFileName(const std::string& path) { file_name_ = path; }
  const std::string& INIFileName() const { return file_name_; }

 private:
  std::string file_name_;
};
