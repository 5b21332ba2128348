// Leaving, closing and resetting the table.
#include "table_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "connection/master_tick.h"
#include "connection/other_exit_form.h"
#include "connection/table_close.h"
#include "frame/dialog_windows.h"
#include "frame/speak_boxes.h"
#include "results/result_windows.h"
#include "support/file_traps.h"

namespace {

// Fixture with a seated table: the own seat "ann" holds seat bit 4, and each other seat i gets bit
// 1 << (i - 1), so seat 2 gets 1 << 1 = 2.
class TableClose : public TableFixture {
 protected:
  // Every Detail field is set to a nonzero value. This lets the checks tell the fields a reset
  // clears (username, ucoin, points, badge) from those it keeps (uid, playerId).
  void SetUp() override {
    TableFixture::SetUp();
    custom[0] = {};
    custom[0].name = "ann";
    custom[0].seat = 4;
    for (size_t i = 0; i < 4; ++i) {
      if (i) {
        custom[i].name = "p" + std::to_string(i);
        custom[i].seat = uint8_t(1 << (i - 1));
      }
      Detail[i].username = "nick" + std::to_string(i);
      Detail[i].uid = "uid" + std::to_string(i);
      Detail[i].ucoin = 1000;
      Detail[i].points = 7;
      Detail[i].badge = 3;
      Detail[i].playerId = 42;
    }
  }
  // Every flag of the master tick that both leave paths clear, set.
  static void ArmTick() {
    g_send_pending = g_bytes_arrived = g_login_pending = g_blink_on = g_logged_in = kTrue;
    // Set nonzero so that ExpectTickIdle's check for 0 proves a leave path cleared it.
    g_watch_ticks = 1;
    g_turn_clock_on = g_ready_clock_on = g_bubble_on = kTrue;
    // The tick and the keep-alive timer are started so that each leave path has to stop both.
    StartMasterTick();
    Net().TimerKeepAlive.SetEnabled(true);
  }
  // Checks each flag that ArmTick raised, and that the tick and keep-alive timer are stopped.
  static void ExpectTickIdle() {
    for (int16_t f : {g_send_pending, g_bytes_arrived, g_login_pending, g_blink_on, g_logged_in, g_turn_clock_on,
                      g_ready_clock_on, g_bubble_on})
      EXPECT_EQ(f, kFalse);
    EXPECT_EQ(g_watch_ticks, 0);
    EXPECT_FALSE(MasterTickRunning());
    EXPECT_FALSE(Net().TimerKeepAlive.Enabled());
  }
  // mkdtemp replaces the XXXXXX in t's own buffer in place, which gives each fixture instance a
  // fresh folder. The destructor removes that folder and everything in it.
  std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "mjclose-XXXXXX").string();
    return std::string(mkdtemp(t.data()));
  }();
  ~TableClose() override { std::filesystem::remove_all(dir); }
};

// Both rejoin states run on the same fixture, and ArmTick re-arms everything on each pass.
TEST_F(TableClose, LeaveClearsTheTableBoundStateAndWaitsByRejoin) {
  for (int16_t rejoined : {kFalse, kTrue}) {
    ArmTick();
    g_rejoined = rejoined;
    g_bCanRecon = kTrue;
    DBQS_flag = kTrue;
    DBQS_Num = 30;
    DBQ_click_time = 9;
    g_seat_change_flg = g_seat_change_wait = kTrue;
    auto& w = MainForm();
    w.LblShuffle.SetVisible(true);
    w.ImgShuffle.SetVisible(true);
    w.WebBrowser2.SetVisible(true);
    w.TimerShuffle.SetInterval(300);
    w.TimerShuffle.SetEnabled(true);
    NewSpeakBox(1);
    NewSpeakBox(2);

    // The wait is timed around the call: 800 ms after a rejoin, 400 ms otherwise, with under 100
    // ms of slack allowed above either.
    const int64_t t0 = platform::MonotonicMs();
    LeaveTable();  // no connection: nothing is sent, everything is cleared
    const int64_t waited = platform::MonotonicMs() - t0;
    EXPECT_GE(waited, rejoined ? 800 : 400);
    EXPECT_LT(waited, rejoined ? 900 : 500);

    ExpectTickIdle();
    EXPECT_EQ(g_bCanRecon, kFalse);
    EXPECT_EQ(DBQS_flag, 0);
    EXPECT_EQ(DBQS_Num, 0);
    EXPECT_EQ(DBQ_click_time, 0);
    EXPECT_EQ(g_seat_change_flg, kFalse);
    EXPECT_EQ(g_seat_change_wait, kFalse);
    EXPECT_FALSE(w.LblShuffle.Visible());
    EXPECT_FALSE(w.ImgShuffle.Visible());
    EXPECT_FALSE(w.WebBrowser2.Visible());
    EXPECT_FALSE(w.TimerShuffle.Enabled());
    EXPECT_EQ(SpeakBoxCount(), 0);
    EXPECT_EQ(custom[0].seat, 4);  // the table itself stays
  }
}

