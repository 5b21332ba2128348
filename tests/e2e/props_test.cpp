// The props component end to end: the client seated at the practice table over a real socket, on
// virtual time, with a props plug-in in its program folder (ours, or the scriptable fake where
// the component's answers must be chosen). The table sends the props results of the first hand
// before or after its hand end; the client must hand the hand over, show the treasure boxes or
// not, settle the hand exactly once, and keep the component's request for the next hand back
// until that hand starts.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "connection/startup.h"
#include "e2e/practice_fixture.h"
#include "fake_props_script.h"
#include "frame/button_bar.h"
#include "frame/talk_window.h"
#include "results/result_windows.h"
#include "rewards/goods_catalogue.h"
#include "rewards/prize_panel.h"
#include "rewards/props_bridge.h"
#include "rewards/rewards_services.h"
#include "rewards/stake_shop.h"
#include "support/list_lines.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"

namespace {

using testsupport::Has;
using testsupport::Lines;
using testsupport::ListLines;

class PropsAtTable : public practice::PracticeTest {
 protected:
  void SetUp() override {
    ResetFakeProps();
    opt.seed = 5;
    opt.playerSeat = 1;
    opt.hands = 2;
    opt.turnSecs = 2;
    opt.robotDelayMs = 100;
    opt.propsEvery = 2;  // the first hand only
    ownTiles = false;    // the practice-table tests compare the tiles
  }
  void TearDown() override {
    SetPropsSettleObserver(nullptr);
    PracticeTest::TearDown();
  }
  // The plug-in file laid into the program folder, the lobby allowing props, then the table.
  void Begin(const char* plugin) {
    namespace fs = std::filesystem;
    const fs::path tools = fs::path(dir.path().toStdString()) / "plugin" / "tools";
    fs::create_directories(tools);
    fs::create_symlink(plugin, tools / "PropDll.so");
    g_prop_param1 = 1;
    g_prop_user = "alice";
    Start();
    InstallRewardsEvents();
    SetPropsSettleObserver([this] { ++settled; });
  }

  // Plays until the first hand end has been handled; `tick` sees the table after every step.
  template <class Tick>
  void PlayToHandEnd(Tick tick) {
    Run(
        [&] {
          tick();
          return handEndAt >= 0;
        },
        900000, [this](const gamesrv::SentFrame& f) { Saw(f); });
    ASSERT_GE(handEndAt, 0) << "no hand end";
  }
  // Runs on for ms of virtual time; `tick` sees the table after every step.
  template <class Tick>
  void RunFor(int ms, Tick tick) {
    const int64_t until = platform::MonotonicMs() + ms;
    Run(
        [&] {
          tick();
          return platform::MonotonicMs() >= until;
        },
        ms + 100, [this](const gamesrv::SentFrame& f) { Saw(f); });
  }
  void Saw(const gamesrv::SentFrame& f) {
    if (f.bytes[3] == CMD_HAND_END && handEndAt < 0) {
      handEndAt = platform::MonotonicMs();
      settledAtHandEnd = settled;
    }
    if (f.bytes[3] == CMD_PROP_SCORE) scoreAt = platform::MonotonicMs();
    if (f.bytes[3] == CMD_HAND_START && f.hand == 2) {
      secondStartAt = platform::MonotonicMs();
      requestsBeforeSecondStart = Requests().size();
    }
  }
  // The client's props requests for the next hand the server has received.
  std::vector<Frame> Requests() const {
    std::vector<Frame> out;
    for (const Frame& f : srv->Received())
      if (f[3] == CMD_PROP_USE && (f[8] << 8 | f[9]) == 1032) out.push_back(f);
    return out;
  }
  // A robot's leave, sent by the table after whatever it sent so far.
  std::string SendRobotLeave(int seatIndex) {
    const std::string account = srv->Table()->Players()[size_t(seatIndex)].account;
    FrameWriter w;
    w.u8(3, CMD_PLAYER_LEAVE).seat(gamesrv::frames::SeatBit(seatIndex));
    for (size_t i = 0; i < account.size() && i < 15; ++i) w.u8(16 + i, uint8_t(account[i]));
    srv->Table()->SendAside(w.frame());
    return account;
  }
  int BoardsShown() const { return HeroLoaded() ? Hero().Num.ListCount() : 0; }
  // The lobby's data folder is a copy of the sample's, its goods pictures at an address where
  // nothing answers.
  void UseSampleCatalogue() {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(dir.path().toStdString()) / "lobbydata";
    fs::copy(MJ_LOBBY_DATA, data, fs::copy_options::recursive);
    const std::string xml = (data / "site1" / "iteminfo.xml").string();
    std::ifstream in(xml);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("res=\"");
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find('"', at + 5);
    ASSERT_NE(end, std::string::npos);
    std::ofstream(xml) << text.replace(at + 5, end - at - 5, "http://127.0.0.1:9/");
    g_goods_base = data.string();
    g_goods_site = 1;
    InitGoodsPicPath();
    ASSERT_TRUE(GetAllGoods());
  }
  // Every seat's final line and balance: the table's result of the first hand and the seat's
  // props gold (by relative seat).
  void ExpectResults(const std::array<int64_t, 4>& propsGold) {
    ASSERT_GE(srv->Table()->Summaries().size(), 1u);
    const gamesrv::HandSummary& h = srv->Table()->Summaries()[0];
    for (int r = 0; r < 4; ++r) {
      const int64_t coins = h.units[size_t(SeatOf(r))] * opt.base + propsGold[size_t(r)];
      EXPECT_EQ(ListLines(score().State[r + 4]), (Lines{" ", "最终分：" + std::to_string(coins) + "金币"})) << r;
      EXPECT_EQ(Detail[size_t(r)].ucoin, double(opt.startCoins + coins)) << r;
    }
  }

