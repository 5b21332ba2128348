// The match configuration file: its two small grammars, the file name taken from the address,
// the parse of real files (UTF-8 and GBK), and the announcement with its download from a
// loopback HTTP server on virtual time, its failures among them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../media/temp_dir.h"
#include "match/match_channel.h"
#include "match/match_config.h"
#include "match_fixture.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/file_traps.h"
#include "support/http_server.h"
#include "support/pump.h"

using namespace matchtest;

namespace {

void Catalogue() {
  g_goods.assign(3, GoodsItem{});
  g_goods[1].id = 7, g_goods[1].name = "参赛券", g_goods[1].unit = "张";
  g_goods[2].id = 3, g_goods[2].name = "香烟", g_goods[2].unit = "包";
  g_goods_num = 2;
}

std::string Md5Sum(const std::string& path) {
  std::string cmd = "md5sum '" + path + "'";
  std::FILE* p = popen(cmd.c_str(), "r");
  char buf[64] = {};
  const size_t n = p ? std::fread(buf, 1, 32, p) : 0;
  if (p) pclose(p);
  return std::string(buf, n);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A configuration file with two definitions; `m2` replaces the second one's element.
std::string ConfigXml(const std::string& m2 = "",
                      const std::string& head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") {
  return head +
         "<root><room_chip n=\"2\"><roomchipnum1 id=\"5\" num=\"300\"/><roomchipnum2 id=\"other\" num=\"100.5\"/>"
         "</room_chip><matchinfo n=\"2\">"
         "<m1 id=\"101\" na=\"周末大奖赛\" rm=\"每周六\" mtype=\"1\" ex=\"g:100;7:2\" ut=\"200\" utl=\"4\" "
         "des=\"八局积分\" "
         "rl=\"按积分排名\" pz=\"1;g:500;1:10|2-3;g:200|4-10;7:1\"/>" +
         (m2.empty()
              ? "<m2 id=\"102.5\" na=\"夜场赛\" rm=\"\" mtype=\"2\" ex=\"g:50\" ut=\"100\" utl=\"2\" des=\"\" rl=\"\" "
                "pz=\"1;g:100\"/>"
              : m2) +
         "</matchinfo></root>";
}

class Config : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetAppPath(dir.path());
    Catalogue();
  }
  // The configuration is kept in the user's folder (the case's own: the test main gives each
  // case one); `dir` is the program folder, which the client never writes.
  static std::string User(const std::string& name) { return platform::UserDataFile(name); }
  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(User(name), std::ios::binary) << text;
  }
  // Announces the file at `path` of the loopback server with the digest.
  void Announce(const std::string& url, const std::string& md5, uint32_t roomBase = 0) {
    FrameWriter w = ChannelFrame(80);
    w.gbk(16, md5, 32);
    const size_t n = w.gbk(48, url, 208);
    w.u32le(48 + n + 4, roomBase);
    Deliver(w.frame());
  }
  // Runs events (the loopback server's among them) until the download is over.
  bool Settle() {
    return PumpUntil([] { return !MatchConfigDownloading; }, 5000);
  }
  TempDir dir;
  testsupport::HttpServer http;
};

}  // namespace

TEST(MatchConfigGrammar, FeeTexts) {
  Catalogue();
  const std::pair<const char*, const char*> cases[] = {{"g:100", "100金币"},
                                                       {"g:100;7:2", "100金币+2参赛券"},
                                                       {"g:100;;7:2", "100金币"},
                                                       {"g:1:2;7:1", ""},
                                                       {"9:1;g:5", "5金币"},
                                                       {" 7:3 ; g:10 ", "3参赛券+10金币"},
                                                       {"", ""},
                                                       {"G:5", ""}};
  for (auto [ex, fee] : cases) EXPECT_EQ(FeeTextOf(ex), fee) << ex;
}

