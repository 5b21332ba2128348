// The player-leave (21), player-ready (23) and cheating-report (66) commands.
#include "table_fixture.h"

#include "platform/clock.h"
#include "support/frame_drops.h"

namespace {

class Waiting : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Seated at bit 1: left bit 8, opposite bit 4, right bit 2.
    const char* names[4] = {"ann", "bob", "cat", "dan"};
    const uint8_t bits[4] = {1, 8, 4, 2};
    for (int i = 0; i < 4; ++i) {
      custom[size_t(i)].name = names[i];
      custom[size_t(i)].seat = bits[i];
      Detail[size_t(i)].username = std::string("nick-") + names[i];
      Detail[size_t(i)].ucoin = 500;
      MainForm().Nid[i].SetCaption(names[i]);
      MainForm().Cash[i].SetCaption("500金币");
    }
    g_unseated_count = 3;
  }
  static Frame Leave(const std::string& name, uint8_t marker = 0, uint8_t clock = 0) {
    FrameWriter w;
    w.u8(3, 21).u8(8, marker).u8(11, clock);
    w.gbk(16, name, 16);
    return w.frame();
  }
  static Frame Ready(const std::string& name, int16_t value3 = 1) {
    FrameWriter w;
    w.u8(3, 23).value(3, value3);
    w.gbk(16, name, 16);
    return w.frame();
  }
  static Frame Report(uint8_t seat, uint8_t subCode, const std::string& text) {
    FrameWriter w;
    w.u8(3, 66).seat(seat).value(1, subCode);
    w.gbk(16, text, 240);
    return w.frame();
  }
  MainFormWindow& W() { return MainForm(); }
};

TEST_F(Waiting, ALeaverEmptiesThePanelAndRestartsTheReadyClock) {
  platform::vclock::Advance(4 * 3600 * 1000 + 5 * 60 * 1000 + 9000);  // 14:05:09 local time
  const auto now = platform::LocalNow();
  W().OK[2].SetVisible(true);
  g_ready_restart_flg = kTrue;
  Net().TimerKeepAlive.SetEnabled(false);
  Deliver(Leave("cat"));
  EXPECT_EQ(custom[2].name, "");
  EXPECT_EQ(W().Nid[2].Caption(), "");
  EXPECT_EQ(W().Cash[2].Caption(), "");
  EXPECT_FALSE(W().OK[2].Visible());
  EXPECT_TRUE(W().Tou[2].GetPicture().IsNull());
  EXPECT_EQ(Detail[2].username, "");
  EXPECT_EQ(W().Sysmsg[0].List(0), "nick-cat退出了游戏 " + std::to_string(now.hour) + ":" + std::to_string(now.minute) +
                                       ":" + std::to_string(now.second));
  EXPECT_EQ(g_unseated_count, 2);
  for (const auto& c : custom) EXPECT_EQ(c.seat, 0);
  EXPECT_EQ(g_ready_clock_on, kTrue);
  EXPECT_EQ(g_secs_left, 15);
  EXPECT_EQ(W().Number.Caption(), "15");
  EXPECT_TRUE(W().Time_Img.Visible());
  EXPECT_TRUE(Net().TimerKeepAlive.Enabled());
  EXPECT_EQ(g_ready_restart_flg, kTrue);  // so the next leave restarts the clock as well
  EXPECT_EQ(ended, 0);
}

TEST_F(Waiting, ReadyClockSecondsByTheFrame) {
  struct Case {
    uint8_t clock;
    int16_t autoplay;
    int16_t secs;
  } cases[] = {{1, kFalse, 10}, {0, kFalse, 15}, {2, kFalse, 15}, {1, kTrue, 1}};
  for (const auto& c : cases) {
    g_autoplay_flg = c.autoplay;
    Deliver(Leave("nobody", 0, c.clock));
    EXPECT_EQ(g_secs_left, c.secs) << int(c.clock);
  }
}

TEST_F(Waiting, LeaverNames) {
  // marker, byte 16 on the wire, the rest: which position empties (-1 none).
  struct Case {
    uint8_t marker;
    uint8_t first;
    const char* rest;
    int emptied;
  } cases[] = {{0, 'b', "ob", 1}, {1, 'b' + 1, "ob", 1}, {1, 'b', "ob", -1},  // the marker names "aob"
               {0, 0, "ob", -1},                                              // a zero first byte names nobody
               {1, 0, "ob", -1},  // nor does a marked zero (the byte before it is no character)
               {1, 1, "ob", -1}};
  for (const auto& c : cases) {
    custom[1].name = "bob";
    W().Nid[1].SetCaption("bob");
    FrameWriter w;
    w.u8(3, 21).u8(8, c.marker).u8(16, c.first);
    w.gbk(17, c.rest, 15);
    Deliver(w.frame());
    EXPECT_EQ(custom[1].name.empty(), c.emptied == 1) << int(c.marker) << " " << int(c.first);
  }
  EXPECT_EQ(ended, 0);
}

