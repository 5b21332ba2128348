// The player card, the exchange-record panel, the rules window and the report confirmation.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/globals.h"
#include "frame/dialog_windows.h"
#include "frame/table_dialogs.h"
#include "media/temp_dir.h"
#include "platform/services.h"
#include "support/laid_table.h"
#include "table/report_fee.h"

namespace {

// Each test starts with the table laid out at scale 1.0; TearDown unloads the player card, the
// rules window, the report window and then the laid table, so no window carries its state into the
// next test.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { laidtable::LayOut(1.0); }
  void TearDown() override {
    UnloadInformation();
    UnloadFrmrule();
    UnloadFrmimpeach();
    laidtable::TearDown();
  }
  // Unloads the player card before laying the table out at the new scale, so the card opened next
  // is placed against the new sizes.
  void Relayout(double scale) {
    UnloadInformation();
    laidtable::LayOut(scale);
  }
};

// Only whole levels 0 to 6 have a word; 2.5, 7 and -1 give an empty string. 18446744073709551615
// has no exact double, and the nearest one is 2^64, so the shortest decimal reads
// 18446744073709551616.
TEST(PlayerCardWords, SexAndLevel) {
  struct Case {
    double vip;
    const char* word;
  } levels[] = {{0, "非会员"},   {1, "初级会员"}, {2, "高级会员"}, {3, "白银会员"}, {4, "黄金会员"},
                {5, "铂金会员"}, {6, "钻石会员"}, {2.5, ""},       {7, ""},         {-1, ""}};
  for (const auto& c : levels) EXPECT_EQ(MemberLevelWord(c.vip), c.word) << c.vip;
  struct Num {
    double v;
    const char* text;
  } numbers[] = {{1000, "1000"}, {0.5, "0.5"}, {-12, "-12"}, {18446744073709551615.0, "18446744073709551616"}};
  for (const auto& n : numbers) EXPECT_EQ(ShortestDecimal(n.v), n.text);
}

// The table is moved to (100, 50), so every expected card position is that origin plus the offset
// of Pic1 inside the table.
TEST_F(Dialogs, PlayerCardPerSeatAtBothScales) {
  for (double scale : {1.0, 0.78125}) {
    Relayout(scale);
    auto& t = MainForm();
    t.form.Move(100, 50);
    const double left0 = 100 + t.Pic1.Left(), top0 = 50 + t.Pic1.Top(), W = t.Pic1.Width(), H = t.Pic1.Height();
    for (int i = 0; i < 4; ++i) {
      Detail[size_t(i)].username = "p" + std::to_string(i);
      Detail[size_t(i)].sex = uint8_t(i == 1 ? 0 : 1);
      Detail[size_t(i)].vipLevel = i;
      Detail[size_t(i)].points = 12.5;
      Detail[size_t(i)].stat3 = -3;
      Tou_MouseMove(i);
      auto& c = Information();
      ASSERT_TRUE(c.form.Visible()) << i;
      // The own card (seat 0) sits at 0.42 of Pic1's height at full scale and at 0.3 below it; the
      // other three sit at 0.11.
      const double top = i == 0 ? top0 + H * (scale < 1 ? 0.3 : 0.42) : top0 + H * 0.11;
      // The other seats share Pic1's width in thirds, rounded and then divided as integers: for a
      // width of 100, seat 2 is 33 to the right of seat 1 and seat 3 is 66.
      const double left = i == 0 ? left0 : left0 + double(std::llround((i - 1) * W) / 3);
      EXPECT_DOUBLE_EQ(c.form.Left(), left) << scale << " " << i;
      EXPECT_DOUBLE_EQ(c.form.Top(), top) << scale << " " << i;
      EXPECT_EQ(c.Inf[0].Caption(), "p" + std::to_string(i));
      EXPECT_EQ(c.Inf[1].Caption(), i == 1 ? "女" : "男");
      EXPECT_EQ(c.Inf[3].Caption(), "12.5");
      EXPECT_EQ(c.Inf[4].Caption(), MemberLevelWord(i));
      EXPECT_EQ(c.Inf[7].Caption(), "-3");
      HideInformation();
    }
  }
}

