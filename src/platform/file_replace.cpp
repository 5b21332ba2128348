#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>

#include "platform/log.h"
#include "platform/services.h"

namespace platform {

namespace {
constexpr const char* kLog = "mj.platform";

// Every scratch file created and not yet renamed or removed (UI thread only).
std::set<std::string>& LiveScratches() {
  static std::set<std::string> s;
  return s;
}

// A name nobody can plant a link at in advance: a name that is taken is never opened, and the
// next try draws another.
std::string ScratchName(const std::string& path) {
  static std::random_device rd;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".~%08x", unsigned(rd()));
  return path + suffix;
}

// True for a name that ScratchName made: a destination's name, ".~" and eight hex digits.
bool IsScratchName(const std::string& name) {
  const size_t n = name.size();
  if (n < 11 || name.compare(n - 10, 2, ".~") != 0) return false;
  for (size_t i = n - 8; i < n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::string Reason(int error) { return std::strerror(error); }
}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& path) {
  Discard();
  failed_ = false;
  path_ = MapPath(path);
  if (path_.empty() || path_.back() == '/') return false;
  // The new file keeps the permissions of the file it replaces; a link's target is not asked.
  struct stat old {};
  const bool keep_mode = ::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = ScratchName(path_);
    // O_EXCL with O_NOFOLLOW: an entry already at the name, a link above all, is never opened.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      fd_ = fd;
      scratch_ = name;
      LiveScratches().insert(name);
      if (keep_mode) (void)::fchmod(fd, old.st_mode & 07777);
      return true;
    }
    if (errno != EEXIST) break;
  }
  LogWarning(kLog, "cannot create a file beside " + path_ + ": " + Reason(errno));
  return false;
}

bool ReplacingFile::Write(const uint8_t* data, size_t size) {
  if (fd_ < 0 || failed_) return false;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A full disk or a size limit: the scratch file holds a part, which never takes the name.
      LogWarning(kLog, "cannot write " + path_ + ": " + Reason(n < 0 ? errno : ENOSPC));
      failed_ = true;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool ReplacingFile::Finish() {
  if (scratch_.empty()) return false;
  if (fd_ >= 0) {
    // Some file systems report a failed write only here.
    if (::close(fd_) != 0) {
      LogWarning(kLog, "cannot write " + path_ + ": " + Reason(errno));
      failed_ = true;
    }
    fd_ = -1;
  }
  if (failed_) {
    Discard();
    return false;
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (!Finish()) return false;
  struct stat at {};
  if (::lstat(path_.c_str(), &at) == 0 && S_ISLNK(at.st_mode))
    LogWarning(kLog, "the symbolic link " + path_ + " is replaced by a file; its target is left alone");
  // No fsync: these are a cache, settings and records; the rename alone keeps the old or the new.
  if (::rename(scratch_.c_str(), path_.c_str()) != 0) {
    LogWarning(kLog, "cannot put " + path_ + " in place: " + Reason(errno));
    Discard();
    return false;
  }
  LiveScratches().erase(scratch_);
  scratch_.clear();
  return true;
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!scratch_.empty()) {
    ::unlink(scratch_.c_str());
    LiveScratches().erase(scratch_);
    scratch_.clear();
  }
}

void DiscardOpenScratchFiles() {
  for (const std::string& name : LiveScratches()) ::unlink(name.c_str());
  LiveScratches().clear();
}

int RemoveLeftScratchFiles(const std::string& folder) {
  if (folder.empty()) return 0;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (!IsScratchName(name)) continue;
    const std::string path = folder + "/" + name;
    // Only a plain file: a scratch file is never anything else, and a link is not followed.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || LiveScratches().count(path)) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
      LogWarning(kLog, "removed " + path + ", left by a write that did not end");
    }
  }
  ::closedir(dir);
  return removed;
}

}  // namespace platform
