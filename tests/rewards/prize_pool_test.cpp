// The prize pool roll, the prize records as the server sends them, the list and its requests,
// and the prize panel's hover behaviour.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "prize_fixture.h"
#include "rewards/prize_pool.h"
#include "wire/frame_reader.h"

using namespace prizetest;
using platform::vclock::Advance;

namespace {

class Pool : public Prize {
 protected:
  std::string Labels() {
    std::string s;
    for (int i = 0; i <= 11; ++i) s += R().Lb_prize[i].Visible() ? R().Lb_prize[i].Caption() : std::string("_");
    return s;
  }
  // Ticks of the master tick's pool step, 50 ms apart.
  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      Advance(50);
      if (g_prize_roll) RollPrizeLabels();
    }
  }
};

struct Rec {
  uint32_t id;
  uint8_t level = 255;
  std::vector<std::pair<uint16_t, uint32_t>> items = {};
  std::vector<uint8_t> text = {'t'};
};

// A command-94 reply with the records packed from byte 19.
Frame Reply(const std::vector<Rec>& recs, uint8_t changed = 0, int n = -1) {
  Frame f{};
  f[3] = 94;
  f[16] = 4;
  f[17] = changed;
  f[18] = uint8_t(n < 0 ? int(recs.size()) : n);
  size_t r = 19;
  // Records that run past the frame are cut where it ends.
  auto put = [&](size_t at, uint8_t v) {
    if (at < f.size()) f[at] = v;
  };
  auto le = [&](size_t at, uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) put(at + size_t(b), uint8_t(v >> (8 * b)));
  };
  for (const Rec& x : recs) {
    le(r, x.id, 4);
    put(r + 4, 'w');
    for (size_t i = 0; i < x.text.size() && i < 24; ++i) put(r + 24 + i, x.text[i]);
    le(r + 48, 7, 2);
    le(r + 50, 1000, 4);
    put(r + 54, uint8_t(x.items.size()));
    for (size_t k = 0; k < x.items.size(); ++k) {
      le(r + 55 + 6 * k, x.items[k].first, 2);
      le(r + 57 + 6 * k, x.items[k].second, 4);
    }
    const size_t end = r + 55 + 6 * x.items.size();
    put(end, x.level);
    r = end + 1;
  }
  return f;
}

void Decode(const Frame& f) { DecodePrizeRecords(FrameReader(f)); }

std::vector<uint32_t> Ids() {
  std::vector<uint32_t> out;
  for (int i = 1; i <= 9; ++i) out.push_back(prizesorts[size_t(i)].ID);
  return out;
}

}  // namespace