// The archive and "tmp" go from the user's folder; the program folder, where an older install
// left files of the same names, is never touched.
TEST_F(TableClose, ResetEmptiesEverySeatAndDeletesTheArchive) {
  // The temporary folder becomes the program folder, and UserDataPath gives the user's folder to
  // compare it with.
  platform::SetAppPath(dir);
  const std::string user = platform::UserDataPath();
  // Both folders get the same three files, so the checks can show which folder was cleaned and
  // that keep.ini survives.
  for (const std::string& folder : {dir, user}) {
    std::ofstream(folder + "/info.kv") << "[1]\n";
    std::ofstream(folder + "/tmp") << "x";
    std::ofstream(folder + "/keep.ini") << "x";
  }
  // The program folder's listing is taken now, before the reset, and compared with the listing
  // afterwards at the end of the test.
  const auto program = testsupport::FolderListing(dir);
  const testsupport::ReadOnlyFolder readOnly(dir);
  ArmTick();
  auto& w = MainForm();
  // The window starts in state 0, so the later check for state 1 shows that ResetTable sets it.
  w.form.SetWindowState(0);
  g_in_game_flg = g_hold_quit = g_reconnecting = kTrue;
  // Set opposite to what a reset leaves: false here, true afterwards; g_ready_start_look below
  // works the same way.
  g_btn_down[2] = kFalse;
  g_hand_no = 6;
  g_timeout_num = 2;
  g_unseated_count = 3;
  g_table_cleared = kTrue;
  g_ready_start_look = kFalse;
  g_prop_state = 2;
  g_prop_settle = kTrue;  // a hand the props component still held
  g_seat_wealth_mult = {2, 3, 4, 5};
  g_badge_ticks = {1, 1, 1, 1};
  g_badge_anim_on = kTrue;
  // All four ring indexes start at 272; unlike ShowTableClosed, ResetTable leaves them unchanged.
  g_send_read = g_send_write = g_recv_read = g_recv_write = 272;
  for (int i = 0; i < 4; ++i) {
    w.Nid[i].SetCaption("n");
    w.Cash[i].SetCaption("1000");
    w.OK[i].SetVisible(true);
    w.img_vip[i].SetVisible(true);
  }
  w.Sysmsg[0].AddItem("a");
  w.lbwealth.SetVisible(true);
  w.lbwealth.SetCaption("10");
  w.Chat.SetText("hello");
  w.ImgShowMatch.SetVisible(true);
  w.lbl_matchtime.SetCaption("12:00");
  // The side windows and a speak box are loaded and filled, so that unloading or emptying them
  // shows in the checks.
  frmOtherExit().form.Show();
  frmExit();
  Hero().ID[2].SetCaption("nick2");
  Hero().form.Show();
  score().State[6].AddItem("line");
  Talk().Text1.AddItem("chat");
  NewSpeakBox(0);

  ResetTable();

  ExpectTickIdle();
  EXPECT_EQ(g_in_game_flg, kFalse);
  EXPECT_EQ(g_hold_quit, kFalse);
  EXPECT_EQ(g_reconnecting, kFalse);
  EXPECT_EQ(g_btn_down[2], kTrue);
  EXPECT_EQ(g_hand_no, 0);
  EXPECT_EQ(g_timeout_num, 0);
  EXPECT_EQ(g_unseated_count, 0);
  EXPECT_EQ(g_table_cleared, kFalse);
  EXPECT_EQ(g_ready_start_look, kTrue);
  EXPECT_EQ(g_prop_state, 0);
  EXPECT_EQ(g_prop_settle, kFalse);
  // The per-seat arrays must come back all zeros.
  EXPECT_EQ(g_seat_wealth_mult, (std::array<int32_t, 4>{}));
  EXPECT_EQ(g_badge_ticks, (std::array<int16_t, 4>{}));
  EXPECT_EQ(g_badge_anim_on, kFalse);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(custom[i].seat, 0);
    EXPECT_EQ(custom[i].name, "");
    EXPECT_EQ(Detail[i].username, "");
    EXPECT_EQ(Detail[i].ucoin, 0);
    EXPECT_EQ(Detail[i].badge, 0);
    EXPECT_EQ(Detail[i].uid, "uid" + std::to_string(i));  // account and id stay
    EXPECT_EQ(Detail[i].playerId, 42);
    EXPECT_EQ(w.Nid[int(i)].Caption(), "");
    EXPECT_EQ(w.Cash[int(i)].Caption(), "");
    EXPECT_FALSE(w.OK[int(i)].Visible());
    EXPECT_FALSE(w.img_vip[int(i)].Visible());
  }
  EXPECT_EQ(w.Sysmsg[0].ListCount(), 0);
  EXPECT_EQ(w.form.WindowState(), 1);
  EXPECT_FALSE(std::filesystem::exists(user + "/info.kv"));
  EXPECT_FALSE(std::filesystem::exists(user + "/tmp"));
  EXPECT_TRUE(std::filesystem::exists(user + "/keep.ini"));
  EXPECT_EQ(testsupport::FolderListing(dir), program);
  // The rings wait for the next connection to reset them.
  EXPECT_EQ(g_recv_read, 272);
  EXPECT_EQ(g_send_write, 272);
  EXPECT_FALSE(frmOtherExitLoaded());
  EXPECT_FALSE(frmExitLoaded());
  EXPECT_EQ(SpeakBoxCount(), 0);
  EXPECT_EQ(Hero().ID[2].Caption(), "");
  EXPECT_FALSE(Hero().form.Visible());
  EXPECT_EQ(score().State[6].ListCount(), 0);
  EXPECT_EQ(Talk().Text1.ListCount(), 0);
  EXPECT_EQ(w.Chat.Text(), "");
  EXPECT_EQ(w.lbwealth.Caption(), "0");
  EXPECT_FALSE(w.lbwealth.Visible());
  EXPECT_FALSE(w.ImgShowMatch.Visible());
  EXPECT_FALSE(w.ImgShowMatch.Enabled());
  EXPECT_EQ(w.lbl_matchtime.Caption(), "");
}

