// The login reply (command 18) and the seat names (command 3).
#include "table_fixture.h"

#include "media/small_routines.h"

namespace {

// Builds login replies for command 18 and reads the system message lists.
class Login : public TableFixture {
 protected:
  // Byte 3 holds the command, byte 9 the timeout limit, byte 11 the turn setting, byte 15 the
  // result, and the web address starts at byte 16 in a field of up to 100 GBK bytes.
  static Frame Reply(uint8_t result, uint8_t timeoutLimit = 0, uint8_t turnSetting = 0, const std::string& url = "") {
    FrameWriter w;
    w.u8(3, 18).u8(9, timeoutLimit).u8(11, turnSetting).u8(15, result).gbk(16, url, 100);
    return w.frame();
  }
  // Gives the first line of the list, or an empty string when the list has none.
  std::string Line(int list) { return MainForm().Sysmsg[list].ListCount() ? MainForm().Sysmsg[list].List(0) : ""; }
};

// Result 1 seats the player, allows reconnects, clears the table, drops the held props and the
// reconnect flag, zeroes the seat totals, starts the keep-alive and tells the lobby its status.
TEST_F(Login, AdmittedPreparesTheTableAndTellsTheLobby) {
  g_prop_hold1 = g_prop_hold2 = kTrue;
  g_prop_hold_buf1[3] = 45;
  g_hold_quit = kTrue;
  g_reconnecting = kTrue;
  g_seat_totals = {1, 2, 3, 4};
  g_seat_names = {"x", "y", "z", "w"};
  Deliver(Reply(1, 3, 0x17, "http://ads.example/table"));

  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(g_bCanRecon, kTrue);
  EXPECT_EQ(g_table_cleared, kTrue);
  EXPECT_EQ(g_seat_names[0], "");  // the table was cleared
  EXPECT_EQ(g_timeout_limit, 3);
  EXPECT_EQ(g_turn_secs, 14);  // only the low four bits count
  EXPECT_EQ(Line(0), "连接服务器成功！");
  EXPECT_EQ(Line(1).rfind("欢迎进入Zelvara麻将 ", 0), 0u);
  EXPECT_EQ(g_web_url, "http://ads.example/table");
  // The second address is the first with ".gamead" appended.
  EXPECT_EQ(g_web_url2, "http://ads.example/table.gamead");
  EXPECT_TRUE(MainForm().WebBrowser1.Visible());
  EXPECT_TRUE(Net().TimerKeepAlive.Enabled());
  EXPECT_EQ(g_prop_hold1, kFalse);
  EXPECT_EQ(g_prop_hold2, kFalse);
  EXPECT_EQ(g_prop_hold_buf1[3], 0);
  EXPECT_EQ(g_hold_quit, kFalse);
  EXPECT_EQ(g_reconnecting, kFalse);
  EXPECT_EQ(g_ready_restart_flg, kTrue);
  EXPECT_EQ(g_seat_totals, (std::array<double, 4>{}));
  // The lobby hears exactly one status message after an admission.
  EXPECT_EQ(Heard(), Records{Rec(LOBBY_STATUS)});
  EXPECT_EQ(ended, 0);
}

// The cases fit twice the low four bits: 0x17 gives 7 and so 14 seconds, 0xFF gives 15 and so 30,
// zero gives 0, and a fast turn gives 2 whatever the setting.
TEST_F(Login, TurnTimeFromTheLowFourBits) {
  struct Case {
    uint8_t setting;
    int16_t fast;
    int16_t secs;
  } cases[] = {{0x17, kFalse, 14}, {0x17, kTrue, 2}, {0, kFalse, 0}, {0xFF, kFalse, 30}, {0x0F, kTrue, 2}};
  for (const auto& c : cases) {
    g_fast_turn = c.fast;
    Deliver(Reply(1, 0, c.setting));
    EXPECT_EQ(g_turn_secs, c.secs) << int(c.setting) << " " << c.fast;
  }
}

// An empty address leaves the browser hidden and the earlier second address in place.
TEST_F(Login, WebAddressFieldEdges) {
  g_web_url2 = "earlier.gamead";
  Deliver(Reply(1));
  EXPECT_EQ(g_web_url, "");
  EXPECT_EQ(g_web_url2, "earlier.gamead");
  EXPECT_FALSE(MainForm().WebBrowser1.Visible());

  // A full 100-byte address has no terminator in the field; the byte right after it is not read.
  Frame f = Reply(1, 0, 0, std::string(100, 'a'));
  f[116] = 'b';  // past the field
  Deliver(f);
  EXPECT_EQ(g_web_url, std::string(100, 'a'));
}

// Result 2 is a refused start; every other result but 1, here 0, 3 and 255, is a rejected login
// with its own exit status.
TEST_F(Login, RefusedAndFailedLoginsEndAfterTheLobbyIsBack) {
  struct Case {
    uint8_t result;
    const char* line;
    int status;
  } cases[] = {{2, "启动游戏失败，请重新在大厅就座后进入游戏！", platform::kExitStartRefused},
               {0, "验证错误，请重新登陆游戏！", platform::kExitLoginRejected},
               {3, "验证错误，请重新登陆游戏！", platform::kExitLoginRejected},
               {255, "验证错误，请重新登陆游戏！", platform::kExitLoginRejected}};
  for (const auto& c : cases) {
    ended = 0;
    // The reason is shown before the end, over the lobby already brought back.
    std::vector<std::string> boxes;
    Records heardAtBox;
    // The handler notes each box with its buttons and title, and what the lobby had heard at that
    // moment, and checks that the end has not come yet.
    platform::SetMsgBoxHandler([&](const std::string& prompt, int buttons, const std::string& title) {
      boxes.push_back(prompt + "|" + std::to_string(buttons) + "|" + title);
      heardAtBox = Heard();
      EXPECT_EQ(ended, 0);
      return 1;
    });
    Net().TimerKeepAlive.SetEnabled(false);
    Deliver(Reply(c.result, 5, 4, "http://ads.example/"));
    EXPECT_EQ(ended, 1) << int(c.result);
    EXPECT_EQ(endStatus, c.status) << int(c.result);
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(c.line) + "|0|"});
    // By the box the lobby had been sent LOBBY_CONNECT and then restored.
    EXPECT_EQ(heardAtBox, (Records{Rec(LOBBY_CONNECT), {platform::kWmSysCommand, platform::kScRestore, 0}}));
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(MainForm().Sysmsg[1].ListCount(), 0);
    EXPECT_EQ(g_seated_flg, kFalse);
    EXPECT_EQ(g_bCanRecon, kFalse);
    EXPECT_TRUE(Net().TimerKeepAlive.Enabled());  // switched on by every reply
  }
}

