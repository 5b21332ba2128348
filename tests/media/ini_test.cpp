#include "media/ini.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text.h"
#include "support/file_traps.h"
#include "temp_dir.h"

namespace {

std::vector<uint8_t> Gbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

std::string AsText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

class IniTest : public ::testing::Test {
 protected:
  void SetUp() override { ini.INIFileName(dir.File("user.ini")); }
  void WriteFile(const std::string& utf8) { WriteBytes(ini.INIFileName(), Gbk(utf8)); }
  std::string FileText() { return AsText(ReadBytes(ini.INIFileName())); }

  TempDir dir;
  classIniFile ini;
};

// A file laid out the way people and other programs write them, read key by key.
TEST_F(IniTest, ReadingFollowsTheProfileRules) {
  WriteFile(
      "; settings\r\n"
      "[Main]\r\n"
      "Name = 张三 \r\n"
      "quoted=\"  a b  \"\r\n"
      "single='x'\r\n"
      "lone=\"abc\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "empty=\r\n"
      "noeq\r\n"
      " \t tabbed\t=\t v w \t\r\n"
      "eq=a=b\r\n"
      "\r\n"
      "[main]\r\n"
      "other=hidden\r\n"
      "[ 章节 ]\r\n"
      "键=值\r\n"
      "[癩]\r\n"  // GBK B0 5D: the trail byte is "]"
      "k=bracket\r\n"
      "[丄]\r\n"  // GBK 81 41: the trail byte is "A"
      "丄=upper\r\n"
      "[X]\n"
      "lf=1\n"
      "[Y]\r"
      "cr=2\r"
      "[Z]\r\n"
      "last=no newline");
  const struct {
    const char *section, *key, *want;
  } cases[] = {
      {"Main", "Name", "张三"},
      {"MAIN", "name", "张三"},      // ASCII letters match in any case
      {" Main ", " Name ", "张三"},  // blanks around names are dropped
      {"Main", "quoted", "a b  "},   // one pair of quotes goes; leading blanks go, trailing stay
      {"Main", "single", "x"},
      {"Main", "lone", "\"abc"},  // an unmatched quote stays
      {"Main", "dup", "first"},   // the first of duplicate keys wins
      {"Main", "empty", ""},
      {"Main", "noeq", ""},
      {"Main", "tabbed", "v w"},
      {"Main", "eq", "a=b"},
      {"main", "other", ""},  // a duplicate section is never seen
      {"Main", "missing", ""},
      {"Nowhere", "Name", ""},
      {"章节", "键", "值"},
      {"癩", "k", "bracket"},
      {"丄", "丄", "upper"},
      {"乤", "乤", ""},  // GBK 81 61: a trail byte is not a letter to fold
      {"X", "lf", "1"},
      {"Y", "cr", "2"},
      {"Z", "last", "no newline"},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.want) << c.section << "/" << c.key;
}

TEST_F(IniTest, LongValuesAreCutAt1023BytesOnACharacterBoundary) {
  const std::string a1021(1021, 'a'), a1022(1022, 'a');
  const struct {
    std::string value, want;
  } cases[] = {
      {a1021 + "中", a1021 + "中"},  // exactly 1023 bytes
      {a1022 + "中", a1022},         // the character would need bytes 1023-1024
      {std::string(2000, 'b'), std::string(1023, 'b')},
      {std::string(600, 'c') + std::string(600, 'd'), std::string(600, 'c') + std::string(423, 'd')},
  };
  for (const auto& c : cases) {
    WriteFile("[s]\r\nk=" + c.value + "\r\n");
    EXPECT_EQ(ini.GetIniKey("s", "k"), c.want) << c.value.size();
  }
}

TEST_F(IniTest, ReadingNeverCreatesTheFile) {
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_FALSE(std::filesystem::exists(ini.INIFileName()));
  ini.DelIniKey("s", "k");
  ini.DelIniSec("s");
  EXPECT_FALSE(std::filesystem::exists(ini.INIFileName()));
}

TEST_F(IniTest, WritingCreatesFileSectionAndKeyAsGbkWithCrlf) {
  ini.WriteIniKey("用户", "名字", "中文");
  const std::vector<uint8_t> want = {'[',  0xD3, 0xC3, 0xBB, 0xA7, ']',  '\r', '\n', 0xC3, 0xFB,
                                     0xD7, 0xD6, '=',  0xD6, 0xD0, 0xCE, 0xC4, '\r', '\n'};
  EXPECT_EQ(ReadBytes(ini.INIFileName()), want);
  ini.WriteIniKey("用户", "room", "3");
  ini.WriteIniKey("Other", "x", "1");
  EXPECT_EQ(ini.GetIniKey("用户", "名字"), "中文");
  EXPECT_EQ(ini.GetIniKey("用户", "room"), "3");
  EXPECT_EQ(ini.GetIniKey("other", "X"), "1");
}

TEST_F(IniTest, WritingTouchesOnlyItsOwnLine) {
  WriteFile(
      "; keep me\n"
      "[A]\n"
      "Key = old \n"
      "key=second\n"
      "odd   line\n"
      "\n"
      "[B]\n"
      "b=1\n");
  ini.WriteIniKey("a", "KEY", "new");  // the key keeps its spelling; its duplicate stays
  ini.WriteIniKey("A", "added", "v");  // after the section's last line, before the blank one
  EXPECT_EQ(FileText(),
            "; keep me\r\n"
            "[A]\r\n"
            "Key=new\r\n"
            "key=second\r\n"
            "odd   line\r\n"
            "added=v\r\n"
            "\r\n"
            "[B]\r\n"
            "b=1\r\n");
}

// Many keys in one call: found whatever their case, new ones added in the order given after
// the section's last line, a key given twice keeping its last value; read back in one call.
TEST_F(IniTest, WritingAndReadingManyKeysOfOneSectionAtOnce) {
  WriteFile(
      "[A]\n"
      "Key=old\n"
      "\n"
      "[B]\n"
      "b=1\n");
  ini.WriteIniKeys("a", {{"new1", "x"}, {"KEY", "k"}, {"New1", "y"}, {"new2", "z"}, {"key", "k2"}});
  ini.WriteIniKeys("C", {{"c", "1"}, {"C", "2"}});
  EXPECT_EQ(FileText(),
            "[A]\r\n"
            "Key=k2\r\n"
            "new1=y\r\n"
            "new2=z\r\n"
            "\r\n"
            "[B]\r\n"
            "b=1\r\n"
            "[C]\r\n"
            "c=2\r\n");
  EXPECT_EQ(ini.GetIniKeys("A", {"NEW2", "missing", "key", "new1"}), (std::vector<std::string>{"z", "", "k2", "y"}));

  // A long section (the size a stored hand can reach) is written and read whole.
  std::vector<std::pair<std::string, std::string>> many;
  std::vector<std::string> names;
  for (int i = 0; i < 40000; ++i) {
    many.emplace_back("line(" + std::to_string(i) + ")", std::to_string(i * 7));
    names.push_back("LINE(" + std::to_string(i) + ")");
  }
  ini.WriteIniKeys("Long", many);
  ini.WriteIniKeys("Long", many);  // every key now stands: all are replaced in place
  const std::vector<std::string> got = ini.GetIniKeys("long", names);
  ASSERT_EQ(got.size(), many.size());
  for (size_t i = 0; i < many.size(); ++i) ASSERT_EQ(got[i], many[i].second) << i;
  EXPECT_EQ(ini.GetIniKey("B", "b"), "1");
}

TEST_F(IniTest, ValuesKeepInnerBlanksAndLoseOuterOnes) {
  ini.WriteIniKey("s", "k", "  a b  ");
  EXPECT_EQ(FileText(), "[s]\r\nk=  a b  \r\n");  // stored as written
  EXPECT_EQ(ini.GetIniKey("s", "k"), "a b");
}

// Line breaks in a written text could otherwise plant sections and keys of their own.
TEST_F(IniTest, LineBreaksAndZerosInWrittenTextsBecomeBlanks) {
  ini.WriteIniKey("s", "k", "a\r\n[evil]\nx=1");
  ini.WriteIniKey("s\n[t]", "j\r", std::string("p\0q", 3));
  EXPECT_EQ(FileText(), "[s]\r\nk=a  [evil] x=1\r\n[s [t]]\r\nj=p q\r\n");
  EXPECT_EQ(ini.GetIniKey("evil", "x"), "");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "a  [evil] x=1");
}

