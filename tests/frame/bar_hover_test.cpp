// The button bar, the window's title bar and resize handling, the table surface's hover-out and
// click-away, and the seat-change waiting text.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "connection/startup.h"
#include "frame/button_bar.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_fixture.h"
#include "frame/seat_change.h"
#include "frame/speak_boxes.h"
#include "frame/table_dialogs.h"
#include "frame/table_hover.h"
#include "frame/table_keys.h"
#include "frame/window_frame.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "results/result_windows.h"
#include "support/wire_frames.h"

namespace {

using frametest::FrameTable;
using laidtable::Gif;
using laidtable::SamePixels;

bool ShowsGif(const platform::Image& img, int n) { return SamePixels(img.GetPicture(), Gif(n)); }
// Whether the button shows the bar picture of entry e of g_annu_pics.
bool ShowsEntry(const platform::Image& img, size_t e) { return ShowsGif(img, std::stoi(g_annu_pics[e])); }

class ButtonBar : public FrameTable {};

TEST_F(ButtonBar, SendButtonWritesTheFullWidthColonWithoutAGate) {
  auto& chat = MainForm().Chat;
  custom[0].seat = 2;
  Detail[0].username = "阿丽";
  for (const char* text : {"", "   "}) {
    chat.SetText(text);
    AnNiu_Click(0);
    EXPECT_EQ(chat.Text(), text);
  }
  chat.SetText("来了");
  AnNiu_Click(0);
  chat.SetText("快");
  AnNiu_Click(0);  // no 800 ms gate for the button
  ASSERT_EQ(SendRingUsed(), 2 * kFrameSize);
  const Frame f = wiretest::QueuedFrame(0);
  EXPECT_EQ(f[3], 19);
  EXPECT_EQ(f[6], 2);
  EXPECT_EQ(platform::GbkToUtf8(std::vector<uint8_t>(f.begin() + 16, f.begin() + 16 + 15)), "阿丽说道： 来了");
  EXPECT_EQ(f[16 + 15], 0);
  EXPECT_EQ(chat.Text(), "");
  g_seated_flg = kFalse;
  chat.SetText("不发");
  AnNiu_Click(0);
  EXPECT_EQ(SendRingUsed(), 2 * kFrameSize);
}

TEST_F(ButtonBar, ReadyButtonFromOneHandToTheNext) {
  auto& m = MainForm();
  custom[0].seat = 4;
  g_btn_down[2] = kFalse;
  g_ready_clock_on = kTrue;
  m.Time_Img.SetVisible(true);
  m.cmdImpeach.SetVisible(true);
  g_seat_change_flg = kTrue;  // armed, but no seat change announced
  AnNiu_Click(2);
  AnNiu_Click(2);  // down: no second request
  ASSERT_EQ(SendRingUsed(), kFrameSize);
  const Frame f = wiretest::QueuedFrame(0);
  EXPECT_EQ(f[3], 16);
  EXPECT_EQ(f[6], 4);
  EXPECT_EQ(f[15], 1);
  EXPECT_TRUE(ShowsEntry(m.AnNiu[2], 6));
  EXPECT_TRUE(m.OK[0].Visible());
  EXPECT_FALSE(m.Time_Img.Visible());
  EXPECT_FALSE(m.cmdImpeach.Visible());
  EXPECT_EQ(g_ready_clock_on, kFalse);
  EXPECT_EQ(g_table_cleared, kTrue);
  EXPECT_FALSE(m.LblShuffle.Visible());
  EXPECT_EQ(calls, (std::vector<std::string>{"stake forced", "skip rewards"}));
  EXPECT_EQ(custom[0].seat, 4);
}

TEST_F(ButtonBar, ReadyWithASeatChangeStartsTheWaitingText) {
  auto& m = MainForm();
  for (int i = 0; i < 4; ++i) custom[size_t(i)].seat = uint8_t(1 << i);
  g_seat_change_texts = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....", "正在随机换座中....."};
  g_btn_down[2] = kFalse;
  g_seat_change_flg = kTrue;
  g_reseat_flg = kTrue;
  g_skip_prize_once = kTrue;
  AnNiu_Click(2);
  EXPECT_EQ(calls, std::vector<std::string>{"skip rewards"});
  EXPECT_EQ(g_skip_prize_once, kFalse);
  for (auto& s : custom) EXPECT_EQ(s.seat, 0);
  EXPECT_TRUE(m.LblShuffle.Visible());
  EXPECT_EQ(g_seat_change_wait, kTrue);
  // Text 0 shows at once and for one more tick, then the dots grow and start again.
  std::vector<std::string> seen{m.LblShuffle.Caption()};
  for (int t = 0; t < 5; ++t) {
    platform::vclock::Advance(300);
    seen.push_back(m.LblShuffle.Caption());
  }
  const auto& T = g_seat_change_texts;
  EXPECT_EQ(seen, (std::vector<std::string>{T[0], T[0], T[1], T[2], T[3], T[0]}));
}

TEST_F(ButtonBar, ReadyAfterTheTableClosedGoesBackToTheLobby) {
  g_table_closed = kTrue;
  g_btn_down[2] = kFalse;
  AnNiu_Click(2);
  EXPECT_EQ(SendRingUsed(), 0u);
  EXPECT_EQ(calls, (std::vector<std::string>{"reset table", "restore lobby"}));
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  int ended = 0;
  platform::SetEndProgramHandler([&](int) { ++ended; });
  lobbyThere = false;
  AnNiu_Click(2);
  EXPECT_EQ(ended, 1);
}

// Buttons 1, 3, 5, 6, 7 and 8 toggle; the component hears setbankstate after 3, 5 and 6 and
// first for 8.
TEST_F(ButtonBar, TogglesAndTheBankState) {
  struct Case {
    int button;
    bool (*loaded)();
    platform::Form& (*form)();
    std::vector<std::string> calls;  // of the first click
  } cases[] = {
      {1, TalkLoaded, []() -> platform::Form& { return Talk().form; }, {}},
      {3, VosSetLoaded, []() -> platform::Form& { return VosSet().form; }, {"setbankstate 2"}},
      {5, scoreLoaded, []() -> platform::Form& { return score().form; }, {"score record 2", "setbankstate 2"}},
      {6, HeroLoaded, []() -> platform::Form& { return Hero().form; }, {"setbankstate 2"}},
      {7, frmruleLoaded, []() -> platform::Form& { return frmrule().form; }, {}},
      {8, frmExitLoaded, []() -> platform::Form& { return frmExit().form; }, {"setbankstate 2"}},
  };
  g_prop_state = 1;
  g_hand_no = 3;
  g_hand_unscored = kTrue;  // during hand 3 the board of hand 2 opens
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    calls.clear();
    AnNiu_Click(c.button);
    EXPECT_TRUE(c.loaded() && c.form().Visible());
    EXPECT_EQ(calls, c.calls);
    AnNiu_Click(c.button);
    EXPECT_FALSE(c.form().Visible());
  }
}

