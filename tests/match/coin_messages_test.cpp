// The channel's coin changes (91, 92) and strip text (93): no gate, coins never below 0.
#include <gtest/gtest.h>

#include "frame/dialog_windows.h"
#include "gamesrv/match_frames.h"
#include "match_fixture.h"
#include "media/small_routines.h"

using namespace matchtest;
namespace gm = gamesrv::match;

TEST_F(PanelTest, CoinChangesAndStripText) {
  struct Case {
    const char* name;
    Frame frame;
    int seat;  // whose coins change, -1 none
    double coins;
    std::vector<std::string> lines;
  } cases[] = {
      {"own loss with %d", gm::CoinChange(true, 500, "您输掉了%D金币"), 0, 500, {"您输掉了500金币"}},
      {"own gain", gm::CoinChange(false, 250, "获得%d金币，%d!"), 0, 1250, {"获得250金币，250!"}},
      {"own loss beyond the coins", gm::CoinChange(true, 5000, "扣除%d"), 0, 0, {"扣除5000"}},
      {"own change without a notice", gm::CoinChange(false, 1, ""), 0, 1001, {}},
      {"another player's loss", gm::CoinChangeOther(true, 300, "u-west"), 2, 700, {}},
      {"another player's loss beyond", gm::CoinChangeOther(true, 3000, "u-west"), 2, 0, {}},
      {"an unknown player", gm::CoinChangeOther(false, 300, "u-nobody"), -1, 0, {}},
      {"an empty user id", gm::CoinChangeOther(false, 300, ""), -1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4; ++i) {
      Detail[size_t(i)].ucoin = 1000;
      Detail[size_t(i)].uid = i == 0 ? "u-me" : i == 2 ? "u-west" : "";
      W().Cash[i].SetCaption("");
    }
    ClearSysLines();
    Deliver(c.frame);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Detail[size_t(i)].ucoin, i == c.seat ? c.coins : 1000) << i;
      EXPECT_EQ(W().Cash[i].Caption(), i == c.seat ? DecimalText(c.coins) + "金币" : "") << i;
    }
    EXPECT_EQ(SysLines(), c.lines);
    // The notice is a system line of the chat: its history keeps it too.
    auto& history = Talk().Text1;
    if (!c.lines.empty()) {
      ASSERT_GT(history.ListCount(), 0);
      EXPECT_EQ(history.List(history.ListCount() - 1), c.lines.back());
    }
  }

  // The strip takes a text; an empty one adds nothing.
  Deliver(gm::StripText("今晚八点翡翠争霸赛开赛"));
  Deliver(gm::StripText(""));
  EXPECT_EQ(W().moveWord1.QueuedTexts(), (std::vector<std::string>{"今晚八点翡翠争霸赛开赛"}));
}

// The broadcast's notices (95): the game's name put in, a strip notice without its number and in
// the server's colour, the wealth multiplier's text, any other type a plain system line.
TEST_F(PanelTest, BroadcastNotices) {
  constexpr platform::Color kStripOwn = moveWord::kDefaultColor;
  struct Case {
    const char* name;
    Frame frame;
    std::vector<std::string> lines;
    std::vector<std::string> strip;
    std::vector<platform::Color> colours;
  } cases[] = {
      {"the game's name, every one",
       gm::Broadcast(5, "欢迎来到XX游戏XX，XX游戏XX祝您好运"),
       {"欢迎来到Mirvo，Mirvo祝您好运"},
       {},
       {}},
      {"the name compared exactly", gm::Broadcast(5, "xx游戏xx与XX游戏"), {"xx游戏xx与XX游戏"}, {}, {}},
      {"a strip notice after its number",
       gm::Broadcast(6, "XX5XX恭喜玩家中得大奖", 255, 0, 0),
       {"恭喜玩家中得大奖"},
       {"恭喜玩家中得大奖"},
       {platform::RGB(255, 0, 0)}},
      {"one marker keeps the text whole",
       gm::Broadcast(6, "XX5今晚开赛", 0, 0, 255),
       {"XX5今晚开赛"},
       {"XX5今晚开赛"},
       {platform::RGB(0, 0, 255)}},
      {"overlapping markers are one", gm::Broadcast(6, "XXX新赛季"), {"XXX新赛季"}, {"XXX新赛季"}, {kStripOwn}},
      {"no colour: the strip's own", gm::Broadcast(6, "XX12XX系统维护"), {"系统维护"}, {"系统维护"}, {kStripOwn}},
      {"an empty notice shows nothing", gm::Broadcast(6, ""), {}, {}, {}},
      {"any other type", gm::Broadcast(9, "明日停机"), {"明日停机"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSysLines();
    const size_t before = W().moveWord1.QueuedTexts().size();
    Deliver(c.frame);
    EXPECT_EQ(SysLines(), c.lines);
    const auto texts = W().moveWord1.QueuedTexts();
    const auto colours = W().moveWord1.QueuedColors();
    ASSERT_GE(texts.size(), before);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(before), texts.end()), c.strip);
    EXPECT_EQ(std::vector<platform::Color>(colours.begin() + std::ptrdiff_t(before), colours.end()), c.colours);
  }

  // The wealth multiplier's text: the label and the settlement's line, no system line.
  ClearSysLines();
  Deliver(gm::Broadcast(8, "3"));
  EXPECT_EQ(W().lbwealth.Caption(), "3");
  EXPECT_EQ(g_wealth_text, "3");
  EXPECT_EQ(SysLines(), std::vector<std::string>{});
}
