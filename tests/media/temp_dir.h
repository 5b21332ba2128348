// A scratch folder for one test, removed with everything in it at the end.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder; if it fails, path_
    // stays empty.
    std::string tmpl = (std::filesystem::temp_directory_path() / "mjtest-XXXXXX").string();
    if (char* p = mkdtemp(tmpl.data())) path_ = p;
  }
  ~TempDir() {
    std::error_code ec;
    // Removal errors go into ec instead of being thrown from the destructor, and an empty path
    // removes nothing.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Copies are refused, so two objects never remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Joins with a forward slash; name may hold subfolders such as common/music.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}
