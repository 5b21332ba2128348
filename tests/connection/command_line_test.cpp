// The lobby's command line, the login frame built from it, and the screen fit.
#include <gtest/gtest.h>

#include "connection/command_line.h"
#include "connection/login_frame.h"
#include "connection/startup.h"
#include "core/globals.h"

namespace {

// Builds a sixteen-field command line joined by '$' with the port as its fourth field; the tail
// supplies the rest, and the default "3$/data/lobby$" gives site 3, base folder /data/lobby and no
// watched id.
std::string Line(const std::string& port = "7000", const std::string& tail = "3$/data/lobby$") {
  return "alice$pw$10.0.0.7$" + port + "$Room 1$0$proxy$1080$pu$pp$0$Lobby$Cap$1$2$" + tail;
}

// Same layout as Line, but the sixth field is 5 and the ninth and tenth fields are the proxy user
// and password, so their length limits are what decide the parse.
std::string Proxy(const std::string& user, const std::string& pass) {
  return "alice$pw$10.0.0.7$7000$Room 1$5$proxy$1080$" + user + "$" + pass + "$0$Lobby$Cap$1$2$3$/data/lobby$";
}

// Concatenates s n times; n of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(CommandLine, Cases) {
  struct Case {
    const char* name;
    std::string line;
    CommandLineResult result;
  } cases[] = {
      {"normal", Line(), CommandLineResult::kOk},
      {"blanks around", "  " + Line() + "  ", CommandLineResult::kOk},
      {"empty", "   ", CommandLineResult::kEmpty},
      {"empty account", Line().substr(5), CommandLineResult::kBad},
      {"too few fields", "alice$pw$10.0.0.7$7000$Room$0$proxy$1080$pu$pp$0$Lobby$Cap$1$", CommandLineResult::kBad},
      {"bad port", Line("70x0"), CommandLineResult::kBad},
      {"port beyond 16 bits", Line("65536"), CommandLineResult::kBad},
      {"bad site", Line("7000", "x$/data$"), CommandLineResult::kBad},
      {"spectator without id", Line("7000", "3$/data$abc"), CommandLineResult::kBad},
      {"proxy user of 255 bytes", Proxy(std::string(255, 'u'), "pp"), CommandLineResult::kOk},
      {"proxy user of 256 bytes", Proxy(std::string(256, 'u'), "pp"), CommandLineResult::kBad},
      {"proxy password of 256 bytes", Proxy("pu", std::string(256, 'p')), CommandLineResult::kBad},
      {"proxy password of 128 two-byte characters", Proxy("pu", Repeat("密", 128)), CommandLineResult::kBad},
  };
  // A fresh CommandLineFields per case, so no field left over from an earlier parse can affect the
  // result; the case name is printed on failure.
  for (auto& c : cases) {
    CommandLineFields f;
    EXPECT_EQ(ParseCommandLine(c.line, f), c.result) << c.name;
  }
}

TEST(CommandLine, FieldsHighPortsCaptionAndSpectator) {
  CommandLineFields f;
  // 40000 is above the signed 16-bit range, so this shows the port is kept as an unsigned 16-bit
  // value.
  ASSERT_EQ(ParseCommandLine(Line("40000"), f), CommandLineResult::kOk);
  EXPECT_EQ(f.account, "alice");
  EXPECT_EQ(f.serverHost, "10.0.0.7");
  EXPECT_EQ(f.serverPort, 40000);
  EXPECT_EQ(f.roomName, "Room 1");
  EXPECT_EQ(f.proxyPort, 1080);
  EXPECT_EQ(f.captionFlg, 0);
  EXPECT_EQ(f.lobbyTitle, "Lobby");
  EXPECT_EQ(f.propParam1, 1);
  EXPECT_EQ(f.propParam2, 2);
  EXPECT_EQ(f.site, 3);
  EXPECT_EQ(f.baseFolder, "/data/lobby");
  EXPECT_FALSE(f.watch);

  // The eleventh field "1.0abc" is not a plain number, and the parse still succeeds with
  // captionFlg -1.
  std::string caption = "alice$pw$h$1$r$0$p$1$u$p$1.0abc$T$C$0$0$1$/d$";
  ASSERT_EQ(ParseCommandLine(caption, f), CommandLineResult::kOk);
  EXPECT_EQ(f.captionFlg, -1);

  // Text after the base folder makes the line a spectator's: watch is set, watchedId is parsed,
  // and site and folder are unchanged.
  ASSERT_EQ(ParseCommandLine(Line("7000", "3$/data/lobby$123456"), f), CommandLineResult::kOk);
  EXPECT_TRUE(f.watch);
  EXPECT_EQ(f.watchedId, 123456);
  EXPECT_EQ(f.baseFolder, "/data/lobby");
  EXPECT_EQ(f.site, 3);
}

