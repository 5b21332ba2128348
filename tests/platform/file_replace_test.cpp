// Files replaced whole: a link at the name is replaced and never written through, a full disk
// leaves the old file and no other, and a streamed file takes the name only when committed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../media/temp_dir.h"
#include "platform/file_replace.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "support/file_traps.h"

using testsupport::FileSizeLimit;
using testsupport::FolderNames;
using testsupport::LinkTrap;

namespace {

const std::vector<uint8_t> kNew(3000, 'n');

// A picture whose PNG is larger than the room the full-disk test leaves.
platform::Picture Square() {
  std::vector<uint32_t> argb(64 * 64);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  return platform::Picture::FromArgb(64, 64, argb);
}

mode_t Umask() {
  const mode_t m = umask(0);
  umask(m);
  return m;
}

// The client's ways of writing a whole file, each with a test of what a successful one left.
struct Writer {
  const char* what;
  std::function<bool(const std::string&)> write;
  std::function<bool(const std::vector<uint8_t>&)> wrote;
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> w = {
      {"bytes", [](const std::string& p) { return platform::WriteFileReplacing(p, kNew); },
       [](const std::vector<uint8_t>& b) { return b == kNew; }},
      {"png", [](const std::string& p) { return Square().SavePng(p); },
       [](const std::vector<uint8_t>& b) { return b.size() > 8 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G'; }},
      {"streamed",
       [](const std::string& p) {
         platform::ReplacingFile f;
         return f.Open(p) && f.Write(kNew.data(), 1000) && f.Write(kNew.data() + 1000, 2000) && f.Commit();
       },
       [](const std::vector<uint8_t>& b) { return b == kNew; }},
  };
  return w;
}

}  // namespace

TEST(FileReplace, WhateverStandsAtTheNameIsReplacedNeverWrittenThrough) {
  ASSERT_FALSE(Square().IsNull());
  enum At { kNothing, kOldFile, kLinkOut, kDanglingLink };
  const struct {
    const char* what;
    At at;
  } cases[] = {{"nothing", kNothing},
               {"an older file", kOldFile},
               {"a link out of the folder", kLinkOut},
               {"a link to nothing", kDanglingLink}};
  for (const Writer& w : Writers()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      TempDir dir;
      const std::string path = dir.File("cache.bin");
      std::unique_ptr<LinkTrap> trap;
      if (c.at == kOldFile) {
        WriteBytes(path, {'o', 'l', 'd'});
        chmod(path.c_str(), 0600);
      }
      if (c.at == kLinkOut) trap = std::make_unique<LinkTrap>(path);
      if (c.at == kDanglingLink) std::filesystem::create_symlink(dir.File("gone/nowhere"), path);
      ASSERT_TRUE(w.write(path));
      if (trap) {
        EXPECT_TRUE(trap->TargetUntouched());
      }
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
      EXPECT_TRUE(w.wrote(ReadBytes(path)));
      EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"cache.bin"});  // no scratch file left
      struct stat st {};
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, c.at == kOldFile ? 0600u : 0644u & ~Umask());
    }
  }
}

// A write that fails part-way (nothing fits, or a part fits) leaves the old file as it was, or no
// file where there was none, and never a scratch file.
TEST(FileReplace, AFullDiskLeavesTheOldFileAndNoOtherFile) {
  for (const Writer& w : Writers()) {
    for (const rlim_t room : {rlim_t(0), rlim_t(100)}) {
      for (const bool old : {false, true}) {
        SCOPED_TRACE(std::string(w.what) + ", room " + std::to_string(room) + (old ? ", old file" : ", no file"));
        TempDir dir;
        const std::string path = dir.File("cache.bin");
        if (old) WriteBytes(path, {'o', 'l', 'd'});
        bool wrote;
        {
          FileSizeLimit full(room);
          wrote = w.write(path);
        }
        EXPECT_FALSE(wrote);
        EXPECT_EQ(FolderNames(dir.path()), old ? std::vector<std::string>{"cache.bin"} : std::vector<std::string>{});
        if (old) {
          EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
        }
      }
    }
  }
  // The limit went with the guard: the same write now succeeds.
  TempDir dir;
  EXPECT_TRUE(platform::WriteFileReplacing(dir.File("after"), kNew));
  EXPECT_EQ(ReadBytes(dir.File("after")), kNew);
}

// A streamed file is read back before it takes its name; one never committed, or one whose
// destination cannot be replaced, leaves nothing.
TEST(FileReplace, AStreamedFileTakesTheNameOnlyWhenCommitted) {
  TempDir dir;
  const std::string path = dir.File("m.xml");
  WriteBytes(path, {'o', 'l', 'd'});
  {
    platform::ReplacingFile f;
    ASSERT_TRUE(f.Open(path));
    ASSERT_TRUE(f.Write(kNew));
    ASSERT_TRUE(f.Finish());
    EXPECT_EQ(ReadBytes(f.ScratchPath()), kNew);
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FolderNames(dir.path()).size(), 2u);
  }  // dropped without a commit
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"m.xml"});
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));

  platform::ReplacingFile f;
  ASSERT_TRUE(f.Open(path));
  f.Write(kNew);
  f.Discard();
  EXPECT_FALSE(f.Commit());
  EXPECT_FALSE(f.Write(kNew));
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"m.xml"});

  // A folder at the name is not replaced; a missing folder has no room for the scratch file.
  std::filesystem::create_directory(dir.File("sub"));
  EXPECT_FALSE(platform::WriteFileReplacing(dir.File("sub"), kNew));
  EXPECT_FALSE(platform::WriteFileReplacing(dir.File("missing/m.xml"), kNew));
  EXPECT_FALSE(platform::WriteFileReplacing("", kNew));
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"m.xml", "sub"}));
  EXPECT_TRUE(FolderNames(dir.File("sub")).empty());
}
