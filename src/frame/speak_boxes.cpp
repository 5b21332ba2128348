#include "frame/speak_boxes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/globals.h"
#include "core/window_order.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/window_registry.h"
#include "play/claim_display.h"
#include "results/results_hooks.h"
#include "table/main_form.h"

namespace {

// The design ran its fade timer at 1 ms, which the platform's timer resolution turned into one
// step every 15.6 ms or so. Steps are counted from the time the showing began, so a busy event
// loop delays a step but never stretches or shortens the whole fade.
constexpr int kFadeStepMs = 16;
constexpr int kSlideEveryMs = 10;
constexpr double kSlideStep = 2;  // 30 twips

std::vector<std::unique_ptr<SpeakBoxWindow>>& Boxes() {
  static std::vector<std::unique_ptr<SpeakBoxWindow>> boxes;
  return boxes;
}

// Design pictures and label places (pixels at scale 1) of the phrase slots 0-3.
const char* const kPhrasePictures[4] = {"speakbox_0.gif", "speakbox_1.gif", "speakbox_2.gif", "speakbox_3.gif"};
constexpr double kLabelAt[4][2] = {
    {260 / 15.0, 180 / 15.0}, {570 / 15.0, 350 / 15.0}, {450 / 15.0, 620 / 15.0}, {270 / 15.0, 470 / 15.0}};

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

struct TableRect {
  double left, top, width, surfaceWidth;
};
TableRect Table() {
  auto& w = MainForm();
  return {w.form.Left(), w.form.Top(), w.form.Width(), w.Pic1.Width()};
}

// A score bubble (slots 4-7) slides 60 design pixels to the place where it is read, and ends
// there clear of what the player reads beside it: a side seat's just below the claim word that
// the win put up over that seat (the word shows while the bubble fades in), the own seat's just
// above the claim buttons and the own hand, whichever is higher (a hover raises a hand tile by
// 10). The clearance is more than one slide step, by which the last step may pass the end.
constexpr double kScoreSlide = 60;
constexpr double kClearance = 4;
constexpr double kHoverRaise = 10;

// The Top at which a score bubble of this height ends its slide, in screen pixels.
double ScoreBubbleEnd(int slot, double height) {
  auto& w = MainForm();
  const double surfaceTop = Table().top + w.Pic1.Top();
  if (slot == 4) {
    double clearAbove = w.Operation[0].Top();
    if (custom[0].handY > 0) clearAbove = std::min(clearAbove, custom[0].handY - kHoverRaise);
    return surfaceTop + clearAbove - kClearance - height;
  }
  const WordBox word = ClaimWordBox(slot - 4);
  return surfaceTop + word.top + word.height + kClearance;
}

// Slots 0, 1, 4, 5 leave to the left; 2, 3, 6, 7 leave upwards.
bool ParksLeft(int slot) { return slot % 4 < 2; }

void ParkFirst(SpeakBoxWindow& b, int slot) {
  const TableRect t = Table();
  const double W = b.form.Width(), H = b.form.Height();
  switch (slot % 4) {
    case 0: b.form.Move(-W, t.top + Y(570)); break;
    case 1: b.form.Move(-W, t.top + Y(200)); break;
    case 2: b.form.Move(t.left + X(410), -H); break;
    default: b.form.Move(t.left + X(760), -H); break;
  }
}

// The region of a picture: in each row, runs of pixels that differ from the key colour, each run
// ending before the next key-coloured pixel; the last column never belongs to it.
platform::Picture RegionOf(const platform::Picture& pic, uint32_t key) {
  const int w = pic.Width(), h = pic.Height();
  std::vector<uint32_t> argb(size_t(w) * size_t(h), 0);
  const int cols = w - 1;
  for (int y = 0; y < h; ++y) {
    int start = -1;
    for (int x = 0; x <= cols; ++x) {
      const bool keyed = pic.Pixel(x, y) == key;
      if (!keyed && start == -1) start = x;
      if (start != -1 && (x >= cols || keyed)) {
        for (int k = start; k < x; ++k) argb[size_t(y) * size_t(w) + size_t(k)] = 0xFF000000u;
        start = -1;
      }
    }
  }
  return platform::Picture::FromArgb(w, h, argb);
}

void Shape(SpeakBoxWindow& b, const platform::Picture& pic, platform::Color keyColour) {
  b.form.Hide();
  if (pic.IsNull()) return;
  b.form.SetPicture(pic);
  b.form.SetWidth(pic.Width());
  b.form.SetHeight(pic.Height());
  // Every caller passes 0: the top-left pixel names the colour that is cut away.
  uint32_t key = pic.Pixel(0, 0);
  if (keyColour >= 1) key = 0xFF000000u | (keyColour & 0xFF) << 16 | (keyColour & 0xFF00) | (keyColour >> 16 & 0xFF);
  b.form.SetRegion(RegionOf(pic, key), platform::RGB(1, 2, 3));
}

void Unload(const SpeakBoxWindow* box) {
  platform::ForgetLoadedWindow(box);
  auto& v = Boxes();
  v.erase(std::remove_if(v.begin(), v.end(), [box](const auto& b) { return b.get() == box; }), v.end());
}

}  // namespace

