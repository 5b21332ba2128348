// The props bridge against the scriptable fake: whether the component may run, the players and
// frames it is handed, and what the master tick does with its outputs.
#include "props_fixture.h"

#include <cmath>

#include "connection/tick_duties.h"
#include "frame/chat_receive.h"
#include "media/gif_bytes.h"
#include "media/res_pic.h"
#include "support/wire_frames.h"
#include "wire/send_queue.h"

namespace propstest {
namespace {

using Calls = std::vector<std::string>;

// Each case starts without a component, sets the lobby setting, the seated flag and the plug-in
// file, then delivers the own profile. State -1 marks a refused start and 2 a component running
// with box data, and only that last case makes an object.
TEST_F(PropsTable, PermissionAndStart) {
  struct Case {
    const char* name;
    int16_t param1;
    uint8_t noProps;
    bool seated;
    const char* plugin;  // null: no file
    int16_t state;
    int made;
  } cases[] = {
      {"lobby setting other than 1", 0, 0, true, MJ_FAKE_PROPS, -1, 0},
      {"table without props (byte 255)", 1, 1, true, MJ_FAKE_PROPS, -1, 0},
      {"not seated", 1, 0, false, MJ_FAKE_PROPS, -1, 0},
      {"no plug-in file", 1, 0, true, nullptr, -1, 0},
      {"plug-in of another interface", 1, 0, true, MJ_OTHER_PLUGIN, -1, 0},
      {"runs with box data", 1, 0, true, MJ_FAKE_PROPS, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Releasing the object and resetting the fake first means each case counts `made` from zero
    // and finds no object left over from the case before it.
    ReleasePropDll();
    ResetFakeProps();
    g_prop_state = 0;
    g_prop_param1 = c.param1;
    g_seated_flg = c.seated ? kTrue : kFalse;
    // Key preview is cleared so the check below sees only what this profile turned on.
    MainForm().form.KeyPreview = false;
    LayPlugin(c.plugin);
    Prof p;
    p.noProps = c.noProps;
    Deliver(ProfileFrame(p));
    EXPECT_EQ(g_prop_state, c.state);
    // Every start that the table allows previews keys, even one that then finds no component.
    EXPECT_EQ(MainForm().form.KeyPreview, c.param1 == 1 && c.noProps == 0);
    EXPECT_EQ(Fake().made, c.made);
    // Polling is on exactly when the state is above zero, so every refused case leaves the master
    // tick without props work.
    EXPECT_EQ(g_prop_poll != 0, c.state > 0);
  }
  // Started: the account, layout mode 1 at full scale and the lobby's setting; the key it wrote;
  // fourteen more box images, hidden.
  EXPECT_EQ(Fake().Calls("Initdll"), Calls{"Initdll ann 1 7"});
  // The key that the fake's Initdll wrote back is kept in g_prop_key.
  EXPECT_EQ(g_prop_key, "fake-key");
  EXPECT_EQ(MainForm().rewards.ImgProp.UBound(), 14);
  EXPECT_FALSE(MainForm().rewards.ImgProp[14].Visible());
}

TEST_F(PropsTable, AFileThatIsNoLibrarySwitchesPropsOffForTheRun) {
  WriteBytes(dir.path() + "/plugin/tools/x", {1, 2, 3});
  std::filesystem::remove(PluginFile());
  // The file is copied rather than linked, so the plug-in path holds a plain three-byte file that
  // cannot load as a library.
  std::filesystem::copy_file(dir.path() + "/plugin/tools/x", PluginFile());
  Deliver(ProfileFrame({}));
  EXPECT_EQ(g_prop_state, -1);
  // A loadable plug-in laid afterwards, together with a second profile, still finds state -1, and
  // no object is made.
  LayPlugin(MJ_FAKE_PROPS);
  Deliver(ProfileFrame({}));
  EXPECT_EQ(g_prop_state, -1);  // nothing leads out of -1
  EXPECT_EQ(Fake().made, 0);
}

// The first Initdll returns 0, which leaves the state at 0 and destroys the object. The next
// profile makes a second object, and with baoResult 0 it runs at state 1 rather than 2.
TEST_F(PropsTable, RefusedStartIsRetriedWithANewObjectAtTheNextProfile) {
  Fake().initResults = {0};
  Deliver(ProfileFrame({}));
  EXPECT_EQ(g_prop_state, 0);
  EXPECT_FALSE(PropDllExists());
  EXPECT_EQ(Fake().Calls("destroyed").size(), 1u);
  Fake().baoResult = 0;
  Deliver(ProfileFrame({}));
  EXPECT_EQ(Fake().made, 2);
  EXPECT_EQ(g_prop_state, 1);  // running without box data
  EXPECT_TRUE(g_prop_poll);
}

TEST_F(PropsTable, PlayersAreHandedOverAndTheirAvatarsStepAside) {
  Start();
  Fake().calls.clear();
  // Another seat whose seat byte is still 0: its seat goes as 2^r.
  Prof other;
  other.seat = 4;
  other.account = "bob";
  other.nick = "鲍勃";
  Deliver(ProfileFrame(other));
  // With the other seat at 4 this gives (0 + 4 - 2) & 3 = 2, so SetUserinfo carries 1 << 2 = 4 and
  // 2, and avatar 2 is hidden and disabled.
  const int r = (0 + 4 - 2) & 3;
  EXPECT_EQ(Fake().calls,
            (Calls{"rec_state 2 1 1", "rec_state 2 1 2", "rec_state 2 1 3",
                   "SetUserinfo 鲍勃 bob " + std::to_string(1 << r) + " " + std::to_string(r) + " 0 1 川 m1"}));
  EXPECT_FALSE(MainForm().Tou[r].Visible());
  EXPECT_FALSE(MainForm().Tou[r].Enabled());
}

// SetUserinfo returning 0 ends the component with InitExit 0 and state -1 and hides the own
// avatar, but the object is not released.
TEST_F(PropsTable, RefusedPlayerClosesTheComponentForTheRun) {
  Start();
  Fake().userinfoResult = 0;
  Deliver(ProfileFrame({}));
  EXPECT_EQ(g_prop_state, -1);
  EXPECT_EQ(Fake().Calls("InitExit"), Calls{"InitExit 0"});
  EXPECT_FALSE(MainForm().Tou[0].Visible());
  EXPECT_TRUE(PropDllExists());  // the object stays
}

// Eight commands are delivered and five reach the component, because 72, 80 and 99 are withheld.
TEST_F(PropsTable, FramesForTheComponentArriveWhole) {
  Start();
  for (int cmd : {44, 45, 46, 30, 100, 80, 99, 72}) {
    Frame f = wiretest::MakeFrame(cmd, 2, {int16_t(cmd), 2, 3, 4});
    // Bytes 16-259 follow i * 7 + cmd, and byte 3 holds cmd, so checking the first and last
    // patterned byte proves that each frame arrived whole and unchanged.
    for (size_t i = 16; i < 260; ++i) f[i] = uint8_t(i * 7 + cmd);
    Deliver(f);
  }
  ASSERT_EQ(Fake().frames.size(), 5u);  // the match range 72-99 never reaches it
  for (auto& f : Fake().frames) {
    ASSERT_EQ(f.size(), kFrameSize);
    EXPECT_EQ(f[16], uint8_t(16 * 7 + f[3]));
    EXPECT_EQ(f[259], uint8_t(259 * 7 + f[3]));
  }
  EXPECT_TRUE(g_prop_score_ready);
  // A chat frame marked for the component goes to it and is not shown as chat.
  FrameWriter chat;
  chat.u8(3, 19).seat(2).u8(238, 1).u8(239, 16);  // 272, big-endian
  chat.gbk(16, "道具消息", 200);
  // The history size is taken here so that a frame also shown as chat would show up as a longer
  // history.
  const size_t history = History().size();
  Deliver(chat.frame());
  EXPECT_EQ(Fake().frames.size(), 6u);
  EXPECT_EQ(History().size(), history);
}

// One duty pass drains five outputs. Kind 0 is a line for the history and the ticker, kind 1 a
// timed label, kind 2 a frame to send, kind 3 an avatar click, and kind 9 is dropped.
TEST_F(PropsTable, OutputsOfEveryKind) {
  Start();
  Talk().Text1.Clear();
  auto out = [](int16_t kind, std::string text) {
    platform::PropOutput o;
    o.kind = kind;
    o.text = std::move(text);
    return o;
  };
  platform::PropOutput label = out(1, "幸运星");
  // The layout {200, 30, 100, 120} shows up below as width 200, left 100 and top 120, and the
  // style's last element 1 becomes the label's alignment.
  label.layout = {200, 30, 100, 120};
  label.style = {50, 4, 14, 0x00FF00, 1};
  platform::PropOutput frame = out(2, "");
  frame.frame.assign(kFrameSize, 0);
  frame.frame[3] = 45;
  frame.frame[100] = 9;
  Fake().outputs = {out(0, "道具：送花一朵"), label, frame, out(3, "2"), out(9, "x")};
  Detail[2].username = "对家";
  g_send_pending = kFalse;
  const int32_t queued = g_send_write;
  PropsDuty();

  EXPECT_EQ(History(), (std::vector<std::string>{"道具：送花一朵"}));
  EXPECT_EQ(Ticker(0), "道具：送花一朵");
  auto& lb = MainForm().LbProp;
  EXPECT_TRUE(lb.Visible());
  EXPECT_EQ(lb.Caption(), "幸运星");
  EXPECT_EQ(lb.Left(), 100);
  EXPECT_EQ(lb.Top(), 120);
  EXPECT_EQ(lb.Width(), 200);
  EXPECT_EQ(lb.Alignment(), 1);
  // The write index is compared modulo the ring size, so a queue that wraps still counts as
  // exactly one frame added.
  ASSERT_EQ((g_send_write - queued + kRingSize) % kRingSize, int32_t(kFrameSize));
  EXPECT_EQ(wiretest::QueuedFrame(0)[100], 9);
  EXPECT_EQ(MainForm().Chat.Text(), "你对对家说 ：");  // kind 3: the avatar click of seat 2
  // The label goes after four steps of 50 ms.
  platform::vclock::Advance(150);
  EXPECT_TRUE(lb.Visible());
  // At 210 ms the label is hidden and its caption cleared, while at 150 ms it still showed.
  platform::vclock::Advance(60);
  EXPECT_FALSE(lb.Visible());
  EXPECT_EQ(lb.Caption(), "");
}

// Every output here has a rejected shape: a three-part layout, a four-part style, a 260-byte
// frame, seat texts 0, 4 and 65537, kind 5, and an empty label and line. All of them are consumed
// and none has any effect.
TEST_F(PropsTable, OutputsOfAWrongShapeAreIgnored) {
  Start();
  MainForm().Chat.SetText("");
  // Seats 1 and 3 get names, so the empty chat box cannot come from a click on a seat that has no
  // name.
  Detail[1].username = Detail[3].username = "x";
  auto out = [](int16_t kind, std::string text) {
    platform::PropOutput o;
    o.kind = kind;
    o.text = std::move(text);
    return o;
  };
  platform::PropOutput threeLayout = out(1, "a"), shortStyle = out(1, "b"), shortFrame = out(2, "");
  threeLayout.layout = {1, 2, 3};
  threeLayout.style = {50, 4, 14, 0, 0};
  shortStyle.layout = {1, 2, 3, 4};
  shortStyle.style = {50, 4, 14, 0};
  shortFrame.frame.assign(260, 1);
  Fake().outputs = {threeLayout,     shortStyle,  shortFrame, out(3, "0"), out(3, "4"),
                    out(3, "65537"), out(5, "4"), out(1, ""), out(0, "")};
  const int32_t queued = g_send_write;
  PropsDuty();
  EXPECT_FALSE(MainForm().LbProp.Visible());
  EXPECT_EQ(g_send_write, queued);
  EXPECT_EQ(MainForm().Chat.Text(), "");
  EXPECT_TRUE(Fake().outputs.empty());
}

TEST_F(PropsTable, TheOutputLoopStopsWhenTheComponentStopsOnTheWay) {
  Start();
  platform::PropOutput line;
  line.kind = 0;
  line.text = "one";
  Fake().outputs = {line, line, line};
  // Stopping the component inside the first fetch leaves just one GetSendBuff call, so the loop
  // checks the state again after each output.
  Fake().onGetSendBuff = [] { g_prop_state = -1; };
  PropsDuty();
  EXPECT_EQ(Fake().Calls("GetSendBuff").size(), 1u);
}

// The props-off byte on a running component sends InitExit 0 and sets state -1, but polling stays
// on. Later passes and a frame with command 44 reach neither CheckSendBuff nor Rec_MSG.
TEST_F(PropsTable, SwitchedOffWhileRunningHearsItsEndAndStaysPolled) {
  Start();
  Prof p;
  p.noProps = 1;
  Deliver(ProfileFrame(p));
  EXPECT_EQ(g_prop_state, -1);
  EXPECT_EQ(Fake().Calls("InitExit"), Calls{"InitExit 0"});
  EXPECT_TRUE(g_prop_poll);
  Fake().calls.clear();
  PropsDuty();
  Deliver(wiretest::MakeFrame(44));
  EXPECT_TRUE(Fake().Calls("CheckSendBuff").empty());
  EXPECT_TRUE(Fake().Calls("Rec_MSG").empty());
}

// ExitPropDll drops back to state 0, stops polling and trims the box images to one. The next
// profile restarts the same object, so `made` stays 1 while Initdll is called a second time.
TEST_F(PropsTable, ExitKeepsTheObjectAndTheNextProfileStartsItAgain) {
  Start();
  int16_t code = 0;
  ExitPropDll(code);
  EXPECT_EQ(g_prop_state, 0);
  EXPECT_FALSE(g_prop_poll);
  EXPECT_EQ(MainForm().rewards.ImgProp.Count(), 1);
  Deliver(ProfileFrame({}));
  EXPECT_EQ(g_prop_state, 2);
  EXPECT_EQ(Fake().made, 1);
  EXPECT_EQ(Fake().Calls("Initdll").size(), 2u);
}

TEST_F(PropsTable, TextWidthsAndDelays) {
  // Widths are in bytes: the two-character text "金币" counts 4.
  EXPECT_EQ(TextByteLen("ab"), 2);
  EXPECT_EQ(TextByteLen("金币"), 4);
  EXPECT_EQ(TextByteLen(""), 0);
  const int64_t start = platform::MonotonicMs();
  DelayMs(37);
  // DelayMs waits at least its argument on the monotonic clock.
  EXPECT_GE(platform::MonotonicMs() - start, 37);
}

}  // namespace
}  // namespace propstest

namespace propstest {
namespace {

// Each test begins with the component running without box data and a hand-end settlement already
// pending. The observer counts settlements and records the first seat's gold at that moment.
class HandEndWait : public PropsTable {
 protected:
  void SetUp() override {
    PropsTable::SetUp();
    Fake().baoResult = 0;  // no box data: the wait settles directly
    Start();
    // The settlement spends the component's gold: what it was given is taken as it starts.
    SetPropsSettleObserver([this] {
      ++settled;
      goldAtSettle = g_prop_gold[0];
    });
    g_prop_settle = kTrue;
    // The wait is timed from now, so the bound test measures its passes from this point.
    g_prop_settle_since = platform::MonotonicMs();
    Fake().calls.clear();
  }
  void TearDown() override {
    SetPropsSettleObserver(nullptr);
    PropsTable::TearDown();
  }
  // Each pass moves the virtual clock 50 ms and then runs the props duty once.
  void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      platform::vclock::Advance(50);
      PropsDuty();
    }
  }
  int settled = 0;
  double goldAtSettle = 0;
};

// With no score announced, the first pass settles without asking for one and ends with
// InitShowNext 0. Later passes do not settle again.
TEST_F(HandEndWait, NoScoreAnnouncedSettlesAtTheFirstPass) {
  Passes(1);
  EXPECT_EQ(settled, 1);
  EXPECT_TRUE(Fake().Calls("GetScoreInfo").empty());
  EXPECT_EQ(Fake().calls.back(), "InitShowNext 0");
  Passes(5);
  EXPECT_EQ(settled, 1);
}

TEST_F(HandEndWait, TheBoardWaitsWhileTheComponentIsNotReady) {
  g_prop_score_ready = kTrue;
  Fake().scoreResults.assign(30, 0);
  Fake().score.items[0] = "道具金币+5&H0000C0";
  Fake().score.gold[0] = 5;
  // Thirty answers of 0 keep the board waiting, and the 31st call settles with the gold 5 it
  // returned and clears the ready flag.
  Passes(30);
  EXPECT_EQ(settled, 0);
  Passes(1);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(Fake().Calls("GetScoreInfo").size(), 31u);
  EXPECT_EQ(goldAtSettle, 5);
  EXPECT_FALSE(g_prop_score_ready);
}

TEST_F(HandEndWait, AComponentThatNeverAnswersIsSettledWithoutItAtTheBound) {
  g_prop_score_ready = kTrue;
  Fake().scoreResult = 0;
  // One pass short of the bound, nothing has settled yet; three passes more settle once and clear
  // the wait flag.
  Passes(int(kPropSettleBoundMs / 50) - 1);
  EXPECT_EQ(settled, 0);
  Passes(3);
  EXPECT_EQ(settled, 1);
  EXPECT_FALSE(g_prop_settle);
  Passes(40);
  EXPECT_EQ(settled, 1);
}

TEST_F(HandEndWait, SwitchedOffMidWaitTheHandIsSettledOnce) {
  g_prop_score_ready = kTrue;
  Fake().scoreResult = 0;
  Passes(3);
  Prof p;
  p.noProps = 1;
  // Switching props off mid-wait still settles the hand on the next pass, just once and without
  // calling InitShowNext.
  Deliver(ProfileFrame(p));
  Passes(1);
  EXPECT_EQ(settled, 1);
  EXPECT_TRUE(Fake().Calls("InitShowNext").empty());
  Passes(20);
  EXPECT_EQ(settled, 1);
}

TEST_F(HandEndWait, NaNAndHugeGoldAreBounded) {
  g_prop_score_ready = kTrue;
  Fake().score.gold = {std::nan(""), 1e300, -1e300, 12.5};
  Passes(1);
  // NaN becomes 0, the huge values are clamped to the int32 range, and 12.5 passes through
  // unchanged.
  EXPECT_EQ(g_prop_gold, (std::array<double, 4>{0, 2147483647.0, -2147483648.0, 12.5}));
}

}  // namespace
}  // namespace propstest

