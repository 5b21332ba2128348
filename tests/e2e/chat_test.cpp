// Chat end to end: the client's chat frames reach the test game server byte for byte, and the
// server's relay of them (to every seat, the sender included) shows at the table; on virtual
// time over a real loopback socket.
#include <gtest/gtest.h>

#include "e2e/server_fixture.h"
#include "frame/chat_fixture.h"
#include "frame/chat_send.h"
#include "frame/emoticons.h"
#include "frame/phrase_window.h"
#include "frame/speak_boxes.h"
#include "gamesrv/game_server.h"
#include "media/res_pic.h"
#include "platform/clock.h"

using chattest::ChatFrame;
using platform::vclock::Advance;

namespace {

// Each test starts logged in at a four-seat table: SetUp gives the client its own app folder
// holding a phrase file, lays the table out at scale 1.0, routes sound to a recording device, and
// has the server echo chat frames back.
class ChatE2E : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    std::filesystem::create_directories(dir.File("app"));
    // The app path is saved here and put back in TearDown so that later tests read their own
    // files.
    saved_app_ = platform::AppPath();
    platform::SetAppPath(dir.File("app"));
    // Written as GBK with CRLF line ends; the first phrase group has two lines and the second has
    // none, so list index 0 later picks "一路顺风".
    WriteBytes(dir.File("app/chat.ini"),
               platform::Utf8ToGbk("[Phrase1]\r\nnum=2\r\n1=一路顺风\r\n2=快点吧\r\n[Phrase2]\r\nnum=0\r\n"));
    laidtable::LayOut(1.0);
    InstallFrameEvents();
    rec = std::make_shared<platform::SoundRecord>();
    // The factory must be set before the sound restart below, so that the new device records into
    // `rec`.
    platform::SetSoundDeviceFactory([r = rec] { return std::make_unique<platform::RecordingSoundDevice>(r); });
    ReleaseDirectSound();
    InitDirectSound();
    srv.Relay(CMD_CHAT);
    LogIn();
    srv.Send(gamesrv::MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1}));
    // Gives the login reply virtual time to be handled before the seats are filled in.
    Advance(300);
    // Seated at bit 2 (index 1): the left player has bit 1, opposite 8, right 4.
    const uint8_t bits[4] = {2, 1, 8, 4};
    for (int r = 0; r < 4; ++r) {
      custom[size_t(r)].seat = bits[r];
      custom[size_t(r)].name = chattest::kAccounts[r];
      Detail[size_t(r)].username = chattest::kNames[r];
      Detail[size_t(r)].voiceSet = "27";
      Detail[size_t(r)].voiceCode = "20";
      Detail[size_t(r)].voiceKind = 2;
      Detail[size_t(r)].sex = 1;
      Detail[size_t(r)].ucoin = 3000;
    }
    g_table_started = kTrue;
    g_blink_on = kTrue;
  }
  // Undoes SetUp in reverse order: sound is released while the recording factory is still
  // installed.
  void TearDown() override {
    ReleaseDirectSound();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath(saved_app_);
    ServerTest::TearDown();
  }
  // Only the chat frames, picked by the command byte at offset 3, out of everything the server
  // received.
  std::vector<Frame> ChatsReceived() const {
    std::vector<Frame> v;
    for (auto& r : srv.Received())
      if (r.bytes[3] == CMD_CHAT) v.push_back(r.bytes);
    return v;
  }
  static void Type(const std::string& text) { MainForm().Chat.SetText(text); }
  static void Enter() {
    // Key code 13 (Enter) is passed by reference, as the key handler takes it.
    int k = 13;
    Chat_KeyPress(k);
  }
  static std::vector<std::string> History() { return chattest::Items(Talk().Text1); }

  TempDir dir;
  std::shared_ptr<platform::SoundRecord> rec;
  std::string saved_app_;
};

TEST_F(ChatE2E, PublicAndPrivateLinesByteForByteAndTheirEcho) {
  Type("来了");
  Enter();
  Advance(900);
  Tou_Click(1);
  // Tou_Click(1) leaves a private-line prefix in the box; the typed words are appended after it.
  Type(MainForm().Chat.Text() + "等等");
  Enter();
  Advance(400);
  auto sent = ChatsReceived();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], ChatFrame(2, 0, 0, "阿丽说道: 来了"));
  Frame priv = ChatFrame(2, 0, 0, "阿丽对小波说 ：等等");
  // A private frame differs from the public one only in byte 11.
  priv[11] = 1;
  EXPECT_EQ(sent[1], priv);
  EXPECT_EQ(History(), (std::vector<std::string>{"你说道: 来了", "你对小波说 ：等等"}));
  EXPECT_EQ(g_chat_blink, 0);  // the own echo does not flash
}