SpeakBoxWindow::SpeakBoxWindow() {
  form.SetCaption("speakbox");
  form.SetBorderStyle(0);
  // A bubble only shows: the keys stay with the table whenever one shows.
  form.SetShowOnly(true);
  labPhrase.SetBackStyle(0);
  labPhrase.SetWordWrap(true);
  platform::Font f;
  f.size = 10.5;
  labPhrase.SetFont(f);
  labPhrase.SetForeColor(platform::RGB(60, 30, 0));
  tmrFadeIn.SetInterval(kFadeStepMs);
  tmrFadeIn.OnTimer = [this] { OnFadeTimer(); };
}

void SpeakBoxWindow::showMe(int seat, const std::string& phrase, int16_t p, int16_t in, int16_t out, int16_t hold) {
  // Clear before it moves into view: nothing of an earlier showing flashes at the new place.
  SetWindowAlpha(*this, 0);
  slot = int16_t(seat);
  slideStamp = platform::TickCount();
  if (slideStamp == 0) slideStamp = 1;  // 0 means "no slide"
  const TableRect t = Table();
  const double W = form.Width(), H = form.Height();
  switch (seat) {
    case 0: form.Move(t.left + X(100), t.top + Y(570)); break;
    case 1: form.Move(t.left + X(70), t.top + Y(200)); break;
    case 2: form.Move(t.left + X(410), t.top + Y(70)); break;
    case 3: form.Move(t.left + X(760), t.top + Y(200)); break;
    case 4: form.Move(t.left + (t.width - W) / 2, ScoreBubbleEnd(4, H) - Y(kScoreSlide)); break;
    case 5: form.Move(t.left + X(195), ScoreBubbleEnd(5, H) + Y(kScoreSlide)); break;
    case 6: form.Move(t.left + (t.surfaceWidth - W) / 2, ScoreBubbleEnd(6, H) + Y(kScoreSlide)); break;
    case 7: form.Move(t.left + t.width - W - X(175), ScoreBubbleEnd(7, H) + Y(kScoreSlide)); break;
    default: break;
  }
  perc = p;
  fadeIn = in;
  fadeOut = out;
  showTime = hold;
  labPhrase.SetCaption(phrase);
  counter = 0;
  fadeStartMs_ = platform::MonotonicMs();
  stepsDone_ = 0;
  tmrFadeIn.SetEnabled(true);
}

void SpeakBoxWindow::OnFadeTimer() {
  const int64_t due = (platform::MonotonicMs() - fadeStartMs_) / kFadeStepMs;
  while (stepsDone_ < due && tmrFadeIn.Enabled()) {
    ++stepsDone_;
    FadeStep();
  }
}

