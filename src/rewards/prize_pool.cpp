#include "rewards/prize_pool.h"

#include <algorithm>
#include <ctime>

#include "core/globals.h"
#include "media/numbers.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/text.h"
#include "rewards/goods_catalogue.h"
#include "table/main_form.h"
#include "wire/frame_writer.h"
#include "wire/send_queue.h"

namespace {
constexpr const char* kLog = "mj.rewards";
constexpr int kTopLabel = 11;
// The frame's last byte; a record must end by it.
constexpr size_t kLastByte = 271;

// Column centres and the row colours of the list.
constexpr double kCentres[6] = {60, 180, 310, 415, 555, 675};
constexpr platform::Color kRowColours[3] = {platform::RGB(255, 229, 0), platform::RGB(3, 255, 0),
                                            platform::RGB(0, 254, 255)};

RewardControls& R() { return MainForm().rewards; }

void ShowLabel(int i, const std::string& text) {
  platform::Label& l = R().Lb_prize[i];
  l.SetCaption(text);
  l.SetVisible(true);
}

// A text with more characters than labels shows its last twelve: the units stay in place and
// nothing is ever written left of label 0.
int ShownLength(const std::string& s) { return std::min<int>(int(s.size()), kTopLabel + 1); }

// The twelve digit labels are made when the prize panel is laid out, which start-up does before
// the connection opens; a pool that finds a table without them is kept and not shown.
bool PrizeLabelsLaidOut() {
  for (int i = 0; i <= kTopLabel; ++i)
    if (!R().Lb_prize.Exists(i)) return false;
  return true;
}

void PlainDisplay(const std::string& s) {
  for (int i = 0; i <= kTopLabel; ++i) {
    R().Lb_prize[i].SetCaption("");
    R().Lb_prize[i].SetVisible(false);
  }
  const int len = int(s.size());
  for (int d = 0; d < ShownLength(s); ++d) ShowLabel(kTopLabel - d, s.substr(size_t(len - 1 - d), 1));
}

// Field text: a byte below 0x80 is one character (0 ends it), one of 0x80 and more starts a
// two-byte character with the byte after it.
std::string NameText(const FrameReader& f, size_t r) {
  std::vector<uint8_t> bytes;
  for (size_t i = r; i < r + 16;) {
    const uint8_t b = f.u8(i);
    if (b == 0) break;
    if (b < 0x80) {
      bytes.push_back(b);
      ++i;
      continue;
    }
    bytes.push_back(b);
    bytes.push_back(f.u8(i + 1));  // a lead byte in the last byte takes the first byte of the time
    i += 2;
  }
  return platform::GbkToUtf8(bytes);
}

// At most 22 bytes show: a character reaching into the field's last two bytes is replaced by "...".
std::string ShortText(const FrameReader& f, size_t r) {
  std::vector<uint8_t> bytes;
  bool cut = false;
  for (size_t i = r; i < r + 24;) {
    const uint8_t b = f.u8(i);
    if (b == 0) break;
    const size_t width = b < 0x80 ? 1 : 2;
    if (i + width > r + 22) {
      cut = true;
      break;
    }
    bytes.push_back(b);
    if (width == 2) bytes.push_back(f.u8(i + 1));
    i += width;
  }
  return platform::GbkToUtf8(bytes) + (cut ? "..." : "");
}

// Offers a record to the big-prize slots: it replaces an older one of its level or fills an
// empty slot.
void OfferBigPrize(const PrizeRecord& old) {
  for (int j = 1; j <= 3; ++j) {
    PrizeRecord& b = bigPrizes[size_t(j)];
    if (b.ID == old.ID) return;
    if (b.ID < old.ID && (b.level == old.level || b.ID == 0)) {
      b = old;
      return;
    }
  }
}

int16_t FilledSlots() {
  int16_t n = 0;
  for (int j = 1; j <= 3; ++j) n += bigPrizes[size_t(j)].ID > 0;
  return n;
}

}  // namespace

void ResetPrizeState() {
  g_prize_roll_tick = 0;
  g_prize_roll = kFalse;
  g_prize_roll_pos = {0, 0};
  g_prize_pool = 0;
  prizeNeedUpdate = kFalse;
  prizeFirstRequest = kTrue;
  prizesorts = PrizeRows{};
  bigPrizes = BigPrizeSlots{};
  bigPrizeNum = 0;
}