// A shown card is not replaced by hovering another avatar until it is hidden. An empty name shows
// no card, and seats outside 0-3 leave the card hidden.
TEST_F(Dialogs, PlayerCardShowsNothingWhileShownOrForAnEmptySeat) {
  Detail[1].username = "left";
  Detail[1].vipLevel = 3;
  Detail[2].username = "top";
  Detail[2].vipLevel = 9;  // no such level: no word, not the previous player's
  Tou_MouseMove(3);        // empty seat
  EXPECT_FALSE(InformationLoaded() && Information().form.Visible());
  Tou_MouseMove(1);
  Tou_MouseMove(2);  // straight from one avatar to the next: the first card stays
  EXPECT_EQ(Information().Inf[0].Caption(), "left");
  HideInformation();
  Tou_MouseMove(2);
  EXPECT_EQ(Information().Inf[0].Caption(), "top");
  EXPECT_EQ(Information().Inf[4].Caption(), "");
  HideInformation();
  Tou_MouseMove(4);  // a seat the props component names outside 0-3
  Tou_MouseMove(-1);
  EXPECT_FALSE(Information().form.Visible());
}

// The exchange result fills the panel (its names for an even and an odd die are tested with the
// exchange); here it opens, sizes and closes.
TEST_F(Dialogs, ExchangePanelTogglesAndSizesItsTiles) {
  // Each click on Image_xinxi toggles the frame, the six 41 by 57 tiles and both labels.
  // Image7_Click also closes the panel, while Image7 itself keeps its visibility.
  auto& w = MainForm();
  w.Image7.SetVisible(true);
  Image_xinxi_Click();
  EXPECT_TRUE(w.Image_kuang.Visible());
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(w.RecordImage(i).Visible());
    EXPECT_DOUBLE_EQ(w.RecordImage(i).Width(), 41);
    EXPECT_DOUBLE_EQ(w.RecordImage(i).Height(), 57);
  }
  EXPECT_TRUE(w.Label1.Visible());
  Image_xinxi_Click();
  EXPECT_FALSE(w.Image_kuang.Visible());
  EXPECT_FALSE(w.RecordImage(6).Visible());
  EXPECT_FALSE(w.Label2.Visible());
  EXPECT_TRUE(w.Image7.Visible());  // left alone
  Image_xinxi_Click();
  Image7_Click();
  EXPECT_FALSE(w.Image_kuang.Visible());

  // At the reduced scale the tiles shrink by the same factor, to 32.03125 by 44.53125.
  Relayout(0.78125);
  Image_xinxi_Click();
  EXPECT_DOUBLE_EQ(MainForm().Image3.Width(), 41 * 0.78125);
  EXPECT_DOUBLE_EQ(MainForm().Image3.Height(), 57 * 0.78125);
}

// The rules come from rule.ini in the program folder. Rewriting the file between toggles shows
// that its text is taken only at the window's first load.
TEST_F(Dialogs, RulesTextIsReadOnceAsGbk) {
  TempDir dir;
  const std::string saved = platform::AppPath();
  platform::SetAppPath(dir.path());
  // "四川麻将" in GBK, a line break, then a byte GBK has no character for.
  WriteBytes(dir.File("rule.ini"), {0xCB, 0xC4, 0xB4, 0xA8, 0xC2, 0xE9, 0xBD, 0xAB, '\r', '\n', 0x80});
  ToggleRules();
  auto& r = frmrule();
  EXPECT_TRUE(r.form.Visible());
  // The first 14 bytes of the caption are four three-byte UTF-8 characters followed by "\r\n".
  EXPECT_EQ(r.Label2.Caption().substr(0, 14), "四川麻将\r\n");
  EXPECT_GT(r.Label2.Caption().size(), 14u);  // the odd byte shows as a replacement
  WriteBytes(dir.File("rule.ini"), {'x'});
  ToggleRules();
  EXPECT_FALSE(r.form.Visible());
  ToggleRules();
  EXPECT_EQ(r.Label2.Caption().substr(0, 14), "四川麻将\r\n");  // read at the first load only
  r.Image_close.OnClick();
  EXPECT_FALSE(r.form.Visible());
  platform::SetAppPath(saved);
}

