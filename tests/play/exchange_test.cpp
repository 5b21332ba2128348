// The three-tile exchange on a laid-out table: picks and unpicks with the wrong-suit notice, the
// confirm frame, the reset, the pick the timeout makes, and the result with its die, animation
// and highlighted tiles.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "play/exchange_notice.h"
#include "play/exchange_pick.h"
#include "play/own_discard.h"
#include "play/receive_tiles.h"
#include "play/turn_clock.h"
#include "play_table.h"
#include "support/laid_table.h"
#include "support/wire_frames.h"
#include "wire/commands.h"

using laidtable::Pic;
using laidtable::Shows;
using laidtable::ShowsFace;
using playtable::Bit;
using playtable::Deal;

namespace {

class Exchange : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    laidtable::LayOut(GetParam());
    playtable::FreshHand(1);
    g_seated_flg = kTrue;
    g_turn_secs = 8;
    g_sound_flg = kFalse;
    for (int r = 0; r < 4; ++r) Detail[size_t(r)].username = "p" + std::to_string(r);
    sent_from_ = g_send_write;
  }
  void TearDown() override {
    UnloadXuanhuan();
    laidtable::TearDown();
  }
  std::vector<Frame> Sent() const { return playtable::SentSince(sent_from_); }
  static const HandSlot& Slot(int k) { return custom[0].tiles[size_t(k)]; }
  // The own slot holding the n-th tile of code (0 the first).
  static int SlotOf(int code, int n = 0) {
    const auto& c = custom[0];
    for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k)
      if (Slot(k).code == code && n-- == 0) return k;
    return -1;
  }
  static void Click(int code, int n = 0) { MJ_Image_MouseDown(Slot(SlotOf(code, n)).image); }
  static double Raised() { return ScaleRound(custom[0].handY - 15 * g_scale_y); }
  static bool Picked(int code, int n = 0) { return Pic(Slot(SlotOf(code, n)).image).Top() == Raised(); }
  static bool ConfirmEnabled() { return MainForm().Img_huan[1].Enabled(); }

  int32_t sent_from_ = 0;
  // Sorted: dots 1 2 3, characters 3 7 7, bamboo 2 3 4 5 5 6 9.
  const std::vector<int> hand_ = {0x81, 0x82, 0x83, 0x43, 0x47, 0x47, 0x22, 0x23, 0x24, 0x25, 0x25, 0x26, 0x29};
};

TEST_P(Exchange, PicksOfOneSuitAndTheWrongSuitNotice) {
  Deal(hand_);
  ExchangeStart(3);
  EXPECT_EQ(g_secs_left, 18);
  EXPECT_EQ(MainForm().Number.Caption(), "18");
  EXPECT_TRUE(MainForm().Img_huan[0].Visible() && MainForm().Img_huan[0].Enabled());
  EXPECT_TRUE(MainForm().Img_huan[1].Visible());
  EXPECT_FALSE(ConfirmEnabled());

  Click(0x22);
  Click(0x25);
  EXPECT_TRUE(Picked(0x22) && Picked(0x25));
  EXPECT_TRUE(Shows(Slot(SlotOf(0x22)).image, ReceivedPicture(0x22)));
  Click(0x43);
  EXPECT_FALSE(Picked(0x43));
  ASSERT_TRUE(xuanhuanLoaded());
  auto& notice = xuanhuan().form;
  const auto& table = MainForm().form;
  EXPECT_TRUE(notice.Visible());
  EXPECT_DOUBLE_EQ(notice.Left(), table.Left() + (table.Width() - notice.Width()) / 2);
  EXPECT_DOUBLE_EQ(notice.Top(), table.Top() + (table.Height() - notice.Height()) / 2);
  const double left = notice.Left();
  EXPECT_EQ(g_exch_sel_num, 2);
  EXPECT_FALSE(ConfirmEnabled());

  Click(0x29);
  EXPECT_FALSE(xuanhuan().form.Visible());
  EXPECT_TRUE(ConfirmEnabled());
  Click(0x24);  // a fourth
  EXPECT_EQ(g_exch_sel_num, 4);
  EXPECT_FALSE(ConfirmEnabled());
  Click(0x25);  // unpick
  EXPECT_FALSE(Picked(0x25));
  EXPECT_TRUE(ShowsFace(Slot(SlotOf(0x25)).image, LargeFace(0x25)));
  EXPECT_TRUE(ConfirmEnabled());

  // The notice comes back where it was, even after the table window moved.
  MainForm().form.Move(table.Left() + 40, table.Top());
  Click(0x81);
  EXPECT_TRUE(xuanhuan().form.Visible());
  EXPECT_DOUBLE_EQ(notice.Left(), left);

  // The reset lowers every pick and shows the plain faces; the notice stays as it was.
  Img_huan_MouseUp(0);
  EXPECT_EQ(g_exch_sel_num, 0);
  EXPECT_FALSE(Picked(0x22) || Picked(0x24) || Picked(0x29));
  EXPECT_TRUE(ShowsFace(Slot(SlotOf(0x29)).image, LargeFace(0x29)));
  EXPECT_FALSE(ConfirmEnabled());
  EXPECT_TRUE(xuanhuan().form.Visible());
}