TEST(MatchConfigGrammar, PrizeTables) {
  Catalogue();
  struct Case {
    const char* pz;
    std::vector<PrizeRow> rows;
  };
  const Case cases[] = {
      {"1;g:500;1:10|2;g:200", {{"第1名", "500金币+翡翠奖励×10", "10"}, {"第2名", "200金币", ""}}},
      {"1;g:0;g:-5;9:2;7:1", {{"第1名", "1张参赛券", ""}}},                     // nothing, less, unknown goods
      {"1;g:5;x;g:7|2;g:1", {{"第1名", "5金币", ""}, {"第2名", "1金币", ""}}},  // a bad field ends its row
      {"1;g:5||3;g:1", {{"第1名", "5金币", ""}, {"", "", ""}, {"", "", ""}}},   // an empty row ends the table
      {"1;|2;g:1", {{"第1名", "", ""}, {"", "", ""}}},                          // an empty first field too
      {";g:1|2;g:1", {{"", "", ""}, {"", "", ""}}},
      {"3-5", {{"", "", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(PrizeTableOf(c.pz), c.rows) << c.pz;
}

TEST(MatchConfigGrammar, FileNameOnlyFromAPlainXmlName) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://h/cfg/match_01.xml", "match_01.xml"},
      {"https://h.example/a/b/Match-2.XML?v=3#x", "Match-2.XML"},
      {"HTTP://h/m.xml ", "m.xml"},
      {"http://h/dir/", ""},     // ends with "/"
      {"http://h/info.kv", ""},  // the client's own files
      {"http://h/userinfo.ini", ""},
      {"http://h/tmp.xml", ""},
      {"http://h/TMP.xml", ""},
      {"http://h/..", ""},
      {"http://h/.hidden.xml", ""},
      {"http://h/a%2F..%2Fb.xml", ""},
      {"http://h/mjclient", ""},
      {"ftp://h/m.xml", ""},
      {"file:///etc/m.xml", ""},
      {"m.xml", ""},
      {"http://h/配置.xml", ""},
  };
  for (auto [url, name] : cases) {
    MatchConfigUrl = url;
    Md5_Server = "x";
    EXPECT_EQ(GetMatchFileName(), *name != 0) << url;
    EXPECT_EQ(MatchFileName, name) << url;
  }
}

TEST_F(Config, ParsesUtf8AndGbkFiles) {
  for (bool gbk : {false, true}) {
    SCOPED_TRACE(gbk);
    g_room_chips = RoomChipList(1);
    if (gbk) {
      Write("utf8.xml", ConfigXml("", "<?xml version=\"1.0\" encoding=\"GBK\"?>"));
      ASSERT_EQ(std::system(("iconv -f UTF-8 -t GBK '" + User("utf8.xml") + "' > '" + User("m.xml") + "'").c_str()), 0);
    } else {
      Write("m.xml", ConfigXml());
    }
    MatchFileName = "m.xml";
    ASSERT_TRUE(GetAllMatch());
    ASSERT_EQ(AllMatch.Num(), 2);
    const MatchInfo& a = AllMatch[1];
    EXPECT_EQ(a.MId, 101);
    EXPECT_EQ(a.MName, "周末大奖赛");
    EXPECT_EQ(a.rm, "每周六");
    EXPECT_EQ(a.feeText, "100金币+2参赛券");
    EXPECT_EQ(a.utl, 4);
    EXPECT_EQ(a.ut, 200);
    EXPECT_EQ(a.des, "八局积分");
    EXPECT_EQ(a.rl, "按积分排名");
    EXPECT_EQ(a.prizeTable,
              (PrizeTable{
                  {"第1名", "500金币+翡翠奖励×10", "10"}, {"第2-3名", "200金币", ""}, {"第4-10名", "1张参赛券", ""}}));
    EXPECT_EQ(AllMatch[2].MId, 102);  // 102.5 rounds to the even 102
    EXPECT_EQ(AllMatch[2].mtype, 2);
    ASSERT_EQ(g_room_chips.size(), 3u);
    EXPECT_EQ(g_room_chips[1], (RoomChip{"5", 300}));
    EXPECT_EQ(g_room_chips[2], (RoomChip{"other", 100}));
  }
}

TEST_F(Config, MalformedFilesFailAndKeepTheRoomChips) {
  const std::string good =
      "<m2 id=\"1\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"1;g:1\"/>";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"no m2", ConfigXml("<m3/>")},
      {"an attribute missing",
       ConfigXml("<m2 id=\"1\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\"/>")},
      {"mtype no number",
       ConfigXml(
           "<m2 id=\"1\" na=\"x\" rm=\"\" mtype=\"abc\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"1;g:1\"/>")},
      {"empty pz",
       ConfigXml("<m2 id=\"1\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\" \"/>")},
      {"n negative", "<r><matchinfo n=\"-1\"/></r>"},
      {"n huge", "<r><matchinfo n=\"100000\">" + good + "</matchinfo></r>"},
      {"n zero", "<r><matchinfo n=\"0\"/></r>"},
      {"no matchinfo", "<r><room_chip n=\"1\"><roomchipnum1 id=\"1\" num=\"9\"/></room_chip></r>"},
      {"not XML", "<r><matchinfo n=\"1\">"},
      {"room_chip n negative",
       "<r><room_chip n=\"-2\"/><matchinfo n=\"1\"><m1 id=\"1\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" "
       "ut=\"1\" utl=\"1\" des=\"\" rl=\"\" pz=\"1;g:1\"/></matchinfo></r>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_room_chips = {RoomChip{}, RoomChip{"7", 70}};
    Write("m.xml", c.text);
    MatchFileName = "m.xml";
    EXPECT_FALSE(GetAllMatch());
    EXPECT_EQ(AllMatch.Num(), 0);
    EXPECT_EQ(g_room_chips.size(), 2u);
  }
  // A file without room rows keeps the table as it was.
  Write("m.xml",
        "<r><matchinfo n=\"1\"><m1 id=\"1\" na=\"x\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" utl=\"1\" des=\"\" rl=\"\" "
        "pz=\"1;g:1\"/></matchinfo></r>");
  EXPECT_TRUE(GetAllMatch());
  EXPECT_EQ(g_room_chips[1].num, 70);
  MatchFileName = "absent.xml";
  EXPECT_FALSE(GetAllMatch());
}

// The committed fixtures (the fuzz target's seeds) read as they should; a document that fails
// keeps nothing of what it held, room rows included.
TEST(MatchConfigFiles, FixturesAndPartialDocuments) {
  Catalogue();
  const std::string here = std::string(MJ_SOURCE_DIR) + "/tests/match/config_fixtures/";
  for (const char* name : {"match_utf8.xml", "match_gbk.xml"}) {
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(here + name)) << name;
    std::vector<MatchInfo> defs;
    std::optional<RoomChipList> chips;
    ASSERT_TRUE(ReadMatchConfig(doc, defs, chips)) << name;
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[1].MName, "周末大奖赛");
    EXPECT_EQ(defs[1].feeText, "500金币+1参赛券");
    EXPECT_EQ(defs[1].prizeTable[0].reward, "10000金币+翡翠奖励×20+2张参赛券");
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->size(), 4u);
  }
  const char* failing[] = {
      "<r><room_chip n=\"1\"><roomchipnum1 id=\"5\" num=\"3\"/></room_chip><matchinfo/></r>",
      "<r><room_chip n=\"1\"/></r>",
  };
  platform::XmlDocument bad;
  ASSERT_TRUE(bad.LoadFile(here + "match_malformed.xml"));
  std::vector<MatchInfo> defs{MatchInfo{}};
  std::optional<RoomChipList> chips = RoomChipList(3);
  EXPECT_FALSE(ReadMatchConfig(bad, defs, chips));
  EXPECT_TRUE(defs.empty());
  for (const char* text : failing) {
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.Load(std::vector<uint8_t>(text, text + std::strlen(text))));
    EXPECT_FALSE(ReadMatchConfig(doc, defs, chips)) << text;
    EXPECT_TRUE(defs.empty());
    EXPECT_FALSE(chips) << text;
  }
}