  int settled = 0;
  int settledAtHandEnd = -1;
  int64_t handEndAt = -1, scoreAt = -1, secondStartAt = -1;
  size_t requestsBeforeSecondStart = 0;
};

// The results come before the hand end: the own seat has gold, so its five boxes count down; the
// player does not choose, so one is opened for it at 0; the gold counts up, and the board
// follows, once, with every seat's props lines and the hand's own results, which the other seats
// getting ready meanwhile must not have cleared. The component's request for the next hand waits
// for that hand's start.
TEST_F(PropsAtTable, ResultsBeforeTheHandEndPlayTheBoxesThenTheBoard) {
  Begin(MJ_OUR_PROPS);
  PlayToHandEnd([] {});
  ASSERT_GT(g_prop_state, 0) << "the component did not start";
  ASSERT_GE(scoreAt, 0);
  EXPECT_LT(scoreAt, handEndAt);
  EXPECT_EQ(g_bao_phase, kTrue) << "no box stage in the tick of the hand end";
  EXPECT_EQ(settled, 0);
  auto& boxes = MainForm().rewards.ImgProp;
  for (int m = 0; m < 15; ++m) {
    EXPECT_EQ(boxes[m].Visible(), m < 5) << m;
    EXPECT_EQ(boxes[m].Enabled(), m < 5) << m;
  }
  auto& label = MainForm().LbProp;
  Lines captions{label.Caption()};
  RunFor(9000, [&] {
    if (captions.back() != label.Caption()) captions.push_back(label.Caption());
  });
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(BoardsShown(), 1);
  ASSERT_GE(captions.size(), 8u);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(captions[size_t(k)], "请选择一个宝箱打开\r\n" + std::to_string(5 - k));
  // The count-up: the own seat's gold of the first hand (437) and the next seat's (75) rise to
  // their amounts, which the final label keeps, with the items of the seat across.
  const std::string last = captions.back();
  EXPECT_NE(last.find(" 437金币"), std::string::npos) << last;
  EXPECT_NE(last.find("  75金币"), std::string::npos) << last;
  EXPECT_NE(last.find("鸡蛋\r\n金砖"), std::string::npos) << last;
  bool rising = false;
  for (size_t k = 6; k + 1 < captions.size(); ++k) rising = rising || captions[k].find("金币") != std::string::npos;
  EXPECT_TRUE(rising) << "the gold did not count up";
  const int picked = Prop_BaoChs[0];
  ASSERT_GE(picked, 0);
  ASSERT_LT(picked, 5);
  for (int m = 0; m < 5; ++m) EXPECT_EQ(boxes[m].Visible(), m == picked) << "the opened box flies to the own seat";
  ExpectResults({437, 0, 0, 75});
  // The others got ready during the stage: the table is got ready for the next hand after it.
  for (int r = 1; r < 4; ++r) EXPECT_TRUE(MainForm().OK[r].Visible()) << r;
  EXPECT_EQ(g_table_cleared, kTrue);

  // The board: each seat's props lines in its column, the gold in its balance.
  auto& b = score();
  EXPECT_TRUE(Has(ListLines(b.State[0]), "道具金币+437"));
  EXPECT_TRUE(Has(ListLines(b.State[3]), "道具金币+75"));
  EXPECT_TRUE(Has(ListLines(b.State[2]), "鸡蛋"));
  EXPECT_TRUE(Has(ListLines(b.State[2]), "金砖"));

  // The request for the next hand is parked, then sent once that hand starts, as the own seat's.
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(g_prop_hold_buf1[3], CMD_PROP_USE);
  Run([this] { return secondStartAt >= 0 && platform::MonotonicMs() > secondStartAt + 1000; }, 120000,
      [this](const gamesrv::SentFrame& f) { Saw(f); });
  ASSERT_GE(secondStartAt, 0);
  EXPECT_EQ(requestsBeforeSecondStart, 0u);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0][6], custom[0].seat);
  EXPECT_EQ(g_prop_hold_buf1[3], 0);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(g_bao_phase, kFalse);
  EXPECT_FALSE(label.Visible()) << "the deal of the next hand hides the label";
}

