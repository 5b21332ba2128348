// The local player's decisions on a laid-out table, without the wire: the claim prompt and its
// buttons, the claim choices and senders, the turn and ready clocks and the moves made when the
// clock runs out. Frames are read back from the send ring, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <vector>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "media/sound.h"
#include "media/temp_dir.h"
#include "media/wave_bytes.h"
#include "platform/clock.h"
#include "platform/sound_device.h"
#include "play/claim_display.h"
#include "play/claim_prompt.h"
#include "play/claim_senders.h"
#include "play/discard_display.h"
#include "play/receive_tiles.h"
#include "play/turn_clock.h"
#include "play_table.h"
#include "results/result_windows.h"
#include "support/laid_table.h"
#include "support/wire_frames.h"
#include "table/table_hooks.h"
#include "wire/commands.h"

using laidtable::Pic;
using laidtable::SamePixels;
using playtable::Bit;

namespace {

constexpr int kGreen = 0xFF00, kRed = 0xFF;

class Decisions : public ::testing::Test {
 protected:
  void SetUp() override {
    laidtable::LayOut(1.0);
    playtable::FreshHand(1);
    g_seated_flg = kTrue;
    g_turn_secs = 8;
    g_sound_flg = kFalse;
    sent_from_ = g_send_write;
    TableHooks().tableKeyDown = [this](int key, int) {
      keys_.push_back(key);
      g_autoplay_flg = kTrue;
    };
  }
  void TearDown() override {
    TableHooks().tableKeyDown = nullptr;
    platform::SetSoundDeviceFactory(nullptr);
    laidtable::TearDown();
  }
  // Deals 13 own tiles (shown sorted) and 13 face-down tiles to the others; `drawn` adds a 14th.
  static void Deal(const std::vector<int>& own, int drawn = 0) {
    playtable::Deal(own);
    if (drawn) ReceiveTiles(Bit(0), 1, {0, 0, 0, int16_t(drawn)});
  }
  static void Prompt(int mask, int secs = 0, uint8_t turn = 7) { ShowActionPrompt(Bit(0), turn, int16_t(mask), secs); }
  // Frames queued since the test began.
  std::vector<Frame> Sent() const { return playtable::SentSince(sent_from_); }
  static std::array<int, 4> Values(const Frame& f) {
    std::array<int, 4> v{};
    for (size_t i = 0; i < 4; ++i) v[i] = f[8 + 2 * i] * 256 + f[9 + 2 * i];
    return v;
  }
  // Runs the master tick's clock steps for ms of virtual time.
  static void Run(int ms) {
    for (int t = 0; t < ms; t += 50) {
      platform::vclock::Advance(50);
      TurnClockStep();
      ReadyClockStep();
    }
  }
  static bool Lit(int i) {
    return SamePixels(MainForm().Operation[i].GetPicture(), laidtable::Gif(142 + 3 * i)) &&
           MainForm().Operation[i].Enabled() && g_op_btn_state[size_t(i)] == 2;
  }
  static std::string Caption() { return MainForm().Number.Caption(); }

  int32_t sent_from_ = 0;
  std::vector<int> keys_;
  const std::vector<int> hand_ = {0x81, 0x82, 0x83, 0x85, 0x85, 0x47, 0x47, 0x47, 0x21, 0x22, 0x23, 0x26, 0x29};
};

TEST_F(Decisions, TheOfferMaskLightsItsButtonsAndKeepsAKongMask) {
  struct Case {
    int mask;
    std::array<bool, 5> lit;  // chi, peng, kong, hu, pass
    int offerOps;             // g_offer_ops after the prompt (it starts at 0x55)
  } cases[] = {
      {0, {}, 0x55},
      {6, {}, 0x55},  // the chi bits light nothing
      {1 | 16 | 32 | 64, {false, false, true, false, true}, 113},
      {1 | 8, {false, true, false, false, true}, 0x55},
      {128 | 32, {false, false, true, true, false}, 160},
  };
  Deal(hand_);
  for (const auto& c : cases) {
    g_offer_ops = 0x55;
    Prompt(c.mask);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Lit(i), c.lit[size_t(i)]) << "mask " << c.mask << " button " << i;
      EXPECT_TRUE(MainForm().Operation[i].Visible());
    }
    EXPECT_EQ(g_offer_ops, c.offerOps) << c.mask;
    EXPECT_EQ(g_turn_id, 7);
    EXPECT_TRUE(g_turn_clock_on && g_own_clock);
  }
}