void RollPrizeLabels() {
  const std::string s = media::NumText(g_prize_pool);
  if (!PrizeLabelsLaidOut()) {
    platform::LogWarning(kLog, "prize pool " + s + " not shown: the prize panel is not laid out");
    g_prize_roll = kFalse;
    return;
  }
  if (!g_prize_roll) {
    PlainDisplay(s);
    return;
  }
  const int len = ShownLength(s);
  const int full = int(s.size());
  uint8_t& pos = g_prize_roll_pos[0];
  uint8_t& step = g_prize_roll_pos[1];
  if (pos == 0) {
    for (int i = 0; i <= 9; ++i) {
      R().Lb_prize[i].SetCaption("");
      R().Lb_prize[i].SetVisible(false);
    }
  }
  if (pos >= len) {
    g_prize_roll = kFalse;
    return;
  }
  if (step == 10) {
    ShowLabel(kTopLabel - pos, s.substr(size_t(full - 1 - pos), 1));
    ++pos;
    step = 0;
    return;
  }
  // A mark of 0 is a roll just started: its first step is due at once.
  const int64_t now = platform::MonotonicMs();
  if (g_prize_roll_tick != 0 && now - g_prize_roll_tick <= (step < 5 ? 200 : 100)) return;
  for (int i = pos; i < len; ++i) ShowLabel(kTopLabel - i, std::to_string(step));
  ++step;
  g_prize_roll_tick = now;
}

void PrizePoolArrived(double v) {
  if (g_prize_pool > 0 && g_prize_pool != v) {
    g_prize_pool = v;
    g_prize_roll_tick = 0;
    g_prize_roll_pos = {0, 0};
    g_prize_roll = kTrue;
    return;
  }
  g_prize_roll = kFalse;
  g_prize_pool = v;
  RollPrizeLabels();
}

// 2-3 command 94; 16-19 record id, 32-bit little-endian (0: all records).
void SendCmd94(uint32_t recordId) {
  FrameWriter w;
  w.u16be(2, 94).u32le(16, recordId);
  Frame f = w.frame();
  SendRawMsg(f);
}

void SendCmd95() {
  if (G_MatchType > 1) return;
  FrameWriter w;
  w.u16be(2, 95);
  Frame f = w.frame();
  SendRawMsg(f);
}

// 16 reply kind (4: records); 17 255 = changed since the request; 18 n; from 19 the records:
//   r+0 id u32le, r+4 name 16 GBK, r+20 time u32le, r+24 text 24 GBK, r+48 short u16le,
//   r+50 long u32le, r+54 m, r+55 m x (goods id u16le, count u32le), r+55+6m level.
// A record that would run past byte 271 ends the list; the records before it are kept.
void DecodePrizeRecords(const FrameReader& f) {
  if (f.u8(16) != 4) return;
  if (f.u8(17) == 255) prizeNeedUpdate = kTrue;
  const int n = f.u8(18);
  size_t r = 19;
  for (int k = 0; k < n; ++k) {
    if (r + 55 > kLastByte) {
      platform::LogWarning(
          kLog, "prize records: record " + std::to_string(k + 1) + " of " + std::to_string(n) + " runs past the frame");
      break;
    }
    const uint8_t m = f.u8(r + 54);
    const size_t end = r + 55 + 6 * size_t(m);
    if (end > kLastByte) {
      platform::LogWarning(kLog, "prize records: the items of record " + std::to_string(k + 1) + " run past the frame");
      break;
    }
    PrizeRecord rec;
    // Every number is read unsigned: an id of 2^31 and more still sorts above the older ones.
    rec.ID = f.u32le(r);
    rec.name = NameText(f, r + 4);
    rec.time = f.u32le(r + 20);
    rec.text = ShortText(f, r + 24);
    rec.shortValue = f.u16le(r + 48);
    rec.longValue = f.u32le(r + 50);
    rec.itemCount = m;
    rec.itemIds.assign(size_t(m) + 1, 0);
    rec.itemCounts.assign(size_t(m) + 1, 0);
    for (size_t i = 1; i <= m; ++i) {
      rec.itemIds[i] = f.u16le(r + 55 + 6 * (i - 1));
      rec.itemCounts[i] = f.u32le(r + 57 + 6 * (i - 1));
    }
    rec.level = f.u8(end);
    AddPrizeRecord(rec);
    r = end + 1;
  }
  if (R().Pic_prizesort.Visible()) DrawPrizeList();
}