// The three other players are ready before the player, who reads the board and then presses
// 继续: after a hand with the treasure boxes (the board comes after their stage) and after one
// without. The others' readiness gets the table ready for the next hand, and the press still sends
// the own ready at once, once: a second press sends nothing, and the ready clock is stopped. The
// only other ready is the reward display's own second continue, two seconds after the press.
TEST_F(PropsAtTable, ContinueSendsTheOwnReadyOnceAfterTheOthersAreReady) {
  opt.hands = 3;  // boxes after the first and the third
  Begin(MJ_OUR_PROPS);
  InstallFrameHooks();
  std::array<int64_t, 4> handEnd{-1, -1, -1, -1}, handStart{-1, -1, -1, -1};
  const auto saw = [&](const gamesrv::SentFrame& f) {
    if (f.hand < 1 || f.hand > 3) return;
    if (f.bytes[3] == CMD_HAND_END && handEnd[size_t(f.hand)] < 0) handEnd[size_t(f.hand)] = platform::MonotonicMs();
    if (f.bytes[3] == CMD_HAND_START && handStart[size_t(f.hand)] < 0)
      handStart[size_t(f.hand)] = platform::MonotonicMs();
  };
  // The client's readies, with the virtual time the server had each by.
  std::vector<int64_t> readies;
  const auto note = [&] {
    size_t n = 0;
    for (const Frame& f : srv->Received()) n += f[3] == CMD_HAND_END && f[15] == 1;
    while (readies.size() < n) readies.push_back(platform::MonotonicMs());
  };
  auto& w = MainForm();
  const auto othersReadyBoardUp = [&] {
    return w.OK[1].Visible() && w.OK[2].Visible() && w.OK[3].Visible() && scoreLoaded() && score().form.Visible();
  };
  for (const int hand : {1, 2}) {
    SCOPED_TRACE(hand == 1 ? "after the treasure boxes" : "after a hand without them");
    Run(
        [&] {
          note();
          return handEnd[size_t(hand)] >= 0 && othersReadyBoardUp();
        },
        900000, saw);
    ASSERT_TRUE(othersReadyBoardUp()) << "the others were never all ready with the board up";
    EXPECT_EQ(g_bao_phase, kFalse);
    EXPECT_EQ(g_table_cleared, kTrue) << "the others' readiness did not get the table ready";
    // The player reads the board for a while.
    Run(
        [&] {
          note();
          return false;
        },
        1500, saw);
    const size_t before = readies.size();
    EXPECT_EQ(handStart[size_t(hand + 1)], -1);
    const int64_t pressed = platform::MonotonicMs();
    AnNiu_Click(2);
    AnNiu_Click(2);
    EXPECT_EQ(g_ready_clock_on, kFalse);
    Run(
        [&] {
          note();
          return false;
        },
        500, saw);
    ASSERT_EQ(readies.size(), before + 1) << "the press sent no ready, or more than one";
    Run(
        [&] {
          note();
          return handStart[size_t(hand + 1)] >= 0;
        },
        120000, saw);
    ASSERT_GE(handStart[size_t(hand + 1)], 0) << "the next hand never started";
    ASSERT_EQ(readies.size(), before + 2);
    EXPECT_GE(readies.back() - pressed, 2000) << "a second ready that is not the reward display's";
    EXPECT_FALSE(score().form.Visible());
  }
}

