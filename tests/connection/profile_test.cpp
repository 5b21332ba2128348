// The profile command (20): the profile's number and text rules, the portrait of a figure code,
// where a profile lands, the seat panels and the wealth display it fills, the seating it
// completes (seat-wind draw, compass, voices) and the spectator's stored profiles.
#include "table_fixture.h"

#include <cmath>

#include "connection/seat_panels.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "results/result_windows.h"
#include "support/frame_drops.h"
#include "support/same_pixels.h"
#include "table/hand_start.h"
#include "wire/user_info.h"

namespace {

struct Prof {
  uint8_t seat = 15;
  std::string account = "ann";
  std::string nick = "安妮";
  std::string tag = "川";
  std::string level = "雀友";
  std::string figure = "m1";
  uint8_t sex = 1;
  uint8_t badge = 0;
  uint8_t ready = 0;
  int64_t coins = 0;
  int32_t wealth = 0;
  uint8_t dice = 0;
  int64_t playerId = 0;
};

Frame ProfileFrame(const Prof& p) {
  FrameWriter w;
  w.u8(3, 20).seat(p.seat).u8(64, p.sex).i64le(96, p.coins);
  w.gbk(16, p.nick, 32);
  w.gbk(48, p.figure, 16);
  w.gbk(112, p.level, 16);
  w.gbk(168, p.account, 16);
  w.gbk(184, p.tag, 24);
  w.gbk(210, "27", 8);
  w.gbk(218, "20", 8);
  w.u8(208, p.ready).u8(209, p.badge).i64le(226, p.playerId);
  w.i32le(234, p.wealth).u8(238, p.dice).u8(255, 1);
  return w.frame();
}

PlayerDetail Decode(const Frame& f) {
  PlayerDetail d;
  DecodeUserInfo(d, f.data());
  return d;
}

TEST(ProfileRules, NumbersAccumulateFromTheTopByteAndCountersAreSigned) {
  struct Case {
    uint64_t bytes;
    double value;
  } numbers[] = {{0, 0},
                 {1, 1},
                 {0x0102, 258},
                 {(1ull << 53) + 1, 9007199254740992.0},  // past 2^53 the lowest digit is lost
                 {~0ull, 18446744073709551615.0}};
  for (const auto& c : numbers) {
    FrameWriter w;
    w.i64le(96, int64_t(c.bytes));
    EXPECT_EQ(Decode(w.frame()).ucoin, c.value) << c.bytes;
  }
  // The counters' top byte may be 0x80 and above: two's complement, never a fault.
  struct Counter {
    uint32_t bytes;
    int32_t value;
  } counters[] = {{0, 0}, {0x7FFFFFFF, 2147483647}, {0x80000000, -2147483647 - 1}, {0xFFFFFFFF, -1}};
  for (const auto& c : counters) {
    FrameWriter w;
    w.u32le(152, c.bytes).u32le(164, c.bytes);
    const auto d = Decode(w.frame());
    EXPECT_EQ(d.stat1, c.value) << c.bytes;
    EXPECT_EQ(d.stat4, c.value) << c.bytes;
  }
}

TEST(ProfileRules, TextFields) {
  FrameWriter w;
  w.gbk(16, std::string(31, 'n'), 31);
  w.u8(47, 0xB0);             // a lead byte in the field's last place
  w.u8(72, 'a').u8(73, 'b');  // pair rule: single bytes two at a time
  w.gbk(74, "川", 2);
  w.gbk(168, "account16bytes!!", 16);
  w.u8(184, 0x81).u8(185, 0x20);  // an undecodable pair
  w.gbk(210, "2/", 8);
  w.gbk(218, "Ab9", 8);
  PlayerDetail d;
  d.voiceKind = 3;
  d.restored = kTrue;
  DecodeUserInfo(d, w.frame().data());
  EXPECT_EQ(platform::Utf8Length(d.username), 32u);
  EXPECT_EQ(d.username.substr(0, 31), std::string(31, 'n'));
  EXPECT_EQ(d.figure, "m1");  // an empty figure
  EXPECT_EQ(d.title, "ab川");
  EXPECT_EQ(d.uid, "account16bytes!!");
  EXPECT_FALSE(d.profText2.empty());  // decoded, with a replacement for what GBK lacks
  EXPECT_EQ(d.voiceSet, "");          // not a file-name part: no voice
  EXPECT_EQ(d.voiceCode, "Ab9");
  EXPECT_EQ(d.voiceKind, 3);  // left alone
  EXPECT_EQ(d.restored, kTrue);
}

TEST(Portrait, FromTheFigureCode) {
  struct Case {
    const char* figure;
    int portrait;
  } cases[] = {{"m1", 0},
               {"w3", 12},
               {"m10", 9},
               {"m12", 0},
               {"w20", 10},
               {"q5", 4},
               // codes the rule does not cover fall back to the first portrait of their kind
               {"m0", 0},
               {"w0", 10},
               {"m", 0},
               {"w", 10},
               {"", 0},
               {"m123", 0},
               {"mx", 0},
               {"w1a", 10}};
  for (const auto& c : cases) EXPECT_EQ(PortraitNumber(c.figure), c.portrait) << c.figure;
}

class Profiles : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    media::InitResIds();
  }
  void SeatNames(const std::array<std::string, 4>& names) {
    for (int i = 0; i < 4; ++i) Deliver(SeatName(IndexToBit(uint8_t(i)), names[size_t(i)]));
  }
  static std::string Caption(platform::Label& l) { return l.Caption(); }
  MainFormWindow& W() { return MainForm(); }
};

