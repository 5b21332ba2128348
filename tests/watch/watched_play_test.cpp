// The watched table's play: deal and draws as backs from the wall head, discards called, enlarged
// and laid face up, claims announced and laid from the claimer's own backs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/sound.h"
#include "platform/clock.h"
#include "platform/sound_device.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "watch/snapshot_fixture.h"
#include "watch/table_snapshot.h"
#include "watch/watch_services.h"

using laidtable::Pic;
using snapfix::DrawnInOrder;
using snapfix::kBitOf;
using snapfix::ShowsFace;

namespace {

// Banker at the bottom, dice 1 and 1: the hand begins at picture 2. The watched seat has bit 4;
// left 2, top 1, right 8.
class Watched : public ::testing::Test {
 protected:
  void SetUp() override {
    snapfix::Restore(1.0, 0, 1, 1, -1, 0x23);
    g_watch_flg = kTrue;
    rec = std::make_shared<platform::SoundRecord>();
    platform::SetSoundDeviceFactory([r = rec] { return std::make_unique<platform::RecordingSoundDevice>(r); });
    StartUpSound();
    g_sound_flg = kTrue;
    g_voice_dir = "voices/";
    for (int r = 0; r < 4; ++r) {
      Detail[size_t(r)].voiceSet = "27";
      Detail[size_t(r)].voiceCode = std::to_string(r + 1);
      Detail[size_t(r)].sex = uint8_t(r % 2);
    }
  }
  void TearDown() override {
    ReleaseDirectSound();
    platform::SetSoundDeviceFactory(nullptr);
    laidtable::TearDown();
  }
  // Voice files asked for since the last call (played or refused: the folder is empty).
  std::vector<std::string> Voices() {
    std::vector<std::string> out;
    for (const auto& e : rec->events)
      if ((e.op == "create" || e.op == "refuse") && e.file.rfind("voices/", 0) == 0) out.push_back(e.file.substr(7));
    rec->events.clear();
    return out;
  }
  // One deal step for every seat, in the dispatcher's order: watched, right, top, left.
  static void DealStep(std::array<int16_t, 4> codes = {0x21, 0x42, 0x83, 0x24}) {
    for (int j = 0; j < 4; ++j) ShowWatchedDraw(IndexToBit(uint8_t((2 + j) % 4)), 4, codes);
  }
  static void Deal() {
    for (int p = 0; p < 3; ++p) DealStep();
    for (int r : {0, 3, 2, 1}) ShowWatchedDraw(kBitOf[r], 1, {0, 0, 0, 0x29});
  }
  static const TableSeat& Seat(int r) { return custom[size_t(r)]; }
  static int ImageOf(int r, int k) { return custom[size_t(r)].tiles[size_t(k)].image; }
  std::shared_ptr<platform::SoundRecord> rec;
};

TEST_F(Watched, TheDealGivesEverySeatBacksFromTheWallHead) {
  DealStep({0x121, 0x42, 0x83, 0x24});
  // Watched first, then right, top and left; four pictures each from the head on.
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(ImageOf(0, 4 + j), 2 + j);
    EXPECT_EQ(ImageOf(3, 4 + j), 6 + j);
    EXPECT_EQ(ImageOf(2, 4 + j), 10 + j);
    EXPECT_EQ(ImageOf(1, 4 + j), 14 + j);
  }
  EXPECT_EQ(Seat(0).tiles[4].code, 0x21);  // the low byte only
  EXPECT_EQ(Seat(0).tiles[7].code, 0x24);
  EXPECT_EQ(Seat(1).tiles[4].code, 0);  // the others' codes are never written
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Seat(r).concealedCount, 4);
    EXPECT_EQ(Seat(r).tiles[5].state, 1);
    EXPECT_TRUE(ShowsFace(ImageOf(r, 5), 36 * r + 7)) << r;
  }
  EXPECT_DOUBLE_EQ(Pic(3).Left(), Seat(0).handX + 5 * 48);
  EXPECT_DOUBLE_EQ(Pic(15).Left(), Seat(1).handX - 25);
  EXPECT_DOUBLE_EQ(Pic(15).Top(), Seat(1).handY + 5 * 17.5);
  EXPECT_DOUBLE_EQ(Pic(7).Top(), Seat(3).handY - 6 * 17.5);
  EXPECT_TRUE(DrawnInOrder({14, 15, 16, 17}));  // left column: the nearer over the farther
  EXPECT_TRUE(DrawnInOrder({9, 8, 7, 6}));      // right column the other way round
  EXPECT_EQ(g_wall_head, 18);
  EXPECT_EQ(g_draw_head, kTrue);
}