// A refusal keeps its own status when the lobby has gone meanwhile: the end comes at once, where
// the lobby cannot be brought back, and no box follows it.
TEST_F(Login, ARefusalWithTheLobbyGoneEndsOnceWithTheRefusalsStatus) {
  std::vector<std::string> boxes;
  platform::SetMsgBoxHandler([&](const std::string& prompt, int, const std::string&) {
    boxes.push_back(prompt);
    return 1;
  });
  // Running the clock until quiet lets the lobby's closing settle before the reply arrives.
  lobby.Close();
  platform::vclock::RunUntilQuiet();
  Deliver(Reply(2));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endStatus, platform::kExitStartRefused);
  EXPECT_TRUE(boxes.empty());
}

// Feeds one seat name per seat bit and checks each position's bit and name.
class Seating : public TableFixture {
 protected:
  // Seat names in bit order 1, 2, 4, 8.
  void SeatAll(const std::array<std::string, 4>& names) {
    // Index i goes out with its seat bit, so names[i] is the name at bit IndexToBit(i).
    for (int i = 0; i < 4; ++i) Deliver(SeatName(IndexToBit(uint8_t(i)), names[size_t(i)]));
  }
  void ExpectSeats(const std::array<uint8_t, 4>& bits, const std::array<std::string, 4>& names) {
    for (size_t j = 0; j < 4; ++j) {
      EXPECT_EQ(custom[j].seat, bits[j]) << "position " << j;
      EXPECT_EQ(custom[j].name, names[j]) << "position " << j;
    }
  }
};

TEST_F(Seating, OwnSeatAtEachBitBuildsTheSeatsAroundIt) {
  // Position 0 the local player, 1 the seat before it in bit order, 2 opposite, 3 after it.
  const std::array<std::string, 4> names = {"ann", "bob", "cat", "dan"};
  // Row own lists the bits at positions 0 to 3 when the own name was sent at index own: for own at
  // bit 2 the row is 2, 1, 8, 4, the previous bit wrapping from 1 to 8.
  const std::array<std::array<uint8_t, 4>, 4> bits = {{{1, 8, 4, 2}, {2, 1, 8, 4}, {4, 2, 1, 8}, {8, 4, 2, 1}}};
  for (size_t own = 0; own < 4; ++own) {
    custom[0].name = names[own];
    SeatAll(names);
    std::array<std::string, 4> want;
    // Maps each expected bit back to the index its name was sent with.
    for (size_t j = 0; j < 4; ++j) want[j] = names[BitToIndex(bits[own][j])];
    ExpectSeats(bits[own], want);
    // After the fourth name the counter is back at 0, seating is on and button 2 is pressed.
    EXPECT_EQ(g_seat_count, 0);
    EXPECT_EQ(g_seating_flg, kTrue);
    EXPECT_EQ(g_btn_down[2], kTrue);
  }
}