TEST_F(IniTest, DeletingKeysAndSections) {
  WriteFile(
      "[A]\r\nk=1\r\nK=2\r\nj=3\r\n"
      "[B]\r\nk=4\r\n"
      "[a]\r\nz=5\r\n");
  ini.DelIniKey("a", "k");  // every copy, so the key reads "" afterwards
  EXPECT_EQ(ini.GetIniKey("A", "k"), "");
  EXPECT_EQ(ini.GetIniKey("A", "j"), "3");
  EXPECT_EQ(ini.GetIniKey("B", "k"), "4");

  ini.DelIniSec("A");  // both sections of that name
  EXPECT_EQ(FileText(), "[B]\r\nk=4\r\n");
  EXPECT_EQ(ini.GetIniKey("A", "j"), "");
  EXPECT_EQ(ini.GetIniKey("A", "z"), "");

  ini.DelIniKey("B", "missing");
  ini.DelIniSec("missing");
  EXPECT_EQ(FileText(), "[B]\r\nk=4\r\n");
}

// A file saved by an editor as UTF-8 starts with a byte-order mark: its first section is read
// like any other, a write finds it instead of adding a second one, and the mark stays.
TEST_F(IniTest, ByteOrderMarkBeforeTheFirstSectionIsSkipped) {
  const std::string body = "[first]\r\nk=v\r\n[second]\r\nx=1\r\n";
  std::vector<uint8_t> bytes = {0xEF, 0xBB, 0xBF};
  bytes.insert(bytes.end(), body.begin(), body.end());
  WriteBytes(ini.INIFileName(), bytes);
  EXPECT_EQ(ini.GetIniKey("first", "k"), "v");
  EXPECT_EQ(ini.GetIniKey("second", "x"), "1");

  ini.WriteIniKey("first", "k", "w");
  EXPECT_EQ(FileText(), "\xEF\xBB\xBF[first]\r\nk=w\r\n[second]\r\nx=1\r\n");
  EXPECT_EQ(ini.GetIniKey("first", "k"), "w");

  // A file of the mark alone has no section yet; the first write adds one after the mark.
  WriteBytes(ini.INIFileName(), {0xEF, 0xBB, 0xBF});
  EXPECT_EQ(ini.GetIniKey("first", "k"), "");
  ini.WriteIniKey("s", "k", "1");
  EXPECT_EQ(FileText(), "\xEF\xBB\xBF\r\n[s]\r\nk=1\r\n");
}