// The results come after the hand end: the hand is settled in the tick of the hand end, without
// them; they start no box stage and no second board.
TEST_F(PropsAtTable, ResultsAfterTheHandEndComeTooLate) {
  opt.propsAfterHandEnd = true;
  Begin(MJ_OUR_PROPS);
  PlayToHandEnd([] {});
  EXPECT_EQ(settledAtHandEnd, 1) << "the board did not come in the tick of the hand end";
  bool boxes = false;
  RunFor(8000, [&] { boxes = boxes || g_bao_phase || g_bao_counting; });
  ASSERT_GT(scoreAt, handEndAt);
  EXPECT_FALSE(boxes);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(BoardsShown(), 1);
  for (int r = 0; r < 4; ++r)
    for (const auto& line : ListLines(score().State[r])) EXPECT_EQ(line.find("道具金币"), std::string::npos) << line;
  ExpectResults({0, 0, 0, 0});
}

// The component is asked again on every tick while it is not ready: the board waits for it and
// shows its lines once it answers.
TEST_F(PropsAtTable, TheBoardWaitsForTheComponentsData) {
  auto& fake = FakeProps();
  fake.baoResult = 0;  // no treasure boxes
  fake.scoreResults.assign(30, 0);
  fake.score.items[1] = "拖鞋&H0000C0";
  Begin(MJ_FAKE_PROPS);
  int64_t boardAt = -1;
  PlayToHandEnd([] {});
  RunFor(4000, [&] {
    if (boardAt < 0 && settled > 0) boardAt = platform::MonotonicMs();
  });
  EXPECT_EQ(fake.Calls("GetScoreInfo").size(), 31u);
  ASSERT_GE(boardAt, 0);
  EXPECT_GE(boardAt - handEndAt, 30 * 50);
  EXPECT_EQ(settled, 1);
  EXPECT_TRUE(Has(ListLines(score().State[1]), "拖鞋"));
  ExpectResults({0, 0, 0, 0});
  EXPECT_EQ(fake.Calls("InitShowNext 0").size(), 1u);
}

