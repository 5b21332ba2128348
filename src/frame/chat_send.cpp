#include "frame/chat_send.h"

#include <string>

#include "core/globals.h"
#include "frame/dialog_windows.h"
#include "media/small_routines.h"
#include "platform/log.h"
#include "platform/text.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kHistoryLimit = 100;

// The last n characters of a text (n counted in characters; none when n <= 0).
std::string LastChars(const std::string& text, long n) {
  const auto chars = platform::Utf8Chars(text);
  if (n <= 0) return "";
  std::string out;
  for (size_t i = chars.size() > size_t(n) ? chars.size() - size_t(n) : 0; i < chars.size(); ++i) out += chars[i];
  return out;
}
long Len(const std::string& text) { return long(platform::Utf8Length(text)); }

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

void SendTypedLine() {
  auto& chat = MainForm().Chat;
  g_chat_allowed = kFalse;
  MainForm().TimerChat.SetEnabled(true);
  MsgInfo h;
  h.cmd = CMD_CHAT;
  h.seat = custom[0].seat;
  g_chat_text = chat.Text();
  chat.SetText("");
  // An empty line, or one that holds only the prefix, sends nothing; the gate stays closed.
  if (g_chat_text.empty() || TrimBlanks(g_chat_text) == g_chat_prefix) {
    g_chat_text.clear();
    return;
  }
  if (!g_chat_prefix.empty() && g_chat_text.find(g_chat_prefix) != std::string::npos) {
    const std::string message = LastChars(g_chat_text, Len(g_chat_text) - Len(g_chat_prefix));
    h.Value[1] = g_chat_target;
    g_chat_text = Detail[0].username + g_chat_prefix.substr(std::string("你").size()) + message;
  } else {
    g_chat_text = Detail[0].username + "说道: " + g_chat_text;
  }
  g_chat_prefix.clear();
  SendCommand(h);
}

void RefuseTooFast() {
  auto& chat = MainForm().Chat;
  if (chat.Text().empty()) return;
  auto& list = Talk().Text1;
  AddWrappedText(list, "（发送消息太快！）", 44);
  chat.SetText("");
  if (list.ListCount() > 0) list.SetTopIndex(list.ListCount() - 1);
}
}  // namespace

void Chat_KeyPress(int& keyAscii) {
  if (!g_seated_flg) return;
  if (TalkLoaded() && Talk().Text1.ListCount() > kHistoryLimit) Talk().Text1.Clear();
  if (keyAscii == kEnter && !g_watch_flg) {
    if (g_chat_allowed) SendTypedLine();
    else RefuseTooFast();
  } else if (keyAscii == kBackspace && !g_chat_prefix.empty()) {
    auto& chat = MainForm().Chat;
    g_chat_bs_text = chat.Text();
    if (chat.SelStart() <= Len(g_chat_prefix)) g_chat_bs_flag = kTrue;
  }
}

// A Backspace into the prefix leaves private mode as a whole and keeps what was typed after it.
void Chat_Change() {
  if (!g_chat_bs_flag) return;
  g_chat_bs_flag = kFalse;
  auto& chat = MainForm().Chat;
  const std::string kept = LastChars(g_chat_bs_text, Len(g_chat_bs_text) - Len(g_chat_prefix));
  g_chat_prefix.clear();
  g_chat_target = 0;
  g_chat_saved.clear();
  chat.SetText(kept);
  chat.SetSelStart(int(Len(kept)));
}

void Chat_GotFocus() { g_chat_focus = kTrue; }
void Chat_LostFocus() { g_chat_focus = kFalse; }

void TimerChat_Timer() {
  MainForm().TimerChat.SetEnabled(false);
  g_chat_allowed = kTrue;
}

void Tou_Click(int index) {
  // The props component can click an avatar too; a seat it names outside the table is no seat.
  if (index < 0 || index > 3) {
    platform::LogWarning("mj.frame", "avatar click for seat " + std::to_string(index) + " ignored");
    return;
  }
  if (!g_seated_flg || index == 0) return;
  const std::string& name = Detail[size_t(index)].username;
  if (name.empty()) return;
  auto& chat = MainForm().Chat;
  const std::string prefix = "你对" + name + "说 ：";
  g_chat_saved = chat.Text();
  g_chat_target = custom[size_t(index)].seat;
  // The old prefix comes off the front of what the box holds.
  if (!g_chat_saved.empty() && g_chat_saved.find(g_chat_prefix) != std::string::npos)
    g_chat_saved = LastChars(g_chat_saved, Len(g_chat_saved) - Len(g_chat_prefix));
  g_chat_prefix = prefix;
  chat.SetText(g_chat_prefix + g_chat_saved);
  chat.SetSelStart(int(Len(chat.Text())));
  chat.SetFocus();
}