TEST_F(Config, DownloadsAMissingFileThenUsesIt) {
  const std::string text = ConfigXml();
  http.Serve("/cfg/m.xml", text, 200, "text/xml");
  Write("probe.xml", text);
  const std::string md5 = Md5Sum(User("probe.xml"));
  Announce(http.Url("/cfg/m.xml"), md5, 0);
  EXPECT_EQ(MatchConfigDownloading, kTrue);
  EXPECT_EQ(roombase, 200);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(http.Hits("/cfg/m.xml"), 1);
  EXPECT_EQ(Md5Sum(User("m.xml")), md5);
  EXPECT_FALSE(platform::FileExists(User("tmp.xml")));
  EXPECT_EQ(MatchEnabled, kTrue);
  EXPECT_EQ(MatchConfigParsed, kTrue);
  EXPECT_EQ(AllMatch.Num(), 2);

  // The same announcement again, digest in capitals: the kept file is good, nothing is fetched.
  std::string upper = md5;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  Announce(http.Url("/cfg/m.xml"), upper, 900);
  EXPECT_EQ(MatchConfigDownloading, kFalse);
  EXPECT_EQ(roombase, 900);
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(http.Hits("/cfg/m.xml"), 1);
  EXPECT_EQ(MatchEnabled, kTrue);
}

