/*
 * Paints a seat's score bubble on one shared canvas, then passes the canvas to the showBubble hook
 * for slot seat + 4. The slot is reset before painting. PicShowNum returns whatever was painted
 * last, also when nothing was shown.
 */
#include "results/score_bubble.h"

#include <cmath>
#include <cstdio>

#include "media/res_pic.h"
#include "platform/controls.h"
#include "results/results_hooks.h"
#include "table/main_form.h"

namespace {
constexpr int kPatternW = 84, kPatternH = 40;
constexpr int kSignW = 19, kSignH = 26;
constexpr int kPlus = 480, kMinus = 483, kGainDigits = 460, kLossDigits = 470;

platform::Picture& Canvas() {
  static platform::Picture canvas;
  return canvas;
}

// The decimal digits of the whole part of |amount|.
std::string DigitsOf(double amount) {
  const double whole = std::floor(std::fabs(amount));
  // 400 bytes hold the 309 digits of the largest double; -12.7 gives "12".
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

bool TableMinimised() { return MainFormLoaded() && MainForm().form.WindowState() == 1; }
}  // namespace

int16_t getHupaiPic(const std::string& name) {
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  // The first word found wins, so the order of the checks matters: "杠开清一色门清" gives 933.
  if (has("清碰")) return 935;
  if (has("碰碰胡")) return 932;
  if (has("清一色")) return 933;
  if (has("平胡")) return 931;
  if (has("门清")) return 934;
  return 936;
}

const platform::Picture& PicShowNum() { return Canvas(); }

void ShowScoreBubble(int16_t seat, double amount, const std::string& name) {
  if (amount == 0) return;
  const int slot = seat + 4;
  const std::string text = DigitsOf(amount);
  const int n = int(text.size());

  if (ResultsHooks().resetBubble) ResultsHooks().resetBubble(slot);

  const bool gain = amount > 0;
  // A gain of 350 has 3 digits: (3 + 1) × 19 = 76 is under 84, so the canvas is 84 × 66 and the
  // sign row starts at x = 4. A gain of 12345 makes the canvas 114 wide, with the row at 0 and the
  // pattern at 15.
  const int width = gain ? std::max((n + 1) * kSignW, kPatternW) : (n + 1) * kSignW;
  const int height = gain ? kPatternH + kSignH : kSignH;
  Canvas() = platform::RenderPicture(width, height, [&](platform::Surface& s) {
    s.FillRect(0, 0, width, height, platform::RGB(255, 255, 255));
    double x = 0;
    double y = 0;
    int digitBase = kLossDigits;
    if (gain) {
      s.DrawPicture(media::GetResPic(getHupaiPic(name), "GIF"), (width - kPatternW) / 2.0, 0, kPatternW, kPatternH, 0,
                    0, kPatternW, kPatternH);
      x = width == kPatternW ? (kPatternW - (n + 1) * kSignW) / 2.0 : 0;
      y = kPatternH;
      digitBase = kGainDigits;
    }
    s.DrawPicture(media::GetResPic(gain ? kPlus : kMinus, "GIF"), x, y, kSignW, kSignH, 0, 0, kSignW, kSignH);
    x += kSignW;
    for (char c : text) {
      // Digit pictures are numbered consecutively from the base, 0 first.
      s.DrawPicture(media::GetResPic(digitBase + (c - '0'), "GIF"), x, y, kSignW, kSignH, 0, 0, kSignW, kSignH);
      x += kSignW;
    }
  });

  // When the table is minimised, the slot stays reset and the canvas stays painted, but nothing is
  // shown.
  if (TableMinimised()) return;
  if (ResultsHooks().showBubble) ResultsHooks().showBubble(slot, Canvas());
}