TEST_F(ButtonBar, HideButtonStartsAutoplayKeepingTheTurnTime) {
  g_turn_secs = 12;
  huifu().form.Show();
  AnNiu_Click(4);
  EXPECT_EQ(g_autoplay_flg, kTrue);
  EXPECT_EQ(g_turn_secs, 12);
  EXPECT_FALSE(huifu().form.Visible());
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  EXPECT_EQ(calls, std::vector<std::string>{"minimise lobby"});
}

TEST_F(ButtonBar, HoverAndHoverOut) {
  auto& m = MainForm();
  g_hand_no = 0;
  g_ready_start_look = kTrue;
  for (int i = 0; i <= 8; ++i) AnNiu_MouseMove(i);
  EXPECT_TRUE(ShowsEntry(m.AnNiu[0], 1));
  EXPECT_TRUE(ShowsEntry(m.AnNiu[2], 5));
  EXPECT_TRUE(ShowsEntry(m.AnNiu[8], 19));
  Pic1_MouseMove(0, 0, 5, 5);
  const int normal[9] = {0, 2, 4, 8, 10, 12, 14, 16, 18};
  for (int i = 0; i <= 8; ++i) {
    EXPECT_TRUE(ShowsEntry(m.AnNiu[i], size_t(normal[i]))) << i;
    EXPECT_EQ(g_btn_hover[size_t(i)], kFalse);
  }
  // After the first ready the ready button's looks are those of "continue".
  g_ready_start_look = kFalse;
  AnNiu_MouseMove(2);
  EXPECT_TRUE(ShowsEntry(m.AnNiu[2], 7));
  Pic1_MouseMove(0, 0, 5, 5);
  EXPECT_TRUE(ShowsEntry(m.AnNiu[2], 6));
}

