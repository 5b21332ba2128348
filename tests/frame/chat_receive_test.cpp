// The receive step of chat frames: which path a frame takes (own seat bit set, watching the
// sender, watching another seat), what each shows, and frames it must survive.
#include <filesystem>

#include "frame/chat_fixture.h"
#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "support/frame_drops.h"

namespace {

using chattest::ChatFrame;
using chattest::ChatTable;

class ChatReceive : public ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    WriteChatIni("[Phrase1]\r\nnum=2\r\n1=一路顺风\r\n2=快点吧\r\n[Phrase2]\r\nnum=1\r\n1=你好\r\n");
    std::filesystem::create_directories(dir.File("voice"));
    g_table_started = kTrue;
  }
  // The voice files played on seat channels: "file@channel".
  std::vector<std::string> SeatVoices() const {
    std::vector<std::string> v;
    for (auto& e : rec->events)
      if ((e.op == "create" || e.op == "refuse") && e.channel >= 0)
        v.push_back(std::filesystem::path(e.file).filename().string() + "@" + std::to_string(e.channel));
    return v;
  }
  static int BubbleShown() {
    for (int s = 0; s < 8; ++s)
      if (SpeakBoxWindow* b = FindSpeakBox(s); b && b->form.Visible() && b->tmrFadeIn.Enabled()) return s;
    return -1;
  }
  static int EmoticonAt() {
    auto& a = MainForm().ucAni_BBQS;
    for (int i = 0; i < 4; ++i)
      if (a.Exists(i) && a[i].Visible() && a[i].FrameCount() > 0) return i;
    return -1;
  }
};