// The pass runs once with the window normal and once minimised. The window is placed at 100,50
// with size 1040x796 so the notice's centring can be worked out. For a notice 400 wide: Left = 100
// + (1040 - 400) / 2 = 420.
TEST_F(TableClose, ClosedTableEmptiesTheOtherSeatsAndShowsTheNotice) {
  for (bool minimised : {false, true}) {
    auto& w = MainForm();
    w.form.Move(100, 50, 1040, 796);
    w.form.SetWindowState(minimised ? 1 : 0);
    // Hero and score start unloaded, so the check at the end shows ShowTableClosed brings them up
    // only when the window is not minimised.
    UnloadHero();
    UnloadScore();
    for (size_t i = 1; i < 4; ++i) custom[i].name = "p" + std::to_string(i);
    g_in_game_flg = g_ready_clock_on = g_logged_in = g_table_started = g_table_cleared = kTrue;
    g_unseated_count = 2;
    // Unlike ResetTable, this path sets the receive write index and the send read index back to 0.
    g_send_read = g_send_write = g_recv_read = g_recv_write = 544;
    platform::Timer probe;  // no event may run during the two seconds
    int fired = 0;
    probe.OnTimer = [&] { ++fired; };
    probe.SetInterval(100);
    probe.SetEnabled(true);
    // The notice's text is set beforehand and must stay after the call.
    frmOtherExit().Label1.SetCaption("reason");

    const int64_t t0 = platform::MonotonicMs();
    ShowTableClosed();
    // ShowTableClosed holds for exactly 2000 ms on the clock, and the probe timer shows that no
    // event was dispatched during that time.
    EXPECT_EQ(platform::MonotonicMs() - t0, 2000);
    EXPECT_EQ(fired, 0);

    EXPECT_EQ(g_in_game_flg, kFalse);
    EXPECT_EQ(g_ready_clock_on, kFalse);
    EXPECT_EQ(g_logged_in, kFalse);
    EXPECT_EQ(g_table_closed, kTrue);
    EXPECT_EQ(g_table_cleared, kFalse);
    EXPECT_EQ(g_table_started, kFalse);
    EXPECT_EQ(g_unseated_count, 0);
    EXPECT_EQ(g_recv_write, 0);
    EXPECT_EQ(g_send_read, 0);
    EXPECT_EQ(custom[0].name, "ann");  // the own seat and coins stay
    EXPECT_EQ(Detail[0].username, "nick0");
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(custom[i].name, "");
      EXPECT_EQ(Detail[i].username, "");
      EXPECT_EQ(Detail[i].points, 0);
      // The other seats lose their names and points but keep their coins and badge.
      EXPECT_EQ(Detail[i].ucoin, 1000);
      EXPECT_EQ(Detail[i].badge, 3);
    }
    EXPECT_EQ(HeroLoaded() && Hero().form.Visible(), !minimised);
    EXPECT_EQ(scoreLoaded() && score().form.Visible(), !minimised);
    auto& n = frmOtherExit();
    EXPECT_TRUE(n.form.Visible());
    EXPECT_EQ(n.Label1.Caption(), "reason");
    // The notice is centred on the table window.
    EXPECT_DOUBLE_EQ(n.form.Left(), 100 + (1040 - n.form.Width()) / 2);
    EXPECT_DOUBLE_EQ(n.form.Top(), 50 + (796 - n.form.Height()) / 2);
    UnloadFrmOtherExit();
  }
}

