#include "propdll/prop_dll.h"

#include <QStringDecoder>

namespace propdll {
namespace {
constexpr size_t kFrameSize = 272;
constexpr uint8_t kCmdNotify = 44, kCmdUse = 45, kCmdScore = 46;
// A props request for the next hand: held back by the client until that hand starts.
constexpr uint16_t kNextHandRequest = 1032;

int32_t I32le(const std::vector<uint8_t>& f, size_t at) {
  return int32_t(uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24);
}
// The seat's props lines for the settlement board: "|"-separated parts, each ending in its colour
// as eight characters ("&H" and six hexadecimal digits).
std::string PropsLines(double gold, const std::string& items) {
  constexpr const char* kColour = "&H0000C0";
  std::string lines;
  auto add = [&](const std::string& part) { lines += (lines.empty() ? "" : "|") + part + kColour; };
  if (gold != 0) add("道具金币" + std::string(gold > 0 ? "+" : "") + std::to_string(int64_t(gold)));
  size_t from = 0;
  while (!items.empty()) {
    const size_t bar = items.find('|', from);
    add(items.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return lines;
}
}  // namespace

std::string GbkText(const std::vector<uint8_t>& frame, size_t from, size_t n) {
  QByteArray bytes;
  for (size_t i = from; i < from + n && i < frame.size() && frame[i] != 0; ++i) bytes.append(char(frame[i]));
  QStringDecoder gbk("GBK");
  return QString(gbk(bytes)).toStdString();
}

int32_t PropDll::Initdll(const std::string& account, std::string& key, const std::string&, uint64_t, const std::string&,
                         int16_t layoutMode, int16_t) {
  layoutMode_ = layoutMode == 2 ? 2 : 1;
  key = "kvp" + std::to_string(account.size()) + account;
  running_ = true;
  platform::PropOutput hello;
  hello.kind = 0;
  hello.text = "道具系统已就绪";
  Queue(hello);
  return 1;
}

int32_t PropDll::GetBaoInfo(platform::PropBoxLayout& b) {
  // Full-size design: three rows of five boxes over the table centre, the own group lowest.
  constexpr int kClosedW = 56, kClosedH = 48, kOpenW = 64, kOpenH = 56, kGap = 74;
  for (int m = 0; m < 15; ++m) {
    const int group = m / 5, i = m % 5;
    b.pos[size_t(m)] = {int32_t(Scale(512 - 2 * kGap - kClosedW / 2 + i * kGap)), int32_t(Scale(396 - group * 74))};
  }
  b.centre = {int32_t(Scale(512)), int32_t(Scale(330))};
  b.seatTarget[0] = {int32_t(Scale(512 - kOpenW / 2)), int32_t(Scale(520))};
  b.seatTarget[1] = {int32_t(Scale(150)), int32_t(Scale(300))};
  b.seatTarget[2] = {int32_t(Scale(512 - kOpenW / 2)), int32_t(Scale(110))};
  b.seatTarget[3] = {int32_t(Scale(810)), int32_t(Scale(300))};
  b.labelPt = {int32_t(Scale(512)), int32_t(Scale(180))};
  b.timing = {60, 20};
  const int cw = int(Scale(kClosedW)), ch = int(Scale(kClosedH)), ow = int(Scale(kOpenW)), oh = int(Scale(kOpenH));
  b.closedSize = {cw, ch};
  b.openSize = {ow, oh};
  b.closedPic = ClosedBoxPicture(cw, ch);
  b.openPic = OpenBoxPicture(ow, oh);
  return 1;
}

int16_t PropDll::SetUserinfo(const platform::PropPlayer& player) {
  if (player.position < 0 || player.position > 3) return 0;
  players_[size_t(player.position)] = player;
  present_[size_t(player.position)] = true;
  return -1;
}

void PropDll::rec_state(int16_t, bool, int16_t) {}

void PropDll::ClearUser(int16_t position) {
  if (position >= 1 && position <= 3) present_[size_t(position)] = false;
}

void PropDll::Ainit(const std::string&) { score_.reset(); }

void PropDll::Rec_MSG(const std::vector<uint8_t>& frame) {
  if (!running_ || frame.size() != kFrameSize) return;
  const uint8_t cmd = frame[3];
  if (cmd == kCmdScore) {
    score_ = frame;
  } else if (cmd == kCmdNotify || cmd == kCmdUse) {
    platform::PropOutput out;
    out.text = GbkText(frame, 16, 100);
    if (out.text.empty()) return;
    if (cmd == kCmdUse) {
      out.kind = 0;
    } else {
      // A yellow line over the table for three seconds (60 steps of 50 ms).
      out.kind = 1;
      out.layout = {int32_t(Scale(360)), int32_t(Scale(24)), int32_t(Scale(332)), int32_t(Scale(250))};
      out.style = {50, 60, layoutMode_ == 2 ? 10 : 12, 0x00FFFF, 2};
    }
    Queue(out);
  }
}

int32_t PropDll::CheckSendBuff() { return int32_t(outputs_.size()); }

void PropDll::GetSendBuff(platform::PropOutput& out) {
  if (outputs_.empty()) return;
  out = outputs_.front();
  outputs_.pop_front();
}

void PropDll::InitShowEnd() {
  handOver_ = true;
  platform::PropOutput req;
  req.kind = 2;
  req.frame.assign(kFrameSize, 0);
  req.frame[3] = kCmdUse;
  req.frame[8] = uint8_t(kNextHandRequest >> 8);
  req.frame[9] = uint8_t(kNextHandRequest & 0xFF);
  Queue(req);
}

int PropDll::PositionOf(int seatIndex) const {
  for (int p = 0; p < 4; ++p)
    if (present_[size_t(p)] && players_[size_t(p)].seatBit == (1 << seatIndex)) return p;
  int own = 0;
  for (int i = 0; i < 4; ++i)
    if (players_[0].seatBit == (1 << i)) own = i;
  return (own + 4 - seatIndex) & 3;
}

int32_t PropDll::GetScoreInfo(platform::PropScore& s) {
  if (!score_ || !handOver_) return 0;
  const std::vector<uint8_t> f = *score_;
  score_.reset();
  handOver_ = false;
  s = {};
  for (int i = 0; i < 4; ++i) {
    const int p = PositionOf(i);
    const double gold = I32le(f, 16 + 4 * size_t(i));
    const std::string items = GbkText(f, 32 + 56 * size_t(i), 56);
    s.gold[size_t(p)] = gold;
    s.boxItems[size_t(p)] = items;
    s.items[size_t(p)] = PropsLines(gold, items);
    // The count-up writes the gold right after the name: a blank keeps a name that ends in a
    // digit from running into the amount.
    if (gold != 0 || !items.empty()) {
      s.names[size_t(p)] =
          (players_[size_t(p)].nickname.empty() ? "玩家" + std::to_string(p) : players_[size_t(p)].nickname) + " ";
    }
  }
  return 1;
}

void PropDll::InitShowNext(bool newHand) {
  // A score that came after its hand was settled is no score of the new hand.
  if (newHand) {
    handOver_ = false;
    score_.reset();
  }
}

void PropDll::InitExit(int16_t) {
  running_ = false;
  outputs_.clear();
  score_.reset();
  handOver_ = false;
}

void PropDll::Queue(platform::PropOutput out) {
  // A component nobody polls must not grow without end.
  if (outputs_.size() < 64) outputs_.push_back(std::move(out));
}

}  // namespace propdll
