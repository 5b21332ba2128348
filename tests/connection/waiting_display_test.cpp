// The waiting display on the laid-out table at both scales: its plate and text show in full after
// the exchange confirm and through a seat change's texts, and the seat change's web box takes the
// plate's size. Seen in the pixels of the table window.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/seat_change.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "play/exchange_pick.h"
#include "play/own_discard.h"
#include "play/play_table.h"
#include "support/laid_table.h"
#include "support/wire_frames.h"
#include "wire/frame_writer.h"

namespace {

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
};

// The pixels that differ between two pictures of one size, as the box around them, and how many.
Box Differing(const platform::Picture& a, const platform::Picture& b, int* count) {
  Box box{a.Width(), a.Height(), -1, -1};
  *count = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        ++*count;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
  if (*count == 0) box = Box{};
  return box;
}

class WaitingDisplay : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    const double s = GetParam();
    ASSERT_TRUE(dir.isValid());
    platform::SetAppPath(dir.path().toStdString());  // the settlement archives the hand there
    laidtable::LayOut(s);
    InitNetControls();
    auto& w = MainForm();
    // As the table window's load fits it to a screen of the table's size: no frame.
    w.form.Move(0, 0, 1024 * s, 768 * s);
    w.Pic1.Move(0, 0, 1024 * s, 768 * s);
    w.TimerShuffle.OnTimer = TimerShuffle_Timer;
    g_seat_change_texts = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....", "正在随机换座中....."};
  }
  void TearDown() override {
    UnloadTableWindows();
    DestroyNetControls();
    laidtable::TearDown();
  }

  // Where the text's ink lies in the window: the window with the text against it without.
  static Box TextInk() {
    auto& label = MainForm().LblShuffle;
    const std::string text = label.Caption();
    const platform::Picture with = MainForm().form.Snapshot();
    label.SetCaption("");
    const platform::Picture without = MainForm().form.Snapshot();
    label.SetCaption(text);
    int n = 0;
    return Differing(with, without, &n);
  }

  // The plate and its text both show, the whole text inside the plate with room to spare.
  static void ExpectShownInFull(const std::string& text) {
    auto& w = MainForm();
    const auto& plate = w.ImgShuffle;
    ASSERT_TRUE(plate.Visible() && w.LblShuffle.Visible());
    EXPECT_EQ(w.LblShuffle.Caption(), text);
    const Box ink = TextInk();
    ASSERT_FALSE(ink.Empty()) << text;
    double textW = 0, textH = 0;
    platform::MeasureText(text, w.LblShuffle.GetFont(), textW, textH);
    EXPECT_GE(ink.Width(), textW - 4) << text << ": the text is cut";
    EXPECT_GE(ink.left, plate.Left() + 3) << text;
    EXPECT_LE(ink.right, plate.Left() + plate.Width() - 3) << text;
    EXPECT_GE(ink.top, plate.Top()) << text;
    EXPECT_LE(ink.bottom, plate.Top() + plate.Height()) << text;

    // The plate itself: most of its box changes when it is hidden.
    const platform::Picture shown = w.form.Snapshot();
    w.ImgShuffle.SetVisible(false);
    w.LblShuffle.SetVisible(false);
    const platform::Picture hidden = w.form.Snapshot();
    w.ImgShuffle.SetVisible(true);
    w.LblShuffle.SetVisible(true);
    int n = 0;
    const Box drawn = Differing(shown, hidden, &n);
    EXPECT_GT(n, 0.8 * plate.Width() * plate.Height()) << text;
    EXPECT_LE(drawn.right - drawn.left, plate.Width() + 1) << text;
  }

  static void Deliver(const Frame& f) {
    wiretest::Arrive(f);
    if (ReadServerMsg()) MsgDecode(Rinfo);
  }

  QTemporaryDir dir;
};

TEST_P(WaitingDisplay, ThePlateAndItsTextShowAfterTheExchangeConfirm) {
  playtable::FreshHand(1);
  g_seated_flg = kTrue;
  g_sound_flg = kFalse;
  playtable::Deal({0x81, 0x82, 0x83, 0x43, 0x47, 0x47, 0x22, 0x23, 0x24, 0x25, 0x25, 0x26, 0x29});
  EXPECT_FALSE(MainForm().ImgShuffle.Visible());
  ExchangeStart(3);
  const auto& own = custom[0];
  for (int code : {0x81, 0x82, 0x83})
    for (int k = own.firstConcealed; k < own.firstConcealed + own.concealedCount; ++k)
      if (own.tiles[size_t(k)].code == code) {
        MJ_Image_MouseDown(own.tiles[size_t(k)].image);
        break;
      }
  Img_huan_MouseUp(1);
  ASSERT_EQ(g_exch_selecting, kFalse) << "the confirm did not go through";
  const auto& plate = MainForm().ImgShuffle;
  EXPECT_DOUBLE_EQ(plate.Left(), 136 * GetParam());
  EXPECT_DOUBLE_EQ(plate.Top(), 520 * GetParam());
  ExpectShownInFull("正在等待换三张....");
}

TEST_P(WaitingDisplay, ASeatChangeShowsEachOfItsTextsWithTheWebBoxBelowThePlate) {
  g_hand_no = 1;
  g_ready_restart_flg = kTrue;
  FrameWriter f;
  f.cmd(16).value(1, 1).value(2, 1).value(3, 0);  // settled; the seats are drawn anew, starting now
  Deliver(f.frame());
  ASSERT_EQ(g_seat_change_wait, kTrue);
  auto& w = MainForm();
  const auto& plate = w.ImgShuffle;
  EXPECT_DOUBLE_EQ(plate.Width(), 210 * GetParam());
  EXPECT_DOUBLE_EQ(plate.Height(), 34 * GetParam());
  const auto& box = w.WebBrowser2;
  EXPECT_DOUBLE_EQ(box.Left(), plate.Left());
  EXPECT_DOUBLE_EQ(box.Top(), plate.Top() + plate.Height());
  EXPECT_DOUBLE_EQ(box.Width(), plate.Width());
  EXPECT_DOUBLE_EQ(box.Height(), 2 * plate.Height());

  ExpectShownInFull(g_seat_change_texts[0]);
  platform::vclock::Advance(300);  // text 0 stays one more tick
  for (size_t n = 1; n < 4; ++n) {
    platform::vclock::Advance(300);
    ExpectShownInFull(g_seat_change_texts[n]);
  }
}

INSTANTIATE_TEST_SUITE_P(BothScales, WaitingDisplay, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param == 1.0 ? "Full" : "Small"; });

}  // namespace