TEST_F(Profiles, FourNamesAndFourProfilesSeatTheTableAtEachOwnSeat) {
  const std::array<std::string, 4> names = {"ann", "bob", "cat", "dan"};
  const std::array<std::string, 4> nicks = {"安妮", "鲍勃", "小猫", "丹丹"};
  const int compass[4] = {126, 127, 128, 129};
  for (int own = 0; own < 4; ++own) {
    custom[0].name = names[size_t(own)];
    SeatNames(names);
    for (int s = 0; s < 4; ++s) {
      Prof p;
      p.seat = s == own ? 15 : IndexToBit(uint8_t(s));
      p.account = names[size_t(s)];
      p.nick = nicks[size_t(s)];
      p.coins = 1000 * (s + 1);
      p.figure = s == 2 ? "w3" : "m2";
      Deliver(ProfileFrame(p));
    }
    EXPECT_EQ(g_seating_flg, kFalse);
    EXPECT_EQ(g_seat_count, 5);
    for (int pos = 0; pos < 4; ++pos) {
      const int s = BitToIndex(custom[size_t(pos)].seat);
      EXPECT_EQ(Detail[size_t(pos)].uid, names[size_t(s)]) << own << " " << pos;
      EXPECT_EQ(W().Nid[pos].Caption(), "[川] " + nicks[size_t(s)]);
      EXPECT_EQ(W().Cash[pos].Caption(), std::to_string(1000 * (s + 1)) + "金币");
      EXPECT_EQ(W().Level[pos].Caption(), "雀友");
      EXPECT_TRUE(SamePixels(W().Tou[pos].GetPicture(), media::GetResPic(g_avatar_pics[s == 2 ? 12 : 1], "GIF")));
      EXPECT_EQ(score().Tou[pos].Tag, s == 2 ? "12" : "1");
      EXPECT_EQ(g_board_seat[size_t(pos)].name, nicks[size_t(s)]);
      EXPECT_EQ(Hero().ID[pos].Caption(), nicks[size_t(s)]);
    }
    // The compass turned to the own seat; the seat-wind draw left its four tiles hidden.
    EXPECT_TRUE(SamePixels(W().ZhiNan.GetPicture(), media::GetResPic(compass[own], "GIF"))) << own;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(W().MJ_Image[i].Visible());
    // Every player got a voice of the shared set.
    for (const auto& d : Detail) {
      EXPECT_EQ(d.voiceSet, "27");
      EXPECT_EQ(d.voiceKind, d.voiceCode == "30" ? 3 : 2);
    }
  }
}

TEST_F(Profiles, TheSeatWindDrawShowsTheOwnWindForOneSecond) {
  W().Pic1.Move(0, 0, 1024, 768);
  g_tile_w[0] = 36;
  g_tile_h[0] = 50;
  const int64_t before = platform::MonotonicMs();
  ShowSeatDraw(2);
  EXPECT_EQ(platform::MonotonicMs() - before, 1000);
  int southFaces = 0;
  const auto south = media::GetResPic(201 + 145, "GIF");
  for (int i = 0; i < 4; ++i) {
    auto& t = W().MJ_Image[i];
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.Left(), 440 + 36 * i);
    EXPECT_EQ(t.Top(), 334);
    southFaces += SamePixels(t.GetPicture(), south) ? 1 : 0;
  }
  EXPECT_EQ(southFaces, 1);
}

