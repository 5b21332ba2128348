// Our props plug-in, loaded for real from a program folder: the box layout of both layout modes
// with pictures that decode, the score of the last CMD_PROP_SCORE by relative seat, the outputs
// of the server's props frames, and frames of a wrong length ignored.
#include "props_fixture.h"

#include "connection/tick_duties.h"
#include "platform/picture.h"
#include "support/wire_frames.h"

namespace propstest {
namespace {

class OurPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    dll = platform::LoadPropComponent(MJ_OUR_PROPS, why);
    ASSERT_TRUE(dll) << why;
  }
  std::vector<uint8_t> Frame46(std::array<int32_t, 4> gold, std::array<std::string, 4> items) {
    FrameWriter w;
    w.u8(3, 46);
    for (size_t i = 0; i < 4; ++i) {
      w.i32le(16 + 4 * i, gold[i]);
      w.gbk(32 + 56 * i, items[i], 56);
    }
    return w.vec();
  }
  std::unique_ptr<platform::PropComponent> dll;
};

TEST_F(OurPlugin, BoxLayoutForBothModes) {
  std::string key;
  ASSERT_NE(dll->Initdll("ann", key, "DLL", 0, "newkvp", 1, 0), 0);
  EXPECT_FALSE(key.empty());
  platform::PropBoxLayout full, small;
  ASSERT_NE(dll->GetBaoInfo(full), 0);
  std::string key2;
  auto dll2 = platform::LoadPropComponent(MJ_OUR_PROPS, key2);
  dll2->Initdll("ann", key2, "DLL", 0, "newkvp", 2, 0);
  ASSERT_NE(dll2->GetBaoInfo(small), 0);
  EXPECT_GE(full.timing[0], 1);
  EXPECT_GE(full.timing[1], 1);
  for (auto* b : {&full, &small}) {
    const auto closed = platform::Picture::FromBytes(b->closedPic), open = platform::Picture::FromBytes(b->openPic);
    ASSERT_FALSE(closed.IsNull());
    ASSERT_FALSE(open.IsNull());
    EXPECT_EQ(closed.Width(), b->closedSize[0]);
    EXPECT_EQ(open.Height(), b->openSize[1]);
    // The three groups of five do not overlap.
    for (int m = 1; m < 15; ++m) {
      if (m % 5 == 0) continue;
      EXPECT_GE(b->pos[size_t(m)][0] - b->pos[size_t(m - 1)][0], b->closedSize[0]);
    }
  }
  // The reduced layout is the full one at 800/1024.
  EXPECT_NEAR(small.centre[0], full.centre[0] * 0.78125, 1);
  EXPECT_NEAR(small.pos[14][1], full.pos[14][1] * 0.78125, 1);
  EXPECT_LT(small.closedSize[0], full.closedSize[0]);
}

TEST_F(OurPlugin, ScoreOfTheLastPropsScoreFrameByRelativeSeat) {
  std::string key;
  dll->Initdll("ann", key, "DLL", 0, "newkvp", 1, 0);
  platform::PropPlayer own{"安妮", "ann", 4, 0, false, 1, "", "m1"}, left{"鲍勃", "bob", 8, 1, false, 1, "", "m2"};
  EXPECT_EQ(dll->SetUserinfo(own), -1);
  EXPECT_EQ(dll->SetUserinfo(left), -1);
  platform::PropScore s;
  EXPECT_EQ(dll->GetScoreInfo(s), 0);  // nothing yet
  dll->Rec_MSG(Frame46({0, 0, 1200, -35}, {"", "", "鲜花|鸡蛋", ""}));
  EXPECT_EQ(dll->GetScoreInfo(s), 0);  // the hand is not over yet
  dll->InitShowEnd();
  ASSERT_EQ(dll->GetScoreInfo(s), 1);
  // Seat index 2 (bit 4) is the own seat, index 3 (bit 8) the seat on the left.
  EXPECT_EQ(s.gold, (std::array<double, 4>{1200, -35, 0, 0}));
  EXPECT_EQ(s.names[0], "安妮 ");
  EXPECT_EQ(s.names[1], "鲍勃 ");
  EXPECT_EQ(s.names[2], "");
  EXPECT_EQ(s.boxItems[0], "鲜花|鸡蛋");
  EXPECT_EQ(s.items[0], "道具金币+1200&H0000C0|鲜花&H0000C0|鸡蛋&H0000C0");
  EXPECT_EQ(s.items[1], "道具金币-35&H0000C0");
  EXPECT_EQ(dll->GetScoreInfo(s), 0);  // delivered once
  // The hand end asked for a props request that waits for the next hand.
  platform::PropOutput out;
  while (dll->CheckSendBuff() > 0) {
    dll->GetSendBuff(out);
    if (out.kind == 2) break;
  }
  ASSERT_EQ(out.kind, 2);
  ASSERT_EQ(out.frame.size(), kFrameSize);
  EXPECT_EQ(out.frame[3], 45);
  EXPECT_EQ(out.frame[8] << 8 | out.frame[9], 1032);
}

TEST_F(OurPlugin, ServerPropsFramesBecomeLinesAndLabels) {
  std::string key;
  dll->Initdll("ann", key, "DLL", 0, "newkvp", 1, 0);
  while (dll->CheckSendBuff() > 0) {
    platform::PropOutput o;
    dll->GetSendBuff(o);
  }
  FrameWriter notify, use;
  notify.u8(3, 44).gbk(16, "好运来", 100);
  use.u8(3, 45).gbk(16, "送出鲜花", 100);
  dll->Rec_MSG(notify.vec());
  dll->Rec_MSG(use.vec());
  dll->Rec_MSG(std::vector<uint8_t>(100, 44));  // a short frame: ignored
  ASSERT_EQ(dll->CheckSendBuff(), 2);
  platform::PropOutput a, b;
  dll->GetSendBuff(a);
  dll->GetSendBuff(b);
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.text, "好运来");
  EXPECT_EQ(a.layout.size(), 4u);
  EXPECT_EQ(a.style.size(), 5u);
  EXPECT_EQ(b.kind, 0);
  EXPECT_EQ(b.text, "送出鲜花");
}

TEST_F(PropsTable, OurPluginStartsFromTheProgramFolder) {
  LayPlugin(MJ_OUR_PROPS);
  Start();
  EXPECT_EQ(g_prop_state, 2);
  EXPECT_FALSE(BaoClosedPic().IsNull());
  EXPECT_EQ(g_bao_closed_size[0], BaoClosedPic().Width());
  PropsDuty();  // its greeting
  EXPECT_EQ(Ticker(0), "道具系统已就绪");
}

}  // namespace
}  // namespace propstest