namespace propstest {
namespace {

// Pictures match only when both exist, have equal sizes and every pixel is equal.
bool Same(const platform::Picture& a, const platform::Picture& b) {
  if (a.IsNull() || b.IsNull() || a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Seat 1 holds an in-range badge and seat 2 a level that hides its badge, and both start at phase
// 1 with animation on.
TEST_F(PropsTable, BadgesAlternateTwoPicturesAndLevelsOutOfRangeHide) {
  media::InitResIds();
  auto& w = MainForm();
  g_badge_anim_on = kTrue;
  for (int i : {1, 2}) {
    w.img_vip[i].SetVisible(true);
    g_badge_phase[size_t(i)] = 1;
  }
  Detail[1].badge = 3;
  Detail[2].badge = 7;
  std::vector<bool> alternates;
  for (int half = 0; half < 4; ++half) {
    for (int t = 0; t < 9; ++t) EmoticonAndBadgeDuty();
    const auto before = w.img_vip[1].GetPicture();
    EmoticonAndBadgeDuty();  // the tenth pass of 50 ms
    // On each tenth pass the picture must both change and equal the expected resource, which
    // alternates between two ids from one half to the next.
    alternates.push_back(Same(w.img_vip[1].GetPicture(), media::GetResPic(946 + 12 + (half % 2 ? 1 : 3), "GIF")) &&
                         !before.SameAs(w.img_vip[1].GetPicture()));
  }
  EXPECT_EQ(alternates, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(w.img_vip[2].Visible());
}

}  // namespace
}  // namespace propstest

namespace propstest {
namespace {
TEST_F(PropsTable, ABoxLayoutBeyondTheTableIsCutAndMissingPicturesAreDrawnPlain) {
  Fake().layout.pos[0] = {100000, -100000};
  Fake().layout.closedSize = {0, 5000};
  Fake().layout.openSize = {30, 20};
  Start();
  // Positions are clamped to ±4096, and a closed size of 0 or 5000 becomes 1 or 1024.
  EXPECT_EQ(g_bao_pos[0], (BaoPoint{4096, -4096}));
  EXPECT_EQ(g_bao_closed_size, (BaoPoint{1, 1024}));
  ASSERT_FALSE(BaoOpenPic().IsNull());
  // The open picture is missing from the layout, yet a 30-wide plain picture is drawn.
  EXPECT_EQ(BaoOpenPic().Width(), 30);
}

// A box picture larger than the largest box is not decoded, whatever its header claims: the box
// is drawn plain at its size.
TEST_F(PropsTable, BoxPicturesPastTheLargestBoxAreDrawnPlain) {
  Fake().layout.closedPic = giftest::GifBytes(1025, 8).NoPixels(0, 0, 1025, 8).End().bytes();
  // 26 bytes that a GIF reader makes a 4136 x 7684 picture of.
  Fake().layout.openPic = giftest::GifBytes(4136, 0, -1).Raw({0x21, 0, 0}).NoPixels(20, 7680, 6, 4).End().bytes();
  Fake().layout.closedSize = {40, 30};
  Fake().layout.openSize = {50, 45};
  Start();
  // Both pictures are refused, and each box is drawn plain at its own size: 40 wide closed, 50 x
  // 45 open.
  EXPECT_EQ(BaoClosedPic().Width(), 40);
  EXPECT_EQ(BaoOpenPic().Width(), 50);
  EXPECT_EQ(BaoOpenPic().Height(), 45);
}
}  // namespace
}  // namespace propstest
