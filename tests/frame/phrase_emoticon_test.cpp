// Quick phrases (chat.ini, the window, sending) and emoticons (the picker, the coin check and
// the 7-second gap, the players on the table and their clearing).
#include <filesystem>

#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "frame/chat_fixture.h"
#include "frame/chat_send.h"
#include "frame/emoticons.h"
#include "frame/phrase_window.h"
#include "platform/clock.h"

namespace {

using chattest::ChatFrame;
using chattest::ChatTable;
using chattest::Items;
using wiretest::QueuedFrame;

// Each case rewrites chat.ini and expects the lists read from it: a missing key leaves an empty
// entry in its place, a count of 2.5 rounds to 2 and " 1x" reads as 1, items are trimmed, and a
// bad, negative, oversized or missing count gives empty lists.
TEST_F(ChatTable, ChatIniGivesNumberedLists) {
  struct Case {
    const char* what;
    std::string ini;  // "" for no file
    std::vector<std::string> list1, list2;
  } cases[] = {
      {"no file", "", {}, {}},
      {"a missing key keeps the numbering",
       "[Phrase1]\r\nnum=3\r\n1=甲\r\n3=丙\r\n[Phrase2]\r\nnum=1\r\n1= 乙 \r\n",
       {"甲", "", "丙"},
       {"乙"}},
      {"count rounded half to even",
       "[Phrase1]\r\nnum=2.5\r\n1=a\r\n2=b\r\n3=c\r\n[Phrase2]\r\nnum= 1x\r\n1=d\r\n",
       {"a", "b"},
       {"d"}},
      {"negative", "[Phrase1]\r\nnum=-1\r\n1=a\r\n", {}, {}},
      {"not a number", "[Phrase1]\r\nnum=abc\r\n1=a\r\n", {}, {}},
      {"over 16 bits", "[Phrase1]\r\nnum=40000\r\n1=a\r\n", {}, {}},
      {"no count", "[Phrase1]\r\n1=a\r\n", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Unloading first makes huifu() read the new file when it is next touched.
    UnloadHuifu();
    std::filesystem::remove(dir.File("app/chat.ini"));
    if (!c.ini.empty()) WriteChatIni(c.ini);
    EXPECT_EQ(Items(huifu().List1), c.list1);
    EXPECT_EQ(Items(huifu().List2), c.list2);
  }
}

class Phrases : public ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    WriteChatIni("[Phrase1]\r\nnum=2\r\n1=一路顺风\r\n2=快点吧\r\n[Phrase2]\r\nnum=1\r\n1=你好\r\n");
  }
  // An index of -1 means no selection before the double click.
  static void Pick(int list, int index) {
    auto& w = huifu();
    (list == 1 ? w.List1 : w.List2).SetListIndex(index);
    PhraseList_DblClick(list);
  }
};

TEST_F(Phrases, DoubleClickSendsThePhraseAndSpeaksItOnTheSharedBuffer) {
  Pick(1, -1);  // nothing chosen: nothing sent
  EXPECT_EQ(Queued(), 0);

  // The sent phrase clears whatever was typed in the chat box.
  MainForm().Chat.SetText("typed and lost");
  huifu().form.Show();
  Pick(1, 1);
  ASSERT_EQ(Queued(), 1);
  Frame want = ChatFrame(BitOf(0), 1, 2, "阿丽说道： 快点吧", "alice");
  EXPECT_EQ(QueuedFrame(0), want);
  EXPECT_EQ(MainForm().Chat.Text(), "");
  EXPECT_FALSE(huifu().form.Visible());
  // Exactly one sound is expected, on the shared channel, and the list-two phrase below adds none.
  const auto created = rec->Events("refuse");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].channel, platform::kSharedChannel);
  EXPECT_EQ(std::filesystem::path(created[0].file).filename(), "v27300300102.wav");

  Pick(2, 0);  // the second list: "说道: ", no voice
  const Frame second = QueuedFrame(1);
  EXPECT_EQ(FrameReader(second).gbk(16, 200), "阿丽说道: 你好");
  EXPECT_EQ(rec->Events("refuse").size(), 1u);
}

