// The amounts of the result frames as the client reads them: coin changes, subtotals, hand
// totals and bases in two's complement (64-bit where the wire has 8 bytes), score items, the
// wealth multiplier unsigned, the reconnect key byte for byte. Extremes included.
#include <limits>

#include "results_fixture.h"

namespace {

using Decoders = ResultsTest;
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST_F(Decoders, SeatResultCoinChangeAndSubtotal) {
  struct Case {
    int64_t wire;
    uint8_t keepSign;  // byte 11 and byte 25: 0 negates
    double coins;
    int64_t subtotal;
  };
  const Case cases[] = {
      {-1, 1, -1, -1},  // all bytes FF
      {-1, 0, 1, 1},
      {1000, 0, -1000, -1000},
      {0, 0, 0, 0},
      {5000000000, 1, 5e9, 5000000000},  // beyond 32 bits, kept whole
      {kMax, 1, double(kMax), kMax},
      {kMin, 1, double(kMin), kMin},   // top byte 0x80: negative, not a huge positive
      {kMin, 0, -double(kMin), kMax},  // its negation does not fit: the largest value
      {int64_t(0x80) << 56 | 5, 1, double(int64_t(0x80) << 56 | 5), int64_t(0x80) << 56 | 5},
  };
  for (const auto& c : cases) {
    FrameWriter w;
    w.cmd(9).seat(Bit(2)).value(1, c.keepSign).i64le(16, c.wire).u8(25, c.keepSign).i64le(26, c.wire);
    Deliver(w.frame());
    EXPECT_EQ(custom[2].handCoins, c.coins) << c.wire;
    EXPECT_EQ(g_seat_amount[2], c.subtotal) << c.wire;
  }
}

TEST_F(Decoders, SeatResultFlagsNoteAndLevel) {
  FrameWriter w;
  w.cmd(9).seat(Bit(1)).value(1, 1).u8(24, 2).gbk(44, "雀圣", 16);
  w.gbk(216, "恭喜发财", 20);
  Deliver(w.frame());
  EXPECT_EQ(g_seat_flag[1], 0);  // only 1 is the cap
  EXPECT_EQ(g_settle_note, "恭喜发财");
  EXPECT_EQ(Detail[1].profText1, "雀圣");
  EXPECT_EQ(MainForm().Level[1].Caption(), "雀圣");
  Deliver(SeatResultFrame(Bit(3), 0, 0, true));  // byte 216 = 0 empties the note
  EXPECT_EQ(g_seat_flag[3], 1);
  EXPECT_EQ(g_settle_note, "");
}

TEST_F(Decoders, WinResultTotalsBaseUnitsAndItems) {
  struct Case {
    std::array<uint8_t, 8> total;
    uint8_t positive;  // byte 13
    std::array<uint8_t, 4> base;
    double extra;
    int64_t hu_base;
  };
  const Case cases[] = {
      {{0x10, 0x27}, 0, {0, 0, 1, 0x2C}, -10000, 300},
      {{0x10, 0x27}, 1, {0, 0, 1, 0x2C}, 10000, 300},
      {{5}, 0, {0x7F, 0xFF, 0xFF, 0xFF}, -5, 2147483647},
      {{0, 0, 0, 0, 0, 0, 0, 0x80}, 1, {0xFF, 0xFF, 0xFF, 0xFF}, double(kMin), -1},
  };
  for (const auto& c : cases) {
    FrameWriter w;
    w.cmd(17).seat(Bit(3)).value(2, c.positive);
    for (size_t i = 0; i < 8; ++i) w.u8(16 + i, c.total[i]);
    for (size_t i = 0; i < 4; ++i) w.u8(106 + i, c.base[i]);
    Deliver(w.frame());
    EXPECT_EQ(g_seat_extra[3], c.extra);
    EXPECT_EQ(g_hu_base, c.hu_base);
  }
}

TEST_F(Decoders, WinResultItemsSignsAndEndChecks) {
  // Items: value bytes up to 128 unchanged, above as byte - 256; numbers 0 and 17 skipped.
  FrameWriter w;
  w.cmd(17).seat(Bit(0));
  const uint8_t pairs[][2] = {{3, 0x80}, {4, 0x81}, {5, 0xFF}, {0, 5}, {17, 5}, {2, 1}, {6, 0}, {9, 7}};
  for (size_t k = 0; k < std::size(pairs); ++k) w.u8(116 + 2 * k, pairs[k][0]).u8(117 + 2 * k, pairs[k][1]);
  w.u16be(86, 0xFFFF).u16be(88, 0x000A);  // magnitudes beyond 15 bits fit the 32-bit items
  w.u8(111, 1).u16le(112, 0xFFFF).u8(98, 1).u8(99, 1);
  for (size_t i = 0; i < 4; ++i) w.u8(94 + i, uint8_t(0x80 + i)).u8(100 + i, uint8_t(0xF0 + i));
  g_hu_items[0][15] = 9;  // not carried: keeps its value
  Deliver(w.frame());
  const auto& it = g_hu_items[0];
  EXPECT_EQ(it[2], 128);
  EXPECT_EQ(it[3], -127);
  EXPECT_EQ(it[4], -1);
  EXPECT_EQ(it[1], 65535);
  EXPECT_EQ(it[5], -10);
  EXPECT_EQ(it[8], 7);
  EXPECT_EQ(it[15], 9);
  EXPECT_EQ(it[16], 0);
  EXPECT_EQ(g_end_amount[0][0], 1);
  EXPECT_EQ(g_end_amount[0][1], 65535);
  EXPECT_EQ(g_end_flags[0][0], 1);
  EXPECT_EQ(g_end_flags[0][1], 1);
  EXPECT_EQ(g_hu_pattern[0], (std::array<uint8_t, 4>{0x80, 0x81, 0x82, 0x83}));
  EXPECT_EQ(g_ready_pattern[0], (std::array<int32_t, 4>{0xF0, 0xF1, 0xF2, 0xF3}));
  EXPECT_EQ(Rinfo.seat, 0);  // the handler leaves the relative seat in the header

  // Item 2 sent as 5 stays 5.
  FrameWriter v;
  v.cmd(17).seat(Bit(1)).u8(116, 2).u8(117, 5).u16be(86, 200);
  Deliver(v.frame());
  EXPECT_EQ(g_hu_items[1][1], 5);
}

TEST_F(Decoders, WealthMultiplierIsUnsignedAndTheReconnectKeyKeptByteForByte) {
  g_wealth_mult = 20;
  FrameWriter w;
  w.cmd(16).value(3, 0).u32le(16, 0x80000001u);
  Deliver(w.frame());
  EXPECT_EQ(g_wealth_mult, 0x80000001u);
  EXPECT_EQ(MainForm().lbwealth.Caption(), "2147483649");

  FrameWriter k;
  k.cmd(16).seat(8).value(3, 2).u8(268, 200).u8(269, 128).u8(270, 1).u8(271, 0xFF);
  Deliver(k.frame());
  EXPECT_EQ(g_reconnect_key, (ReconnectKey{200, 128, 1, 0xFF}));
  EXPECT_EQ(MainForm().Zhuang.Caption(), "东");
}

TEST_F(Decoders, AFrameWithoutASeatBitIsDroppedAndChangesNothing) {
  ExpectFrameDrops drops;
  custom[0].handCoins = 7;
  FrameWriter w;
  w.cmd(9).seat(0).i64le(16, 50);
  Deliver(w.frame());
  FrameWriter h;
  h.cmd(17).seat(3).u8(116, 2).u8(117, 1);
  Deliver(h.frame());
  EXPECT_EQ(drops.Count(), 2);
  EXPECT_EQ(custom[0].handCoins, 7);
  EXPECT_EQ(g_seat_msg_count, 0);
  EXPECT_EQ(g_hu_msg_count, 0);
  EXPECT_EQ(g_hu_items, HuItems{});
}

}  // namespace