// No file of the client's is anywhere near a mebibyte: one over it reads as absent and is left
// as it is by every write; one of exactly that size is still read.
TEST_F(IniTest, FileOverOneMebibyteReadsAsAbsent) {
  const std::string head = "[s]\r\nk=v\r\n;";
  for (const size_t size : {size_t(1) << 20, (size_t(1) << 20) + 1}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.resize(size, 'x');  // one long comment line after the key
    WriteBytes(ini.INIFileName(), bytes);
    const bool over = size > (size_t(1) << 20);
    EXPECT_EQ(ini.GetIniKey("s", "k"), over ? "" : "v");
    ini.WriteIniKey("s", "k", "new");
    ini.DelIniSec("s");
    if (over) {
      EXPECT_EQ(ReadBytes(ini.INIFileName()), bytes);
    } else {
      EXPECT_EQ(ini.GetIniKey("s", "k"), "");
    }
  }
}

TEST_F(IniTest, PathsWithBackslashesAndUnwritablePlaces) {
  std::filesystem::create_directory(dir.File("sub"));
  ini.INIFileName(dir.path() + "\\sub\\chat.ini");
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(AsText(ReadBytes(dir.File("sub/chat.ini"))), "[s]\r\nk=v\r\n");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "v");

  // A folder where the file should be, or a missing folder: nothing is read or written.
  ini.INIFileName(dir.File("sub"));
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  ini.INIFileName(dir.File("nofolder/x.ini"));
  ini.WriteIniKey("s", "k", "v");
  EXPECT_FALSE(std::filesystem::exists(dir.File("nofolder")));
  ini.INIFileName("");
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
}

// A link planted at the file's name or at the name of an earlier scratch file, pointing out of the
// folder: its target is never written; the file's name then holds a plain file with the keys.
TEST_F(IniTest, WritesNeverGoThroughALink) {
  const struct {
    const char* what;
    const char* link;
    bool oldFile;
  } cases[] = {{"link at the name", "user.ini", false},
               {"link at the old scratch name, no file", "user.ini.~tmp", false},
               {"link at the old scratch name, a file", "user.ini.~tmp", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir here;
    ini.INIFileName(here.File("user.ini"));
    if (c.oldFile) WriteFile("[s]\r\nold=1\r\n");
    testsupport::LinkTrap trap(here.File(c.link));
    ini.WriteIniKey("s", "k", "v");
    ini.WriteIniKeys("s", {{"a", "1"}, {"b", "2"}});
    ini.DelIniKey("s", "a");
    ini.DelIniSec("gone");
    EXPECT_TRUE(trap.TargetUntouched());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(ini.INIFileName())));
    EXPECT_EQ(ini.GetIniKey("s", "k"), "v");
    EXPECT_EQ(ini.GetIniKey("s", "b"), "2");
    EXPECT_EQ(ini.GetIniKey("s", "old"), c.oldFile ? "1" : "");
  }
}

// Writes that fail as on a full disk (nothing fits, or a part): the file keeps its bytes, and no
// file, scratch or new, is left; a file that was not there is not made.
TEST_F(IniTest, AFullDiskLeavesTheOldFileAndNothingElse) {
  const std::string old = "[s]\r\nk=old\r\n[t]\r\nx=1\r\n";
  const std::function<void()> writes[] = {
      [&] { ini.WriteIniKey("s", "k", std::string(200, 'v')); },
      [&] {
        ini.WriteIniKeys("u", {{"a", "1"}, {"b", std::string(200, 'w')}});
      },
      [&] { ini.DelIniKey("s", "k"); },
      [&] { ini.DelIniSec("t"); },
  };
  for (const rlim_t room : {rlim_t(0), rlim_t(10)}) {
    for (const auto& write : writes) {
      for (const bool there : {true, false}) {
        SCOPED_TRACE("room " + std::to_string(room) + (there ? ", file there" : ", no file"));
        TempDir here;
        ini.INIFileName(here.File("user.ini"));
        if (there) WriteFile(old);
        {
          testsupport::FileSizeLimit full(room);
          write();
        }
        if (there) {
          EXPECT_EQ(FileText(), old);
        }
        EXPECT_EQ(testsupport::FolderNames(here.path()),
                  there ? std::vector<std::string>{"user.ini"} : std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