// The typed line sent with Enter does not hold back the phrase that follows, so two frames are
// queued; the phrase goes to seat 3 only, as byte 11 shows, and the private prefix is gone
// afterwards.
TEST_F(Phrases, PrivatePhraseAfterATypedLineHasNoGate) {
  MainForm().Chat.SetText("嗨");
  int enter = 13;
  Chat_KeyPress(enter);
  Tou_Click(3);
  Pick(1, 0);
  ASSERT_EQ(Queued(), 2);
  const Frame f = QueuedFrame(1);
  EXPECT_EQ(f[11], BitOf(3));
  EXPECT_EQ(FrameReader(f).gbk(16, 200), "阿丽对大卫说 ：一路顺风");
  EXPECT_EQ(g_chat_prefix, "");
}

// From list two the button brings list one back with the window still shown; only a click while
// list one shows hides the window.
TEST_F(Phrases, ButtonOpensListOneAndSwitchesBackFromListTwo) {
  imgword2_Click();
  auto& w = huifu();
  EXPECT_TRUE(w.form.Visible());
  EXPECT_TRUE(w.List1.Visible());
  PhraseTab_Click(2);
  EXPECT_FALSE(w.List1.Visible());
  imgword2_Click();
  EXPECT_TRUE(w.form.Visible());
  EXPECT_TRUE(w.List1.Visible());
  imgword2_Click();
  EXPECT_FALSE(w.form.Visible());
}

class Emoticons : public ChatTable {
 protected:
  // Clicks a cell on the picker's current page.
  static void Click(int cell) { ucAni_DBQ_Click(cell); }
  // True when the seat's emoticon player exists and has frames loaded.
  static bool Playing(int seat) {
    auto& a = MainForm().ucAni_BBQS;
    return a.Exists(seat) && a[seat].FrameCount() > 0;
  }
};

// Eight cells per page; page three fills only two, and its next button is disabled with the
// picture of look 776.
TEST_F(Emoticons, PickerPages) {
  auto& w = frmBiaoqing();
  auto page = [&] {
    std::vector<bool> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(w.ucAni_DBQ[i].FrameCount() > 0);
    return cells;
  };
  EXPECT_EQ(page(), std::vector<bool>(8, true));
  EXPECT_FALSE(w.Cmd_Dpp.Enabled());
  Cmd_Dnp_Click();
  Cmd_Dnp_Click();
  EXPECT_EQ(w.curpage, 3);
  EXPECT_EQ(w.Lbl_Dcp.Caption(), "3");
  EXPECT_EQ(page(), (std::vector<bool>{true, true, false, false, false, false, false, false}));
  EXPECT_FALSE(w.Cmd_Dnp.Enabled());
  EXPECT_TRUE(laidtable::SamePixels(w.Cmd_Dnp.GetPicture(), laidtable::Gif(776)));
  Cmd_Dpp_Click();
  EXPECT_EQ(w.curpage, 2);
  EXPECT_TRUE(w.Cmd_Dpp.Enabled() && w.Cmd_Dnp.Enabled());
}

// The coin check comes first: 999 coins are refused without starting the gap, while 1000 coins are
// enough.
TEST_F(Emoticons, CoinsFirstThenTheSevenSecondGap) {
  Detail[0].ucoin = 999;
  Click(0);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(History(), std::vector<std::string>{"您的金币低于1000，不能发送表情!"});
  EXPECT_EQ(DBQ_click_time, 0u);  // the refusal starts no gap

  Detail[0].ucoin = 1000;
  Click(4);
  ASSERT_EQ(Queued(), 1);
  Frame want = ChatFrame(BitOf(0), 3, 5, "", "alice");
  EXPECT_EQ(QueuedFrame(0), want);
  EXPECT_TRUE(Playing(0));  // the own emoticon shows at once

  // 6900 ms is still inside the 7000 ms gap; 100 ms more ends it.
  platform::vclock::Advance(6900);
  Click(1);
  EXPECT_EQ(Queued(), 1);
  platform::vclock::Advance(100);
  Click(1);
  EXPECT_EQ(Queued(), 2);
}

