// The deal, draw, discard, claim and open-hand commands through the dispatcher: how many passes
// a deal frame gives, the order of the seats in a pass, what a claim frame keeps, and fields that
// fail their checks.
#include <gtest/gtest.h>

#include "connection/table_fixture.h"
#include "core/seat_bits.h"
#include "media/res_pic.h"
#include "support/frame_drops.h"
#include "table/main_form.h"
#include "wire/commands.h"

namespace {

class DealCommands : public TableFixture {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = 1.0;
    media::InitResIds();
    TableFixture::SetUp();
    for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = IndexToBit(uint8_t((2 - r + 4) % 4));  // own bit 4
    ClearTable();
    custom[1].banker = kTrue;
    BuildWalls();
    ResetRoundData();
    g_wall_head = 20;
    g_wall_tail = 18;
  }
  // A deal frame asking for `tiles` per seat, with twelve good own codes.
  static Frame Deal(int tiles) {
    FrameWriter w;
    w.cmd(CMD_DEAL).value(1, int16_t(tiles));
    for (size_t i = 0; i < 12; ++i) w.u8(16 + 2 * i, uint8_t(1 + i % 9)).u8(17 + 2 * i, 4);
    return w.frame();
  }
};

TEST_F(DealCommands, PassesFromTheTileCountAndNeverPastTheTwelveCodes) {
  struct Case {
    int tiles, perSeat;
  } cases[] = {{0, 0}, {4, 4}, {8, 8}, {12, 12}, {16, 12}, {255, 12}};
  for (auto c : cases) {
    ResetRoundData();
    Deliver(Deal(c.tiles));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(custom[size_t(r)].concealedCount, c.perSeat) << c.tiles << " seat " << r;
  }
}

// A spectator's deal takes whole passes of four, never more than three: 6 and 10 tiles give one
// and two passes where a player's rounding gives two and three.
TEST_F(DealCommands, ASpectatorsDealTakesWholePasses) {
  g_watch_flg = kTrue;
  struct Case {
    int tiles, perSeat;
  } cases[] = {{3, 0}, {6, 4}, {10, 8}, {12, 12}, {255, 12}};
  for (auto c : cases) {
    ResetRoundData();
    Deliver(Deal(c.tiles));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(custom[size_t(r)].concealedCount, c.perSeat) << c.tiles << " seat " << r;
  }
}

TEST_F(DealCommands, EachPassGoesToTheOwnSeatFirstThenRightOppositeLeft) {
  Deliver(Deal(4));
  EXPECT_EQ(custom[0].tiles[4].image, 20);
  EXPECT_EQ(custom[3].tiles[4].image, 24);  // seat bit 8
  EXPECT_EQ(custom[2].tiles[4].image, 28);  // seat bit 1
  EXPECT_EQ(custom[1].tiles[4].image, 32);  // seat bit 2
  EXPECT_EQ(custom[0].tiles[4].code, 0x41);
  EXPECT_EQ(custom[3].tiles[4].code, 0);  // another seat's tiles come without codes
}

TEST_F(DealCommands, FieldsThatFailTheirChecksDropTheFrame) {
  ExpectFrameDrops drops;
  Frame bad = Deal(8);
  bad[17 + 2 * 6] = 3;  // a suit byte that is no suit bit, in the second pass
  Deliver(bad);
  Deliver(wiretest::MakeFrame(CMD_DRAW, 4, {0, 0, 0, 0x3A}));     // the own draw with no tile code
  Deliver(wiretest::MakeFrame(CMD_DRAW, 6, {0, 0, 0, 0x21}));     // two seat bits
  Deliver(wiretest::MakeFrame(CMD_DISCARD, 1, {0, 0, 0, 0x2A}));  // rank 10
  EXPECT_EQ(drops.Count(), 4);
  for (auto& c : custom) EXPECT_EQ(c.concealedCount, 0);
  EXPECT_EQ(g_wall_head, 20);
}

TEST_F(DealCommands, AnotherSeatsDrawTakesNoCodeAndClearsTheOwnExchangeMarks) {
  Deliver(Deal(4));
  custom[0].tiles[5].mark = 1;
  Deliver(wiretest::MakeFrame(CMD_DRAW, 8, {0, 0, 0, 0}));  // the right-hand seat
  EXPECT_EQ(custom[3].concealedCount, 5);
  EXPECT_EQ(custom[0].tiles[5].mark, 0);
}