TEST_F(ButtonBar, TableSurfacePutsBackEveryMarkedPicture) {
  auto& m = MainForm();
  m.ImgJadeExch.Tag = "1";
  m.bt_prizesort.Tag = "1";
  m.imgword1.Tag = "2";  // the table surface does not look at the chat tool buttons
  g_bank_hover = kTrue;
  Information().form.Show();
  m.titleBtnNormal = kFalse;
  Pic1_MouseMove(0, 0, 5, 5);
  EXPECT_EQ(m.ImgJadeExch.Tag, "0");
  EXPECT_TRUE(ShowsGif(m.ImgJadeExch, 560));
  EXPECT_EQ(m.bt_prizesort.Tag, "0");
  EXPECT_EQ(g_bank_hover, kFalse);
  EXPECT_TRUE(ShowsGif(m.Bank, 940));
  EXPECT_FALSE(Information().form.Visible());
  EXPECT_EQ(m.titleBtnNormal, kTrue);
  EXPECT_EQ(m.imgword1.Tag, "2");
  // The strip behind the chat tools: only a Tag of 1 counts.
  m.imgword2.Tag = "1";
  imgLocation_MouseMove();
  EXPECT_EQ(m.imgword1.Tag, "2");
  EXPECT_EQ(m.imgword2.Tag, "0");
  EXPECT_TRUE(ShowsGif(m.imgword2, 664));
}

// A raised own tile stays while the pointer is on it or in the 10-px gap below it, and drops
// back once the pointer leaves it; the scan never passes slot 17, never writes the count and
// passes over a slot whose picture index is outside the pool.
TEST_F(ButtonBar, RaisedTileDropsWhenThePointerLeavesIt) {
  auto& own = custom[0];
  own.handY = 560;
  own.firstConcealed = 14;
  own.concealedCount = 9;  // would run to slot 22
  const int images[4] = {500, 3, 4, 5};
  for (int k = 0; k < 4; ++k) own.tiles[size_t(14 + k)].image = int16_t(images[k]);
  auto& t = MainForm().MJ_Image[4];
  t.Move(100, 550, 48, 78);
  MainForm().MJ_Image[3].Move(50, 560, 48, 78);
  g_btn_down[2] = kTrue;
  struct Case {
    const char* what;
    double x, y;
    bool watch;
    double top;
  } cases[] = {
      {"on the tile", 120, 600, false, 550},
      {"in the gap below", 120, 635, false, 550},
      {"beside it", 160, 600, false, 560},
      {"beside it, spectating", 160, 600, true, 550},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.SetTop(550);
    g_watch_flg = c.watch ? kTrue : kFalse;
    Pic1_MouseMove(0, 0, c.x, c.y);
    EXPECT_EQ(t.Top(), c.top);
  }
  EXPECT_EQ(own.concealedCount, 9);
}