TEST_F(Profiles, TheOwnSeatBitUpdatesOnlyTheWealthAndTheCount) {
  custom[0].seat = 4;
  Detail[0].username = "before";
  W().Nid[0].SetCaption("before");
  g_seating_flg = kTrue;
  g_seat_count = 1;
  Prof p;
  p.seat = 4;
  p.nick = "after";
  p.wealth = 20;
  Deliver(ProfileFrame(p));
  EXPECT_EQ(Detail[0].username, "before");
  EXPECT_EQ(W().Nid[0].Caption(), "before");
  EXPECT_EQ(g_seat_count, 2);
  EXPECT_EQ(g_wealth_mult, 20);
  EXPECT_EQ(W().lbwealth.Caption(), "20");
  EXPECT_TRUE(W().lbwealth.Visible());
}

TEST_F(Profiles, ProfilesWithoutASeatFillTheEmptyPanelsAndTheThirdAnnouncesTheStart) {
  Prof p;
  p.seat = 15;
  Deliver(ProfileFrame(p));  // the own profile lands at 0 before any seat name
  EXPECT_EQ(Detail[0].uid, "ann");
  for (const char* who : {"bob", "cat", "dan"}) {
    p.seat = 0;
    p.account = p.nick = who;
    Deliver(ProfileFrame(p));
  }
  EXPECT_EQ(custom[1].name, "bob");
  EXPECT_EQ(custom[2].name, "cat");
  EXPECT_EQ(custom[3].name, "dan");
  EXPECT_EQ(g_unseated_count, 3);
  EXPECT_EQ(g_table_cleared, kTrue);
  EXPECT_EQ(W().Sysmsg[0].List(0), "游戏将在15秒内开始");
  EXPECT_EQ(W().form.WindowState(), 0);
}

TEST_F(Profiles, ReadyMarkAndNameColourFollowTheFrame) {
  custom[0].seat = 1;
  const platform::Color cyan = platform::RGB(128, 255, 255), orange = platform::RGB(255, 132, 0);
  Prof p;
  p.seat = 2;
  p.badge = 6;
  p.ready = 1;
  Deliver(ProfileFrame(p));
  const int pos = 3;  // seat bit 2 seen from seat bit 1: the right-hand player
  EXPECT_TRUE(W().OK[pos].Visible());
  EXPECT_EQ(W().Nid[pos].ForeColor(), orange);
  EXPECT_TRUE(W().img_vip[pos].Visible());
  EXPECT_EQ(g_badge_anim_on, kTrue);

  p.badge = 7;  // no such badge: colour kept, picture hidden
  p.ready = 0;  // a mark already shown stays
  Deliver(ProfileFrame(p));
  EXPECT_TRUE(W().OK[pos].Visible());
  EXPECT_EQ(W().Nid[pos].ForeColor(), orange);
  EXPECT_FALSE(W().img_vip[pos].Visible());
  p.badge = 0;
  Deliver(ProfileFrame(p));
  EXPECT_EQ(W().Nid[pos].ForeColor(), cyan);
}

TEST_F(Profiles, WealthDisplayFollowsTheSmallestMultiplier) {
  custom[0].seat = 1;
  Prof p;
  p.seat = 2;
  p.wealth = 30;
  p.dice = 1;
  Deliver(ProfileFrame(p));
  p.seat = 4;
  p.account = "cat";
  p.wealth = 12;
  p.dice = 0;
  Deliver(ProfileFrame(p));
  EXPECT_EQ(W().lbwealth.Caption(), "12");
  EXPECT_EQ(W().lbwealth.GetFont().size, 13);  // after a profile
  EXPECT_FALSE(W().lbfont[0].Visible());
  EXPECT_TRUE(W().lbfont[1].Visible());

  p.wealth = 0;  // hides, and keeps the position's earlier multiplier
  Deliver(ProfileFrame(p));
  EXPECT_FALSE(W().lbwealth.Visible());
  EXPECT_EQ(g_seat_wealth_mult[2], 12);

  g_wealth_mult = 30;
  custom[2].name = "cat";
  FrameWriter leave;
  leave.u8(3, 21).gbk(16, "cat", 16);
  Deliver(leave.frame());
  EXPECT_EQ(W().lbwealth.Caption(), "30");
  EXPECT_TRUE(W().lbwealth.Visible());
  EXPECT_EQ(W().lbwealth.GetFont().size, 18);  // after a leave, below 100
}