void SpeakBoxWindow::FadeStep() {
  counter = int16_t(counter + fadeIn);
  if (slot >= 4 && slot <= 7 && slideStamp > 0) {
    const uint32_t now = platform::TickCount();
    if (uint32_t(now - slideStamp) >= uint32_t(kSlideEveryMs)) {
      slideStamp = now == 0 ? 1 : now;
      const double top = form.Top(), end = ScoreBubbleEnd(slot, form.Height());
      if (slot == 4 && end > top) form.SetTop(top + kSlideStep);
      if (slot != 4 && end < top) form.SetTop(top - kSlideStep);
    }
  }
  if (counter < perc) SetWindowAlpha(*this, counter);
  if (counter > perc + showTime) {
    perc = int16_t(perc - fadeOut);
    SetWindowAlpha(*this, perc);  // the last, negative value is ignored there
    if (perc <= 1) {
      tmrFadeIn.SetEnabled(false);
      labPhrase.SetCaption("");
      // Parked, the bubble has nothing to show: at opacity 0 it is not mapped at all, so no drag of
      // the table brings it into view. It goes first: a window manager would pull a mapped window
      // moved off the screen back onto its edge.
      SetWindowAlpha(*this, 0);
      if (ParksLeft(slot)) form.SetLeft(-2 * form.Width());
      else form.SetTop(-2 * form.Height());
    }
  }
}

SpeakBoxWindow* FindSpeakBox(int slot) {
  const std::string tag = "speak" + std::to_string(slot);
  for (auto& b : Boxes())
    if (b->Tag == tag) return b.get();
  return nullptr;
}

void ReShapeForm(SpeakBoxWindow& w, const platform::Picture& picture, platform::Color keyColour) {
  Shape(w, picture, keyColour);
}

void NewSpeakBox(int slot, const platform::Picture& picture) {
  if (SpeakBoxWindow* old = FindSpeakBox(slot)) {
    if (slot > 3) ReShapeForm(*old, picture, 0);
    return;
  }
  auto b = std::make_unique<SpeakBoxWindow>();
  b->Tag = "speak" + std::to_string(slot);
  const platform::Picture pic = slot >= 0 && slot <= 3 ? media::GetWindowPic(kPhrasePictures[slot]) : picture;
  Shape(*b, pic, 0);
  b->labPhrase.SetCaption("  ");
  ParkFirst(*b, slot);
  if (slot >= 0 && slot <= 3) b->labPhrase.Move(X(kLabelAt[slot][0]), Y(kLabelAt[slot][1]), X(140), Y(50));
  SetTopMost(*b, true);
  // Nothing to show until its first showing: not mapped, wherever it is parked.
  SetWindowAlpha(*b, 0);
  // A bubble only shows something; a click on it belongs to the table below (a score bubble
  // slides over tiles and may pass over a button that the player reaches for while it shows).
  b->form.SetClickThrough(true);
  // The table's own: kept over it, even where a window manager lifts a focused table that fills
  // the screen over every window kept on top, and minimised with it.
  b->form.Show(MainForm().form);
  const SpeakBoxWindow* box = b.get();
  platform::RegisterLoadedWindow(box, "speakbox", kRankSpeakBubbles, [box] { Unload(box); });
  Boxes().push_back(std::move(b));
}

void SetWindowAlpha(SpeakBoxWindow& w, int alpha) {
  if (alpha < 0 || alpha > 255) return;
  w.opacity = alpha;
  w.form.SetOpacity(alpha);
}

void SetTopMost(SpeakBoxWindow& w, bool onTop) { w.form.SetTopMost(onTop); }

int SpeakBoxCount() { return int(Boxes().size()); }

void UnloadSpeakBoxes() {
  std::vector<const SpeakBoxWindow*> bubbles;
  for (const auto& b : Boxes())
    if (b->form.Caption() == "speakbox") bubbles.push_back(b.get());
  for (const auto* b : bubbles) Unload(b);
}

void InstallSpeakBoxHooks() {
  ResultsHooks().resetBubble = [](int slot) {
    if (SpeakBoxWindow* b = FindSpeakBox(slot)) {
      b->tmrFadeIn.SetEnabled(false);
      SetWindowAlpha(*b, 0);
      b->form.Hide();
      SetTopMost(*b, true);
    }
  };
  ResultsHooks().showBubble = [](int slot, const platform::Picture& picture) {
    NewSpeakBox(slot, picture);
    if (SpeakBoxWindow* b = FindSpeakBox(slot)) {
      b->showMe(slot, "", 210, 8, 4, 2000);
      b->form.Show();
    }
  };
}