// The tick starts 3000 ms before the wrap, so after 6900 ms it reads about 3899; the gap must
// still count 6900 ms and refuse, then 7000 ms and send.
TEST_F(Emoticons, GapHoldsAcrossTheTickWrap) {
  const uint32_t before = platform::TickCount();
  platform::vclock::SetTickCount(0xFFFFFFFFu - 3000);
  Click(0);
  platform::vclock::Advance(6900);  // the tick count has wrapped to about 3900
  Click(0);
  EXPECT_EQ(Queued(), 1);
  platform::vclock::Advance(100);
  Click(0);
  EXPECT_EQ(Queued(), 2);
  // The tick is put back so later tests start from it.
  platform::vclock::SetTickCount(before);
}

// The empty cell sends nothing and keeps the picker open, yet it starts the gap. Cell 4 on page
// one sent 5 above, so cell 0 on page three sends 2 * 8 + 0 + 1 = 17, and that send hides the
// picker.
TEST_F(Emoticons, EmptyCellOfPageThreeSendsNothingButStartsTheGap) {
  auto& w = frmBiaoqing();
  w.form.Show();
  Cmd_Dnp_Click();
  Cmd_Dnp_Click();
  Click(5);
  EXPECT_EQ(Queued(), 0);
  EXPECT_TRUE(w.form.Visible());
  Click(0);
  EXPECT_EQ(Queued(), 0);
  platform::vclock::Advance(7000);
  Click(0);
  EXPECT_EQ(QueuedFrame(0)[15], 17);
  EXPECT_FALSE(w.form.Visible());
}

// The emoticon goes to seat 2 only; the prefix is used up, but its text remains in the chat box.
TEST_F(Emoticons, PrivatePrefixGoesAlongAndEndsButStaysInTheBox) {
  Tou_Click(2);
  Click(0);
  EXPECT_EQ(QueuedFrame(0)[11], BitOf(2));
  EXPECT_EQ(g_chat_prefix, "");
  EXPECT_EQ(MainForm().Chat.Text(), "你对卡萝说 ：");
}

// The master tick clears every player 3 s (60 passes) after the last emoticon at any seat.
TEST_F(Emoticons, TwoSeatsWithinThreeSecondsClearTogether) {
  InitNetControls();
  StartMasterTick();
  // Bob's emoticon plays from 0 ms and carol's from 2000 ms. At 4900 ms both still play, and at
  // 5100 ms both are gone: bob's clearing waits for 3 s after carol's.
  Deliver(ChatFrame(BitOf(1), 3, 2, "", "bob"));
  platform::vclock::Advance(2000);
  Deliver(ChatFrame(BitOf(2), 3, 7, "", "carol"));
  platform::vclock::Advance(2900);
  EXPECT_TRUE(Playing(1));
  EXPECT_TRUE(Playing(2));
  platform::vclock::Advance(200);
  EXPECT_FALSE(Playing(1));
  EXPECT_FALSE(Playing(2));
  // The flag drops back once the players are cleared.
  EXPECT_EQ(DBQS_flag, kFalse);
  StopMasterTick();
  DestroyNetControls();
}

// The server's echo of the own emoticon plays at seat 0, adds the cost line to the history and
// leaves the chat blink count at 0.
TEST_F(Emoticons, OwnEmoticonEchoAddsTheCostLine) {
  Deliver(ChatFrame(BitOf(0), 3, 3, "", "alice"));
  EXPECT_TRUE(Playing(0));
  EXPECT_EQ(History(), std::vector<std::string>{"您使用动态表情，消耗50金币!"});
  EXPECT_EQ(g_chat_blink, 0);
}

}  // namespace