TEST_F(Pool, FirstValueShowsAtOnceThenANewOneRollsIn) {
  PrizePoolArrived(12345);
  EXPECT_EQ(Labels(), "_______12345");
  EXPECT_FALSE(g_prize_roll);
  PrizePoolArrived(12400);
  ASSERT_TRUE(g_prize_roll);
  Tick(1);
  EXPECT_EQ(Labels(), "_______00000");  // every digit not yet fixed counts from 0
  // Five steps more than 200 ms apart, five more than 100 ms apart, then the digit is fixed.
  int ticks = 1;
  while (g_prize_roll_pos[0] == 0) {
    Tick(1);
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_EQ(ticks * 50, 1850);
  EXPECT_EQ(Labels(), "__________90");  // labels 0-9 stay cleared until the first digit is fixed
  Tick(400);
  EXPECT_FALSE(g_prize_roll);
  EXPECT_EQ(Labels(), "_______12400");
}

TEST_F(Pool, LongPoolTextsKeepTheirLastTwelveCharacters) {
  PrizePoolArrived(123456789012345.0);
  EXPECT_EQ(Labels(), "456789012345");
  PrizePoolArrived(99);
  Tick(200);
  EXPECT_EQ(Labels(), "__________99");
}

// A pool that reaches a table whose prize panel is not laid out (its digit labels not made) is
// kept and not shown, and the roll it would start ends; laid out, the panel shows the next one.
TEST_F(Pool, APoolBeforeThePanelIsLaidOutIsKeptAndNotShown) {
  UnloadMainForm();
  MainForm();
  ASSERT_FALSE(R().Lb_prize.Exists(1));
  ResetPrizeState();
  PrizePoolArrived(12345);
  EXPECT_EQ(g_prize_pool, 12345);
  PrizePoolArrived(12400);  // a new value rolls in
  Tick(1);
  EXPECT_FALSE(g_prize_roll);
  EXPECT_EQ(g_prize_pool, 12400);
  initPrizeChipUI();
  PrizePoolArrived(500);
  EXPECT_EQ(Labels(), "_________500");
}

TEST_F(Pool, RecordsFileNewestFirstWithBigPrizeSlots) {
  // Four records fill a frame: one reply each.
  std::vector<Rec> recs;
  for (uint32_t id = 10; id >= 2; --id) recs.push_back({id});
  auto decodeAll = [&] {
    for (const Rec& x : recs) Decode(Reply({x}));
  };
  decodeAll();
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
  Decode(Reply({{1, 3}}));  // older than all, level 3: slot 1, and row 9 (id 2) counts as hidden
  EXPECT_EQ(bigPrizeNum, 1);
  EXPECT_EQ(bigPrizes[1].ID, 1u);
  Decode(Reply({{10}}));  // a duplicate changes nothing
  EXPECT_EQ(Ids()[0], 10u);

  // The hidden row 9 with level 3 replaces slot 1; with another level it takes slot 2.
  for (uint8_t level : {uint8_t(3), uint8_t(4)}) {
    initPrizeChipUI();
    recs.back().level = level;
    decodeAll();
    Decode(Reply({{1, 3}}));
    if (level == 3) {
      EXPECT_EQ(bigPrizes[1].ID, 2u);
      EXPECT_EQ(bigPrizeNum, 1);
    } else {
      EXPECT_EQ(bigPrizes[1].ID, 1u);
      EXPECT_EQ(bigPrizes[2].ID, 2u);
      EXPECT_EQ(bigPrizeNum, 2);
    }
  }
}

TEST_F(Pool, RecordFieldsItemsTextsAndTimes) {
  std::vector<uint8_t> long_text(24, 'a');
  Decode(Reply({{0x80000000u, 255, {{3, 10}, {5, 1}, {99, 4}}, long_text}}, 255));
  EXPECT_TRUE(prizeNeedUpdate);
  const PrizeRecord& r = prizesorts[1];
  EXPECT_EQ(r.ID, 0x80000000u);  // an id of 2^31 is a record, not an empty row
  EXPECT_EQ(r.text, std::string(22, 'a') + "...");
  EXPECT_EQ(r.itemCount, 3);
  EXPECT_EQ(GetPrizeItemsText(r), "香烟10根 翡翠1块 ");
  EXPECT_EQ(bigPrizeNum, 0);
  EXPECT_EQ(PrizeTimeText(0), "01-01 08:00");
  EXPECT_EQ(PrizeTimeText(1780315200), "06-01 20:00");

  // A two-byte character starting in the last three bytes is not taken either.
  std::vector<uint8_t> gbk(21, 'b');
  gbk.push_back(0xC4), gbk.push_back(0xE3);
  initPrizeChipUI();
  Decode(Reply({{5, 255, {}, gbk}}));
  EXPECT_EQ(prizesorts[1].text, std::string(21, 'b') + "...");

  // A reply of another kind is ignored; n = 0 with the change mark only sets the flag.
  initPrizeChipUI();
  Frame other = Reply({{7}});
  other[16] = 3;
  Decode(other);
  EXPECT_EQ(prizesorts[1].ID, 0u);
  Decode(Reply({}, 255));
  EXPECT_TRUE(prizeNeedUpdate);
}

TEST_F(Pool, RecordsPastTheFrameEndTheListKeepingThoseRead) {
  // 255 records announced: one of 32 items fits, the next one runs past the frame.
  std::vector<std::pair<uint16_t, uint32_t>> items(32, {3, 1});
  Decode(Reply({{9, 255, items}, {8, 255, items}}, 0, 255));
  EXPECT_EQ(Ids()[0], 9u);
  EXPECT_EQ(Ids()[1], 0u);
  // 255 small records: as many as fit are filed, the rest dropped.
  initPrizeChipUI();
  std::vector<Rec> many;
  for (uint32_t id = 1; id <= 255; ++id) many.push_back({id});
  Decode(Reply(many, 0, 255));
  EXPECT_EQ(Ids()[0], 4u);  // 56-byte records: four end by byte 271
}

TEST_F(Pool, ListButtonRequestsFullThenIncrementalAndPaints) {
  bt_prizesort_Click();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Cmd(Sent()[0]), 94);
  EXPECT_EQ(Le32(Sent()[0], 16), 0u);
  EXPECT_TRUE(R().Pic_prizesort.Visible());
  Decode(Reply({{12, 2}, {11}}));  // the reply paints the open list
  ASSERT_EQ(R().Pic_prizesort.Printed().size(), 12u);
  EXPECT_EQ(R().Pic_prizesort.Printed()[0].y, 99);
  EXPECT_EQ(R().Pic_prizesort.Printed()[0].color, platform::RGB(255, 229, 0));
  bt_prizesort_Click();
  EXPECT_FALSE(R().Pic_prizesort.Visible());
  bt_prizesort_Click();  // nothing changed: no request
  EXPECT_EQ(Sent().size(), 1u);
  bt_prizesort_Click();
  Decode(Reply({}, 255));
  bt_prizesort_Click();
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Le32(Sent()[1], 16), 12u);
}

