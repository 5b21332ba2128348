/*
 * Builds the login frame checkinf as command 18 with byte 14 set to 1, then writes account and
 * password one byte per character; checkinf is replaced only once both strings have been written
 * without a failure.
 */
#include "connection/login_frame.h"

#include "core/globals.h"
#include "platform/text.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace {
// One byte per character; false for a character outside the single-byte range.
bool PutChars(FrameWriter& w, size_t from, const std::string& text) {
  size_t pos = from;
  for (const auto& ch : platform::Utf8Chars(text)) {
    uint32_t code = platform::AnsiCode(ch);
    if (code > 0xFF || pos >= kFrameSize) return false;
    w.u8(pos++, uint8_t(code));
  }
  return true;
}
}  // namespace

bool BuildLoginFrame(const std::string& account, const std::string& password) {
  FrameWriter w;
  w.cmd(CMD_LOGIN).u8(14, 1);
  if (!PutChars(w, 16, account) || !PutChars(w, 32, password)) return false;
  checkinf = w.frame();
  return true;
}