TEST_P(Exchange, TheConfirmSendsThePickInSlotOrder) {
  Deal(hand_);
  ExchangeStart(3);
  for (int code : {0x29, 0x23, 0x25}) Click(code);
  const int given[3] = {SlotOf(0x23), SlotOf(0x25), SlotOf(0x29)};
  Img_huan_MouseUp(1);
  ASSERT_EQ(Sent().size(), 1u);
  Frame want{};
  want[3] = CMD_EXCHANGE_THREE;
  want[6] = Bit(0);
  want[11] = 1;
  want[16] = 0x23;
  want[17] = 0x25;
  want[18] = 0x29;
  Frame got = Sent()[0];
  got[260] = got[261] = 0;  // the server token
  EXPECT_EQ(got, want);
  for (int k : given) {
    EXPECT_NE(Slot(k).hidden, 0);
    EXPECT_FALSE(Pic(Slot(k).image).Visible());
  }
  EXPECT_FALSE(g_exch_selecting || g_can_discard || g_turn_clock_on);
  EXPECT_FALSE(MainForm().Img_huan[0].Visible() || MainForm().Img_huan[1].Visible());
  EXPECT_TRUE(MainForm().ImgShuffle.Visible());
  const auto& stack = MainForm().iPic1[0];
  EXPECT_TRUE(stack.Visible());
  EXPECT_DOUBLE_EQ(stack.Left(), 472 * GetParam());
  EXPECT_TRUE(laidtable::SamePixels(MainForm().Image4.GetPicture(), laidtable::Gif(344 + 9 * 1 + 3)));
}

// The timeout picks for the player after 18 counted seconds: three neighbours of one suit from the
// end of the run, read only inside it.
TEST_P(Exchange, TheTimeoutPicksThreeOfOneSuit) {
  struct Case {
    std::vector<int> run;   // the whole concealed run, in slot order
    std::vector<int> sent;  // bytes 16-18; empty: nothing sent
  } cases[] = {
      // Windows 1 .. 4 fail, window 5 takes the three dots (from k = 7 down: 8 8 8 4 4 2 2).
      {{0x41, 0x41, 0x41, 0x41, 0x21, 0x21, 0x81, 0x82, 0x83, 0x44, 0x45, 0x26, 0x27}, {0x83, 0x82, 0x81}},
      // Characters 1 1 5, bamboo 2 3 4 at the end: window 1, from the last.
      {{0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x41, 0x41, 0x45, 0x22, 0x23, 0x24}, {0x24, 0x23, 0x22}},
      // The third window gives its codes as k = 5, 3, 4.
      {{0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x41, 0x42, 0x43, 0x21, 0x22}, {0x41, 0x43, 0x42}},
      // No window inside a short unsorted run: the last three of the first suit that has three.
      {{0x81, 0x21, 0x82, 0x41, 0x83}, {0x83, 0x82, 0x81}},
      // Two tiles of each suit: nothing is sent.
      {{0x81, 0x82, 0x21, 0x22, 0x41, 0x42}, {}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    auto& h = custom[0];
    h.firstConcealed = 4;
    h.concealedCount = int16_t(c.run.size());
    for (size_t i = 0; i < c.run.size(); ++i) h.tiles[4 + i] = HandSlot{1, int16_t(c.run[i]), 0, int16_t(i), 0};
    g_exch_sel = {0x19, 0x19, 0x19};  // left from a previous hand
    g_action_state = 0;
    ExchangeStart(2);
    const int64_t start = platform::MonotonicMs();
    while (g_exch_selecting && platform::MonotonicMs() - start < 30000) {
      platform::vclock::Advance(50);
      TurnClockStep();
    }
    EXPECT_FALSE(g_exch_selecting);
    EXPECT_GE(platform::MonotonicMs() - start, 18000);
    if (c.sent.empty()) {
      EXPECT_TRUE(Sent().empty());
      continue;
    }
    ASSERT_EQ(Sent().size(), 1u);
    const Frame f = Sent()[0];
    EXPECT_EQ(f[3], CMD_EXCHANGE_THREE);
    EXPECT_EQ(f[11], 1);
    EXPECT_EQ((std::vector<int>{f[16], f[17], f[18]}), c.sent);
    int hidden = 0;
    for (size_t i = 0; i < c.run.size(); ++i) hidden += h.tiles[4 + i].hidden != 0;
    EXPECT_EQ(hidden, 3);
    EXPECT_TRUE(MainForm().iPic1[0].Visible());
  }
}

// The result: the die, the stacks' laps for the partner's side, the given slots taking the
// received codes, the names, and the received tiles highlighted in the sorted hand.
TEST_P(Exchange, TheResultReplacesTheGivenTilesAndHighlightsTheReceived) {
  Deal(hand_);
  ExchangeStart(4);
  for (int code : {0x81, 0x82, 0x83}) Click(code);
  Img_huan_MouseUp(1);
  PickExchangeTile(0);  // the pick is closed: nothing rises
  const int64_t start = platform::MonotonicMs();
  ExchangeResult(Bit(1), {0x49, 0x49, 0x21}, {0x81, 0x82, 0x83});
  const int64_t took = platform::MonotonicMs() - start;
  EXPECT_GE(took, 2000);  // one lap (about a second), then a second in the middle
  EXPECT_LT(took, 4000);
  EXPECT_EQ(MainForm().Label1.Caption(), Detail[1].username);
  EXPECT_EQ(MainForm().Label2.Caption(), Detail[3].username);  // an even die: the opposite side
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(MainForm().iPic1[p].Visible());

  std::vector<int> codes;
  const auto& c = custom[0];
  int highlighted = 0;
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k) {
    codes.push_back(Slot(k).code);
    EXPECT_EQ(Slot(k).hidden, 0);
    EXPECT_TRUE(Pic(Slot(k).image).Visible());
    if (Slot(k).mark) {
      ++highlighted;
      EXPECT_TRUE(Shows(Slot(k).image, ReceivedPicture(Slot(k).code)));
    }
  }
  EXPECT_EQ(codes, (std::vector<int>{0x43, 0x47, 0x47, 0x49, 0x49, 0x21, 0x22, 0x23, 0x24, 0x25, 0x25, 0x26, 0x29}));
  EXPECT_EQ(highlighted, 3);
}