TEST_F(ButtonBar, ClickAwayListsDiffer) {
  auto& m = MainForm();
  for (bool background : {false, true}) {
    SCOPED_TRACE(background);
    frmrule().form.Show();
    Talk().form.Show();
    chipInfo->SetVisible(true);
    m.Image_kuang.SetVisible(true);
    if (background) Pic2_Click();
    else Pic1_Click();
    EXPECT_FALSE(frmrule().form.Visible());
    EXPECT_FALSE(Talk().form.Visible());
    EXPECT_EQ(chipInfo->Visible(), background);
    EXPECT_EQ(m.Image_kuang.Visible(), background);
  }
  Frmimpeach().form.Show();
  Pic1_MouseDown();
  EXPECT_FALSE(Frmimpeach().form.Visible());
}

TEST_F(ButtonBar, MultiplierTooltipsOnlyWithAMultiplier) {
  auto& m = MainForm();
  m.lblDifen.SetCaption("4");
  m.imgBeishu.SetToolTipText("");
  DiceMult_MouseMove();
  EXPECT_EQ(m.imgBeishu.ToolTipText(), "");
  g_dice_mult = 1;
  DiceMult_MouseMove();
  EXPECT_EQ(m.imgBeishu.ToolTipText(), "骰子加倍 ×4");
  EXPECT_EQ(m.lblDifen.ToolTipText(), "骰子加倍 ×4");
}

class TitleBar : public FrameTable {};

TEST_F(TitleBar, ButtonLooksGoBackOnlyFromTheSurface) {
  auto& m = MainForm();
  const auto shows = [&](platform::ControlArray<platform::Image>& b, int look) {
    return b[0].GetPicture().SameAs(b[look].GetPicture()) || SamePixels(b[0].GetPicture(), b[look].GetPicture());
  };
  m.titleBtnNormal = kTrue;
  Imgclose_MouseMove(0);
  EXPECT_TRUE(shows(m.Imgclose, 2));
  ImgMin_MouseMove(0);  // while one button is not normal, the other gets no hover look
  EXPECT_TRUE(shows(m.ImgMin, 1));
  Imgclose_MouseDown(0);
  EXPECT_TRUE(shows(m.Imgclose, 3));
  Imgclose_MouseUp(0);
  EXPECT_TRUE(shows(m.Imgclose, 2));
  LbMove_MouseMove();
  EXPECT_TRUE(shows(m.Imgclose, 1));
  EXPECT_EQ(m.titleBtnNormal, kTrue);
  Imgclose_MouseMove(1);  // the hidden looks do nothing
  EXPECT_EQ(m.titleBtnNormal, kTrue);
}

// Each screen dimension on its own: larger than the table design gives the fixed size with its
// frame, otherwise the screen's size and no frame; the title row then stays where the design put it.
TEST_F(TitleBar, WindowFitsEachScreenDimensionOnItsOwn) {
  struct Case {
    int sw, sh;
    double width, height, picLeft, picTop;
    bool frameRow;  // the title row placed by the frame's painting
  } cases[] = {
      {1280, 1024, 1040, 796, 8, 20, true},
      {1024, 768, 1024, 768, 0, 0, false},
      {1366, 768, 1040, 768, 8, 0, true},
  };
  auto& m = MainForm();
  const double designClose = m.Imgclose[0].Left();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
    platform::SetScreenSize(c.sw, c.sh);
    m.Imgclose[0].SetLeft(designClose);
    ApplyScreenFit();
    EXPECT_EQ(m.form.Left(), 0);
    EXPECT_EQ(m.form.Top(), 0);
    EXPECT_EQ(m.form.Width(), c.width);
    EXPECT_EQ(m.form.Height(), c.height);
    EXPECT_EQ(m.Pic1.Left() * 15, c.picLeft * 15);
    EXPECT_EQ(m.Pic1.Top(), c.picTop);
    EXPECT_EQ(m.Pic1.Width(), c.width - 2 * c.picLeft);
    if (!c.frameRow) {
      EXPECT_EQ(m.Imgclose[0].Left(), designClose);
      continue;
    }
    // Without a title strip the table surface covers the title buttons.
    const bool covered = c.picTop == 0;
    EXPECT_EQ(m.Imgclose[0].StackIndex() < m.Pic1.StackIndex(), covered);
    EXPECT_EQ(m.ImgMin[0].StackIndex() < m.Pic1.StackIndex(), covered);
    // In twips, as the window design measures them.
    EXPECT_NEAR(m.ImgMin[0].Left() * 15, 15020, 1e-6);
    EXPECT_NEAR(m.Imgclose[0].Left() * 15, 15290, 1e-6);
    EXPECT_NEAR(m.LbMove.Left() * 15, 290, 1e-6);
    EXPECT_NEAR((m.LbMove.Left() + m.LbMove.Width()) * 15, 15020, 1e-6);
    EXPECT_EQ(m.lcaption.Caption(), "Zelvara");
  }
  platform::SetScreenSize(0, 0);
}

