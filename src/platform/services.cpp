#include "platform/services.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/file_replace.h"

namespace platform {

namespace {
struct Services {
  std::string command_line;
  std::string app_path;
  bool app_path_set = false;
  int screen_w = 0, screen_h = 0;
  std::unique_ptr<QLockFile> lock;
  EndProgramHandler end_handler;
  std::string user_data_unmade;  // the user's folder that could not be made, said once
};
Services& S() {
  static Services s;
  return s;
}
}  // namespace

std::string CommandLine() { return S().command_line; }
void SetCommandLine(const std::string& line) { S().command_line = line; }

void SetCommandLineFromArgs(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += QString::fromLocal8Bit(argv[i]).toStdString();
  }
  S().command_line = line;
}

std::string AppPath() {
  if (S().app_path_set) return S().app_path;
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  return QDir::currentPath().toStdString();
}
void SetAppPath(const std::string& folder) {
  S().app_path = folder;
  S().app_path_set = true;
}

namespace {
// Makes every missing folder of the absolute path, each with mode 0700 whatever the umask, as the
// user's data folders are made. True when the path is a folder afterwards; otherwise why not.
bool MakePrivateFolders(const std::string& path, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  for (size_t from = 1;; ++from) {
    const size_t slash = path.find('/', from);
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) == 0) {
      (void)::chmod(part.c_str(), 0700);
    } else if (errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
    from = slash;
  }
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "it is not a folder";
    return false;
  }
  return true;
}
}  // namespace

std::string UserDataPath() {
  const QString name = QCoreApplication::applicationName();
  if (name.isEmpty()) return "";  // no program: no folder of its own to name
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // A relative XDG_DATA_HOME is not valid and is ignored, as the convention says: it would put the
  // user's files in whatever folder the client was started from, the program folder among them.
  if (QDir::isRelativePath(folder)) folder = QDir::homePath() + "/.local/share/" + name;
  const std::string path = QDir::cleanPath(folder).toStdString();
  if (path.empty() || path == "/") return "";
  std::string why;
  if (!MakePrivateFolders(path, why) && S().user_data_unmade != path) {
    S().user_data_unmade = path;
    std::fprintf(stderr,
                 "mjclient: the user's data folder %s cannot be made (%s): hand boards, the stake and the "
                 "match configuration are not kept\n",
                 path.c_str(), why.c_str());
  }
  return path;
}

std::string UserDataFile(const std::string& name) {
  const std::string folder = UserDataPath();
  return folder.empty() ? std::string() : folder + "/" + name;
}

namespace {
// The temp folder as the environment names it. Qt's own answer makes a TMPDIR that does not exist
// an empty path, which would put the lock in whatever folder the program was started in, where a
// copy started from another folder never sees it.
QString TempFolder() {
  const QString named = qEnvironmentVariable("TMPDIR");
  return named.isEmpty() ? QDir::tempPath() : QDir::cleanPath(named);
}
}  // namespace

InstanceLock AcquireSingleInstance(const std::string& name) {
  auto path = QDir(TempFolder()).filePath(QString::fromStdString(name) + ".lock");
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);  // only a live holder counts
  if (!lock->tryLock(0)) {
    // Only a lock file that a live copy holds means another copy; a lock file that cannot be
    // made at all (a folder that is missing, not a folder, or not writable) means no such thing.
    return lock->error() == QLockFile::LockFailedError ? InstanceLock::kHeld : InstanceLock::kCannotMake;
  }
  S().lock = std::move(lock);
  return InstanceLock::kTaken;
}
void ReleaseSingleInstance() { S().lock.reset(); }
std::string SingleInstanceFolder() { return TempFolder().toStdString(); }

int ScreenWidth() {
  if (S().screen_w > 0) return S().screen_w;
  auto* scr = QGuiApplication::primaryScreen();
  return scr ? scr->size().width() : 1024;
}
int ScreenHeight() {
  if (S().screen_h > 0) return S().screen_h;
  auto* scr = QGuiApplication::primaryScreen();
  return scr ? scr->size().height() : 768;
}
void SetScreenSize(int width, int height) {
  S().screen_w = width;
  S().screen_h = height;
}

std::string MapPath(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  QFileInfo fi(QString::fromStdString(MapPath(path)));
  return fi.exists() && fi.isFile();
}

bool DeleteFile(const std::string& path) {
  if (!FileExists(path)) return false;
  return QFile::remove(QString::fromStdString(MapPath(path)));
}

bool DirExists(const std::string& path) {
  if (path.empty()) return false;
  return QFileInfo(QString::fromStdString(MapPath(path))).isDir();
}

bool MakeDir(const std::string& path) {
  if (DirExists(path)) return true;
  if (path.empty()) return false;
  QDir().mkdir(QString::fromStdString(MapPath(path)));
  return DirExists(path);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes) {
  if (!FileExists(path)) return std::nullopt;
  QFile f(QString::fromStdString(MapPath(path)));
  if (!f.open(QIODevice::ReadOnly) || f.size() < 0 || uint64_t(f.size()) > maxBytes) return std::nullopt;
  const QByteArray b = f.readAll();
  if (b.size() != f.size()) return std::nullopt;
  return std::vector<uint8_t>(b.begin(), b.end());
}

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return false;
  ReplacingFile f;
  return f.Open(path) && f.Write(bytes) && f.Commit();
}

void EndProgram(int status, const std::string& reason) {
  if (S().end_handler) {
    S().end_handler(status);
    return;
  }
  if (!reason.empty()) std::fprintf(stderr, "mjclient: %s\n", reason.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  S().lock.reset();
  DiscardOpenScratchFiles();
  // The program ends where it stands: no unload event runs and nothing else is sent.
  std::_Exit(status);
}
void SetEndProgramHandler(EndProgramHandler h) { S().end_handler = std::move(h); }

void ResetServices() { S() = Services{}; }

}  // namespace platform