// A component that never has its data: the board comes at the bound, and a player's leave held
// behind the hand end is decoded after it.
TEST_F(PropsAtTable, AComponentThatNeverAnswersHoldsTheBoardOnlyUpToTheBound) {
  FakeProps().scoreResult = 0;
  Begin(MJ_FAKE_PROPS);
  PlayToHandEnd([] {});
  const int leaver = (opt.playerSeat + 1) & 3;
  const int r = (opt.playerSeat - leaver + 4) % 4;
  const std::string account = SendRobotLeave(leaver);
  ASSERT_EQ(custom[size_t(r)].name, account);
  int64_t boardAt = -1, leftAt = -1;
  RunFor(12000, [&] {
    if (boardAt < 0 && settled > 0) {
      boardAt = platform::MonotonicMs();
      ExpectResults({0, 0, 0, 0});  // before the leave takes the leaver's profile away
    }
    if (leftAt < 0 && custom[size_t(r)].name.empty()) leftAt = platform::MonotonicMs();
  });
  ASSERT_GE(boardAt, 0);
  EXPECT_GE(boardAt - handEndAt, kPropSettleBoundMs);
  EXPECT_LE(boardAt - handEndAt, kPropSettleBoundMs + 500);
  ASSERT_GE(leftAt, 0) << "the leave was never decoded";
  EXPECT_GE(leftAt, boardAt);
  EXPECT_EQ(settled, 1);
}

// The component's props frames around a hand end: the first request for the next hand is held
// back until that hand starts and goes as the own seat's; a second one in the same interval, and
// a frame whose value has its top bit set, go at once; a between-hands frame of the other held
// kind goes during a hand even while that hold is armed.
TEST_F(PropsAtTable, PropsFramesHeldBackBetweenHands) {
  FakeProps().baoResult = 0;
  Begin(MJ_FAKE_PROPS);
  auto props = [](uint8_t hi, uint8_t lo, uint8_t tag) {
    platform::PropOutput out;
    out.kind = 2;
    out.frame.assign(kFrameSize, 0);
    out.frame[3] = CMD_PROP_USE;
    out.frame[8] = hi;
    out.frame[9] = lo;
    out.frame[20] = tag;
    return out;
  };
  auto sent = [this](uint8_t tag) {
    for (const Frame& f : srv->Received())
      if (f[3] == CMD_PROP_USE && f[20] == tag) return std::optional<Frame>(f);
    return std::optional<Frame>();
  };
  PlayToHandEnd([] {});
  ASSERT_EQ(g_prop_hold1, kTrue);
  ASSERT_EQ(g_prop_hold2, kTrue);
  FakeProps().outputs = {props(0x04, 0x08, 1), props(0x04, 0x09, 2), props(0x84, 0x08, 3)};  // 1032, 1033, 33800
  RunFor(2000, [] {});
  EXPECT_FALSE(sent(1)) << "the first request went before the next hand";
  ASSERT_TRUE(sent(2));
  ASSERT_TRUE(sent(3));
  EXPECT_EQ((*sent(2))[6], 0);  // as the component made it

  Run([this] { return secondStartAt >= 0 && platform::MonotonicMs() > secondStartAt + 1000; }, 120000,
      [this](const gamesrv::SentFrame& f) { Saw(f); });
  ASSERT_GE(secondStartAt, 0);
  ASSERT_TRUE(sent(1));
  EXPECT_EQ((*sent(1))[6], custom[0].seat);
  ASSERT_EQ(g_in_game_flg, kTrue);
  ASSERT_EQ(g_prop_hold2, kTrue);                // the hand start leaves it armed
  FakeProps().outputs = {props(0x0C, 0x12, 4)};  // 3090
  RunFor(1000, [] {});
  EXPECT_TRUE(sent(4)) << "a frame during the hand was held";
}

// An untouched client between two hands: its ready clock starts at the settlement, which comes
// after the box stage of our plug-in, or at the client's bound when a component never hands its
// results over; either way the client asks for the next hand before the table would ready it.
struct UntouchedCase {
  const char* name;
  bool ours;  // our plug-in; else the fake that never has its data
  int hands;
};