// The prefix "阿丽说道: " counts as six characters, so 94 of the 120 'a's fit into the 100-character
// line. A line entered 700 ms after the previous one is refused with a notice, while one entered
// at 800 ms is sent.
TEST_F(ChatE2E, LongLineCutTo100AndTheGate) {
  Type(std::string(120, 'a'));
  Enter();
  Advance(700);
  Type("快");
  Enter();
  Advance(100);  // 800 ms after the first Enter
  Type("好");
  Enter();
  Advance(400);
  auto sent = ChatsReceived();
  ASSERT_EQ(sent.size(), 2u);
  const std::string first = FrameReader(sent[0]).gbk(16, 200);
  EXPECT_EQ(first, "阿丽说道: " + std::string(100 - 6, 'a'));
  EXPECT_EQ(FrameReader(sent[1]).gbk(16, 200), "阿丽说道: 好");
  EXPECT_NE(std::find(History().begin(), History().end(), "（发送消息太快！）"), History().end());
}

TEST_F(ChatE2E, AnotherSeatsLineFlashesTheChatButtonEightTimes) {
  const platform::Picture normal = media::GetResPic(g_annu_pics[2], "GIF");
  const platform::Picture hover = media::GetResPic(g_annu_pics[3], "GIF");
  srv.SendNow([] {
    Frame f = ChatFrame(8, 0, 0, "卡萝说道: 快出牌");
    return std::vector<uint8_t>(f.begin(), f.end());
  }());
  // Waits up to 1 s (20 steps of 50 ms) for the relayed line to start the flashing.
  for (int i = 0; i < 20 && g_chat_blink == 0; ++i) Advance(50);
  ASSERT_EQ(g_chat_blink, 8);
  std::vector<int> looks;  // 1 hover, 0 normal, after each step
  std::vector<int64_t> at;
  int16_t last = g_chat_blink;
  // Watches for 4 s, noting the time and the button picture each time the counter steps.
  for (int i = 0; i < 80; ++i) {
    Advance(50);
    if (g_chat_blink == last) continue;
    last = g_chat_blink;
    at.push_back(platform::MonotonicMs());
    looks.push_back(laidtable::SamePixels(MainForm().AnNiu[1].GetPicture(), hover) ? 1 : 0);
  }
  EXPECT_EQ(looks, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
  for (size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 400);
  EXPECT_TRUE(laidtable::SamePixels(MainForm().AnNiu[1].GetPicture(), normal));  // and normal after the last
  EXPECT_EQ(History().back(), "卡萝说道: 快出牌");
}

TEST_F(ChatE2E, PropsMarkedFrameIsNeverShown) {
  Frame f = ChatFrame(8, 0, 0, "道具消息");
  f[238] = 1;
  f[239] = 0x10;  // 272
  srv.SendNow({f.begin(), f.end()});
  Advance(500);
  // Passes either when the talk window was never made or when it shows nothing.
  EXPECT_TRUE(!TalkLoaded() || History().empty());
}

TEST_F(ChatE2E, OwnPhraseComesBackInTheOwnBubbleWithTheVoice) {
  huifu().List1.SetListIndex(0);
  PhraseList_DblClick(1);
  Advance(400);
  auto sent = ChatsReceived();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], ChatFrame(2, 1, 1, "阿丽说道： 一路顺风", "alice"));
  SpeakBoxWindow* b = FindSpeakBox(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->labPhrase.Caption(), "一路顺风");
  std::vector<std::string> voices;
  // Each voice play appears as a "refuse" event; the same file is expected on channel -1 first and
  // then on channel 0.
  for (auto& e : rec->events)
    if (e.op == "refuse")
      voices.push_back(std::filesystem::path(e.file).filename().string() + "@" + std::to_string(e.channel));
  EXPECT_EQ(voices, (std::vector<std::string>{"v27201200101.wav@-1", "v27201200101.wav@0"}));
  EXPECT_EQ(History(), std::vector<std::string>{"你说道： 一路顺风"});
}

TEST_F(ChatE2E, OwnEmoticonShowsAtOnceAndAgainFromTheEcho) {
  ucAni_DBQ_Click(2);
  auto& own = MainForm().ucAni_BBQS[0];
  // The animation starts at the click, before the server has echoed anything.
  EXPECT_GT(own.FrameCount(), 0);
  Advance(400);
  auto sent = ChatsReceived();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], ChatFrame(2, 3, 3, "", "alice"));
  EXPECT_GT(own.FrameCount(), 0);
  EXPECT_EQ(History(), std::vector<std::string>{"您使用动态表情，消耗50金币!"});
}

}  // namespace
