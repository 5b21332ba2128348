// Our props component: the plug-in the client loads from plugin/tools/ beside the program.
//
// What it does: it keeps the players it is told of, turns the props frames of the server into
// system lines and labels, hands the treasure-box layout over (for both layout modes), parks a
// props request for the next hand at every hand end, and delivers the props results of a hand
// from the last CMD_PROP_SCORE it received.
//
// CMD_PROP_NOTIFY (44) and CMD_PROP_USE (45) from the server: bytes 16-115 a text, GBK, ending at
// the first zero byte; 44 shows it as a label over the table, 45 as a system line.
// CMD_PROP_SCORE (46) from the server, the props results of the hand just over, by seat index
// (the seat bit 1, 2, 4, 8 gives 0-3):
//   16-31   props gold of seats 0-3, 32-bit little-endian two's complement each
//   32-255  box items of seats 0-3, 56 bytes each, GBK, "|"-separated, ending at the first zero
// A seat with gold or items takes part in the box stage under the nickname it was handed; its
// props lines for the settlement board are the gold ("道具金币+1200") and each item, every part
// ending in its colour "&H0000C0".
// Every frame of another length than 272 bytes is ignored.
#pragma once
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "platform/props_plugin.h"

namespace propdll {

class PropDll : public platform::PropComponent {
 public:
  int32_t Initdll(const std::string& account, std::string& key, const std::string& kind, uint64_t window,
                  const std::string& name, int16_t layoutMode, int16_t setting) override;
  int32_t GetBaoInfo(platform::PropBoxLayout& layout) override;
  int16_t SetUserinfo(const platform::PropPlayer& player) override;
  void rec_state(int16_t kind, bool flag, int16_t position) override;
  void ClearUser(int16_t position) override;
  void Ainit(const std::string& name) override;
  void Rec_MSG(const std::vector<uint8_t>& frame) override;
  int32_t CheckSendBuff() override;
  void GetSendBuff(platform::PropOutput& out) override;
  void InitShowEnd() override;
  int32_t GetScoreInfo(platform::PropScore& score) override;
  void ShowGif(int16_t, bool) override {}
  void InitShowNext(bool newHand) override;
  void SetKeyDown(int16_t) override {}
  void setbankstate(int16_t) override {}
  void FixBuffPos() override {}
  void UpdataMyProp(bool) override {}
  void InitExit(int16_t code) override;

 private:
  void Queue(platform::PropOutput out);
  // Relative seat (0 own) of a seat index 0-3, from the seat bits the players were handed with.
  int PositionOf(int seatIndex) const;
  double Scale(int32_t v) const { return layoutMode_ == 2 ? v * 0.78125 : v; }

  bool running_ = false;
  int16_t layoutMode_ = 1;
  std::array<platform::PropPlayer, 4> players_{};  // by position
  std::array<bool, 4> present_{};
  std::deque<platform::PropOutput> outputs_;
  std::optional<std::vector<uint8_t>> score_;  // the last CMD_PROP_SCORE not yet delivered
  bool handOver_ = false;
};

// The two box pictures, drawn once (PNG bytes).
std::vector<uint8_t> ClosedBoxPicture(int w, int h);
std::vector<uint8_t> OpenBoxPicture(int w, int h);
// GBK bytes from offset `from`, at most n, up to the first zero byte, as UTF-8.
std::string GbkText(const std::vector<uint8_t>& frame, size_t from, size_t n);

}  // namespace propdll