// An empty text falls back to the fixed notice; any other text is shown as it came.
TEST_F(TableClose, PlayerQuitShowsItsNoticeOrTheDefault) {
  struct Case {
    std::string text, shown;
  } cases[] = {{"", "有用户退出，请退出重新开始游戏!"}, {"张三逃跑了", "张三逃跑了"}};
  for (const auto& c : cases) {
    ArmTick();
    g_start_buy_flg = kTrue;
    FrameWriter f;
    // Writes 22 at byte 3, then the text GBK-encoded from byte 16 in a field of 200 bytes.
    f.u8(3, 22).gbk(16, c.text, 200);
    Deliver(f.frame());
    ExpectTickIdle();
    EXPECT_EQ(g_start_buy_flg, kFalse);
    EXPECT_EQ(g_table_closed, kTrue);
    ASSERT_TRUE(frmOtherExitLoaded());
    EXPECT_EQ(frmOtherExit().Label1.Caption(), c.shown);
    EXPECT_EQ(frmOtherExit().form.Caption(), "退出");
    UnloadFrmOtherExit();
  }
  // A player quitting never ends the program.
  EXPECT_EQ(ended, 0);
}

TEST_F(TableClose, TheNoticeResetFromItsOwnButtonGoesOnlyAfterTheClick) {
  // The notice's OK button resets the table, which unloads the notice, and goes on with the
  // notice afterwards: the window it works on must be the one it was clicked in, not one built
  // anew, and the notice must be gone once the click is over.
  auto& n = frmOtherExit();
  n.form.Move(0, 0);
  n.form.Show();
  // The click point lies 10 pixels inside the OK image, in the notice's own coordinates; the
  // notice sits at 0,0.
  const int x = int(n.imgOK.Left()) + 10, y = int(n.imgOK.Top()) + 10;
  std::vector<std::string> seen;
  n.imgOK.OnClick = [&] {
    ResetTable();
    seen.push_back(frmOtherExitLoaded() && &frmOtherExit() == &n ? "the same notice" : "rebuilt or gone");
    n.form.Hide();  // still safe to touch
  };
  QWidget* top = nullptr;
  // The notice is found by its window title; if several windows match, the last one is kept.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == QString::fromUtf8("退出")) top = w;
  ASSERT_NE(top, nullptr);
  QWidget* button = top->childAt(x, y);
  ASSERT_NE(button, nullptr);
  // Press and release go straight to the widget under the point: local position 10,10, window
  // position x,y.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(x, y), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QApplication::sendEvent(button, &release);
  // The handler ran exactly once, and while it ran, the loaded notice was still the one that was
  // clicked.
  EXPECT_EQ(seen, std::vector<std::string>{"the same notice"});
  // Only after pending work has run is the notice unloaded.
  platform::vclock::RunUntilQuiet();
  EXPECT_FALSE(frmOtherExitLoaded());
}

}  // namespace