TEST_F(Waiting, ANameAtTwoPositionsClearsBoth) {
  custom[3].name = "bob";
  Deliver(Leave("bob"));
  EXPECT_EQ(custom[1].name, "");
  EXPECT_EQ(custom[3].name, "");
  EXPECT_EQ(g_unseated_count, 1);
}

TEST_F(Waiting, ASpectatorStopsWatchingWhenAnyoneLeaves) {
  g_watch_flg = kTrue;
  std::string shown;
  platform::SetMsgBoxHandler([&](const std::string& p, int, const std::string&) {
    shown = p;
    return 1;
  });
  Deliver(Leave("bob"));
  platform::SetMsgBoxHandler(nullptr);
  EXPECT_EQ(shown, "有用户退出，旁观结束！");
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(g_ready_clock_on, kFalse);  // a spectator has no ready clock
}

// A hand that ends because somebody left ends watching too; an ordinary end does not, and a
// player's table goes on whatever the reason.
TEST_F(Waiting, AHandEndedByALeaveEndsWatching) {
  struct Case {
    bool watching;
    uint8_t seats;
    int16_t reason;
    bool ends;
  } cases[] = {{true, 4, 1, true},  {true, 15, 1, false}, {true, 4, 0, false}, {true, 4, 2, false},
               {true, 15, 3, true}, {true, 15, -1, true}, {false, 4, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("seats " + std::to_string(c.seats) + ", reason " + std::to_string(c.reason));
    g_watch_flg = c.watching ? kTrue : kFalse;
    ended = 0;
    std::string shown;
    platform::SetMsgBoxHandler([&](const std::string& p, int, const std::string&) {
      shown = p;
      return 1;
    });
    FrameWriter w;
    w.u8(3, 16).seat(c.seats).value(3, c.reason);
    Deliver(w.frame());
    platform::SetMsgBoxHandler(nullptr);
    EXPECT_EQ(ended, c.ends ? 1 : 0);
    EXPECT_EQ(shown, c.ends ? "有用户退出，旁观结束！" : "");
  }
}

TEST_F(Waiting, ReadyMarksAndTheNextHandPreparedOnceTheOthersAreReady) {
  Deliver(Ready("ann"));
  EXPECT_TRUE(W().OK[0].Visible());
  Deliver(Ready("bob", 0));  // not a ready: only the check
  EXPECT_FALSE(W().OK[1].Visible());
  W().Nid[2].SetCaption("");
  Deliver(Ready("cat"));  // an empty panel shows no mark
  EXPECT_FALSE(W().OK[2].Visible());

  W().Nid[2].SetCaption("cat");
  for (const char* n : {"bob", "cat", "dan"}) Deliver(Ready(n));
  EXPECT_EQ(g_table_cleared, kFalse);  // no hand since the login: nothing prepared
  g_hand_begun_flg = 1;
  g_btn_down[2] = kFalse;  // released by the last hand's board
  Deliver(Ready("dan"));
  EXPECT_EQ(g_table_cleared, kTrue);
  EXPECT_EQ(g_btn_down[2], kFalse) << "the others' readiness pressed the player's continue button";
}

TEST_F(Waiting, ReportAnswers) {
  g_report_fee = 500;
  g_coin_unit_flg = kFalse;
  Deliver(Report(2, 11, "举报费已扣除"));  // the right-hand player, coins equal to the fee
  EXPECT_EQ(Detail[3].ucoin, 0);
  EXPECT_EQ(W().Cash[3].Caption(), "0金条");
  EXPECT_EQ(W().Sysmsg[1].ListCount(), 0);  // another seat's notice is not shown
  EXPECT_EQ(g_report_text, "举报费已扣除");

  Deliver(Report(2, 11, "again"));  // below the fee: nothing taken
  EXPECT_EQ(W().Cash[3].Caption(), "0金条");

  Deliver(Report(1, 1, "您的举报已记录"));
  EXPECT_EQ(g_reported, kTrue);
  EXPECT_EQ(g_reporter, 0);
  EXPECT_EQ(W().Sysmsg[1].List(0), "您的举报已记录");

  // A seat byte of several bits, or none, is read by the relative-seat rule: 3 counts as bit 2.
  g_reported = kFalse;
  Deliver(Report(3, 1, "two bits"));
  EXPECT_EQ(g_reported, kTrue);
  EXPECT_EQ(g_reporter, 3);
  Deliver(Report(0, 1, "none"));
  EXPECT_EQ(g_reporter, 0);
}

}  // namespace
