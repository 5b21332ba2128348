// The user's folder, where the client writes its files: named by the convention from
// $XDG_DATA_HOME or the home folder and the program's name, and made on first use with mode 0700
// (its missing parents too), whatever the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <cstdlib>
#include <optional>
#include <string>

#include "../media/temp_dir.h"
#include "platform/services.h"

namespace {

// Sets an environment variable (or takes it away) for its lifetime.
class EnvSetting {
 public:
  EnvSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvSetting() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? st.st_mode & 07777 : 0;
}

TEST(UserFolder, NamedByTheConventionAndMadePrivateOnFirstUse) {
  const TempDir tmp;
  const std::string app = QCoreApplication::applicationName().toStdString();
  ASSERT_FALSE(app.empty());
  const mode_t umaskWas = ::umask(0);  // the folders are private even where the umask would not make them so
  const struct {
    const char* name;
    std::optional<std::string> xdg;
    std::string folder;    // below tmp
    std::string madeFrom;  // the first folder made, below tmp
  } cases[] = {
      {"XDG_DATA_HOME", "/xdg/data", "/xdg/data/" + app, "/xdg"},
      {"no XDG_DATA_HOME", std::nullopt, "/home/.local/share/" + app, "/home"},
      {"an empty XDG_DATA_HOME", "", "/home/.local/share/" + app, "/home"},
      // A relative one is not valid: it would name a folder below wherever the client started.
      {"a relative XDG_DATA_HOME", "relative/data", "/home/.local/share/" + app, "/home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(tmp.path() + "/home");
    std::filesystem::remove_all(tmp.path() + "/xdg");
    const EnvSetting home("HOME", tmp.path() + "/home");
    const EnvSetting xdg("XDG_DATA_HOME", c.xdg && !c.xdg->empty() && (*c.xdg)[0] == '/' ? tmp.path() + *c.xdg : c.xdg);
    const std::string folder = tmp.path() + c.folder;
    EXPECT_EQ(platform::UserDataPath(), folder);
    EXPECT_EQ(platform::UserDataFile("info.kv"), folder + "/info.kv");
    for (std::string at = folder; at.size() >= tmp.path().size() + c.madeFrom.size(); at = at.substr(0, at.rfind('/')))
      EXPECT_EQ(ModeOf(at), 0700u) << at;
    EXPECT_TRUE(platform::WriteFileReplacing(platform::UserDataFile("info.kv"), {'k', 'v'}));
    EXPECT_FALSE(std::filesystem::exists("relative"));
  }
  ::umask(umaskWas);

  // A folder that already stands keeps its mode.
  const EnvSetting xdg("XDG_DATA_HOME", tmp.path() + "/open");
  std::filesystem::create_directories(tmp.path() + "/open/" + app);
  ::chmod((tmp.path() + "/open/" + app).c_str(), 0755);
  EXPECT_EQ(platform::UserDataPath(), tmp.path() + "/open/" + app);
  EXPECT_EQ(ModeOf(tmp.path() + "/open/" + app), 0755u);
}

// A user's folder that cannot be made (a file stands in its way) is no folder to write in: the
// writes fail as in any folder that cannot be written, and nothing is made elsewhere.
TEST(UserFolder, OneThatCannotBeMadeTakesNoFile) {
  const TempDir tmp;
  WriteBytes(tmp.File("plain"), {'x'});
  const EnvSetting xdg("XDG_DATA_HOME", tmp.File("plain"));
  const std::string path = platform::UserDataFile("info.kv");
  EXPECT_EQ(path, tmp.File("plain") + "/" + QCoreApplication::applicationName().toStdString() + "/info.kv");
  EXPECT_FALSE(platform::WriteFileReplacing(path, {'k', 'v'}));
  EXPECT_FALSE(platform::FileExists(path));
  EXPECT_EQ(ReadBytes(tmp.File("plain")), std::vector<uint8_t>{'x'});
}

}  // namespace