TEST_F(TitleBar, CloseAndMinimiseRunTheBarsQuitAndHide) {
  Imgclose_Click(0);
  EXPECT_TRUE(frmExit().form.Visible());
  Imgclose_Click(0);
  EXPECT_FALSE(frmExit().form.Visible());
  ImgMin_Click(0);
  EXPECT_EQ(g_autoplay_flg, kTrue);
  EXPECT_EQ(MainForm().form.WindowState(), 1);
}

// Dragging by the title strip moves the visible bubbles with the window, not the hidden one.
TEST_F(TitleBar, DragMovesTheVisibleBubbles) {
  for (int slot : {0, 1, 2}) {
    NewSpeakBox(slot);
    FindSpeakBox(slot)->form.Move(100 + slot * 50, 200);
    FindSpeakBox(slot)->form.SetVisible(slot != 1);
  }
  Talk().form.Show();
  platform::SetMoveLoopHandler([](platform::Form& f) { f.Move(f.Left() + 40, f.Top() + 25); });
  LbMove_MouseDown(2);  // the right button does nothing
  EXPECT_TRUE(Talk().form.Visible());
  LbMove_MouseDown(1);
  platform::SetMoveLoopHandler(nullptr);
  EXPECT_FALSE(Talk().form.Visible());
  EXPECT_EQ(FindSpeakBox(0)->form.Left(), 140);
  EXPECT_EQ(FindSpeakBox(0)->form.Top(), 225);
  EXPECT_EQ(FindSpeakBox(1)->form.Left(), 150);
  EXPECT_EQ(FindSpeakBox(2)->form.Left(), 240);
}

// A drag by the title strip starts where the window system has the table window: one it moved
// (a window manager placing it below its panel) follows the pointer from there, by the pointer's
// way, and the bubbles shown go with it.
TEST_F(TitleBar, ADragByTheTitleStripStartsWhereTheWindowSystemMovedTheWindow) {
  platform::SetScreenSize(1280, 1024);
  ApplyScreenFit();
  platform::SetScreenSize(0, 0);
  auto& m = MainForm();
  auto& f = m.form;
  NewSpeakBox(0);
  SpeakBoxWindow& bubble = *FindSpeakBox(0);
  bubble.form.Move(300, 400);
  bubble.form.SetVisible(true);
  const int width = int(f.Width()), height = int(f.Height());
  platform::MoveWindowFromOutside(f, 200, 150, width, height);
  platform::vclock::RunUntilQuiet();
  QWindow* win = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->pos() == QPoint(200, 150) && w->size() == QSize(width, height)) win = w->windowHandle();
  ASSERT_NE(win, nullptr);
  const QPoint press(int(m.LbMove.Left()) + 60, int(m.LbMove.Top()) + 6);
  // Whatever the pointer does after the press arrives while the drag's loop runs.
  const auto press_down = m.LbMove.OnMouseDown;
  m.LbMove.OnMouseDown = [&](int button, int shift, double x, double y) {
    QTimer::singleShot(0, [&] {
      QTest::mouseMove(win, press + QPoint(30, 20));
      QTimer::singleShot(0, [&] { QTest::mouseRelease(win, Qt::LeftButton, {}, press); });
    });
    press_down(button, shift, x, y);
  };
  QTest::mouseMove(win, press);
  QTest::mousePress(win, Qt::LeftButton, {}, press);
  EXPECT_EQ(f.Left(), 230);
  EXPECT_EQ(f.Top(), 170);
  EXPECT_EQ(bubble.form.Left(), 330);
  EXPECT_EQ(bubble.form.Top(), 420);
}