TEST_F(Profiles, WealthPlacementByScaleAndNumber) {
  // Layout scale, multiplier, after a leave (else a profile): font, left and top in design units.
  struct Case {
    double scale;
    int32_t mult;
    bool leave;
    double font, left, top;
  } cases[] = {{1.0, 12, false, 13, 58, 295},      {1.0, 12, true, 18, 58, 295},      {1.0, 150, false, 13, 58, 295},
               {1.0, 150, true, 13, 58, 295},      {0.78125, 12, false, 18, 56, 295}, {0.78125, 12, true, 18, 56, 295},
               {0.78125, 150, false, 13, 54, 299}, {0.78125, 150, true, 13, 54, 299}};
  custom[0].seat = 1;
  for (const auto& c : cases) {
    g_scale_x = g_scale_y = c.scale;
    g_seat_wealth_mult = {};
    custom[2].name = "cat";
    Prof p;
    p.seat = 4;
    p.account = "cat";
    p.wealth = c.mult;
    Deliver(ProfileFrame(p));
    if (c.leave) {
      g_seat_wealth_mult[1] = c.mult;  // another player with the same multiplier stays
      FrameWriter leave;
      leave.u8(3, 21).gbk(16, "cat", 16);
      Deliver(leave.frame());
    }
    EXPECT_EQ(W().lbwealth.Caption(), std::to_string(c.mult));
    EXPECT_EQ(W().lbwealth.GetFont().size, c.font) << c.scale << " " << c.mult << " " << c.leave;
    EXPECT_DOUBLE_EQ(W().lbwealth.Left(), c.left * c.scale);
    EXPECT_DOUBLE_EQ(W().lbwealth.Top(), c.top * c.scale);
  }
  g_scale_x = g_scale_y = 1.0;

  // A multiplier with its top bit set is a negative number, never a fault: shown, but no
  // position's smallest positive multiplier.
  g_seat_wealth_mult = {};
  Prof p;
  p.seat = 4;
  p.account = "cat";
  p.wealth = -10;
  Deliver(ProfileFrame(p));
  EXPECT_EQ(g_wealth_mult, -10);
  EXPECT_EQ(W().lbwealth.Caption(), "0");
  EXPECT_EQ(ended, 0);
}

TEST_F(Profiles, AHeaderSeatThatNamesNoPositionIsDropped) {
  ExpectFrameDrops drops;
  Detail[0].username = "mine";
  for (uint8_t seat : {3, 5, 12, 14}) {
    Prof p;
    p.seat = seat;
    Deliver(ProfileFrame(p));
  }
  EXPECT_EQ(drops.Count(), 4);
  EXPECT_EQ(Detail[0].username, "mine");
}

TEST_F(Profiles, SpectatorStoresFourProfilesAndSeatsThemAtTheFourth) {
  g_watch_flg = kTrue;
  const std::array<std::string, 4> names = {"ann", "bob", "cat", "dan"};
  Detail[0].playerId = 3;  // the watched player: cat, seat bit 4
  for (int s = 0; s < 3; ++s) {
    Prof p;
    p.seat = IndexToBit(uint8_t(s));
    p.account = p.nick = names[size_t(s)];
    p.playerId = s + 1;
    Deliver(ProfileFrame(p));
    EXPECT_EQ(W().Nid[1].Caption(), "");  // only stored
  }
  Prof p;
  p.seat = 8;
  p.account = p.nick = "dan";
  p.playerId = 4;
  Deliver(ProfileFrame(p));
  EXPECT_EQ(custom[0].seat, 4);
  EXPECT_EQ(Detail[0].uid, "cat");
  EXPECT_EQ(Detail[1].uid, "bob");
  EXPECT_EQ(Detail[3].uid, "dan");
  EXPECT_EQ(W().Nid[3].Caption(), "[川] dan");

  // A fifth profile finds no free place: it is handled like any other, the stored four stay.
  p.nick = "dan again";
  Deliver(ProfileFrame(p));
  EXPECT_EQ(W().Nid[3].Caption(), "[川] dan again");
  EXPECT_EQ(g_watch_profiles[3][16], 'd');
}

TEST_F(Profiles, VoicesGoToDifferentSlots) {
  // Four women, at many times of day: no two share a slot, and slot 1 also takes slot 3.
  for (int round = 0; round < 40; ++round) {
    platform::vclock::Advance(37);
    for (auto& d : Detail) d.sex = 0;
    custom[0].seat = 1;
    Prof p;
    p.seat = 2;
    p.sex = 0;
    g_seating_flg = kTrue;
    g_seat_count = 3;
    Deliver(ProfileFrame(p));
    int used = 0;
    for (auto u : g_female_voice_used) used += u ? 1 : 0;
    EXPECT_GE(used, 4) << round;
    if (g_female_voice_used[1]) {
      EXPECT_TRUE(g_female_voice_used[3]);
    }
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(g_saved_voice_codes[i], Detail[i].voiceCode);
  }
}

