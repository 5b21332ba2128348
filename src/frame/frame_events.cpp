/*
 * Wires the chat box, its send-gate timer, the avatar clicks and the two chat buttons to their
 * handlers, then runs the installers for the window frame, keys, hover and button bar.
 */
#include "frame/frame_events.h"

#include "frame/button_bar.h"
#include "frame/chat_send.h"
#include "frame/emoticons.h"
#include "frame/phrase_window.h"
#include "frame/table_hover.h"
#include "frame/table_keys.h"
#include "frame/talk_window.h"
#include "frame/window_frame.h"
#include "table/main_form.h"

namespace {
// SendTypedLine closes the gate and enables TimerChat; when this interval ends, TimerChat_Timer
// disables the timer and reopens the gate.
constexpr int kChatGateMs = 800;
}

void InstallFrameEvents() {
  auto& w = MainForm();
  w.Chat.OnKeyPress = Chat_KeyPress;
  w.Chat.OnChange = Chat_Change;
  w.Chat.OnGotFocus = Chat_GotFocus;
  w.Chat.OnLostFocus = Chat_LostFocus;
  w.TimerChat.SetEnabled(false);
  w.TimerChat.SetInterval(kChatGateMs);
  w.TimerChat.OnTimer = TimerChat_Timer;
  w.Tou.OnClick = Tou_Click;
  w.Lbchat.OnClick = Lbchat_Click;
  w.imgword1.OnClick = imgword1_Click;
  w.imgword2.OnClick = imgword2_Click;
  w.imgword1.OnMouseMove = [](int, int, double, double) { imgword1_MouseMove(); };
  w.imgword2.OnMouseMove = [](int, int, double, double) { imgword2_MouseMove(); };
  InstallWindowFrameEvents();
  InstallTableKeyEvents();
  InstallTableHoverEvents();
  InstallButtonBarEvents();
}
