// What a hostile or broken machine does to the files the client writes: a symbolic link planted
// at a name it writes, pointing out of its folder, a full disk (a file-size limit on the test
// process, which makes writes fail the way a full disk does, without mounting anything) and a
// program folder that cannot be written, with the listing that tells whether it was.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

// While it lives, no file of the process grows past `bytes` (a write beyond fails with EFBIG,
// SIGXFSZ ignored); the limit and the signal's handler come back as they were at its end, so
// nothing leaks into the next test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit r = old_;
    r.rlim_cur = old_.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, old_.rlim_max);
    setrlimit(RLIMIT_FSIZE, &r);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_ = SIG_DFL;
};

// The names in a folder, sorted: what a write left behind.
inline std::vector<std::string> FolderNames(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Every entry below the folder, the folder itself too, each with its type, size and modification
// time in nanoseconds, sorted, as `find DIR -printf '%p %s %T@'` lists them: a folder whose listing
// is the same afterwards was not written in. This, not the permission bits, is the test of "not
// written": root writes in a read-only folder all the same.
inline std::vector<std::string> FolderListing(const std::string& dir) {
  std::vector<std::string> out;
  const auto line = [&out](const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    const char type = S_ISDIR(st.st_mode) ? 'd' : S_ISLNK(st.st_mode) ? 'l' : S_ISREG(st.st_mode) ? 'f' : '?';
    out.push_back(path + " " + type + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec));
  };
  line(dir);
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != decltype(it)(); it.increment(ec))
    line(it->path().string());
  std::sort(out.begin(), out.end());
  return out;
}

// While it lives, the folder and everything below it lose their write permissions, as a program
// folder installed by root is to its user; they come back at its end.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (!it->is_symlink()) kept_.push_back(it->path().string());
    kept_.push_back(dir);  // the folder last: its entries are still reachable until then
    for (const std::string& p : kept_) {
      struct stat st {};
      modes_.push_back(::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0755);
      ::chmod(p.c_str(), modes_.back() & ~mode_t(0222));
    }
  }
  ~ReadOnlyFolder() {
    for (size_t i = kept_.size(); i-- > 0;) ::chmod(kept_[i].c_str(), modes_[i]);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::vector<std::string> kept_;
  std::vector<mode_t> modes_;
};

inline std::string FileText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A file outside the folder under test and a link to it at `at`; the file's text must survive
// whatever is written at `at`.
class LinkTrap {
 public:
  explicit LinkTrap(const std::string& at, const std::string& text = "outside the folder\n") : at_(at), text_(text) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mjtrap-XXXXXX").string();
    if (char* p = mkdtemp(tmpl.data())) dir_ = p;
    std::ofstream(Target(), std::ios::binary) << text_;
    std::filesystem::create_symlink(Target(), at_);
  }
  ~LinkTrap() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LinkTrap(const LinkTrap&) = delete;
  LinkTrap& operator=(const LinkTrap&) = delete;

  std::string Target() const { return dir_ + "/target"; }
  // True while the target holds exactly what it was made with and nothing else appeared beside it.
  bool TargetUntouched() const { return FileText(Target()) == text_ && FolderNames(dir_).size() == 1; }
  // True when a plain file stands at the link's name now (the link was replaced, not followed).
  bool ReplacedByFile() const { return std::filesystem::is_regular_file(std::filesystem::symlink_status(at_)); }
  bool StillALink() const { return std::filesystem::is_symlink(std::filesystem::symlink_status(at_)); }

 private:
  std::string at_, text_, dir_;
};

}  // namespace testsupport