// Each name stops the keep-alive, hides all four ready marks, clears the reseat flag, sets the
// buying flag and counts one more name.
TEST_F(Seating, EveryNameStopsTheKeepAliveAndHidesTheReadyMarks) {
  custom[0].name = "bob";
  for (int i = 0; i < 4; ++i) MainForm().OK[i].SetVisible(true);
  Net().TimerKeepAlive.SetEnabled(true);
  g_reseat_flg = kTrue;
  Deliver(SeatName(1, "ann"));
  EXPECT_FALSE(Net().TimerKeepAlive.Enabled());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(MainForm().OK[i].Visible());
  EXPECT_EQ(g_reseat_flg, kFalse);
  EXPECT_EQ(g_start_buy_flg, kTrue);
  EXPECT_EQ(g_seat_count, 1);

  g_watch_flg = kTrue;  // a spectator keeps the keep-alive running
  Net().TimerKeepAlive.SetEnabled(true);
  Deliver(SeatName(2, "bob"));
  EXPECT_TRUE(Net().TimerKeepAlive.Enabled());
  EXPECT_EQ(g_seat_count, 2);
}

// When no name matches the own account the seats keep their earlier bits and names.
TEST_F(Seating, NamesThatMissTheOwnAccountKeepTheSeatsAndTheHigherIndexWins) {
  custom[0].name = "zed";
  custom[1].seat = 8;
  custom[1].name = "old";
  SeatAll({"ann", "bob", "cat", "dan"});
  EXPECT_EQ(custom[1].seat, 8);
  EXPECT_EQ(custom[1].name, "old");

  custom[0].name = "twin";
  // With the own name at indexes 0 and 2, index 2 at bit 4 becomes the own seat.
  SeatAll({"twin", "bob", "twin", "dan"});
  ExpectSeats({4, 2, 1, 8}, {"twin", "bob", "twin", "dan"});
}

TEST_F(Seating, EightNamesInARowRebuildTwice) {
  custom[0].name = "ann";
  SeatAll({"ann", "bob", "cat", "dan"});
  ExpectSeats({1, 8, 4, 2}, {"ann", "dan", "cat", "bob"});
  // The next four names seat anew: ann now at bit 2 puts eve before her and dan opposite.
  SeatAll({"eve", "ann", "cat", "dan"});
  ExpectSeats({2, 1, 8, 4}, {"ann", "eve", "dan", "cat"});
}

TEST_F(Seating, ASecondSeatingAfterAPlayerLeftSeatsCorrectly) {
  custom[0].name = "ann";
  SeatAll({"ann", "bob", "cat", "dan"});
  // The four profiles complete the seating (flag off, counter 5); then bob leaves, which drops
  // every seat bit, and eve takes his seat: four new names follow.
  g_seating_flg = kFalse;
  g_seat_count = 5;
  for (auto& c : custom) c.seat = 0;
  // With every bit cleared, eve's name at bit 2 takes bob's old position after ann.
  SeatAll({"ann", "eve", "cat", "dan"});
  ExpectSeats({1, 8, 4, 2}, {"ann", "dan", "cat", "eve"});
}

// Another player's leave neither ends nor stops the keep-alive; the own name, here sent marked,
// ends with normal status once the lobby is restored.
TEST_F(Seating, TheOwnPlayersLeaveEndsAfterTheLobbyIsBack) {
  custom[0].name = "ann";
  FrameWriter other;
  other.u8(3, 21).gbk(16, "bob", 16);
  Deliver(other.frame());
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(Net().TimerKeepAlive.Enabled());

  FrameWriter marked;  // byte 8 = 1: byte 16 is one above the name's first byte
  marked.u8(3, 21).u8(8, 1).u8(16, 'a' + 1).u8(17, 'n').u8(18, 'n');
  Deliver(marked.frame());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endStatus, platform::kExitNormal);
  EXPECT_EQ(Heard(), (Records{{platform::kWmSysCommand, platform::kScRestore, 0}}));
}

}  // namespace