TEST_F(Decisions, TheCountdownComesFromTheFrameExceptInAutoplay) {
  Deal(hand_);
  const struct {
    int secs;
    bool autoplay;
    int shown;
  } cases[] = {{0, false, 8}, {1, false, 8}, {2, false, 8}, {3, false, 3}, {255, false, 255}, {30, true, 1}};
  for (const auto& c : cases) {
    g_autoplay_flg = c.autoplay ? kTrue : kFalse;
    Prompt(1, c.secs);
    EXPECT_EQ(g_secs_left, c.shown) << c.secs;
    EXPECT_EQ(Caption(), std::to_string(c.shown));
    EXPECT_EQ(MainForm().Number.ForeColor(), platform::Color(kGreen));
  }
}

// After the own first hu the clock answers at once unless a kong or hu is offered.
TEST_F(Decisions, AfterTheOwnHuTheClockAnswersAtOnce) {
  Deal(hand_, 0x29);
  g_own_hu = kTrue;
  g_timeout_num = 2;
  Prompt(1, 8);
  EXPECT_EQ(g_secs_left, 0);
  EXPECT_EQ(g_timeout_num, 0);
  EXPECT_FALSE(g_can_discard);
  g_auto_hu = kTrue;
  Prompt(1 | 128, 8);
  EXPECT_EQ(g_auto_hu_due, 1);
  EXPECT_EQ(g_secs_left, 0);
  g_auto_hu = kFalse;
  g_auto_hu_due = 0;
  Prompt(1 | 128, 8);
  EXPECT_EQ(g_secs_left, 8);
  EXPECT_EQ(g_auto_hu_due, 0);
}