TEST_F(Watched, DrawsCloseUpTheWatchedHandAndStandApart) {
  g_wall_head = 107;
  ShowWatchedDraw(kBitOf[0], 4, {0x21, 0x22, 0x23, 0x24});
  EXPECT_EQ(ImageOf(0, 4), 107);
  EXPECT_EQ(ImageOf(0, 5), 0);
  EXPECT_EQ(g_wall_head, 3);
  const double hx = Seat(0).handX;
  struct Case {
    int16_t stage;
    bool head;
    double apart;  // how far the drawn tile stands from its slot
  } cases[] = {{-1, true, 0}, {-1, false, 24}, {0x29, true, 24}, {0x29, false, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.head ? " ordinary" : " kong"));
    g_deal_stage = c.stage;
    g_draw_head = c.head ? kTrue : kFalse;
    // The tile drawn before stood apart: a finished deal closes the hand up first.
    Pic(ImageOf(0, 4 + Seat(0).concealedCount - 1)).SetLeft(999);
    const int k = 4 + Seat(0).concealedCount;
    ShowWatchedDraw(kBitOf[0], 1, {0, 0, 0, 0x145});
    EXPECT_EQ(Seat(0).tiles[size_t(k)].code, 0x45);
    EXPECT_DOUBLE_EQ(Pic(ImageOf(0, k)).Left(), hx + k * 48 + c.apart);
    if (c.stage > 0) {
      EXPECT_DOUBLE_EQ(Pic(ImageOf(0, k - 1)).Left(), hx + (k - 1) * 48);
    }
    EXPECT_EQ(g_draw_head, kTrue);
  }
  // A kong replacement of the right seat lands one step above its last tile, like any draw.
  g_draw_head = kFalse;
  ShowWatchedDraw(kBitOf[3], 1, {0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(Pic(ImageOf(3, 4)).Top(), Seat(3).handY - 5 * 17.5);
}

TEST_F(Watched, ATilePastTheLastSlotIsLeftOut) {
  custom[1].firstConcealed = 16;
  ShowWatchedDraw(kBitOf[1], 4, {});
  EXPECT_EQ(Seat(1).concealedCount, 2);  // slots 16 and 17
  EXPECT_EQ(g_wall_head, 4);
  ShowWatchedDraw(kBitOf[1], 1, {});
  EXPECT_EQ(Seat(1).concealedCount, 2);
  EXPECT_EQ(g_wall_head, 4);
}

TEST_F(Watched, ALeftSeatDrawKeepsTheWatchedSecondStackOnTop) {
  custom[0].snapCountB = 2;
  g_snap_images[0][4] = 50;
  g_snap_images[0][5] = 51;
  ShowWatchedDraw(kBitOf[1], 1, {});
  EXPECT_TRUE(DrawnInOrder({2, 50, 51}));
}

// A hand restored with a kong: the kong's fourth tile takes no slot, so a full hand still has
// room for its draw, and its next meld lies after the kong.
TEST_F(Watched, ARestoredKongLeavesRoomForTheDrawAndTheNextMeld) {
  ApplyTableSnapshot(snapfix::Frame(0, 0, 60, 107, {}, {}));
  ApplyTableSnapshot(snapfix::Frame(1, 0, 60, 107, {0x82, 0x82, 0x82, 0x47, 0x47, 0x47, 0x47},
                                    {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}));
  ApplyTableSnapshot(snapfix::Frame(2, 0, 60, 107, {}, {}));
  ApplyTableSnapshot(snapfix::Frame(3, 0, 60, 107, {}, {0x41, 0x42}));
  ASSERT_EQ(Seat(1).firstConcealed, 10);
  ShowWatchedDraw(kBitOf[1], 1, {});
  EXPECT_EQ(Seat(1).concealedCount, 8);
  EXPECT_EQ(ImageOf(1, 17), (g_wall_head + 107) % 108);
  ShowWatchedDiscard(kBitOf[1], 0x21, 0);
  ShowWatchedDiscard(kBitOf[3], 0x29, 0);
  ShowWatchedClaim(8, kBitOf[1], {0x29, 0x29, 0x29});
  EXPECT_EQ(Seat(1).meldCursor, 13);
  EXPECT_EQ(Seat(1).tiles[8].code, 0x29);
  EXPECT_EQ(Seat(1).concealedCount, 5);
  EXPECT_EQ(Seat(1).tiles[5].code, 0x47);  // the kong stays
}

// ---- discards ----

TEST_F(Watched, DiscardsAreCalledWithTheSwappedDigitAndShowTheRealSuit) {
  Deal();
  Voices();
  struct Case {
    int r;
    int16_t code;
    const char* voice;
  } cases[] = {
      {1, 0x25, "v2721025.wav"}, {2, 0x45, "v2730085.wav"}, {3, 0x85, "v2741045.wav"}, {0, 0x19, "v2710019.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voice);
    const int count = Seat(c.r).concealedCount;
    const int image = ImageOf(c.r, 4 + count - 1);
    ShowWatchedDiscard(kBitOf[c.r], c.code, 0);
    EXPECT_EQ(Voices(), std::vector<std::string>{c.voice});
    EXPECT_EQ(g_last_image, image);
    EXPECT_EQ(g_discard_rel, c.r);
    EXPECT_EQ(Seat(c.r).concealedCount, count - 1);
    const int face = c.code != 0x19 ? SeatFace(c.r, c.code) : LyingBack(c.r);  // no tile: its back
    EXPECT_TRUE(ShowsFace(image, face));
  }
}

TEST_F(Watched, DiscardsFillRowsOfEightAndPauseOnlyOnceRestored) {
  Deal();
  // The watched seat discards nine; before the snapshot no pause, afterwards one second each.
  const int x0 = Seat(0).discardX, y0 = Seat(0).discardY;
  std::vector<int> images;
  for (int i = 0; i < 9; ++i) {
    if (i == 8) g_snapshot_done = kTrue;
    images.push_back(ImageOf(0, 4 + Seat(0).concealedCount - 1));
    const int64_t before = platform::MonotonicMs();
    ShowWatchedDiscard(kBitOf[0], 0x21, 0);
    EXPECT_EQ(platform::MonotonicMs() - before, i == 8 ? 1000 : 0) << i;
    ShowWatchedDraw(kBitOf[0], 1, {0, 0, 0, 0x22});
  }
  EXPECT_DOUBLE_EQ(Pic(images[7]).Left(), x0 + 7 * 36);
  EXPECT_DOUBLE_EQ(Pic(images[7]).Top(), y0);
  EXPECT_DOUBLE_EQ(Pic(images[8]).Left(), x0);
  EXPECT_DOUBLE_EQ(Pic(images[8]).Top(), y0 - 50 + 18);
  EXPECT_DOUBLE_EQ(Pic(images[8]).Width(), 36);
  EXPECT_EQ(g_laid_discard_x, x0);
  // The right seat's discards are kept for its column's stacking; the top seat's hand size is
  // a pixel wider afterwards.
  ShowWatchedDiscard(kBitOf[3], 0x21, 0);
  EXPECT_EQ(g_right_discard_num, 1);
  EXPECT_EQ(g_right_discards[0], g_last_image);
  ShowWatchedDiscard(kBitOf[2], 0x21, 0);
  EXPECT_EQ(g_tile_w[2], 37);
}

TEST_F(Watched, ADiscardWithNoTileInHandIsOnlyCalled) {
  g_raised_image = 60;
  ShowWatchedDiscard(kBitOf[2], 0x21, 0);
  EXPECT_EQ(Voices().size(), 1u);
  EXPECT_EQ(Seat(2).concealedCount, 0);
  EXPECT_EQ(Seat(2).discardX, custom[2].discardRowX);
  EXPECT_EQ(g_last_image, -1);
  // With sound off nothing is called at all.
  g_sound_flg = kFalse;
  Deal();
  ShowWatchedDiscard(kBitOf[2], 0x21, 0);
  EXPECT_TRUE(Voices().empty());
  EXPECT_TRUE(DrawnInOrder({g_last_image, 60}));  // the turned-up tile stays on top
}

// ---- claims ----

class WatchedClaims : public Watched {
 protected:
  void SetUp() override {
    Watched::SetUp();
    Deal();
    Voices();
  }
  // A discard of relative seat `from` for another seat to claim.
  static void Discard(int from, int16_t code) { ShowWatchedDiscard(kBitOf[from], code, 0); }
  static void Claim(int16_t type, int r, int16_t code) { ShowWatchedClaim(type, kBitOf[r], {code, code, code}); }
  static double MeldLeft(int r, int s) {
    const double hx = Seat(r).handX;
    const double left[4] = {hx + s * 43, hx - 5 * s, hx - s * 34, hx - 5 * s - 10};
    return left[r];
  }
  static double MeldTop(int r, int s) {
    const double hy = Seat(r).handY;
    const double top[4] = {hy, hy + s * 18, hy, hy - s * 18};
    return top[r];
  }
};

TEST_F(WatchedClaims, APengTakesTheDiscardBackAndLaysTheMeld) {
  g_snapshot_done = kTrue;
  const int x = Seat(3).discardX, y = Seat(3).discardY;
  Discard(3, 0x27);
  const int claimed = g_last_image;
  const int f0 = ImageOf(1, 4), f1 = ImageOf(1, 5), moved = ImageOf(1, 6);
  Voices();
  const int64_t before = platform::MonotonicMs();
  Claim(8, 1, 0x27);
  EXPECT_EQ(platform::MonotonicMs() - before, 2000);
  EXPECT_EQ(Voices(), std::vector<std::string>{"v2721002.wav"});
  EXPECT_FALSE(MainForm().Words.Visible());
  EXPECT_EQ(Seat(3).discardX, x);
  EXPECT_EQ(Seat(3).discardY, y);
  EXPECT_EQ(g_right_discard_num, 0);
  const int images[3] = {f0, f1, claimed};
  for (int k = 0; k < 3; ++k) {
    const auto& slot = Seat(1).tiles[size_t(2 + k)];
    EXPECT_EQ(slot.image, images[k]);
    EXPECT_EQ(slot.state, 3);
    EXPECT_EQ(slot.code, 0x27);
    EXPECT_TRUE(ShowsFace(images[k], SeatFace(1, 0x27)));
    EXPECT_DOUBLE_EQ(Pic(images[k]).Left(), MeldLeft(1, 2 + k));
    EXPECT_DOUBLE_EQ(Pic(images[k]).Top(), MeldTop(1, 2 + k));
    EXPECT_DOUBLE_EQ(Pic(images[k]).Width(), 45);
  }
  EXPECT_EQ(Seat(1).meldCursor, 7);
  EXPECT_EQ(Seat(1).firstConcealed, 7);
  EXPECT_EQ(Seat(1).concealedCount, 11);
  // The third tile taken from the front stands in the last concealed slot now.
  EXPECT_EQ(ImageOf(1, 17), moved);
  EXPECT_DOUBLE_EQ(Pic(moved).Left(), Seat(1).handX - 5 * 17);
  // The right seat's next discard takes the claimed one's place; a second meld goes three
  // slots further on.
  Discard(1, 0x49);
  Discard(3, 0x28);
  EXPECT_DOUBLE_EQ(Pic(g_last_image).Left(), x);
  Claim(8, 1, 0x28);
  EXPECT_EQ(Seat(1).tiles[5].code, 0x28);
  EXPECT_EQ(Seat(1).tiles[2].code, 0x27);
  EXPECT_EQ(Seat(1).meldCursor, 10);
}

TEST_F(WatchedClaims, KongsLayTheirFourthTileOverTheMiddleOne) {
  g_snapshot_done = kTrue;
  // A concealed kong of the top seat: three lying backs, the fourth face up 18 above the middle.
  const int fourth = ImageOf(2, 4 + 13 - 1);
  Claim(32, 2, 0x45);
  EXPECT_EQ(Voices(), std::vector<std::string>{"v2730006.wav"});
  EXPECT_EQ(g_last_image, fourth);
  EXPECT_EQ(g_draw_head, kFalse);
  EXPECT_EQ(Seat(2).concealedCount, 9);
  for (int s = 2; s <= 4; ++s) {
    EXPECT_TRUE(ShowsFace(ImageOf(2, s), 80)) << s;
    EXPECT_DOUBLE_EQ(Pic(ImageOf(2, s)).Left(), MeldLeft(2, s));
  }
  EXPECT_TRUE(ShowsFace(fourth, SeatFace(2, 0x45)));
  EXPECT_DOUBLE_EQ(Pic(fourth).Left(), Seat(2).handX - 3 * 34);
  EXPECT_DOUBLE_EQ(Pic(fourth).Top(), Seat(2).handY - 18);
  // An exposed kong of the left seat on the right seat's discard: four faces, the fourth in front.
  Discard(3, 0x83);
  const int claimed = g_last_image;
  Claim(16, 1, 0x83);
  EXPECT_EQ(Voices().back(), "v2721003.wav");
  EXPECT_EQ(Seat(1).concealedCount, 10);
  EXPECT_EQ(Seat(1).meldCursor, 7);
  for (int s = 2; s <= 4; ++s) EXPECT_TRUE(ShowsFace(ImageOf(1, s), SeatFace(1, 0x83))) << s;
  EXPECT_TRUE(ShowsFace(claimed, SeatFace(1, 0x83)));
  EXPECT_DOUBLE_EQ(Pic(claimed).Top(), Pic(ImageOf(1, 3)).Top() - 18);
  EXPECT_TRUE(DrawnInOrder({ImageOf(1, 3), claimed}));
}

TEST_F(WatchedClaims, AnAddedKongFindsItsPengOrStaysWhereItIs) {
  Discard(3, 0x27);
  Claim(8, 1, 0x27);
  // Matched: the added tile lies 17 above the peng's middle slot; the meld cursor stays.
  const int added = ImageOf(1, Seat(1).firstConcealed + Seat(1).concealedCount - 1);
  Claim(64, 1, 0x27);
  EXPECT_EQ(Seat(1).meldCursor, 7);
  EXPECT_EQ(Seat(1).concealedCount, 10);
  EXPECT_TRUE(ShowsFace(added, SeatFace(1, 0x27)));
  EXPECT_DOUBLE_EQ(Pic(added).Left(), MeldLeft(1, 3));
  EXPECT_DOUBLE_EQ(Pic(added).Top(), MeldTop(1, 3) - 17);
  // Unmatched: resized and brought to the front, but neither moved nor given a face.
  const int other = ImageOf(1, Seat(1).firstConcealed + Seat(1).concealedCount - 1);
  const double left = Pic(other).Left(), top = Pic(other).Top();
  Claim(64, 1, 0x88);
  EXPECT_DOUBLE_EQ(Pic(other).Left(), left);
  EXPECT_DOUBLE_EQ(Pic(other).Top(), top);
  EXPECT_DOUBLE_EQ(Pic(other).Width(), 45);
  EXPECT_TRUE(ShowsFace(other, 43));
  EXPECT_EQ(Seat(1).concealedCount, 9);
  // The watched seat's peng lies in slots 1-3: its added kong goes over slot 2.
  Discard(2, 0x41);
  Claim(8, 0, 0x41);
  EXPECT_DOUBLE_EQ(Pic(ImageOf(0, 1)).Width(), 45);
  EXPECT_DOUBLE_EQ(Pic(ImageOf(0, 1)).Left(), MeldLeft(0, 1));
  const int own = ImageOf(0, Seat(0).firstConcealed + Seat(0).concealedCount - 1);
  Claim(64, 0, 0x41);
  EXPECT_DOUBLE_EQ(Pic(own).Left(), MeldLeft(0, 2));
  EXPECT_DOUBLE_EQ(Pic(own).Top(), Seat(0).handY - 18);
}

// What a claim announces by its type, and when: only another seat's, only once restored.
TEST_F(WatchedClaims, TheAnnouncementByTypeAndSeat) {
  struct Case {
    int16_t type;
    int r;
    bool restored;
    int16_t code;
    const char* voice;  // "" none
    int word;           // picture loaded into the bubble, 0 none
    int64_t pause;
  } cases[] = {
      {1, 1, true, 0x21, "", 0, 2000}, {2, 3, true, 0x21, "", 0, 2000},   {128, 3, true, 0, "v2741009.wav", 1017, 2000},
      {128, 3, false, 0, "", 0, 0},    {64, 2, true, 21, "", 1006, 2000}, {64, 2, true, -1, "", 0, 2000},
      {4, 0, true, 0x21, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " of seat " + std::to_string(c.r));
    g_snapshot_done = c.restored ? kTrue : kFalse;
    MainForm().Words.SetPicture(platform::Picture());
    const int64_t before = platform::MonotonicMs();
    ShowWatchedClaim(c.type, kBitOf[c.r], {c.code, c.code, c.code});
    EXPECT_EQ(platform::MonotonicMs() - before, c.pause);
    const auto v = Voices();
    EXPECT_EQ(v.empty() ? "" : v.back(), std::string(c.voice));
    // The word stays loaded after the pause; a claim without one loads none.
    const auto shown = MainForm().Words.GetPicture();
    EXPECT_TRUE(c.word ? laidtable::SamePixels(shown, laidtable::Gif(c.word)) : shown.IsNull());
    EXPECT_FALSE(MainForm().Words.Visible());
  }
}

TEST_F(WatchedClaims, TheFirstHuColoursTheNames) {
  Claim(128, 2, 0);
  EXPECT_EQ(g_first_winner, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(score().ID[i].ForeColor(), i == 2 ? 0xFFu : 0xFF00u) << i;
  Claim(128, 1, 0);
  EXPECT_EQ(g_first_winner, 2);
  EXPECT_EQ(score().ID[1].ForeColor(), 0xFF00u);
  // On its own draw the winner's drawn tile leaves the hand face up: the next draw has its slot.
  ShowWatchedDraw(kBitOf[3], 1, {});
  const int drawn = ImageOf(3, 4 + 13);
  g_hu_tile = 0x45;
  Claim(128, 3, 0);
  EXPECT_EQ(Seat(3).concealedCount, 13);
  EXPECT_TRUE(ShowsFace(drawn, SeatFace(3, 0x45)));
  EXPECT_EQ(g_hu_tile_count[3], 1);
  ShowWatchedDraw(kBitOf[3], 1, {});
  EXPECT_EQ(Seat(3).concealedCount, 14);
  EXPECT_NE(ImageOf(3, 17), drawn);
}

TEST_F(WatchedClaims, AClaimTheCountersCannotCarryChangesNoTile) {
  g_snapshot_done = kTrue;
  g_last_image = -1;
  const TableSeat before = Seat(1);
  Claim(8, 1, 0x27);  // no discard to take back
  EXPECT_EQ(Voices(), std::vector<std::string>{"v2721002.wav"});
  custom[3].concealedCount = 2;
  Claim(32, 3, 0x27);  // two tiles for a kong of four
  custom[2].meldCursor = 18;
  Discard(0, 0x21);
  Claim(4, 2, 0x21);  // a meld past the last slot
  EXPECT_EQ(Seat(1).meldCursor, before.meldCursor);
  EXPECT_EQ(Seat(1).concealedCount, before.concealedCount);
  EXPECT_EQ(Seat(3).concealedCount, 2);
  EXPECT_EQ(Seat(2).meldCursor, 18);
  EXPECT_EQ(Seat(2).concealedCount, 13);
}

}  // namespace
