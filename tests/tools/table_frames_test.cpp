// The practice table's frames, byte by byte against the frame layouts: every field the client
// reads stands at its offset, in its width and byte order.
#include <gtest/gtest.h>

#include "gamesrv/table_frames.h"
#include "tools/tile_text.h"
#include "wire/commands.h"

using namespace gamesrv;

namespace {

// Expected bytes starting at an offset of the frame.
struct Bytes {
  size_t offset;
  std::vector<uint8_t> bytes;
};

// One frame built by a frames:: builder, its expected command byte, and the field bytes the client
// reads.
struct FrameCase {
  const char* name;
  Frame frame;
  int cmd;
  std::vector<Bytes> fields;
};

// A player whose numbers show up as little-endian bytes in the profile frame. Points 1000 becomes
// E8 03 at offset 80, coins 10000 becomes 10 27 at offset 96, and won 7 becomes 07 00 00 00 at
// offset 160.
frames::Player Robot() {
  frames::Player p;
  p.account = "robot_a";
  p.nickname = "机器人甲";
  p.sex = 0;
  p.figure = "w3";
  p.level = "雀友";
  p.coins = 10000;
  p.points = 1000;
  p.won = 7;
  return p;
}

// A seat that lost. Its negative units appear in the frame as a big-endian magnitude: -4 is
// written as 00 04 at offset 86.
SeatScore Loser() {
  SeatScore s;
  s.units = -4;
  s.total = -10;
  s.dealtIn = true;
  s.pig = true;
  s.ready = false;
  s.readyPattern = 0x0102;
  s.endUnits = -3;
  return s;
}

// A seat that won. Units 300 is written big-endian as 01 2C at offset 86, and pattern 0x10011
// shows its low 0x11 at offsets 96 and 97.
SeatScore Winner() {
  SeatScore s;
  s.units = 300;
  s.total = 5;
  s.selfDraw = true;
  s.roots = 2;
  s.pattern = 0x10011;
  return s;
}

// In the result frame the received tiles C4 C5 C6 (0x44 0x45 0x46) stand before the given B1 B2 B3
// (0x21 0x22 0x23), starting at offset 16.
ExchangeLeg Leg() {
  ExchangeLeg l;
  l.given = {T("B1"), T("B2"), T("B3")};
  l.received = {T("C4"), T("C5"), T("C6")};
  l.from = 2;
  l.to = 2;
  return l;
}

class FrameLayout : public ::testing::TestWithParam<FrameCase> {};

// Every frame starts with byte 2 set to 0 and byte 3 holding the command. Listed fields are
// compared byte by byte, and everything from 256 to kFrameSize must be zero.
TEST_P(FrameLayout, FieldsStandWhereTheClientReadsThem) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(c.frame[2], 0);
  EXPECT_EQ(c.frame[3], c.cmd);
  for (const auto& f : c.fields)
    for (size_t i = 0; i < f.bytes.size(); ++i) EXPECT_EQ(c.frame[f.offset + i], f.bytes[i]) << "byte " << f.offset + i;
  // Nothing past the payload: the token and the reconnect key are the client's business.
  for (size_t i = 256; i < kFrameSize; ++i) EXPECT_EQ(c.frame[i], 0) << "byte " << i;
}

