#include "media/controls/move_word.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "media/controls/pass_over.h"
#include "platform/log.h"

namespace {

constexpr platform::Color kRed = 0x0000FF;  // background and key colour
constexpr platform::Color kInk = 0xFFFFFF;  // any opaque colour: only the coverage counts
// Window timers never run faster than this; a smaller or negative speed gets it.
constexpr int kMinTimerMs = 10;

bool IsKey(platform::Color c) { return (c & 0xFFFFFF) == kRed; }

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// `under` with the coverage of `cover` taken out of it: what drawing in the key colour leaves,
// with glyph edges fading to transparency instead of to red.
platform::Picture CutOut(const platform::Picture& under, const platform::Picture& cover) {
  const int w = under.Width(), h = under.Height();
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = under.Pixel(x, y);
      const uint32_t a = (c >> 24) * (255 - (cover.Pixel(x, y) >> 24)) / 255;
      px[size_t(y) * w + x] = a == 0 ? 0 : (a << 24 | (c & 0xFFFFFF));
    }
  return platform::Picture::FromArgb(w, h, px);
}

// Opaque wherever anything shows, so that soft glyph edges are painted whole rather than cut
// at half coverage.
platform::Picture ShapeOf(const platform::Picture& p) {
  const int w = p.Width(), h = p.Height();
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = (p.Pixel(x, y) >> 24) ? 0xFF000000 : 0;
  return platform::Picture::FromArgb(w, h, px);
}

}  // namespace

moveWord::moveWord(platform::Container* parent) : platform::CustomControl(parent) {
  font_.name = "宋体";
  font_.size = 16;
  OnPaint = [this](platform::Surface& s) { s.DrawPicture(kept_, 0, 0); };
  timer_.OnTimer = [this] { Tick(); };
}

int moveWord::InnerWidth() const { return std::max(0, int(std::lround(Width()))); }
int moveWord::InnerHeight() const { return std::max(0, int(std::lround(Height()))); }

int16_t moveWord::FontSize() const { return int16_t(std::lround(font_.size)); }

void moveWord::FontSize(int16_t points) {
  if (points >= 25) points = 24;
  else if (points <= 8) points = 8;
  font_.size = points;
}

void moveWord::BackPic(const platform::Picture& p) {
  back_ = p;
  back_keyed_ = p.WithKeyColor(kRed);  // null for a null picture
  if (p.IsNull()) return;
  Move(Left(), Top(), p.Width(), p.Height());
  SetShape(ShapeOf(back_keyed_));
}

double moveWord::Add(const std::string& text, platform::Color color, platform::Color shadowColor, uint8_t priority) {
  std::string line = TrimBlanks(text);
  if (line.empty()) return 0;
  // One slot stays free: a write index that caught up with the read index would make the whole
  // ring look empty and lose every waiting message.
  if (Queued() >= kRingSlots - 1) {
    platform::LogWarning("mj.media", "message strip full, line dropped: " + line);
    return 0;
  }
  // Add and the tick both run on the UI thread and never interleave, so there is no switching
  // tick to wait for (waiting inside the master tick would stall the pump).
  const double id = ++last_id_;
  int slot = write_;
  if (priority) {
    // Directly behind the message on display (none shows while the tick count is 0): the
    // waiting messages from there on move back one slot.
    slot = count_ > 0 ? (read_ + 1) % kRingSlots : read_;
    for (int i = write_; i != slot; i = (i + kRingSlots - 1) % kRingSlots)
      ring_[i] = std::move(ring_[(i + kRingSlots - 1) % kRingSlots]);
  }
  write_ = int16_t((write_ + 1) % kRingSlots);
  ring_[slot] = Message{id, std::move(line), color, shadowColor};
  if (!timer_.Enabled()) {
    timer_.SetInterval(std::max<int>(interval_, kMinTimerMs));
    timer_.SetEnabled(true);
    count_ = 0;
    total_ = 0;
  }
  return id;
}

// Ticks that carry the text (two blanks ahead of it) from the right edge until it has left the
// strip. Held below INT32_MAX so that the tick count, which runs to total + 1, cannot overflow.
int32_t moveWord::TickTotalFor(const std::string& text) const {
  double tw = 0, th = 0;
  platform::MeasureText("  " + text, font_, tw, th);
  const int64_t span = std::llround(std::max(0.0, tw)) + InnerWidth();
  return int32_t(std::min<int64_t>(span / step_ + 1, INT32_MAX - 1));
}

void moveWord::Tick() {
  if (count_ == 0) {
    if (read_ == write_) return;
    current_ = ring_[read_];
    total_ = TickTotalFor(current_.text);
    PrintText(current_.text, current_.color, current_.shadow);
    count_ = 1;
    return;
  }
  if (count_ > total_) {
    // State first: the host may queue the next message from its handler.
    const double id = current_.id;
    count_ = 0;
    read_ = int16_t((read_ + 1) % kRingSlots);
    PassOverHostErrors("moveWord", [&] {
      if (OnEndShow) OnEndShow(id);
    });
    return;
  }
  PrintText(current_.text, current_.color, current_.shadow);
  ++count_;
}

void moveWord::PrintText(const std::string& text, platform::Color color, platform::Color shadowColor) {
  const int w = InnerWidth(), h = InnerHeight();
  platform::Picture frame = platform::RenderPicture(w, h, [&](platform::Surface& s) {
    if (!back_keyed_.IsNull()) s.DrawPicture(back_keyed_, 0, 0, w, h, 0, 0, back_keyed_.Width(), back_keyed_.Height());
  });
  if (!frame.IsNull() && !text.empty()) {
    double tw = 0, th = 0;
    platform::MeasureText(text, font_, tw, th);
    // Left-aligned from the top-left corner, in a box that runs to the strip's right edge.
    auto line = [&](double x, double y, platform::Color c) {
      const double bw = std::max(0.0, w - x);
      if (IsKey(c)) {
        const platform::Picture cover = platform::RenderPicture(
            w, h, [&](platform::Surface& s) { s.DrawText(text, x, y, bw, th, kInk, font_, 0); });
        frame = CutOut(frame, cover);
      } else {
        const platform::Picture under = frame;
        frame = platform::RenderPicture(w, h, [&](platform::Surface& s) {
          s.DrawPicture(under, 0, 0);
          s.DrawText(text, x, y, bw, th, c & 0xFFFFFF, font_, 0);
        });
      }
    };
    const double x = w - double(step_) * count_, y = 2;
    if (shadow_) line(x, y, shadowColor);
    line(x - 1, y - 1, color);
  }
  kept_ = frame;
  if (!frame.IsNull()) SetShape(ShapeOf(frame));
  platform::CustomControl::Refresh();
}

std::vector<std::string> moveWord::QueuedTexts() const {
  std::vector<std::string> out;
  for (int i = read_; i != write_; i = (i + 1) % kRingSlots) out.push_back(ring_[size_t(i)].text);
  return out;
}

std::vector<platform::Color> moveWord::QueuedColors() const {
  std::vector<platform::Color> out;
  for (int i = read_; i != write_; i = (i + 1) % kRingSlots) out.push_back(ring_[size_t(i)].color);
  return out;
}