// The spectator's seating, watched from each side: the others around the watched player by seat
// bit, the banker marked and the wall's ends from the banker and dice that came first, every
// panel filled at the fourth profile (portraits by the figure rule of the seat panels).
TEST_F(Profiles, SpectatorSeatsTheFourAroundTheWatchedPlayer) {
  struct Case {
    uint8_t watched;
    std::array<uint8_t, 4> byRel;  // seat bits at relative seats 0-3
    int bankerRel;                 // of banker bit 4
  } cases[] = {{8, {8, 4, 2, 1}, 1}, {1, {1, 8, 4, 2}, 2}};
  const std::array<const char*, 4> figures = {"m1", "w1", "m3", "w12"};
  for (const auto& c : cases) {
    SCOPED_TRACE("watched seat bit " + std::to_string(c.watched));
    g_watch_profiles = {};
    for (int r = 0; r < 4; ++r) {
      custom[size_t(r)].seat = 0;
      W().Nid[r].SetCaption("");
    }
    g_watch_flg = kTrue;
    g_banker_bit = 4;
    g_table_dice = {3, 4};
    Detail[0].playerId = BitToIndex(c.watched) + 1;
    for (int s = 0; s < 4; ++s) {
      Prof p;
      p.seat = IndexToBit(uint8_t(s));
      p.account = p.nick = std::string(1, char('a' + s));
      p.figure = figures[size_t(s)];
      p.playerId = s + 1;
      Deliver(ProfileFrame(p));
      if (s < 3) {
        EXPECT_EQ(W().Nid[0].Caption(), "");  // the first three change nothing
      }
    }
    for (int r = 0; r < 4; ++r) {
      const int s = BitToIndex(c.byRel[size_t(r)]);
      EXPECT_EQ(custom[size_t(r)].seat, c.byRel[size_t(r)]) << r;
      EXPECT_EQ(custom[size_t(r)].name, std::string(1, char('a' + s))) << r;
      EXPECT_EQ(custom[size_t(r)].banker, r == c.bankerRel ? kTrue : kFalse) << r;
      EXPECT_EQ(W().Nid[r].Caption(), "[川] " + std::string(1, char('a' + s))) << r;
      EXPECT_EQ(score().Tou[r].Tag, std::to_string(PortraitNumber(figures[size_t(s)]))) << r;
    }
    const WallEnds ends = ComputeWallEnds(c.bankerRel, 3, 4);
    EXPECT_EQ(g_wall_head, ends.head);
    EXPECT_EQ(g_wall_tail, ends.tail);
  }
  EXPECT_EQ(g_wall_head, 88);  // banker opposite, dice 3 and 4: the right wall's third stack
}

TEST_F(Profiles, SpectatorSeatingWithTheWatchedIdTwice) {
  g_watch_flg = kTrue;
  Detail[0].playerId = 7;
  const uint8_t bits[4] = {2, 4, 8, 1};
  const int64_t ids[4] = {5, 7, 7, 6};
  for (int s = 0; s < 4; ++s) {
    Prof p;
    p.seat = bits[s];
    p.account = p.nick = std::string(1, char('a' + s));
    p.playerId = ids[s];
    Deliver(ProfileFrame(p));
  }
  EXPECT_EQ(custom[0].seat, 4);  // the lower place wins
  EXPECT_EQ(Detail[0].uid, "b");
  EXPECT_EQ(custom[1].name, "a");
  EXPECT_EQ(custom[2].name, "d");
}

TEST_F(Profiles, SpectatorSeatingWithoutTheWatchedIdSeatsNobody) {
  g_watch_flg = kTrue;
  Detail[0].playerId = 9;
  const uint8_t bits[4] = {2, 4, 8, 1};
  const int64_t ids[4] = {5, 7, 7, 6};
  for (int s = 0; s < 4; ++s) {
    Prof p;
    p.seat = bits[s];
    p.playerId = ids[s];
    Deliver(ProfileFrame(p));
  }
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(custom[size_t(r)].seat, 0) << r;
    EXPECT_EQ(W().Nid[r].Caption(), "") << r;
  }
}

}  // namespace