TEST_F(TitleBar, MinimiseHidesBubblesAndRestoreEndsAutoplay) {
  NewSpeakBox(0);
  auto* b = FindSpeakBox(0);
  b->form.SetVisible(true);
  b->tmrFadeIn.SetEnabled(true);
  auto& f = MainForm().form;
  f.SetWindowState(1);
  EXPECT_FALSE(b->form.Visible());
  // Before the first hand the bubbles stay as they are on restore.
  g_hand_no = 0;
  f.SetWindowState(0);
  EXPECT_TRUE(b->tmrFadeIn.Enabled());
  // During a hand: hidden, transparent, fade timer off.
  g_hand_no = 2;
  b->form.SetVisible(true);
  f.SetWindowState(1);
  f.SetWindowState(0);
  EXPECT_FALSE(b->form.Visible());
  EXPECT_FALSE(b->tmrFadeIn.Enabled());
  EXPECT_EQ(b->opacity, 0);

  struct Case {
    const char* what;
    int16_t autoplay, zeroed, turnBefore, turnAfter;
  } cases[] = {
      {"autoplay on", kTrue, kFalse, 0, 8},
      {"autoplay off", kFalse, kFalse, 5, 5},
      {"a hand start ended autoplay, F1 zeroed the time", kFalse, kTrue, 0, 8},
      {"the server set a time since", kFalse, kTrue, 6, 6},
  };
  g_prop_state = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.SetWindowState(1);
    g_autoplay_flg = c.autoplay;
    g_f1_turn_zeroed = c.zeroed;
    g_turn_secs = c.turnBefore;
    g_timeout_num = 2;
    calls.clear();
    f.SetWindowState(0);
    EXPECT_EQ(g_turn_secs, c.turnAfter);
    EXPECT_EQ(g_autoplay_flg, kFalse);
    EXPECT_EQ(g_timeout_num, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"FixBuffPos"});
  }
}

// Between hands, while the next hand's start is shown, the quit dialog warns of the start alone,
// whichever way it opens, even when it was loaded during the hand with the in-game warning.
class QuitBetweenHands : public FrameTable, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    FrameTable::SetUp();
    laidtable::LayOut(GetParam());
    MainForm().form.Show();
  }
};

TEST_P(QuitBetweenHands, TheStartWarningShowsWithoutTheInGameWarning) {
  const struct {
    const char* what;
    void (*open)();
  } openers[] = {
      {"bar", [] { AnNiu_Click(8); }},
      {"table Esc",
       [] {
         int key = 27;
         Pic1_KeyDown(key, 0);
       }},
      {"background Esc",
       [] {
         int key = 27;
         Pic2_KeyDown(key, 0);
       }},
  };
  for (const auto& o : openers) {
    SCOPED_TRACE(o.what);
    UnloadFrmExit();
    // Loaded during the hand, as the hand end finds it.
    g_in_game_flg = kTrue;
    g_hand_no = 3;
    ASSERT_TRUE(frmExit().Label2.Visible());
    g_in_game_flg = kFalse;
    g_start_anim = kTrue;
    o.open();
    auto& d = frmExit();
    ASSERT_TRUE(d.form.Visible());
    EXPECT_TRUE(d.Label3.Visible());
    EXPECT_FALSE(d.Label1.Visible());
    EXPECT_FALSE(d.Label2.Visible());
  }
}

INSTANTIATE_TEST_SUITE_P(BothScales, QuitBetweenHands, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