class UntouchedBetweenHands : public PropsAtTable, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedBetweenHands, TheClientReadiesItselfBeforeTheTableDoes) {
  const UntouchedCase& c = GetParam();
  opt.hands = c.hands;
  opt.propsEvery = 1;
  if (!c.ours) FakeProps().scoreResult = 0;
  Begin(c.ours ? MJ_OUR_PROPS : MJ_FAKE_PROPS);
  Run([&] { return srv->Finished() && settled == c.hands; }, c.hands * 3600 * 1000);
  ASSERT_TRUE(srv->Finished());
  for (const auto& l : srv->Log().Lines())
    EXPECT_EQ(l.find("-- timeout: the client did not ask"), std::string::npos) << l;
  int readies = 0;
  for (const Frame& f : srv->Received()) readies += f[3] == CMD_HAND_END && f[15] == 1;
  EXPECT_EQ(readies, c.hands - 1);
  EXPECT_EQ(settled, c.hands);
  EXPECT_EQ(BoardsShown(), c.hands);
}

INSTANTIATE_TEST_SUITE_P(Props, UntouchedBetweenHands,
                         ::testing::Values(UntouchedCase{"BoxesAfterEveryHand", true, 3},
                                           UntouchedCase{"AComponentThatNeverAnswers", false, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// The table's balances after a hand with boxes, in which the player bought cigarettes at the
// shop, are the ones the player's table shows: the hand's coins (a loss beyond the balance leaves
// none), then each seat's gold of the props results, then the price of the cigarettes (the sample
// catalogue's, which the shop shows), paid once the hand is over on the player's table; the count
// owned shows the cigarettes bought. The hand's board starts from the coins the hand started with,
// a spectator joining the next hand is seated with the balances the purchase left, and the next
// board starts from them.
struct PurchaseCase {
  const char* name;
  int64_t startCoins;
  bool lostDownTo0;  // the player's loss in the hand is more than it started with
};

class PurchaseInAHand : public PropsAtTable, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseInAHand, TheTablesBalancesCountTheBoxGoldAndAPurchaseAsThePlayersTableDoes) {
  const PurchaseCase& c = GetParam();
  opt.prizes = true;
  opt.startCoins = c.startCoins;
  ASSERT_NO_FATAL_FAILURE(UseSampleCatalogue());
  Begin(MJ_OUR_PROPS);
  initPrizeChipUI();
  int32_t ordered = 0;
  std::string ownedBefore;
  const auto buyInTheHand = [&] {
    if (ordered > 0 || !g_hand_unscored || !g_start_buy_flg || GetUserItemNum(kCigaretteId) == 0) return;
    ownedBefore = MainForm().rewards.Lb_mysmoke.Caption();
    Img_buy_bt_Click();
    Img_buy_add_bt_Click();
    Img_buy_buy_bt_Click();
    ordered = g_buy_smoke_num;
  };
  std::array<std::string, 4> firstBoard;  // each seat's first line of the first hand's board
  const auto readFirstBoard = [&] {
    if (!firstBoard[0].empty() || !HeroLoaded() || Hero().Num.ListCount() != 1) return;
    for (int r = 0; r < 4; ++r) {
      const auto lines = ListLines(score().State[r]);
      firstBoard[size_t(r)] = lines.empty() ? "(empty)" : lines.front();
    }
  };
  Run(
      [&] {
        buyInTheHand();
        readFirstBoard();
        return secondStartAt >= 0;
      },
      3600 * 1000, [this](const gamesrv::SentFrame& f) { Saw(f); });
  ASSERT_GE(secondStartAt, 0);
  ASSERT_GT(ordered, 0);
  const int64_t price = GetGoodsPrice(kCigaretteId);
  ASSERT_GT(price, 0);
  int orders = 0;
  for (const Frame& f : srv->Received()) orders += f[3] == CMD_ITEM_OP && f[16] == 2;
  EXPECT_EQ(orders, 1);
  EXPECT_EQ(ownedBefore, "20");
  EXPECT_EQ(MainForm().rewards.Lb_mysmoke.Caption(), std::to_string(20 + ordered));
  const std::string paid =
      "您成功购买" + std::to_string(ordered) + "根香烟，花费" + std::to_string(ordered * price) + "金币！";
  EXPECT_TRUE(Has(ListLines(Talk().Text1), paid)) << paid;
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(firstBoard[size_t(r)], "初始：" + std::to_string(c.startCoins) + "金币") << "the first board, seat " << r;

  const auto& sent = srv->Table()->Sent();
  const auto results =
      std::find_if(sent.begin(), sent.end(), [](const auto& f) { return f.bytes[3] == CMD_PROP_SCORE; });
  ASSERT_NE(results, sent.end());
  const gamesrv::HandSummary& h = srv->Table()->Summaries()[0];
  const size_t me = size_t(opt.playerSeat);
  ASSERT_EQ(c.startCoins + h.units[me] * opt.base < 0, c.lostDownTo0);
  std::array<int64_t, 4> coins{};  // by seat index
  for (int s = 0; s < 4; ++s) {
    const int64_t gold = FrameReader(results->bytes).i32le(16 + 4 * size_t(s));
    coins[size_t(s)] = std::max<int64_t>(0, c.startCoins + h.units[size_t(s)] * opt.base) + gold;
  }
  ASSERT_GT(FrameReader(results->bytes).i32le(16 + 4 * me), 0);
  ASSERT_GE(coins[me], ordered * price);
  coins[me] -= ordered * price;
  for (int r = 0; r < 4; ++r) {
    const int s = SeatOf(r);
    EXPECT_EQ(Detail[size_t(r)].ucoin, double(coins[size_t(s)])) << r;
    EXPECT_EQ(MainForm().Cash[r].Caption(), std::to_string(coins[size_t(s)]) + "金币") << r;
    EXPECT_EQ(srv->Table()->Players()[size_t(s)].coins, coins[size_t(s)]) << "seat " << s;
  }

  std::vector<Frame> seen;
  srv->Table()->AddWatcher([&](const Frame& f) {
    seen.push_back(f);
    return true;
  });
  srv->Table()->RemoveWatcher();
  int profiles = 0;
  for (const Frame& f : seen) {
    if (f[3] != CMD_PLAYER_INFO) continue;
    ++profiles;
    const int s = BitToIndex(f[6]);
    EXPECT_EQ(FrameReader(f).i64le(96), coins[size_t(s)]) << "seat " << s;
  }
  EXPECT_EQ(profiles, 4);

  Run([this] { return srv->Finished() && settled == 2; }, 3600 * 1000);
  ASSERT_EQ(settled, 2);
  for (int r = 0; r < 4; ++r) {
    const int s = SeatOf(r);
    EXPECT_EQ(ListLines(score().State[r]).front(), "初始：" + std::to_string(coins[size_t(s)]) + "金币") << r;
    EXPECT_EQ(double(srv->Table()->Players()[size_t(s)].coins), Detail[size_t(r)].ucoin) << r;
  }
}

// Seed 5 deals the player (seat 1) a loss of 10 units, 1000 coins.
INSTANTIATE_TEST_SUITE_P(Props, PurchaseInAHand,
                         ::testing::Values(PurchaseCase{"ALossWithinTheBalance", 10000, false},
                                           PurchaseCase{"ALossDownTo0", 800, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The lobby's profile switches props off while the hand waits: one board, at once.
TEST_F(PropsAtTable, SwitchedOffWhileTheHandWaitsGivesOneBoard) {
  FakeProps().scoreResult = 0;
  Begin(MJ_FAKE_PROPS);
  PlayToHandEnd([] {});
  const int robot = (opt.playerSeat + 2) & 3;
  Frame profile =
      gamesrv::frames::Profile(gamesrv::frames::SeatBit(robot), srv->Table()->Players()[size_t(robot)], false);
  profile[255] = 1;
  srv->Table()->SendAside(profile);
  int64_t boardAt = -1;
  RunFor(12000, [&] {
    if (boardAt < 0 && settled > 0) boardAt = platform::MonotonicMs();
  });
  EXPECT_EQ(g_prop_state, -1);
  EXPECT_EQ(FakeProps().Calls("InitExit 0").size(), 1u);
  ASSERT_GE(boardAt, 0);
  EXPECT_LT(boardAt - handEndAt, 2000);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(BoardsShown(), 1);
}

}  // namespace