// The seat byte at offset 6 has one bit per seat: seat 0 gives 1, seat 1 gives 2, seat 2 gives 4
// and seat 3 gives 8. Tiles sit as the low byte of a big-endian pair, as C5 becomes 00 45.
// Operation bits are kOpPeng 8, kOpAddedKong 64 and kOpHu 128. The prompt's 137 therefore leaves 1
// for kOpPass. Prop scores are little-endian: 1200 becomes B0 04, and -35 becomes DD FF FF FF. The
// seat result's -1900 becomes 94 F8 followed by FF bytes.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameLayout,
    ::testing::Values(
        FrameCase{
            "loginReply", frames::LoginReply(9, 3), CMD_LOGIN, {{8, {0, 3}}, {10, {0, 5}}, {14, {0, 1}}, {16, {0}}}},
        FrameCase{"seatName", frames::SeatName(2, "bob"), CMD_SEAT_NAME, {{6, {4}}, {16, {'b', 'o', 'b', 0}}}},
        FrameCase{"ownProfile",
                  frames::Profile(15, Robot(), true),
                  CMD_PLAYER_INFO,
                  {{6, {15}},
                   {16, {0xBB, 0xFA}},
                   {48, {'w', '3', 0}},
                   {64, {0}},
                   {72, {0xCB, 0xC4, 0xB4, 0xA8}},
                   {80, {0xE8, 0x03, 0, 0, 0, 0, 0, 0}},
                   {96, {0x10, 0x27, 0, 0, 0, 0, 0, 0}},
                   {112, {0xC8, 0xB8}},
                   {160, {7, 0, 0, 0}},
                   {168, {'r', 'o', 'b', 'o', 't', '_', 'a', 0}},
                   {184, {0xB4, 0xA8, 0}},
                   {208, {1, 0}},
                   {210, {'2', '7', 0}},
                   {218, {'1', '0', 0}},
                   {234, {0, 0, 0, 0, 0}},
                   {255, {0}}}},
        FrameCase{"ready",
                  frames::PlayerReady(3, "robot_c"),
                  CMD_PLAYER_READY,
                  {{6, {8}}, {14, {0, 1}}, {16, {'r', 'o', 'b', 'o', 't', '_', 'c', 0}}}},
        FrameCase{"countdown", frames::StartCountdown(), CMD_START_COUNTDOWN, {{8, {0, 2}}}},
        FrameCase{
            "propScore",
            frames::PropScore({1200, 0, 0, -35}, {"", "", "AB|C", ""}),
            CMD_PROP_SCORE,
            {{16, {0xB0, 0x04, 0, 0, 0, 0, 0, 0}}, {28, {0xDD, 0xFF, 0xFF, 0xFF}}, {144, {'A', 'B', '|', 'C', 0}}}},
        FrameCase{"handStart",
                  frames::HandStart(3, {2, 5}, 100),
                  CMD_HAND_START,
                  {{6, {8}}, {8, {0, 2, 0, 5}}, {16, {0, 0, 0, 100, 0}}, {255, {0}}}},
        FrameCase{"bankerDice",
                  frames::BankerDice(1, {6, 6}, 1, T("D4")),
                  CMD_BANKER_DICE,
                  {{6, {2}}, {8, {0, 6, 0, 6, 0, 1, 0, 0x84}}, {16, {0}}}},
        FrameCase{"deal",
                  frames::Deal(1, Tiles("B1 C9 D5 B2 B2 B3 C1 C1 D9 D8 D7 B9")),
                  CMD_DEAL,
                  {{6, {2}}, {10, {0, 12}}, {16, {1, 2, 9, 4, 5, 8, 2, 2}}, {38, {9, 2}}, {40, {0}}}},
        FrameCase{"ownDraw", frames::Draw(0, T("C5")), CMD_DRAW, {{6, {1}}, {14, {0, 0x45}}}},
        FrameCase{"discard", frames::Discard(2, T("D7")), CMD_DISCARD, {{6, {4}}, {14, {0, 0x87}}}},
        FrameCase{"prompt",
                  frames::Prompt(0, 7, kOpPass | kOpPeng | kOpHu, 10),
                  CMD_ACTION_PROMPT,
                  {{6, {1}}, {7, {7}}, {8, {0, 137}}, {100, {10}}}},
        FrameCase{"peng",
                  frames::Claim(1, kOpPeng, T("B5"), {-1, -1, -1}),
                  CMD_CLAIM,
                  {{6, {2}}, {8, {0, 8, 0, 0x25, 0, 0x25, 0, 0x25}}, {16, {0, 0, 0, 0}}}},
        FrameCase{"addedKong",
                  frames::Claim(0, kOpAddedKong, T("C7"), {-1, -1, -1}),
                  CMD_CLAIM,
                  {{8, {0, 64, 0, 0, 0, 0, 0, 0x47}}}},
        FrameCase{"twoWinners",
                  frames::Claim(3, kOpHu, T("C6"), {3, 1, -1}),
                  CMD_CLAIM,
                  {{6, {8}}, {8, {0, 128, 0, 0, 0, 0, 0, 0x46}}, {16, {0x46, 8, 2, 0}}}},
        FrameCase{"exchangeStart", frames::ExchangeStart(0, 4), CMD_EXCHANGE_THREE, {{10, {0, 0, 0, 0, 0, 4}}}},
        FrameCase{"exchangeResult",
                  frames::ExchangeResult(0, Leg()),
                  CMD_EXCHANGE_THREE,
                  {{10, {0, 1, 0, 0, 0, 4}}, {16, {0x44, 0x45, 0x46, 0x21, 0x22, 0x23}}}},
        FrameCase{"loserResult",
                  frames::HuResult(2, Loser(), 100),
                  CMD_HU_RESULT,
                  {{6, {4}},
                   {12, {0, 0}},
                   {16, {10, 0, 0, 0, 0, 0, 0, 0}},
                   {86, {0, 4, 0, 0}},
                   {94, {0, 0, 0, 0, 1, 1, 0, 0, 1, 2}},
                   {106, {0, 0, 0, 100, 0, 0, 3, 0}},
                   {116, {2, 0, 6, 1, 7, 1, 8, 0, 11, 0, 14, 1, 0}}}},
        FrameCase{"winnerResult",
                  frames::HuResult(1, Winner(), 100),
                  CMD_HU_RESULT,
                  {{12, {0, 1}},
                   {16, {5, 0}},
                   {86, {0x01, 0x2C}},
                   {94, {0, 1, 0, 0x11, 0, 0}},
                   {111, {1, 0, 0}},
                   {116, {2, 1, 6, 1, 7, 0, 8, 2, 11, 1, 14, 1}}}},
        FrameCase{"seatResult",
                  frames::SeatResult(1, -1900, true, "雀友"),
                  CMD_SEAT_RESULT,
                  {{6, {2}},
                   {10, {0, 1}},
                   {16, {0x94, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 0x94, 0xF8}},
                   {32, {0xFF, 0xFF, 0}},
                   {44, {0xC8, 0xB8}},
                   {216, {0}}}},
        FrameCase{"handEnd", frames::HandEnd(), CMD_HAND_END, {{6, {0}}, {8, {0, 0, 0, 0, 0, 0, 0, 0}}}},
        // Face-up, concealed, then the wins in order: on the own draw (0x30), on seat 1's discard
        // (0x40 with its bit), on seat 3's discard lying beside another winner (0x40 alone).
        FrameCase{"snapshot",
                  frames::Snapshot(2, 5, 60, 3, Tiles("B5 B5 B5"), Tiles("C1"),
                                   {{T("D3"), -1, true}, {T("B2"), 1, true}, {T("C6"), 3, false}}),
                  CMD_TABLE_SNAPSHOT,
                  {{6, {4, 5}},
                   {10, {0, 60, 0, 0, 0, 3}},
                   {16, {0x20, 0x25, 0x20, 0x25, 0x20, 0x25, 0x10, 0x41, 0x30, 0x83, 0x42, 0x22, 0x40, 0x46, 0, 0}}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Five tiles need two frames. The first frame holds B4, B3, B2 and B1 in its pairs from offset 8,
// filled in reverse. The second frame holds only B5, in its last pair. An empty hand produces no
// frames at all.
TEST(ShowHandFrames, FourTilesAFrameTakenFromValue3Down) {
  auto f = frames::ShowHand(1, Tiles("B1 B2 B3 B4 B5"));
  ASSERT_EQ(f.size(), 2u);
  for (const auto& x : f) {
    EXPECT_EQ(x[3], CMD_SHOW_HAND);
    EXPECT_EQ(x[6], 2);
  }
  EXPECT_EQ(std::vector<uint8_t>(f[0].begin() + 8, f[0].begin() + 16),
            (std::vector<uint8_t>{0, 0x24, 0, 0x23, 0, 0x22, 0, 0x21}));
  EXPECT_EQ(std::vector<uint8_t>(f[1].begin() + 8, f[1].begin() + 16),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x25}));
  EXPECT_TRUE(frames::ShowHand(1, {}).empty());
}

}  // namespace
