// The lobby link's wire unit: every message, in either direction, is one 12-byte record of three
// unsigned 32-bit little-endian numbers (message number, wParam, lParam). Nothing else travels on
// the link, so a byte stream splits into records by counting alone.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr size_t kLobbyRecordSize = 12;

// The system command the client sends to bring the lobby window back or send it to the taskbar.
constexpr uint32_t kWmSysCommand = 0x112;
constexpr uint32_t kScRestore = 0xF120;
constexpr uint32_t kScMinimize = 0xF020;

struct LobbyRecord {
  uint32_t message = 0;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
  bool operator==(const LobbyRecord&) const = default;
};

std::array<uint8_t, kLobbyRecordSize> EncodeLobbyRecord(const LobbyRecord& r);

// Collects the bytes of a stream and hands out its whole records in order; the bytes of a
// record not yet complete wait for the rest.
class LobbyRecordReader {
 public:
  void Append(const uint8_t* data, size_t size);
  bool Next(LobbyRecord& out);
  size_t Waiting() const { return buf_.size() - pos_; }  // bytes not yet handed out

 private:
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
};

// Name of the local endpoint that stands for the lobby window with this title: "lobby-" and the
// 32 lower-case hex digits of the MD5 digest of the title's UTF-8 bytes, so that every title,
// however long, gives a name of the same short length.
std::string LobbyWindowName(const std::string& title);

}  // namespace platform
