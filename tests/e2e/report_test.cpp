// The cheating report end to end: the hand start's offer, the button at the first discard, the
// confirmation and command 66 on the wire, and the server's notices with the fee taken once.
#include <gtest/gtest.h>

#include "e2e/hand_fixture.h"
#include "frame/table_dialogs.h"
#include "gamesrv/table_frames.h"
#include "table/main_form.h"
#include "table/report_fee.h"
#include "wire/commands.h"

namespace fr = gamesrv::frames;

namespace {

constexpr int A = 0, Me = 2;

class Report : public handtable::HandServerTest {
 protected:
  void SetUp() override {
    HandServerTest::SetUp();
    InstallDialogEvents();
    Detail[0].ucoin = 5000;
    Detail[0].username = "me";
  }
  void TearDown() override {
    UnloadFrmimpeach();
    HandServerTest::TearDown();
  }
  // A hand start that offers reports for a fee; the own seat's pair says whether it can pay.
  static Frame Offer(uint64_t fee, bool canPay, uint8_t offered = 1) {
    Frame f = fr::HandStart(A, {3, 5}, 100);
    for (int k = 0; k < 4; ++k) {
      f[size_t(239 + 2 * k)] = fr::SeatBit(k);
      f[size_t(240 + 2 * k)] = k == Me ? (canPay ? 1 : 0) : 1;
    }
    for (int i = 0; i < 8; ++i) f[size_t(247 + i)] = uint8_t(fee >> (8 * i));
    f[255] = offered;
    return f;
  }
  static Frame Notice(uint8_t seatBit, uint8_t kind, const std::string& text) {
    FrameWriter w;
    w.u8(3, 66).seat(seatBit).value(1, kind);
    w.gbk(16, text, 240);
    return w.frame();
  }
  void StartHand(const Frame& offer) {
    Send(offer);
    Send(fr::Deal(Me, {0x85, 0x85, 0x47, 0x47, 0x47, 0x21, 0x21, 0x21, 0x29, 0x29, 0x26, 0x27}));
    Send(fr::Draw(A, 0));
  }
  static std::string Ticker() {
    auto& s = MainForm().Sysmsg[1];
    return s.ListCount() > 0 ? s.List(0) : "";
  }
};

TEST_F(Report, TheOfferShowsTheButtonAtTheFirstDiscardAndConfirmSendsTheReport) {
  auto& w = MainForm();
  StartHand(Offer(1000, true));
  EXPECT_FALSE(w.cmdImpeach.Visible());
  Send(fr::Discard(A, 0x13));
  ASSERT_TRUE(w.cmdImpeach.Visible());

  w.cmdImpeach.OnClick();
  auto& d = Frmimpeach();
  ASSERT_TRUE(d.form.Visible());
  EXPECT_EQ(d.Lbl_imp.Caption().rfind("举报作弊提交核查需扣除1000\r\n", 0), 0u);
  w.cmdImpeach.OnClick();  // a second click hides it
  EXPECT_FALSE(d.form.Visible());
  w.cmdImpeach.OnClick();
  d.pbCloseMe.OnClick();
  handtable::Settle();
  const auto sent = Received(CMD_REPORT_CHEAT);
  ASSERT_EQ(sent.size(), 1u);
  Frame expect{};
  expect[3] = 66;
  expect[6] = 4;  // the own seat bit
  expect[260] = g_session_token[0];
  expect[261] = g_session_token[1];
  EXPECT_EQ(sent[0], expect);
}

TEST_F(Report, APlayerWhoCannotPaySendsNothing) {
  auto& w = MainForm();
  StartHand(Offer(1000, false));
  Send(fr::Discard(A, 0x13));
  w.cmdImpeach.OnClick();
  EXPECT_EQ(Frmimpeach().Lbl_imp.Caption(), "您的金币不够提交核查的\r\n费用（1000）");
  Frmimpeach().pbCloseMe.OnClick();
  handtable::Settle();
  EXPECT_TRUE(Received(CMD_REPORT_CHEAT).empty());
}

TEST_F(Report, AHandStartWithoutTheOfferShowsNoButton) {
  StartHand(Offer(1000, true, 2));
  Send(fr::Discard(A, 0x13));
  EXPECT_FALSE(MainForm().cmdImpeach.Visible());
}

TEST_F(Report, NoticesShowOnlyTheOwnAndTakeTheFeeOnce) {
  auto& w = MainForm();
  StartHand(Offer(1000, true));
  w.Sysmsg[1].Clear();
  Send(Notice(1, 1, "别家的举报"));  // another seat: not in the ticker, but recorded
  EXPECT_EQ(Ticker(), "");
  EXPECT_EQ(g_reported, kTrue);
  Send(Notice(4, 1, "您的举报已受理"));
  EXPECT_EQ(Ticker(), "您的举报已受理");
  EXPECT_EQ(g_reporter, 0);
  Send(Notice(4, 11, "已扣除举报费1000金币"));
  EXPECT_EQ(Detail[0].ucoin, 4000);
  EXPECT_EQ(w.Cash[0].Caption(), g_coin_unit_flg ? "4000金币" : "4000金条");
  Send(Notice(4, 11, "again"));
  EXPECT_EQ(SettleReportFee(), -1);  // the settlement finds the fee taken
  EXPECT_EQ(Detail[0].ucoin, 4000);
  Send(Notice(4, 7, "其他通知"));
  EXPECT_EQ(Ticker(), "其他通知");
  EXPECT_EQ(Detail[0].ucoin, 4000);
  // A seat byte of 0 or of several bits is read by the relative-seat rule, never dropped.
  Send(Notice(0, 1, "zero"));
  EXPECT_EQ(g_reporter, handtable::Rel(0));
  Send(Notice(6, 1, "two bits"));
  EXPECT_EQ(g_reporter, handtable::Rel(BitToIndex(6)));
}

}  // namespace
