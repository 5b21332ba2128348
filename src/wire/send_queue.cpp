#include "wire/send_queue.h"

#include "core/globals.h"
#include "platform/log.h"
#include "platform/text.h"
#include "wire/commands.h"

bool SendRingAppend(const Frame& frame) {
  // Equal positions mean an empty ring, so one frame's room always stays free: at most 511
  // frames wait. A full ring refuses rather than overwrite frames that were never sent.
  if (SendRingUsed() + kFrameSize >= kRingSize) {
    platform::LogWarning("mj.wire", "send ring full: frame of command " + std::to_string(frame[3]) + " refused");
    return false;
  }
  for (uint8_t b : frame) {
    g_send_ring[size_t(g_send_write)] = b;
    g_send_write = (g_send_write + 1) % kRingSize;
  }
  g_send_pending = kTrue;
  g_send_ticks = 0;
  return true;
}

namespace {
constexpr size_t kChatName = 217;
constexpr size_t kChatNameBytes = 16;

void StampToken(Frame& f) {
  f[frame::kToken] = g_session_token[0];
  f[frame::kToken + 1] = g_session_token[1];
}
}  // namespace

void SendCommand(const MsgInfo& info) {
  FrameWriter w;
  w.cmd(uint16_t(info.cmd)).u8(frame::kSpare, info.spare).seat(info.seat).turn(info.turn);
  for (int i = 0; i < 4; ++i) w.value(i, info.Value[size_t(i)]);
  const uint8_t cmd = uint8_t(info.cmd & 0xFF);
  if (cmd == CMD_CHAT) {
    if (g_chat_text.empty()) return;
    // At most 100 characters of text, each one or two bytes (a character GBK lacks goes as
    // "?"), so bytes 16-215 at worst. Quick phrases and emoticons add the sender's own name in
    // the 16 bytes receivers read (217-232): never further, where the props marker lies, and
    // never half a double-byte character.
    auto chars = platform::Utf8Chars(g_chat_text);
    if (chars.size() > 100) chars.resize(100);
    std::string text;
    for (auto& c : chars) text += c;
    w.gbk(frame::kPayload, text, 200);
    if (info.Value[0] >= 1 && info.Value[0] <= 3) w.gbk(kChatName, custom[0].name, kChatNameBytes);
    g_chat_text.clear();
  }
  if (cmd == CMD_DISCARD || cmd == CMD_CLAIM) w.turn(g_turn_id);
  StampToken(w.frame());
  SendRingAppend(w.frame());
}

void SendRawMsg(Frame& frame) {
  StampToken(frame);
  SendRingAppend(frame);
}

void SendPacket(Frame& frame) {
  StampToken(frame);
  SendRingAppend(frame);
}