void AddPrizeRecord(const PrizeRecord& rec) {
  PrizeRecord old;
  bool placed = false;
  for (int i = 1; i <= 9; ++i) {
    if (prizesorts[size_t(i)].ID == rec.ID) {
      placed = true;
      break;
    }
    if (prizesorts[size_t(i)].ID < rec.ID) {
      for (int k = 9; k >= i + 1; --k) {
        if (prizesorts[size_t(k - 1)].ID > 0) {
          if (k == 9 - bigPrizeNum) old = prizesorts[size_t(k)];
          prizesorts[size_t(k)] = prizesorts[size_t(k - 1)];
        }
      }
      prizesorts[size_t(i)] = rec;
      placed = true;
      break;
    }
  }
  if (!placed) old = rec;
  if (old.level == 255 || old.ID <= 0) return;
  OfferBigPrize(old);
  bigPrizeNum = FilledSlots();
  if (bigPrizeNum > 0 && !placed) {
    const PrizeRecord& hidden = prizesorts[size_t(10 - bigPrizeNum)];
    if (hidden.level != 255 && hidden.ID > 0) OfferBigPrize(hidden);
    // The count always matches the filled slots, so that the list shows a slot as soon as it
    // is filled.
    bigPrizeNum = FilledSlots();
  }
}

std::string PrizeTimeText(uint32_t unixTime) {
  const std::time_t t = std::time_t(int64_t(unixTime) + 8 * 3600);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m-%d %H:%M", &tm);
  return buf;
}

std::string GetPrizeItemsText(const PrizeRecord& rec) {
  std::string out;
  for (size_t k = 0; k <= rec.itemCount && k < rec.itemIds.size() && k < rec.itemCounts.size(); ++k) {
    const int16_t idx = FindGoodsIndex(int32_t(rec.itemIds[k]));
    if (idx <= 0) continue;
    const GoodsItem& g = g_goods[size_t(idx)];
    out += g.name + std::to_string(rec.itemCounts[k]) + g.unit + " ";
  }
  return out;
}

void DrawPrizeList() {
  platform::PictureBox& box = R().Pic_prizesort;
  box.Cls();
  // The list is laid out at the table's scale like its box and the box's picture (the set-up
  // fits the picture to the box): the rows stand at their scaled places in a font scaled with them.
  const double sx = g_scale_x, sy = g_scale_y;
  const platform::Font font{"宋体", 10 * sy};
  for (int r = 1; r <= 9; ++r) {
    if (prizesorts[size_t(r)].ID < 1) break;
    const PrizeRecord& rec = r + bigPrizeNum > 9 ? bigPrizes[size_t(r + bigPrizeNum - 9)] : prizesorts[size_t(r)];
    const double top = (20.0 * r + 79) * sy;
    const platform::Color colour = r <= 3 ? kRowColours[r - 1] : platform::RGB(255, 255, 255);
    const std::string cells[6] = {
        PrizeTimeText(rec.time),       rec.text, rec.name, std::to_string(rec.longValue), GetPrizeItemsText(rec),
        std::to_string(rec.shortValue)};
    for (int c = 0; c < 6; ++c) {
      double w = 0, h = 0;
      platform::MeasureText(cells[c], font, w, h);
      box.Print(cells[c], kCentres[c] * sx - double(int64_t(w + 0.5)) / 2, top, font, colour);
    }
  }
}

void bt_prizesort_Click() {
  platform::PictureBox& list = R().Pic_prizesort;
  if (list.Visible()) {
    list.SetVisible(false);
    return;
  }
  if (prizeFirstRequest) {
    SendCmd94(0);
    prizeFirstRequest = kFalse;
  } else if (prizeNeedUpdate || prizesorts[1].ID == 0) {
    SendCmd94(prizesorts[1].ID);
  }
  prizeNeedUpdate = kFalse;
  DrawPrizeList();
  list.SetVisible(true);
  list.ZOrder(0);
}