// Each failure leaves the feature off and the kept file as it was.
TEST_F(Config, FailedDownloadsKeepTheOldFile) {
  const std::string old = ConfigXml(), fresh = ConfigXml("", "<?xml version=\"1.0\"?>");
  Write("probe.xml", fresh);
  const std::string freshMd5 = Md5Sum(User("probe.xml"));
  std::string big = fresh;
  big.insert(big.size() - 7, std::string(kMatchFileMaxBytes, ' '));
  Write("probe.xml", big);
  const std::string bigMd5 = Md5Sum(User("probe.xml"));
  const std::string bad = "<r><matchinfo n=\"1\"><m1 id=\"1\"/></matchinfo></r>";
  Write("probe.xml", bad);
  const std::string badMd5 = Md5Sum(User("probe.xml"));
  struct Case {
    const char* what;
    std::function<void(testsupport::HttpServer&)> serve;
    std::string md5;
  };
  const Case cases[] = {
      {"404", [&](auto& h) { h.Serve("/m.xml", "<h1>404 Not Found</h1>", 404); }, freshMd5},
      {"500", [&](auto& h) { h.Serve("/m.xml", "<h1>Internal Server Error</h1>", 500); }, freshMd5},
      {"another digest", [&](auto& h) { h.Serve("/m.xml", fresh, 200); }, std::string(32, 'a')},
      {"malformed XML", [&](auto& h) { h.Serve("/m.xml", bad, 200); }, badMd5},
      {"cut body",
       [&](auto& h) {
         h.Serve("/m.xml", fresh, 200);
         h.Misbehave("/m.xml", testsupport::HttpServer::Fault::CutBody);
       },
       freshMd5},
      {"closed", [&](auto& h) { h.Misbehave("/m.xml", testsupport::HttpServer::Fault::Close); }, freshMd5},
      {"over the cap", [&](auto& h) { h.Serve("/m.xml", big, 200); }, bigMd5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::HttpServer h;
    c.serve(h);
    Write("m.xml", old);
    W().ImgShowMatch.SetVisible(true);
    MatchEnabled = kTrue;
    Announce(h.Url("/m.xml"), c.md5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(MatchEnabled, kFalse);
    EXPECT_EQ(MatchListShown, kFalse);
    EXPECT_FALSE(W().ImgShowMatch.Visible());
    EXPECT_EQ(ReadAll(User("m.xml")), std::vector<uint8_t>(old.begin(), old.end()));
    EXPECT_FALSE(platform::FileExists(User("tmp.xml")));
  }
}

// Links planted at the kept file's name and at the name earlier clients fetched into leave their
// targets alone; a download that meets a full disk leaves the kept file and no other file.
TEST_F(Config, ADownloadNeverWritesThroughALinkNorLeavesAFileOnAFullDisk) {
  const std::string old = ConfigXml(), fresh = ConfigXml("", "<?xml version=\"1.0\"?>");
  Write("probe.xml", fresh);
  const std::string md5 = Md5Sum(User("probe.xml"));
  std::filesystem::remove(User("probe.xml"));
  http.Serve("/m.xml", fresh, 200);
  {
    testsupport::LinkTrap kept(User("m.xml")), scratch(User("tmp.xml"));
    Announce(http.Url("/m.xml"), md5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(MatchEnabled, kTrue);
    EXPECT_TRUE(kept.TargetUntouched());
    EXPECT_TRUE(scratch.TargetUntouched());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(User("m.xml"))));
    EXPECT_EQ(ReadAll(User("m.xml")), std::vector<uint8_t>(fresh.begin(), fresh.end()));
    std::filesystem::remove(User("tmp.xml"));
  }

  for (const rlim_t room : {rlim_t(0), rlim_t(100)}) {
    SCOPED_TRACE(room);
    Write("m.xml", old);
    const auto names = testsupport::FolderNames(platform::UserDataPath());
    {
      testsupport::FileSizeLimit full(room);
      Announce(http.Url("/m.xml"), md5);
      ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(MatchEnabled, kFalse);
    EXPECT_EQ(ReadAll(User("m.xml")), std::vector<uint8_t>(old.begin(), old.end()));
    EXPECT_EQ(testsupport::FolderNames(platform::UserDataPath()), names);
  }
}

TEST_F(Config, BadAnnouncementsFetchNothing) {
  const std::string url = http.Url("/m.xml");
  http.Serve("/m.xml", ConfigXml(), 200);
  struct Case {
    const char* what;
    std::string url, md5;
  };
  const Case cases[] = {{"no address", "", "abc"},
                        {"no digest", url, ""},
                        {"ends with /", http.Url("/dir/"), "abc"},
                        {"the client's own file", http.Url("/info.kv"), "abc"},
                        {"the scratch file", http.Url("/tmp.xml"), "abc"},
                        {"not http", "ftp://127.0.0.1/m.xml", "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W().ImgShowMatch.SetVisible(true);
    MatchEnabled = kTrue;
    Announce(c.url, c.md5);
    EXPECT_EQ(MatchConfigDownloading, kFalse);
    EXPECT_EQ(MatchEnabled, c.url.empty() || c.md5.empty() ? kFalse : kTrue);
  }
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(http.Hits("/m.xml"), 0);
  EXPECT_EQ(http.Hits("/info.kv"), 0);
}

// The address runs to the end of its field without a zero byte: the bytes after it are the
// server token, never the room base.
TEST_F(Config, TrailerOnlyInsideThePayload) {
  roombase = 55;
  FrameWriter w = ChannelFrame(80);
  w.gbk(16, "abc", 32);
  std::string url = "http://h/";
  url += std::string(208 - url.size() - 4, 'a') + ".xml";  // fills bytes 48-255
  w.gbk(48, url, 208);
  w.u8(260, 0x34).u8(261, 0x12);
  Deliver(w.frame());
  EXPECT_EQ(roombase, 55);
  EXPECT_EQ(MatchConfigUrl.size(), 208u);
}

// A slow body: the schedule and the sign-ups arrive while it comes; the end of the download
// paints the list.
TEST_F(Config, SlowBodyWhileTheScheduleArrives) {
  const std::string text = ConfigXml();
  http.Serve("/m.xml", text, 200);
  http.Misbehave("/m.xml", testsupport::HttpServer::Fault::Slow);
  Write("probe.xml", text);
  Announce(http.Url("/m.xml"), Md5Sum(User("probe.xml")));
  ASSERT_EQ(MatchConfigDownloading, kTrue);
  FrameWriter list = ChannelFrame(82);
  list.u8(16, 1).i32le(17, 101).u32le(21, uint32_t(kNoon)).i32le(25, 1800).u16le(29, 1);
  Deliver(list.frame());
  FrameWriter mine = ChannelFrame(74);
  mine.u8(16, 1).i32le(17, 101).u32le(21, uint32_t(kNoon)).u8(25, 0);
  Deliver(mine.frame());
  EXPECT_EQ(CurMatch.Num(), 1);
  EXPECT_EQ(MatchSessionsReceived, kTrue);
  EXPECT_EQ(MatchListShown, kFalse);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MatchListShown, kTrue);
  EXPECT_TRUE(W().ImgShowMatch.Visible());
  EXPECT_EQ(W().ImgShowMatch.iCaption(), "Mirvo周末大奖赛");
  EXPECT_EQ(CurMatchShow.Num(), 1);
  EXPECT_EQ(M().LblMathName[0].Caption(), "Mirvo周末大奖赛");
}

// The first announcement on a machine that keeps no file: the match panels have never been
// built when the download opens the channel to the schedule and the results.
class FirstDownload : public Config {
 protected:
  void SetUp() override {
    G_MatchType = 1;
    InitTableLayout();
    platform::SetAppPath(dir.path());
    Catalogue();
  }
  // Announces a slowly served file that the user's folder does not hold, then schedules one
  // start of definition 101 at noon, with no sign-up of the player's.
  void DownloadWithTheSchedule() {
    const std::string text = ConfigXml();
    http.Serve("/m.xml", text, 200);
    http.Misbehave("/m.xml", testsupport::HttpServer::Fault::Slow);
    Write("probe.xml", text);
    const std::string md5 = Md5Sum(User("probe.xml"));
    std::filesystem::remove(User("probe.xml"));
    Announce(http.Url("/m.xml"), md5);
    ASSERT_EQ(MatchConfigDownloading, kTrue);
    FrameWriter list = ChannelFrame(82);
    list.u8(16, 1).i32le(17, 101).u32le(21, uint32_t(kNoon)).i32le(25, 1800).u16le(29, 1);
    Deliver(list.frame());
    Deliver(ChannelFrame(74).frame());
  }
  static Frame PlaceScore(int cmd, int32_t place, int32_t score) {
    FrameWriter w = ChannelFrame(cmd);
    w.i32le(16, 101).u32le(20, uint32_t(kNoon)).i32le(24, place).i32le(28, score);
    return w.frame();
  }
};

// A start's result before the file has arrived is kept, and shows on the ranking panel once it
// has.
TEST_F(FirstDownload, AResultDuringTheDownloadShowsOnceTheFileHasArrived) {
  DownloadWithTheSchedule();
  EXPECT_NO_THROW(Deliver(PlaceScore(78, 3, 120)));
  ASSERT_EQ(CurMatch.Num(), 1);
  EXPECT_EQ(CurMatch[1].myPlace, 3);
  EXPECT_EQ(CurMatch[1].myScore, 120);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MatchEnabled, kTrue);
  EXPECT_EQ(AllMatch.Num(), 2);

  EXPECT_TRUE(W().ImgShowSort.Visible());
  EXPECT_EQ(M().ListSort.Tag, "101");
  ImgShowSort_MouseDown();
  ASSERT_TRUE(W().Pic_sortDetail.Visible());
  for (const auto& [i, text] : std::vector<std::pair<int, std::string>>{{0, "3/0"}, {1, "120"}, {2, "0"}}) {
    EXPECT_TRUE(M().LblSortInfo[i].Visible()) << i;
    EXPECT_EQ(M().LblSortInfo[i].Caption(), text) << i;
  }
  EXPECT_EQ(M().LblSortInfo[4].Caption(), "比赛规则：按积分排名");
}

// A live score during the download shows the ranking button as the panels' build sets it up, and
// the panel it opens is laid out.
TEST_F(FirstDownload, TheRankingButtonShowsOnlySetUp) {
  DownloadWithTheSchedule();
  EXPECT_NO_THROW(Deliver(PlaceScore(77, 2, 90)));
  auto& b = W().ImgShowSort;
  ASSERT_TRUE(b.Visible());
  EXPECT_TRUE(Shows(b.MouseOriPic(), 512));
  EXPECT_DOUBLE_EQ(b.Left(), 3);
  EXPECT_DOUBLE_EQ(b.Top(), 240);
  EXPECT_NO_THROW(ImgShowSort_MouseDown());
  ASSERT_TRUE(W().Pic_sortDetail.Visible());
  EXPECT_DOUBLE_EQ(M().LblSortInfo[0].Left(), 486);
  EXPECT_EQ(M().LblSortInfo[0].Caption(), "2/0");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(b.Visible());
  EXPECT_EQ(M().LblSortInfo[1].Caption(), "90");
}

// A whole start of the channel while the file is still on its way, in the order a server sends
// it (no sign-up answer: the player signs up from the list, which is not shown yet), then the
// file: every frame is taken, and the list and the ranking follow.
TEST_F(FirstDownload, AWholeStartDuringTheDownload) {
  DownloadWithTheSchedule();
  const auto start = [](int cmd) {
    FrameWriter w = ChannelFrame(cmd);
    w.i32le(16, 101).u32le(20, uint32_t(kNoon));
    return w;
  };
  FrameWriter signedUp = ChannelFrame(74);
  signedUp.u8(16, 1).i32le(17, 101).u32le(21, uint32_t(kNoon)).u8(25, 0);
  FrameWriter time = ChannelFrame(81);
  time.u32le(16, uint32_t(kNoon - 60));
  FrameWriter count = start(87), multiple = start(88), started = start(75), ranking = start(79), ended = start(75),
              champion = start(89), next = ChannelFrame(83);
  count.u16le(24, 5).i32le(26, 2);
  multiple.i32le(24, 3);
  started.u8(24, 1).gbk(25, "开始");
  ranking.u16le(24, 1).u16le(26, 2).i32le(60, 150).i32le(96, 120);
  ranking.gbk(28, "bob", 32);
  ranking.gbk(64, "alice", 32);
  ended.u8(24, 2).gbk(25, "结束");
  champion.gbk(24, "bob", 32);
  champion.gbk(56, "500金币");
  next.i32le(16, 101).u32le(20, uint32_t(kNoon + 600)).i32le(24, 1800);
  const std::vector<std::pair<const char*, Frame>> frames = {
      {"signed up", signedUp.frame()}, {"clock", time.frame()},
      {"count", count.frame()},        {"multiple", multiple.frame()},
      {"started", started.frame()},    {"score", PlaceScore(77, 2, 120)},
      {"ranking", ranking.frame()},    {"result", PlaceScore(78, 2, 120)},
      {"ended", ended.frame()},        {"champion", champion.frame()},
      {"next", next.frame()}};
  for (const auto& [what, f] : frames) EXPECT_NO_THROW(Deliver(f)) << what;
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MatchListShown, kTrue);
  EXPECT_EQ(CurMatch[1].myPlace, 2);
  EXPECT_EQ(CurMatch[1].championName, "bob");
  EXPECT_EQ(M().ListSort.Tag, "101");
  EXPECT_EQ(M().LblSortInfo[2].Caption(), "30");
}

