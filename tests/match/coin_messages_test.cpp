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