// Own seat at bit 4 (index 2): the left player (rel 1) has bit 2, opposite (rel 2) bit 1, right
// (rel 3) bit 8. The voice takes the profile of one position and plays on the named seat's
// channel.
TEST_F(ChatReceive, PathsByOwnSeatBit) {
  struct Case {
    const char* what;
    uint8_t own, sender;
    int kind, number;
    const char* name;
    int bubble;         // slot shown, -1 none
    std::string voice;  // "file@channel", "" none
    int emoticon;       // player showing, -1 none
    bool line;          // a history line
    int16_t blink;
  } cases[] = {
      {"phrase from the left", 4, 2, 1, 2, "bob", 1, "v27101200102.wav@1", -1, true, 8},
      {"second list from the right", 4, 8, 2, 1, "dave", 3, "v271012a1.wav@3", -1, true, 8},
      {"own phrase echoed", 4, 4, 1, 1, "alice", 0, "v27300300101.wav@0", -1, true, 0},
      {"phrase number outside the list", 4, 2, 1, 9, "bob", -1, "", -1, true, 8},
      {"emoticon from opposite", 4, 1, 3, 5, "carol", -1, "", 2, false, 8},
      {"emoticon number 0", 4, 1, 3, 0, "carol", -1, "", -1, false, 0},
      {"emoticon number 19", 4, 1, 3, 19, "carol", -1, "", -1, false, 0},
      {"typed line", 4, 2, 0, 0, "", -1, "", -1, true, 8},
      {"kind 200 is a line", 4, 2, 200, 3, "bob", -1, "", -1, true, 8},
      {"watching: the watched player's phrase, second list", 0, 1, 2, 1, "carol", 2, "v27300300201.wav@2", -1, true, 0},
      {"watching: the watched player's emoticon", 0, 1, 3, 4, "dave", -1, "", 3, false, 0},
      {"watching: another seat's phrase is a line", 0, 2, 1, 1, "bob", -1, "", -1, true, 8},
      {"watching: another seat's emoticon is a line", 0, 4, 3, 4, "bob", -1, "", -1, true, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnloadTableWindows();
    laidtable::LayOut(1.0);
    InstallFrameEvents();
    g_table_started = kTrue;  // the layout clears it
    rec->events.clear();
    g_chat_blink = 0;
    Seat(c.own);
    Deliver(ChatFrame(c.sender, c.kind, c.number, "某人说道: 话", c.name));
    EXPECT_EQ(BubbleShown(), c.bubble);
    const auto voices = SeatVoices();
    EXPECT_EQ(voices.empty() ? "" : voices[0], c.voice);
    EXPECT_EQ(EmoticonAt(), c.emoticon);
    EXPECT_EQ(History().size(), c.line ? 1u : 0u);
    EXPECT_EQ(g_chat_blink, c.blink);
  }
}

TEST_F(ChatReceive, PhraseShowsNoBubbleNorVoiceWhileMinimisedOrBeforeTheFirstHand) {
  Seat(4);
  g_table_started = kFalse;
  Deliver(ChatFrame(2, 1, 1, "小波说道： 一路顺风", "bob"));
  EXPECT_EQ(BubbleShown(), -1);
  EXPECT_TRUE(SeatVoices().empty());
  EXPECT_EQ(History(), std::vector<std::string>{"小波说道： 一路顺风"});

  g_table_started = kTrue;
  MainForm().form.Show();
  MainForm().form.SetWindowState(1);
  Deliver(ChatFrame(2, 1, 1, "小波说道： 一路顺风", "bob"));
  EXPECT_EQ(BubbleShown(), -1);
  EXPECT_TRUE(SeatVoices().empty());
  EXPECT_EQ(History().size(), 2u);
}

TEST_F(ChatReceive, PhraseBubbleFadesAndIsParked) {
  Seat(4);
  Deliver(ChatFrame(2, 1, 1, "小波说道： 一路顺风", "bob"));
  SpeakBoxWindow* b = FindSpeakBox(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->labPhrase.Caption(), "一路顺风");
  EXPECT_TRUE(b->form.Visible());
  EXPECT_GT(b->form.Left(), 0);
  int highest = 0;
  for (int t = 0; t < 400 && b->tmrFadeIn.Enabled(); ++t) {
    platform::vclock::Advance(16);
    highest = std::max(highest, b->opacity);
  }
  EXPECT_EQ(highest, 208);  // the largest multiple of 8 below 210
  EXPECT_FALSE(b->tmrFadeIn.Enabled());
  EXPECT_EQ(b->form.Left(), -2 * b->form.Width());  // slot 1 leaves to the left
  EXPECT_EQ(b->labPhrase.Caption(), "");
}

TEST_F(ChatReceive, PropsMarkedFramesAreNeverShown) {
  for (uint32_t marker : {272u, 260u}) {
    for (int kind : {0, 1, 3}) {
      Frame f = ChatFrame(2, kind, 1, "小波说道: 道具", "bob");
      FrameWriter w(f);
      w.u8(236, uint8_t(marker >> 24))
          .u8(237, uint8_t(marker >> 16))
          .u8(238, uint8_t(marker >> 8))
          .u8(239, uint8_t(marker));
      Deliver(w.frame());
    }
  }
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(g_chat_blink, 0);
  EXPECT_EQ(FindSpeakBox(1), nullptr);
}

// Anything the server may relay is shown as the rules say, or dropped; the read position always
// moves on by one frame.
TEST_F(ChatReceive, SurvivesEveryKindNumberSeatAndText) {
  ExpectFrameDrops drops;
  int frames = 0;
  for (int kind : {0, 1, 2, 3, 4, 255})
    for (int number : {0, 1, 18, 19, 255})
      for (uint8_t seat : {0, 3, 15, 0xF1}) {
        Frame f = ChatFrame(seat, kind, number, "", "");
        for (size_t i = 16; i < 216; ++i) f[i] = uint8_t(0x80 + (i * 7) % 0x7F);  // no zero: a lead byte at 215
        for (size_t i = 217; i < 233; ++i) f[i] = uint8_t(0xA0 + i % 50);         // 16 bytes, no zero
        f[216] = 0xB0;
        Deliver(f);
        ++frames;
      }
  EXPECT_EQ(drops.Count(), 0);
  EXPECT_EQ(g_recv_read, (frames * kFrameSize) % kRingSize);
}

}  // namespace