TEST_F(Config, SecondAnnouncementDuringADownload) {
  const std::string a = ConfigXml(), b = ConfigXml("", "<?xml version=\"1.0\"?>");
  http.Serve("/a.xml", a, 200);
  http.Misbehave("/a.xml", testsupport::HttpServer::Fault::Slow);
  http.Serve("/b.xml", b, 200);
  Write("probe.xml", a);
  const std::string md5a = Md5Sum(User("probe.xml"));
  Write("probe.xml", b);
  const std::string md5b = Md5Sum(User("probe.xml"));
  // The same file announced again: the running download goes on, one request in all.
  Announce(http.Url("/a.xml"), md5a);
  Announce(http.Url("/a.xml"), md5a);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(http.Hits("/a.xml"), 1);
  EXPECT_EQ(MatchEnabled, kTrue);
  EXPECT_TRUE(platform::FileExists(User("a.xml")));
  // Another file while one runs: the first is cancelled and the second fetched under its name.
  std::filesystem::remove(User("a.xml"));
  Announce(http.Url("/a.xml"), md5a);
  Announce(http.Url("/b.xml"), md5b);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MatchEnabled, kTrue);
  EXPECT_EQ(Md5Sum(User("b.xml")), md5b);
  EXPECT_FALSE(platform::FileExists(User("a.xml")));
  EXPECT_EQ(MatchFileName, "b.xml");
}

TEST_F(Config, QuitDuringADownloadAndALoginCancelsIt) {
  const std::string text = ConfigXml();
  http.Serve("/m.xml", text, 200);
  http.Misbehave("/m.xml", testsupport::HttpServer::Fault::Slow);
  Write("probe.xml", text);
  const std::string md5 = Md5Sum(User("probe.xml"));
  Announce(http.Url("/m.xml"), md5);
  g_quit_flg = kTrue;
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MatchEnabled, kFalse);
  EXPECT_FALSE(platform::FileExists(User("m.xml")));

  g_quit_flg = kFalse;
  Announce(http.Url("/m.xml"), md5);
  initMatchData();  // an accepted login
  EXPECT_EQ(MatchConfigDownloading, kFalse);
  PumpUntil([] { return false; }, 300);
  EXPECT_FALSE(platform::FileExists(User("m.xml")));
  EXPECT_EQ(MatchEnabled, kFalse);
}