TEST_F(Pool, PanelHoverAndChipInformation) {
  RewardControls& r = R();
  r.Img_yan.OnMouseMove(0, 0, 1, 1);
  EXPECT_EQ(r.Img_yan.Tag, "1");
  Pic_prize_MouseMove(3000, 200);
  EXPECT_EQ(r.Img_yan.Tag, "0");
  // The digit area's bounds are inside it.
  Pic_prize_MouseMove(2160, 360);
  EXPECT_TRUE(r.Pic_chipinfo.Visible());
  Pic_prize_MouseMove(2161, 360);
  EXPECT_FALSE(r.Pic_chipinfo.Visible());
  // Opened by the button it stays; its tag from the hover still closes it on the next hover-out.
  Img_yan_Click();
  EXPECT_TRUE(r.Pic_chipinfo.Visible());
  Pic_prize_MouseMove(2161, 360);
  EXPECT_FALSE(r.Pic_chipinfo.Visible());
  // A second set-up leaves exactly eleven bonus digit sprites.
  initPrizeChipUI();
  EXPECT_EQ(r.APNG_prizenum.Count(), 11);
}

// On the small layout the panel shrinks with the rest of the bar row: it ends where the location
// bar begins and above the ticker, its buttons stay inside it, and its hover areas follow.
TEST_F(Pool, SmallLayoutPanelStaysClearOfTheLocationBar) {
  RewardControls& r = R();
  struct Case {
    double scale, left, top, width, height;
  } cases[] = {{1.0, 105, 654, 526, 33}, {0.78125, 82.03125, 510.9375, 410.9375, 25.78125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    g_scale_x = g_scale_y = c.scale;
    for (int twice = 0; twice < 2; ++twice) initPrizeChipUI();
    const platform::PictureBox& p = r.Pic_prize;
    EXPECT_DOUBLE_EQ(p.Left(), c.left);
    EXPECT_DOUBLE_EQ(p.Top(), c.top);
    EXPECT_DOUBLE_EQ(p.Width(), c.width);
    EXPECT_DOUBLE_EQ(p.Height(), c.height);
    EXPECT_LE(p.Left() + p.Width(), 631 * c.scale + 1e-9);  // the location bar's left edge
    if (c.scale < 1) {
      EXPECT_LE(p.Top() + p.Height(), 696 * c.scale - 2);  // the ticker's top
    }
    for (const platform::Control* b : std::initializer_list<const platform::Control*>{
             &r.Img_yan, &r.Img_reduce_bt, &r.Txt_chip, &r.Img_add_bt, &r.Img_chip_bt, &r.Lb_mysmoke, &r.Img_buy_bt})
      EXPECT_LE(b->Left() + b->Width(), p.Width() + 1e-9);
    EXPECT_DOUBLE_EQ(r.Img_buy_bt.Left(), 496 * c.scale);
    EXPECT_DOUBLE_EQ(r.Lb_prize[11].Left(), (350 + 150 * 11) / 15.0 * c.scale);
    // The last digit's place in pixels of the panel as drawn opens the chip information.
    r.Pic_chipinfo.SetVisible(false);
    r.Pic_prize.OnMouseMove(0, 0, 2160 / 15.0 * c.scale, 360 / 15.0 * c.scale);
    EXPECT_TRUE(r.Pic_chipinfo.Visible());
    r.Pic_prize.OnMouseMove(0, 0, 3000 / 15.0 * c.scale, 200 / 15.0 * c.scale);
    EXPECT_FALSE(r.Pic_chipinfo.Visible());
  }
  g_scale_x = g_scale_y = 1.0;
  initPrizeChipUI();
}