TEST_F(Decisions, ButtonAnswersGoOutAsClaimFrames) {
  Deal(hand_);
  ShowDiscard(Bit(2), 0x85);
  const int discard = g_last_image;
  Prompt(1 | 8 | 128, 8, 0x2A);
  Operation_Click(1);
  ASSERT_EQ(Sent().size(), 1u);
  Frame f = Sent()[0];
  EXPECT_EQ(f[3], CMD_CLAIM);
  EXPECT_EQ(f[6], Bit(0));
  EXPECT_EQ(f[7], 0x2A);
  EXPECT_EQ(Values(f), (std::array<int, 4>{8, 0x2085, 0x2085, 0x2085}));
  EXPECT_TRUE(g_op_sent);
  EXPECT_EQ(g_action_state, 1);
  const auto& c = custom[0];
  const int m = c.meldCursor;
  EXPECT_EQ(c.tiles[size_t(m)].image, discard);
  for (int t = m - 2; t <= m; ++t) EXPECT_EQ(c.tiles[size_t(t)].state, 3);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(MainForm().Operation[i].Enabled());

  // Answered: another click does nothing; a right click neither.
  Operation_Click(4);
  Pic1_MouseUp(2);
  EXPECT_EQ(Sent().size(), 1u);

  // Hu leaves g_op_sent alone; pass and the right click send a pass.
  Prompt(1 | 128);
  Operation_Click(3);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Values(Sent()[1]), (std::array<int, 4>{128, 0, 0, 0}));
  EXPECT_FALSE(g_op_sent);
  Prompt(1 | 8);
  Operation_Click(4);
  Prompt(1 | 8, 8, 0x31);
  Pic1_MouseUp(1);  // not the right button
  Pic1_MouseUp(2);
  ASSERT_EQ(Sent().size(), 4u);
  EXPECT_EQ(Values(Sent()[2]), (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_EQ(Values(Sent()[3]), (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_EQ(Sent()[3][7], 0x31);
  EXPECT_FALSE(g_turn_clock_on);
}

// Without a pair of the discard the peng claims nothing: the click passes.
TEST_F(Decisions, APengWithoutAPairPasses) {
  Deal(hand_);
  const auto before = custom[0];
  ShowDiscard(Bit(2), 0x81);
  Prompt(1 | 8);
  Operation_Click(1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Values(Sent()[0]), (std::array<int, 4>{1, 0, 0, 0}));
  const int m = custom[0].meldCursor;
  for (int t = m - 2; t <= m; ++t) EXPECT_EQ(custom[0].tiles[size_t(t)].state, before.tiles[size_t(t)].state);
}

// A pass on the own discard turn keeps the clock; at 0 the timeout discards the last tile without
// a second pass.
TEST_F(Decisions, APassOnTheOwnTurnKeepsTheClockAndTheTimeoutDiscards) {
  Deal(hand_, 0x29);
  Prompt(1, 3);
  Operation_Click(4);
  EXPECT_TRUE(g_turn_clock_on);
  EXPECT_TRUE(g_can_discard);
  const auto& c = custom[0];
  const int last = c.firstConcealed + c.concealedCount - 1;
  const int image = c.tiles[size_t(last)].image;
  Run(5000);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[1][3], CMD_DISCARD);
  EXPECT_EQ(Values(Sent()[1]), (std::array<int, 4>{0, 0, 0, 0x4029}));
  EXPECT_EQ(g_last_image, image);
  EXPECT_EQ(g_locked_tile, 0x29);
  EXPECT_EQ(c.concealedCount, 13);
  const auto& p = Pic(image);
  EXPECT_EQ(p.Width(), 36);
  EXPECT_EQ(p.Height(), 50);
  EXPECT_DOUBLE_EQ(p.Left(), (MainForm().Pic1.Width() - 36) / 2);
  EXPECT_DOUBLE_EQ(p.Top(), (MainForm().Pic1.Height() - 50) / 2);
  EXPECT_EQ(g_action_state, 3);
}

// An 8-second prompt counts 7 .. 0 one second apart, green down to 6 and red from 5; the next
// second times out. On another's discard only the pass goes out.
TEST_F(Decisions, TheClockCountsDownInItsColoursThenPasses) {
  Deal(hand_);
  Prompt(1 | 8, 8);
  std::vector<std::pair<std::string, platform::Color>> seen;
  const int64_t start = platform::MonotonicMs();
  int64_t timedOut = 0;
  for (int t = 0; t < 10000 && !timedOut; t += 50) {
    Run(50);
    if (seen.empty() || seen.back().first != Caption()) seen.push_back({Caption(), MainForm().Number.ForeColor()});
    if (g_action_state == 3) timedOut = platform::MonotonicMs() - start;
  }
  ASSERT_EQ(seen.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(seen[size_t(i)].first, std::to_string(7 - i));
    EXPECT_EQ(seen[size_t(i)].second, platform::Color(7 - i > 5 ? kGreen : kRed)) << i;
  }
  EXPECT_GE(timedOut, 8000);
  EXPECT_LE(timedOut, 9050);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Values(Sent()[0]), (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_FALSE(MainForm().Time_Img.Visible());
  EXPECT_FALSE(MainForm().Operation[4].Visible());
  EXPECT_EQ(custom[0].concealedCount, 13);
}

// A clock that is not an own decision's only hides itself; one whose answer is in progress stays
// at 0 and sends nothing.
TEST_F(Decisions, OnlyAnOpenOwnDecisionTimesOut) {
  Deal(hand_);
  Prompt(1, 3);
  g_own_clock = kFalse;
  Run(5000);
  EXPECT_FALSE(g_turn_clock_on);
  EXPECT_FALSE(MainForm().Number.Visible());
  EXPECT_TRUE(Sent().empty());

  Prompt(1, 3);
  g_action_state = 2;
  Run(5000);
  EXPECT_TRUE(g_turn_clock_on);
  EXPECT_EQ(g_secs_left, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Decisions, AnAutoHuTimeoutClaimsHuAndDiscardsNothing) {
  Deal(hand_, 0x29);
  g_own_hu = kTrue;
  g_auto_hu = kTrue;
  Prompt(1 | 128, 8);
  Run(2000);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Values(Sent()[0]), (std::array<int, 4>{128, 0, 0, 0}));
  EXPECT_EQ(g_auto_hu_due, 0);
  EXPECT_EQ(custom[0].concealedCount, 14);
  EXPECT_FALSE(MainForm().Operation[3].Visible());
}

// The limit of consecutive timeouts switches autoplay on (F1 to the table); an answer in between
// starts the count again; in autoplay nothing is counted; a limit of 0 never switches.
TEST_F(Decisions, TheTimeoutLimitSwitchesToAutoplay) {
  Deal(hand_);
  g_timeout_limit = 3;
  auto timeout = [&] {
    Prompt(1, 3);
    Run(5000);
  };
  timeout();
  timeout();
  Prompt(1, 3);
  Operation_Click(4);
  EXPECT_EQ(g_timeout_num, 0);
  timeout();
  timeout();
  EXPECT_TRUE(keys_.empty());
  timeout();
  EXPECT_EQ(keys_, std::vector<int>{112});
  EXPECT_EQ(g_timeout_num, 3);
  timeout();
  EXPECT_EQ(g_timeout_num, 3);

  g_autoplay_flg = kFalse;
  g_timeout_limit = 0;
  g_timeout_num = 0;
  keys_.clear();
  for (int i = 0; i < 5; ++i) timeout();
  EXPECT_TRUE(keys_.empty());
  EXPECT_EQ(g_timeout_num, 5);
}

// The ready clock from 15: 14 .. 6 green, 5 .. 0 red, no hint sound; the next second readies the
// player (the table cleared first if it was not) and drops the seats when the table re-seats.
TEST_F(Decisions, TheReadyClockReadiesThePlayer) {
  g_table_cleared = kFalse;
  g_ready_clock_on = kTrue;
  g_secs_left = 15;
  g_seat_change_flg = g_reseat_flg = kTrue;
  std::vector<std::pair<std::string, platform::Color>> seen;
  MainForm().Number.SetCaption("15");
  for (int t = 0; t < 20000 && g_ready_clock_on; t += 50) {
    Run(50);
    if (g_ready_clock_on && Caption() != (seen.empty() ? "15" : seen.back().first))
      seen.push_back({Caption(), MainForm().Number.ForeColor()});
  }
  ASSERT_EQ(seen.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(seen[size_t(i)].first, std::to_string(14 - i));
    EXPECT_EQ(seen[size_t(i)].second, platform::Color(14 - i > 5 ? kGreen : kRed));
  }
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0][3], CMD_HAND_END);
  EXPECT_EQ(Values(Sent()[0]), (std::array<int, 4>{0, 0, 0, 1}));
  EXPECT_EQ(g_table_cleared, kTrue);
  EXPECT_EQ(g_btn_down[2], kTrue);
  for (const auto& c : custom) EXPECT_EQ(c.seat, 0);
  EXPECT_FALSE(MainForm().cmdImpeach.Visible());
}

// Seconds count on the monotonic clock: across local midnight a prompt of 8 seconds still takes
// eight seconds and one more to time out.
TEST_F(Decisions, TheClockCountsEvenlyAcrossMidnight) {
  std::tm midnight{};
  midnight.tm_year = 2026 - 1900;
  midnight.tm_mon = 5;
  midnight.tm_mday = 2;
  midnight.tm_isdst = -1;
  platform::vclock::Enable(int64_t(std::mktime(&midnight)) * 1000 - 3500);
  Deal(hand_);
  Prompt(1, 8);
  std::vector<int64_t> at;
  std::string last = Caption();
  for (int t = 0; t < 12000 && g_action_state != 3; t += 50) {
    Run(50);
    if (Caption() != last || g_action_state == 3) {
      at.push_back(platform::MonotonicMs());
      last = Caption();
    }
  }
  platform::vclock::Enable();
  ASSERT_EQ(at.size(), 9u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 1000) << i;
}

TEST_F(Decisions, TheAutoHuToggleSwapsItsPictures) {
  auto& b = MainForm().hp_Image;
  hp_Image_Click();
  EXPECT_EQ(g_auto_hu, kTrue);
  EXPECT_TRUE(SamePixels(b.Shown(), laidtable::Gif(452)));
  hp_Image_Click();
  EXPECT_EQ(g_auto_hu, kFalse);
  EXPECT_TRUE(SamePixels(b.Shown(), laidtable::Gif(450)));
}

// The chi search over the discard's suit: the last tile of each rank, pairs from the lowest up,
// the order the chi buttons show them.
TEST_F(Decisions, ChiCandidates) {
  struct Case {
    std::vector<int> run;  // the own dots, sorted
    int discard;
    std::vector<std::array<int, 2>> pairs;  // ranks of each candidate pair
  } cases[] = {
      {{0x81, 0x82, 0x83}, 0x81, {{2, 3}}},         {{0x87, 0x88, 0x89}, 0x89, {{7, 8}}},
      {{0x81, 0x83, 0x84}, 0x82, {{1, 3}, {3, 4}}}, {{0x83, 0x84, 0x84, 0x85}, 0x86, {{4, 5}}},
      {{0x83, 0x84, 0x84, 0x85}, 0x83, {{4, 5}}},   {{0x82, 0x83, 0x84, 0x85, 0x86}, 0x84, {{2, 3}, {3, 5}, {5, 6}}},
  };
  for (const auto& c : cases) {
    std::vector<int> own = c.run;
    for (int k : {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x41})
      if (own.size() < 13) own.push_back(k);
    SetUp();
    Deal(own);
    g_last_tile = int16_t(c.discard);
    g_last_image = 107;
    g_chi_cands.fill(-1);
    OfferChi(c.discard);
    const auto& h = custom[0];
    for (size_t p = 0; p < c.pairs.size(); ++p)
      for (size_t j = 0; j < 2; ++j) {
        const int slot = g_chi_cands[2 * p + j];
        EXPECT_EQ(h.tiles[size_t(slot)].code & 15, c.pairs[p][j]) << c.discard << " pair " << p;
        EXPECT_TRUE(slot + 1 >= h.firstConcealed + h.concealedCount ||
                    (h.tiles[size_t(slot + 1)].code & 15) != c.pairs[p][j])
            << "not the last of its rank";
      }
    const bool single = c.pairs.size() == 1;
    EXPECT_EQ(Sent().size(), single ? 1u : 0u) << c.discard;
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(MainForm().Chi[int(i)].Visible(), !single && i < 2 * c.pairs.size());
    if (!single) {
      EXPECT_EQ(g_secs_left, 4);
    }
    TearDown();
  }
  SetUp();
}

// The kong search: one candidate goes out at once with its own sender; several show pictures
// under a clock of half the turn time; more than five show the first five.
TEST_F(Decisions, KongCandidatesAndTheirChoice) {
  Deal({0x81, 0x81, 0x81, 0x81, 0x47, 0x47, 0x47, 0x47, 0x21, 0x22, 0x23, 0x26, 0x29}, 0x29);
  g_drawn_tile = 0x29;
  Prompt(1 | 32 | 16);
  Operation_Click(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(MainForm().Gang[0].Visible() && MainForm().Gang[1].Visible());
  EXPECT_FALSE(MainForm().Gang[2].Visible());
  EXPECT_EQ(g_secs_left, 4);
  EXPECT_EQ(g_action_state, 1);
  Gang_Click(1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Values(Sent()[0]), (std::array<int, 4>{32, 0x2047, 0x2047, 0x2047}));
  EXPECT_FALSE(MainForm().Gang[0].Visible());
  EXPECT_FALSE(g_turn_clock_on);
  const int m = custom[0].meldCursor;
  for (int t = m - 2; t <= m; ++t) EXPECT_EQ(custom[0].tiles[size_t(t)].code, 0x47);

  // One candidate although the mask offers two kinds: sent with its own sender.
  SetUp();
  Deal({0x81, 0x82, 0x83, 0x84, 0x47, 0x47, 0x47, 0x48, 0x21, 0x22, 0x23, 0x26, 0x29});
  ShowDiscard(Bit(2), 0x47);
  Prompt(1 | 16 | 32);
  Operation_Click(2);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Values(Sent()[0]), (std::array<int, 4>{16, 0x2047, 0x2047, 0x2047}));

  // Six candidates from a hand the server made up: five pictures, nothing past them.
  SetUp();
  auto& c = custom[0];
  for (int i = 1; i <= 13; i += 3)
    for (int k = i; k < i + 3; ++k) c.tiles[size_t(k)] = HandSlot{3, 0x21, 0, int16_t(k), 0};
  c.meldCursor = 18;
  c.firstConcealed = 15;
  c.concealedCount = 3;
  for (int k = 15; k <= 17; ++k) c.tiles[size_t(k)] = HandSlot{1, 0x21, 0, int16_t(20 + k), 0};
  g_last_tile = 0x21;
  g_gang_cands.fill(-1);
  Prompt(1 | 16 | 64);
  Operation_Click(2);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(MainForm().Gang[i].Visible()) << i;
  EXPECT_EQ(g_gang_cands[5], -1);
  EXPECT_TRUE(Sent().empty());
}

// A kong picture click after the clock ran out does nothing.
TEST_F(Decisions, AKongChoiceAfterTheTimeoutDoesNothing) {
  Deal({0x81, 0x81, 0x81, 0x81, 0x47, 0x47, 0x47, 0x47, 0x21, 0x22, 0x23, 0x26, 0x29}, 0x29);
  Prompt(1 | 32);
  Operation_Click(2);
  g_action_state = 3;
  Gang_Click(0);
  EXPECT_TRUE(Sent().empty());
}

// The kong picture's click by the mask and the hand around the picked slot.
TEST_F(Decisions, TheKongChoiceBySlotAndMask) {
  // Sorted: 81 82 82 83 83 83 84 84 84 84 | 21 25 29.
  const std::vector<int> hand = {0x81, 0x82, 0x82, 0x83, 0x83, 0x83, 0x84, 0x84, 0x84, 0x84, 0x21, 0x25, 0x29};
  struct Case {
    int code, nth, mask;
    std::array<int, 4> sent;  // {0} when nothing goes out
  } cases[] = {
      {0x25, 0, 64, {64, 0, 0, 0x2025}},                 // a single tile goes onto its peng
      {0x29, 0, 64, {64, 0, 0, 0x2029}},                 // so does the last one of the run
      {0x84, 0, 64 | 32, {32, 0x2084, 0x2084, 0x2084}},  // four of a kind: a concealed kong
      {0x83, 0, 64 | 16, {16, 0x2083, 0x2083, 0x2083}},  // three of a kind: an exposed kong
      {0x82, 0, 64, {0}},                                // a pair offers nothing
      {0x82, 0, 32 | 16, {0}},
  };
  for (const auto& c : cases) {
    SetUp();
    Deal(hand);
    const auto& h = custom[0];
    int k = -1;
    for (int i = h.firstConcealed, n = c.nth; i < h.firstConcealed + h.concealedCount; ++i)
      if (h.tiles[size_t(i)].code == c.code && n-- == 0) {
        k = i;
        break;
      }
    ASSERT_GE(k, 0);
    g_gang_cands[0] = int16_t(k);
    g_offer_ops = int16_t(c.mask);
    Gang_Click(0);
    if (c.sent[0] == 0) {
      EXPECT_TRUE(Sent().empty()) << c.code << " mask " << c.mask;
    } else {
      ASSERT_EQ(Sent().size(), 1u) << c.code << " mask " << c.mask;
      EXPECT_EQ(Values(Sent()[0]), c.sent) << c.code << " mask " << c.mask;
    }
    TearDown();
  }
  SetUp();
}

// The hint sounds on each of the last six counts of a turn clock (5 down to 0), never on the
// ready clock.
TEST_F(Decisions, TheHintSoundsOnTheLastSixSecondsOfATurn) {
  TempDir dir;
  const std::string hint = dir.File("tishi.wav");
  WriteBytes(hint, SimpleWave());
  auto rec = std::make_shared<platform::SoundRecord>();
  platform::SetSoundDeviceFactory([rec] { return std::make_unique<platform::RecordingSoundDevice>(rec); });
  ReleaseDirectSound();
  InitDirectSound();
  Deal(hand_);
  g_sound_files[6] = hint;
  g_sound_flg = kTrue;
  auto hints = [&] {
    int n = 0;
    for (const auto& e : rec->Events("play")) n += e.file == hint;
    return n;
  };
  g_clock_mark_ms = platform::MonotonicMs() - 1000;  // the first count comes with the first tick
  Prompt(1, 8);
  Run(2000);
  EXPECT_EQ(hints(), 0);  // 7, 6
  Run(8000);
  EXPECT_EQ(hints(), 6);
  g_ready_clock_on = kTrue;
  g_secs_left = 8;
  Run(9000);
  EXPECT_EQ(hints(), 6);
  ReleaseDirectSound();
}

// The ready clock's own ready stands in for the continue button: the last hand's board and hand
// history, open or brought up by the player, go with it and stay away over the next hand.
class ReadyClockBoards : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    laidtable::LayOut(GetParam());
    playtable::FreshHand(1);
    g_seated_flg = kTrue;
  }
  void TearDown() override {
    UnloadScore();
    UnloadHero();
    laidtable::TearDown();
  }
};

TEST_P(ReadyClockBoards, TheAutomaticReadyHidesTheBoardAndTheHistory) {
  const struct {
    const char* what;
    bool board, history;
  } cases[] = {{"board", true, false}, {"history", false, true}, {"both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t from = g_send_write;
    g_table_cleared = kFalse;
    g_btn_down[2] = kFalse;
    if (c.board) ShowScoreOverTable();
    if (c.history) Hero().form.Show();
    g_ready_clock_on = kTrue;
    g_secs_left = 2;
    for (int t = 0; t < 5000 && g_ready_clock_on; t += 50) {
      platform::vclock::Advance(50);
      ReadyClockStep();
    }
    const auto sent = playtable::SentSince(from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], CMD_HAND_END);
    EXPECT_FALSE(scoreLoaded() && score().form.Visible());
    EXPECT_FALSE(HeroLoaded() && Hero().form.Visible());
  }
}

INSTANTIATE_TEST_SUITE_P(BothScales, ReadyClockBoards, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
