#include "platform/lobby_record.h"

#include <QCryptographicHash>

namespace platform {

namespace {
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t GetLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

std::array<uint8_t, kLobbyRecordSize> EncodeLobbyRecord(const LobbyRecord& r) {
  std::array<uint8_t, kLobbyRecordSize> out{};
  PutLe32(out.data(), r.message);
  PutLe32(out.data() + 4, r.wParam);
  PutLe32(out.data() + 8, r.lParam);
  return out;
}

void LobbyRecordReader::Append(const uint8_t* data, size_t size) {
  // Drop what was handed out before growing, so a long-lived link keeps at most one partial
  // record plus the new bytes.
  if (pos_ > 0) {
    buf_.erase(buf_.begin(), buf_.begin() + std::ptrdiff_t(pos_));
    pos_ = 0;
  }
  buf_.insert(buf_.end(), data, data + size);
}

bool LobbyRecordReader::Next(LobbyRecord& out) {
  if (Waiting() < kLobbyRecordSize) return false;
  const uint8_t* p = buf_.data() + pos_;
  out.message = GetLe32(p);
  out.wParam = GetLe32(p + 4);
  out.lParam = GetLe32(p + 8);
  pos_ += kLobbyRecordSize;
  return true;
}

std::string LobbyWindowName(const std::string& title) {
  // A digest, not the title itself: a socket path has room for about a hundred bytes, and a
  // title of forty Chinese characters is already 120 bytes of UTF-8.
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray(title.data(), qsizetype(title.size())), QCryptographicHash::Md5);
  return "lobby-" + digest.toHex().toStdString();
}

}  // namespace platform
