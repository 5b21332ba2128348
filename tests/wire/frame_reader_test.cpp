// The frame reader: bounds on every read, and the checked field readers that turn a bad value
// from the wire into FrameError (which the dispatcher drops).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/frame_drops.h"
#include "wire/frame_drop.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"

namespace {

TEST(FrameReader, ReadsOutsideTheFrameThrow) {
  Frame f{};
  f[8] = 0xFF;
  f[9] = 0xFE;
  FrameReader r(f);
  EXPECT_EQ(r.i16be(8), -2);
  EXPECT_EQ(r.u16le(8), 0xFEFF);
  EXPECT_THROW(r.u8(272), FrameError);
  EXPECT_THROW(r.i64le(265), FrameError);
  EXPECT_THROW(r.gbk(260, 20), FrameError);
  EXPECT_THROW(r.gbk1(size_t(-1), 2), FrameError);  // an offset that would wrap
  EXPECT_NO_THROW(r.i64le(264));
}

TEST(FrameReader, CheckedFieldReaders) {
  // One byte at offset 20 of an otherwise empty frame, read by each checked reader.
  using Read = std::function<long(const FrameReader&)>;
  const Read seat = [](const FrameReader& r) { return r.seatIndex(20); };
  const Read seatOrNone = [](const FrameReader& r) { return r.seatIndexOrNone(20); };
  const Read tile = [](const FrameReader& r) { return r.tile(20); };
  const Read count4 = [](const FrameReader& r) { return r.count(20, 4); };
  const Read index108 = [](const FrameReader& r) { return r.index(20, 108); };
  struct Case {
    const char* what;
    Read read;
    uint8_t byte;
    long want;  // -99: the read throws
  } cases[] = {
      {"seat 1", seat, 1, 0},
      {"seat 8", seat, 8, 3},
      {"seat 0", seat, 0, -99},
      {"seat 3", seat, 3, -99},
      {"seat 16", seat, 16, -99},
      {"seat 0x84", seat, 0x84, -99},
      {"none", seatOrNone, 0, -1},
      {"none 4", seatOrNone, 4, 2},
      {"none 5", seatOrNone, 5, -99},
      {"bamboo 1", tile, 0x21, 0x21},
      {"dots 9", tile, 0x89, 0x89},
      {"honour 1", tile, 0x11, 0x11},
      {"rank 0", tile, 0x20, -99},
      {"rank 10", tile, 0x2A, -99},
      {"suit 3", tile, 0x35, -99},
      {"suit 0", tile, 0x05, -99},
      {"count 0", count4, 0, 0},
      {"count 4", count4, 4, 4},
      {"count 5", count4, 5, -99},
      {"count 255", count4, 255, -99},
      {"index 107", index108, 107, 107},
      {"index 108", index108, 108, -99},
  };
  for (const auto& c : cases) {
    Frame f{};
    f[20] = c.byte;
    FrameReader r(f);
    if (c.want == -99) EXPECT_THROW(c.read(r), FrameError) << c.what;
    else EXPECT_EQ(c.read(r), c.want) << c.what;
  }
  // Every checked reader is bounds-checked too.
  Frame f{};
  FrameReader r(f);
  EXPECT_THROW(r.tile(272), FrameError);
  EXPECT_THROW(r.seatIndex(300), FrameError);
}

TEST(FrameReader, ChecksOfValuesAlreadyRead) {
  EXPECT_EQ(FrameReader::SeatIndexOf(4), 2);
  EXPECT_THROW(FrameReader::SeatIndexOf(-1), FrameError);
  EXPECT_EQ(FrameReader::Tile(0x47), 0x47);
  EXPECT_THROW(FrameReader::Tile(0x147), FrameError);  // a 16-bit value whose low byte is a tile
  EXPECT_THROW(FrameReader::Tile(-0x47), FrameError);
  EXPECT_EQ(FrameReader::Count(12, 12), 12);
  EXPECT_THROW(FrameReader::Count(-1, 12), FrameError);
  EXPECT_THROW(FrameReader::Index(-1, 4), FrameError);
  EXPECT_THROW(FrameReader::Index(4, 4), FrameError);
  // The log line names the value and, when given, the place.
  try {
    FrameReader::SeatIndexOf(3, 6);
    FAIL();
  } catch (const FrameError& e) {
    EXPECT_STREQ(e.what(), "not a seat bit: 3 at 6");
  }
}

TEST(DecodeOrDrop, OnlyTheReadersErrorDropsTheFrame) {
  ExpectFrameDrops drops;
  int after = 0;
  EXPECT_TRUE(DecodeOrDrop(5, [&] { ++after; }));
  EXPECT_FALSE(DecodeOrDrop(6, [&] {
    Frame f{};
    FrameReader(f).tile(16);  // an empty tile field
    ++after;                  // never reached: nothing after the bad read runs
  }));
  EXPECT_EQ(after, 1);
  ASSERT_EQ(drops.Count(), 1);
  EXPECT_EQ(drops.Drops()[0].cmd, 6);
  EXPECT_EQ(drops.Drops()[0].why, "not a tile code: 0 at 16");
  // A fault of the client is no bad frame: it is not caught and nothing is dropped.
  EXPECT_THROW(DecodeOrDrop(7, [] { throw std::out_of_range("control array element 4"); }), std::out_of_range);
  EXPECT_EQ(drops.Count(), 1);
}

}  // namespace