// The room's match id stands between the fifteenth field and the site number; a line without it,
// or with anything there that names no match, is an ordinary room's.
TEST(CommandLine, TheRoomsMatchId) {
  const struct {
    const char* name;
    std::string tail;
    int32_t matchId;
  } cases[] = {
      {"no sixteenth field", "3$/data/lobby$", 0},
      {"a match id", "101$3$/data/lobby$", 101},
      {"a match id, spectator", "101$3$/data/lobby$123456", 101},
      {"not a number", "room7$3$/data/lobby$", 0},
      {"zero", "0$3$/data/lobby$", 0},
      {"negative", "-4$3$/data/lobby$", 0},
      {"beyond 31 bits", "2147483648$3$/data/lobby$", 0},
  };
  for (const auto& c : cases) {
    CommandLineFields f;
    // Asserting kOk first means a matchId of 0 is checked on a line that parsed, not on one that
    // was refused.
    ASSERT_EQ(ParseCommandLine(Line("7000", c.tail), f), CommandLineResult::kOk) << c.name;
    EXPECT_EQ(f.matchId, c.matchId) << c.name;
    EXPECT_EQ(f.site, 3) << c.name;
    EXPECT_EQ(f.baseFolder, "/data/lobby") << c.name;
  }
}

TEST(LoginFrame, LayoutAndLongAccount) {
  // Expected bytes: 18 at offset 3, 1 at 14, the account from 16 and the password from 32; every
  // other byte is zero.
  ASSERT_TRUE(BuildLoginFrame("bob", "xy"));
  for (size_t i = 0; i < kFrameSize; ++i) {
    uint8_t want = i == 3    ? 18
                   : i == 14 ? 1
                   : i == 16 ? 'b'
                   : i == 17 ? 'o'
                   : i == 18 ? 'b'
                   : i == 32 ? 'x'
                   : i == 33 ? 'y'
                             : 0;
    EXPECT_EQ(checkinf[i], want) << i;
  }
  // The 19-character account runs from 16 to 34, so the password written at 32 overwrites 'q' and
  // 'r'. Byte 31 keeps 'p', the sixteenth character.
  ASSERT_TRUE(BuildLoginFrame("abcdefghijklmnopqrs", "PW"));  // 19 characters
  EXPECT_EQ(checkinf[31], 'p');
  EXPECT_EQ(checkinf[32], 'P');
  EXPECT_EQ(checkinf[33], 'W');
  EXPECT_EQ(checkinf[34], 's');  // the account's tail past the password stays
  // An account that is not ASCII makes the build fail.
  EXPECT_FALSE(BuildLoginFrame("张三", "pw"));
}

// 800x600 scales the 1024x768 picture by 800/1024 = 0.78125. 1024x768 fits exactly. 1280x1024 gets
// a framed window of 1024+16 by 768+28, with the picture at full size, inset by 8 and 20.
TEST(ScreenFit, ThreeScreens) {
  struct Case {
    int w, h;
    double winW, winH, picL, picT, picW, picH, scale;
    bool frame;
  } cases[] = {
      {800, 600, 800, 600, 0, 0, 800, 600, 0.78125, false},
      {1024, 768, 1024, 768, 0, 0, 1024, 768, 1.0, false},
      {1280, 1024, 1040, 796, 8, 20, 1024, 768, 1.0, true},
  };
  // Every case also places the window at the origin.
  for (auto c : cases) {
    ScreenFit f = FitScreen(c.w, c.h);
    EXPECT_EQ(f.winWidth, c.winW) << c.w;
    EXPECT_EQ(f.winHeight, c.winH) << c.w;
    EXPECT_EQ(f.picLeft, c.picL) << c.w;
    EXPECT_EQ(f.picTop, c.picT) << c.w;
    EXPECT_EQ(f.picWidth, c.picW) << c.w;
    EXPECT_EQ(f.picHeight, c.picH) << c.w;
    EXPECT_EQ(f.scale, c.scale) << c.w;
    EXPECT_EQ(f.frame, c.frame) << c.w;
    EXPECT_EQ(f.winLeft, 0);
    EXPECT_EQ(f.winTop, 0);
  }
}

}  // namespace