// ReadRulesText gives an empty string for a missing path, for a folder and for a file one byte
// over 1 MiB (1048577 bytes); a file of exactly 1 MiB is read whole.
TEST(RulesFile, WhatReadsAsEmpty) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("folder"));
  WriteBytes(dir.File("big"), std::vector<uint8_t>((1 << 20) + 1, 'a'));
  WriteBytes(dir.File("full"), std::vector<uint8_t>(1 << 20, 'a'));
  EXPECT_EQ(ReadRulesText(dir.File("missing")), "");
  EXPECT_EQ(ReadRulesText(dir.File("folder")), "");
  EXPECT_EQ(ReadRulesText(dir.File("big")), "");
  EXPECT_EQ(ReadRulesText(dir.File("full")).size(), size_t(1 << 20));
}

TEST_F(Dialogs, RulesWindowWithoutAFileAndDraggedByItsBody) {
  TempDir dir;
  const std::string saved = platform::AppPath();
  platform::SetAppPath(dir.path());
  ToggleRules();
  auto& r = frmrule();
  EXPECT_EQ(r.Label2.Caption(), "");
  const double left = r.form.Left(), top = r.form.Top();
  // Pressing at (50, 60) and moving to (70, 55) drags the window by the same offset, +20 across
  // and -5 down.
  r.Label2.OnMouseDown(1, 0, 50, 60);
  r.Label2.OnMouseMove(1, 0, 70, 55);
  r.form.OnMouseUp(1, 0, 70, 55);
  EXPECT_DOUBLE_EQ(r.form.Left(), left + 20);
  EXPECT_DOUBLE_EQ(r.form.Top(), top - 5);
  r.form.OnMouseMove(0, 0, 10, 10);  // no button: no move
  EXPECT_DOUBLE_EQ(r.form.Left(), left + 20);
  platform::SetAppPath(saved);
}

// Only the fee is filled into these texts; a fee of 2^64 - 1 prints as 2^64, for the same reason
// as ShortestDecimal.
TEST(ReportText, ForAPlayerWhoCanPayAndOneWhoCannot) {
  EXPECT_EQ(ReportText(true, 1000),
            "举报作弊提交核查需扣除1000\r\n金币,查实后Korvani游戏中心将给予\r\n您一定的金币奖励，您是否确定\r\n举报?");
  EXPECT_EQ(ReportText(false, 1000), "您的金币不够提交核查的\r\n费用（1000）");
  EXPECT_EQ(ReportText(false, 18446744073709551615.0), "您的金币不够提交核查的\r\n费用（18446744073709551616）");
}

// TakeReportFee takes the fee at most once per seat until ClearReportFees. SettleReportFee returns
// -1 and clears g_reported and g_reporter when the fee was already taken. Otherwise it takes 300
// of the 400 and returns the seat, leaving 100. With 100 below the fee, nothing is taken, and
// seats outside 0-3 are refused.
TEST(ReportFee, TakenOncePerHandAndSeat) {
  g_report_fee = 300;
  Detail[2].ucoin = 700;
  EXPECT_TRUE(TakeReportFee(2));
  EXPECT_FALSE(TakeReportFee(2));  // the settlement after the server's charge notice
  EXPECT_EQ(Detail[2].ucoin, 400);
  g_reported = kTrue;
  g_reporter = 2;
  EXPECT_EQ(SettleReportFee(), -1);
  EXPECT_EQ(Detail[2].ucoin, 400);
  EXPECT_EQ(g_reported, kFalse);
  EXPECT_EQ(g_reporter, -1);

  ClearReportFees();  // the next hand: the settlement alone takes it
  g_reported = kTrue;
  g_reporter = 2;
  EXPECT_EQ(SettleReportFee(), 2);
  EXPECT_EQ(Detail[2].ucoin, 100);
  g_reported = kTrue;
  g_reporter = 2;
  ClearReportFees();
  EXPECT_EQ(SettleReportFee(), -1);  // below the fee: nothing taken
  EXPECT_EQ(Detail[2].ucoin, 100);
  EXPECT_FALSE(TakeReportFee(4));
  EXPECT_FALSE(TakeReportFee(-1));
}

}  // namespace