// A claim keeps the winning tile and the winners for the win results whatever its type; a pass
// carries no tiles; a tile the claim type uses must be a tile.
TEST_F(DealCommands, ClaimFramesKeepTheWinnersAndCheckTheTilesTheirTypeUses) {
  Frame pass = wiretest::MakeFrame(CMD_CLAIM, 8, {1, 0, 0, 0});
  pass[17] = 2;
  Deliver(pass);
  EXPECT_EQ(g_hu_winners[0], 2);
  EXPECT_EQ(g_hu_winners[1], 0);
  EXPECT_EQ(custom[3].meldCursor, 4);

  ExpectFrameDrops drops;
  Deliver(wiretest::MakeFrame(CMD_CLAIM, 8, {8, 0x45, 0x45, 0x4B}));  // a peng whose third code is no tile
  Frame hu = wiretest::MakeFrame(CMD_CLAIM, 8, {128, 0, 0, 0x45});
  hu[16] = 0x3A;  // a winning tile that is no tile
  Deliver(hu);
  Frame winners = wiretest::MakeFrame(CMD_CLAIM, 8, {128, 0, 0, 0x45});
  winners[18] = 3;  // a winner byte that is no seat bit
  Deliver(winners);
  Deliver(wiretest::MakeFrame(CMD_SHOW_HAND, 0, {0x21, 0x22, 0x23, 0x24}));  // no seat
  EXPECT_EQ(drops.Count(), 4);
  EXPECT_EQ(g_hu_winners[0], 2);  // nothing of a dropped frame is kept
}

TEST_F(DealCommands, AnOpenHandChecksOnlyTheCodesItTakes) {
  Deliver(Deal(4));
  custom[2].concealedCount = 2;  // the opposite seat holds two: Value(3) and Value(2) are taken
  Deliver(wiretest::MakeFrame(CMD_SHOW_HAND, 1, {0, 0, 0x23, 0x24}));
  EXPECT_EQ(custom[2].concealedCount, 0);
  EXPECT_EQ(g_revealed[1][0], 0x24);
  EXPECT_EQ(g_revealed[1][1], 0x23);
  ExpectFrameDrops drops;
  custom[1].concealedCount = 4;
  Deliver(wiretest::MakeFrame(CMD_SHOW_HAND, 2, {0, 0x21, 0x22, 0x23}));
  EXPECT_EQ(drops.Count(), 1);
  EXPECT_EQ(custom[1].concealedCount, 4);
}

// The prompt reads its seconds from byte 100; another seat's prompt only clears the buttons and
// leaves the own turn id.
TEST_F(DealCommands, APromptForTheOwnSeatOrAnother) {
  g_seated_flg = kTrue;
  g_turn_id = 9;
  Frame other = wiretest::MakeFrame(CMD_ACTION_PROMPT, 8, {1 | 8, 0, 0, 0});
  other[7] = 4;
  other[100] = 5;
  Deliver(other);
  EXPECT_EQ(g_turn_id, 9);
  EXPECT_FALSE(MainForm().Operation[4].Visible());
  Frame own = other;
  own[6] = custom[0].seat;
  Deliver(own);
  EXPECT_EQ(g_turn_id, 4);
  EXPECT_EQ(g_secs_left, 5);
  EXPECT_TRUE(MainForm().Operation[4].Visible() && MainForm().Operation[1].Enabled());
}

// The exchange's start keeps its die; a form other than 0 and 1 does nothing; a result naming no
// seat or giving a code that is no tile is dropped before anything changes.
TEST_F(DealCommands, ExchangeFramesCheckTheirPartnerAndCodes) {
  Deliver(wiretest::MakeFrame(CMD_EXCHANGE_THREE, 0, {0, 2, 0, 3}));
  EXPECT_FALSE(g_exch_selecting);
  Deliver(wiretest::MakeFrame(CMD_EXCHANGE_THREE, 0, {0, 0, 0, 5}));
  EXPECT_TRUE(g_exch_selecting);
  EXPECT_EQ(g_exch_die, 5);

  ExpectFrameDrops drops;
  Frame result = wiretest::MakeFrame(CMD_EXCHANGE_THREE, 0, {0, 1, 0, 3});  // two seat bits
  const uint8_t codes[6] = {0x21, 0x22, 0x23, 0x41, 0x42, 0x43};
  for (size_t i = 0; i < 6; ++i) result[16 + i] = codes[i];
  Deliver(result);
  result[15] = 2;
  result[20] = 0x4A;  // a given code of rank 10
  Deliver(result);
  EXPECT_EQ(drops.Count(), 2);
  EXPECT_TRUE(g_exch_selecting);
}

}  // namespace