TEST_P(Exchange, TheStacksRunTheirLapsForThePartnersSide) {
  const struct {
    int kind;
    int minMs, maxMs;
  } cases[] = {{0, 0, 0}, {1, 1000, 1300}, {2, 2000, 2600}, {3, 1000, 1300}};
  for (const auto& c : cases) {
    const int64_t start = platform::MonotonicMs();
    PlayExchangeAnimation(c.kind);
    const int64_t took = platform::MonotonicMs() - start;
    EXPECT_GE(took, c.minMs) << c.kind;
    EXPECT_LE(took, c.maxMs) << c.kind;
    EXPECT_DOUBLE_EQ(MainForm().iPic1[0].Left(), (248 + 10 * (696 - 248) / 20.0) * GetParam());
  }
}

// A given code the hand lacks is skipped: the received tiles fill the matches in order, the last
// received one is left out. Quitting during the animation leaves the hand as it was.
TEST_P(Exchange, AResultAgainstTheHandAndAQuit) {
  Deal(hand_);
  ExchangeStart(3);
  ExchangeResult(Bit(2), {0x21, 0x42, 0x43}, {0x81, 0x89, 0x83});
  std::vector<int> codes;
  const auto& c = custom[0];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k) codes.push_back(Slot(k).code);
  EXPECT_EQ(codes, (std::vector<int>{0x82, 0x42, 0x43, 0x47, 0x47, 0x21, 0x22, 0x23, 0x24, 0x25, 0x25, 0x26, 0x29}));
  EXPECT_EQ(MainForm().Label2.Caption(), Detail[2].username);  // an odd die: the partner

  const auto before = custom[0];
  platform::Timer quit;  // the player confirms leaving while the stacks circle
  quit.OnTimer = [&] {
    quit.SetEnabled(false);
    g_quit_flg = kTrue;
  };
  quit.SetInterval(1500);
  quit.SetEnabled(true);
  ExchangeResult(Bit(3), {0x41, 0x41, 0x41}, {0x82, 0x42, 0x43});
  EXPECT_TRUE(g_quit_flg);
  for (int k = 0; k < kHandSlots; ++k) EXPECT_EQ(Slot(k).code, before.tiles[size_t(k)].code);
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(MainForm().iPic1[p].Visible());
}

INSTANTIATE_TEST_SUITE_P(BothScales, Exchange, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param == 1.0 ? "Full" : "Small"; });

}  // namespace
