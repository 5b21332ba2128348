// Scrolling message strip: one line of text at a time scrolls from the right edge of the strip to
// its left edge, step pixels per timer tick, taken from a ring of waiting messages. Each message
// has its own text colour and an optional shadow colour; a priority message is shown next.
//
// Pure red is the strip's background and its key colour: whatever is still pure red after a
// frame is drawn is transparent (text drawn in pure red cuts a hole), so over the table only the
// text, and a background picture if one is given, shows. Glyph edges are blended against
// transparency, never against the red, so no red fringe is left around the letters.
//
// The strip raises EndShow when a message has scrolled out, and no mouse event.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/timer.h"

class moveWord : public platform::CustomControl {
 public:
  static constexpr int kRingSlots = 200;
  static constexpr platform::Color kDefaultColor = 0xFFFF80;

  explicit moveWord(platform::Container* parent);

  // Size in whole points; values of 25 and more become 24, of 8 and less become 8. Takes effect
  // at the next drawing.
  int16_t FontSize() const;
  void FontSize(int16_t points);
  // Timer period in ms. The timer starts with the first Add and never stops, so a new value
  // only matters before that.
  void speed(int16_t ms) { interval_ = ms; }
  // Draw every message twice, shadow first.
  void FontBold(bool on) { shadow_ = on; }

  // The background picture, drawn stretched behind the text with its pure red cut out. A
  // picture gives the strip its own size and shape at once; nothing is drawn until the next
  // tick. A null picture means no background.
  const platform::Picture& BackPic() const { return back_; }
  void BackPic(const platform::Picture& p);

  // Queues a message and returns its id (1, 2, 3, ... per strip). A text that is empty once its
  // blanks are trimmed, or a ring that is full, queues nothing and returns 0. A priority message
  // goes in front of every waiting message, behind the one on display: of two priority messages
  // the later is shown first.
  double Add(const std::string& text, platform::Color color = kDefaultColor,
             platform::Color shadowColor = kDefaultColor, uint8_t priority = 0);

  // Draws one frame: the text at x = inner width - step x tick count, so the text at count 0
  // starts just beyond the right edge.
  void PrintText(const std::string& text, platform::Color color, platform::Color shadowColor);

  std::function<void(double id)> OnEndShow;

  // What the strip shows now (its kept image); for tests and snapshots.
  const platform::Picture& Shown() const { return kept_; }
  // Messages in the ring, the one on display included.
  int Queued() const { return (write_ - read_ + kRingSlots) % kRingSlots; }
  // Their texts in order, the one on display first.
  std::vector<std::string> QueuedTexts() const;
  // Their colours, in the same order.
  std::vector<platform::Color> QueuedColors() const;

  void HandleMouseDown(int, int, double, double) override {}
  void HandleMouseMove(int, int, double, double) override {}
  void HandleMouseUp(int, int, double, double) override {}
  void HandleReleaseClick() override {}
  void HandleDblClick() override {}

 private:
  struct Message {
    double id = 0;
    std::string text;
    platform::Color color = 0, shadow = 0;
  };

  void Tick();
  int32_t TickTotalFor(const std::string& text) const;
  int InnerWidth() const;
  int InnerHeight() const;

  std::array<Message, kRingSlots> ring_;
  int16_t write_ = 0;
  int16_t read_ = 0;
  Message current_;
  int32_t count_ = 0;  // ticks of the message on display; 0 while none is
  int32_t total_ = 0;
  int16_t step_ = 6;
  int16_t interval_ = 100;
  bool shadow_ = false;
  double last_id_ = 0;
  platform::Picture back_;
  platform::Picture back_keyed_;  // back_ with its pure red transparent; null when none
  platform::Font font_;
  platform::Picture kept_;
  platform::Timer timer_;
};
