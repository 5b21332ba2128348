// Sending from the chat box: the frame of a typed line, private lines, the Backspace into the
// prefix, the send gate; and the frame builder's limits.
#include "frame/chat_send.h"

#include "frame/chat_fixture.h"
#include "platform/clock.h"
#include "wire/send_queue.h"

namespace {

using chattest::ChatTable;
using wiretest::QueuedFrame;

class ChatSend : public ChatTable {
 protected:
  static void Type(const std::string& text) {
    MainForm().Chat.SetText(text);
    MainForm().Chat.SetSelStart(int(platform::Utf8Length(text)));
  }
  static void Key(int k) { Chat_KeyPress(k); }
  static std::string Line(const Frame& f) { return FrameReader(f).gbk(16, 200); }
};

TEST_F(ChatSend, PrivateLineThroughAnAvatar) {
  Type("先打");
  Tou_Click(2);
  EXPECT_EQ(MainForm().Chat.Text(), "你对卡萝说 ：先打");
  // A second avatar replaces the prefix and keeps the message.
  Tou_Click(1);
  EXPECT_EQ(MainForm().Chat.Text(), "你对小波说 ：先打");
  Key(13);
  ASSERT_EQ(Queued(), 1);
  const Frame f = QueuedFrame(0);
  EXPECT_EQ(f[9], 0);
  EXPECT_EQ(f[11], BitOf(1));
  EXPECT_EQ(Line(f), "阿丽对小波说 ：先打");
  EXPECT_EQ(FrameReader(f).gbk1(217, 16), "");  // no name for a typed line
  EXPECT_EQ(g_chat_prefix, "");
  EXPECT_EQ(MainForm().Chat.Text(), "");
}

TEST_F(ChatSend, OwnAvatarOrAnEmptySeatStartsNoPrivateLine) {
  Detail[3].username.clear();
  for (int i : {0, 3}) Tou_Click(i);
  EXPECT_EQ(g_chat_prefix, "");
  g_seated_flg = kFalse;
  Tou_Click(1);
  EXPECT_EQ(g_chat_prefix, "");
}

TEST_F(ChatSend, BackspaceIntoThePrefixLeavesPrivateModeKeepingTheMessage) {
  Tou_Click(1);
  Type("你对小波说 ：碰");
  MainForm().Chat.SetSelStart(7);  // right after the prefix
  Key(8);
  MainForm().Chat.SetText("你对小波说 碰");  // what the box holds once the key has deleted
  EXPECT_EQ(MainForm().Chat.Text(), "碰");
  EXPECT_EQ(g_chat_prefix, "");
  EXPECT_EQ(g_chat_target, 0);
  Key(13);
  EXPECT_EQ(Line(QueuedFrame(0)), "阿丽说道: 碰");
  EXPECT_EQ(QueuedFrame(0)[11], 0);
}

TEST_F(ChatSend, OnlyThePrefixOrNothingSendsNothingButClosesTheGate) {
  for (const char* text : {"", "  你对小波说 ："}) {
    g_chat_allowed = kTrue;
    if (*text) Tou_Click(1);
    Type(text);
    Key(13);
    EXPECT_EQ(Queued(), 0) << text;
    EXPECT_EQ(g_chat_allowed, kFalse);
    EXPECT_EQ(MainForm().Chat.Text(), "");
  }
}

TEST_F(ChatSend, GateRefusesWithin800MsAndOpensAt800) {
  Type("一");
  Key(13);
  platform::vclock::Advance(799);
  Type("二");
  Key(13);
  EXPECT_EQ(Queued(), 1);
  EXPECT_EQ(History(), std::vector<std::string>{"（发送消息太快！）"});
  EXPECT_EQ(MainForm().Chat.Text(), "");
  Key(13);  // an empty box: nothing more in the history
  EXPECT_EQ(History().size(), 1u);
  platform::vclock::Advance(1);
  Type("三");
  Key(13);
  EXPECT_EQ(Queued(), 2);
  EXPECT_EQ(Line(QueuedFrame(1)), "阿丽说道: 三");
}

TEST_F(ChatSend, NothingIsSentWhileWatchingOrNotSeated) {
  g_watch_flg = kTrue;
  Type("看");
  Key(13);
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(MainForm().Chat.Text(), "看");
  g_watch_flg = kFalse;
  g_seated_flg = kFalse;
  Key(13);
  EXPECT_EQ(Queued(), 0);
}

// The frame builder's text rules: at most 100 characters after the name, a character GBK lacks
// as "?", never more than 200 bytes; the sender's name of a phrase or emoticon in bytes 217-232
// only, never half a double-byte character, and nothing over the props marker.
TEST_F(ChatSend, FrameBuilderKeepsTextAndNameInTheirFields) {
  struct Case {
    std::string text;
    int kind;
    std::string account;
    std::string line, name;
  } cases[] = {
      {std::string(120, 'x'), 0, "alice", std::string(100, 'x'), ""},
      {"a😀b", 1, "alice", "a?b", "alice"},
      {std::string(150, 'y'), 3, "abcdefghijklmnopqrstuvwxyz", std::string(100, 'y'), "abcdefghijklmnop"},
      {"z", 2, "abcdefghijklmno中", "z", "abcdefghijklmno"},  // no room for both bytes of 中
  };
  for (auto& c : cases) {
    g_send_read = g_send_write = 0;
    custom[0].name = c.account;
    g_chat_text = c.text;
    MsgInfo h;
    h.cmd = 19;
    h.Value[0] = int16_t(c.kind);
    SendCommand(h);
    const Frame f = QueuedFrame(0);
    EXPECT_EQ(Line(f), c.line);
    EXPECT_EQ(FrameReader(f).gbk1(217, 19), c.name);
    for (size_t i = 233; i < 260; ++i) EXPECT_EQ(f[i], 0) << i;
    EXPECT_EQ(g_chat_text, "");
  }
  std::string wide;
  for (int i = 0; i < 120; ++i) wide += "中";
  g_send_read = g_send_write = 0;
  g_chat_text = wide;
  SendCommand(MsgInfo{19, 0, 1, 0, {}});
  const Frame f = QueuedFrame(0);
  for (size_t i = 16; i < 216; ++i) EXPECT_NE(f[i], 0) << i;
  EXPECT_EQ(f[216], 0);
}

}  // namespace
