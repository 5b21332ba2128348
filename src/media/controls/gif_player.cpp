/*
 * Loads GIF bytes from a file, an array, a picture or a download into `gif_`, builds frame 1 at
 * once and frames 2..n either right away or on a deferred tick, then plays them on a single timer.
 * That timer serves both the deferred build and playback, told apart by `timerKind_`. Each tick
 * disables it, advances `currentFrame_`, composes that frame into `shownPic_`, repaints and
 * re-arms it with the new frame's delay. Paint draws `shownPic_` scaled by `scaleX_` and
 * `scaleY_`, which come from the stretch mode. `currentFrame_` 0 is the shared "nothing loaded or
 * stopped" state that most methods check first. Host handlers are always called through
 * `PassOverHostErrors`.
 */
#include "media/controls/gif_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "media/controls/pass_over.h"
#include "media/gif_encode.h"
#include "platform/gif_picture.h"
#include "platform/services.h"

namespace {
constexpr int kBuildDelayMs = 20;  // the deferred build runs this long after the load
// `MinFrameDelay` clamps into this range: 5 becomes 10, and 40000 becomes 32700.
constexpr int kMinDelayFloor = 10, kMinDelayCeiling = 32700;
}  // namespace

ucAniGIF::ucAniGIF(platform::Container* parent) : platform::CustomControl(parent) {
  OnPaint = [this](platform::Surface& s) {
    Draw(s);
    // Raised after every paint that shows the last frame, not once per pass.
    if (currentFrame_ == frameCount_) {
      PassOverHostErrors("ucAniGIF", [&] {
        if (OnReportOver) OnReportOver(currentFrame_);
      });
    }
  };
  OnResize = [this] { ApplyResizeRule(); };
  timer_.OnTimer = [this] { OnTick(); };
}

// `RemoteDone` holds a weak copy of `alive_`; it expires when the members are destroyed, which is
// how a handler that destroyed the control is noticed.
ucAniGIF::~ucAniGIF() {
  *alive_ = false;
  OnPaint = nullptr;
  OnResize = nullptr;
  ClearGIF();
}

// ---- loading -------------------------------------------------------------------------------

void ucAniGIF::ClearGIF() {
  // The timer stops first so no tick runs against cleared frames; `frameCount_` is left alone, but
  // `FrameCount` reads 0 while `currentFrame_` is 0.
  StartStopTimer(TimerKind::Stop);
  gif_.Clear();
  currentFrame_ = 0;
  buildPending_ = false;
  frame1Mirrored_ = false;
  shownPic_ = platform::Picture();
}

// Clears, parses and builds frame 1 (and the rest now, or 20 ms later). Returns the frame
// count, 0 on failure with the control left empty.
int ucAniGIF::LoadGIFBuffer(std::vector<uint8_t> bytes) {
  // Clearing before parsing means a failed load leaves the control empty, never showing the
  // previous GIF.
  ClearGIF();
  try {
    frameCount_ = gif_.Load(std::move(bytes));
    if (frameCount_ > 0) gif_.BuildFirst();
  } catch (const std::exception& e) {  // out of memory: a failed load like any other
    platform::LogWarning("mj.media", std::string("GIF load failed: ") + e.what());
    frameCount_ = 0;
  }
  if (frameCount_ == 0) {
    // Discards whatever partial state `Load` or `BuildFirst` left behind.
    ClearGIF();
    return 0;
  }
  currentFrame_ = 1;
  ComputeScale(false);
  // Example: DelayAnimation 1 with 10 frames shows frame 1, mirrored and composed now, and builds
  // frames 2..10 on the tick 20 ms later; `playState_` reads 1 meanwhile.
  if (delayAnimation_ != 0 && frameCount_ > 1) {
    gif_.ApplyMirror(0, mirrored_, 1, 1, false);
    frame1Mirrored_ = true;
    ComposeCurrent();
    buildPending_ = true;
    StartStopTimer(TimerKind::Build);
  } else {
    // Used for a one-frame GIF or DelayAnimation 0; a failed build has already cleared the
    // control.
    if (!BuildRest()) return 0;
    FinishBuild();
  }
  Repaint();
  return frameCount_;
}

// Mirrors what the first step did not, composes frame 1 unless it is composed already, and
// starts playback unless DelayAnimation keeps it back.
void ucAniGIF::FinishBuild() {
  const bool composed = frame1Mirrored_;
  // Frames count from 1; when the deferred path already mirrored frame 1 this starts at 2, so no
  // frame is mirrored twice.
  gif_.ApplyMirror(0, mirrored_, frame1Mirrored_ ? 2 : 1, gif_.Count(), false);
  frame1Mirrored_ = false;
  if (!composed) ComposeCurrent();
  // DelayAnimation 2 or 3 leaves the animation stopped on frame 1.
  if (!(delayAnimation_ & 2)) StartStopTimer(TimerKind::Play);
}

// A pending deferred build is finished at once, as its timer would have done it.
void ucAniGIF::CompleteBuild() {
  // Runs the build synchronously; `DeferredTimerProc` also stops the build timer.
  if (buildPending_) DeferredTimerProc();
}

bool ucAniGIF::LoadAndFit(std::vector<uint8_t> bytes) {
  if (LoadGIFBuffer(std::move(bytes)) == 0) return false;
  // Only modes 1, 3 and 4 resize the control after a load; modes 0 and 2 keep its size here.
  if (stretch_ == 1 || stretch_ == 3 || stretch_ == 4) ApplyResizeRule();
  return true;
}

bool ucAniGIF::LoadAnimatedGIF_Array(const std::vector<uint8_t>& bytes) { return LoadAndFit(bytes); }

bool ucAniGIF::LoadAnimatedGIF_Array(const std::vector<std::vector<uint8_t>>& rows) {
  std::vector<uint8_t> all;
  // Rows are joined in order; empty rows add nothing.
  for (const auto& r : rows) all.insert(all.end(), r.begin(), r.end());
  return LoadAndFit(std::move(all));
}

bool ucAniGIF::LoadAnimatedGIF_File(const std::string& path) {
  std::vector<uint8_t> bytes;
  // The `unique_ptr` closes the file on every path.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(platform::MapPath(path).c_str(), "rb"), &std::fclose);
  if (f && std::fseek(f.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(f.get());
    // A size of 0, an error (-1), a size over `kGifMaxBytes` or a short read leaves `bytes` empty,
    // so `LoadAndFit` returns false.
    if (size > 0 && size_t(size) <= media::kGifMaxBytes && std::fseek(f.get(), 0, SEEK_SET) == 0) {
      bytes.resize(size_t(size));
      if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) bytes.clear();
    }
  }
  // A file that cannot be read loads nothing: the control is left empty, never with the GIF it
  // had before.
  return LoadAndFit(std::move(bytes));
}

void ucAniGIF::AnimatedGIF(const platform::Picture& p) {
  // The frame count returned by the load is ignored.
  LoadGIFBuffer(platform::GifBytesOf(p));
  Repaint();
}

platform::Picture ucAniGIF::AnimatedGIF() const {
  if (currentFrame_ == 0) return platform::Picture();
  try {
    return platform::PictureFromGifBytes(media::FrameToGIF(gif_, currentFrame_));
  } catch (const std::exception&) {
    return platform::Picture();  // no picture rather than a failed read
  }
}

// ---- remote loading ------------------------------------------------------------------------

void ucAniGIF::LoadAnimatedGIF_Remote(const std::string& address) {
  if (address.empty()) return;
  // The handlers are replaced on each call and capture `this`.
  download_.OnComplete = [this](const std::vector<uint8_t>& body) { RemoteDone(body); };
  download_.OnFailure = [this](const std::string& why) {
    platform::LogWarning("mj.media", "GIF download failed: " + why);
    RaiseRemoteFailure();
  };
  // A download that cannot start fails at once.
  if (!download_.Start(address)) RaiseRemoteFailure();
}

void ucAniGIF::RaiseRemoteFailure() {
  PassOverHostErrors("ucAniGIF", [&] {
    if (OnRemoteLoadFailure) OnRemoteLoadFailure();
  });
}

void ucAniGIF::RemoteDone(const std::vector<uint8_t>& body) {
  // The signature check is case-insensitive, so "GIF89a" and "gif89a" both pass.
  if (body.size() <= 14) {
    RaiseRemoteFailure();
    return;
  }
  std::string sig(body.begin(), body.begin() + 6);
  for (char& c : sig) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (sig != "gif89a" && sig != "gif87a") {
    RaiseRemoteFailure();
    return;
  }
  // Logical screen size, little-endian: bytes 0x40 0x01 give 320.
  const int screenW = body[6] | body[7] << 8, screenH = body[8] | body[9] << 8;
  bool cancel = false;
  // The weak copy is taken before the handler runs; if the handler destroys the control, it
  // expires and nothing further touches members.
  std::weak_ptr<bool> alive = alive_;
  PassOverHostErrors("ucAniGIF", [&] {
    if (OnRemoteLoadComplete) OnRemoteLoadComplete(float(screenW), float(screenH), cancel);
  });
  if (alive.expired() || cancel) return;
  LoadAndFit(body);
}

// ---- properties ----------------------------------------------------------------------------

int32_t ucAniGIF::FrameCount() const { return currentFrame_ ? frameCount_ : 0; }

int32_t ucAniGIF::LoopsRemaining() const {
  if (currentFrame_ == 0) return -1;
  // Example: loops 3 with one pass done gives 2.
  if (loops() == 0) return 0;
  return loops() - loopsDone_;
}

void ucAniGIF::loops(int32_t count) {
  if (count == loops()) return;
  // Widening to 64 bits lets `INT32_MIN` take its absolute value: 2147483648 is then clamped to
  // `INT32_MAX`.
  gif_.Info().loopCount = int32_t(std::min<int64_t>(std::llabs(int64_t(count)), INT32_MAX));
}

void ucAniGIF::MinFrameDelay(int32_t ms) { minFrameDelay_ = std::clamp(ms, kMinDelayFloor, kMinDelayCeiling); }

void ucAniGIF::DelayAnimation(int32_t value) {
  if (value >= 0 && value <= 3) delayAnimation_ = value;
}

void ucAniGIF::MouseIcon(const platform::Picture& p) {
  mouseIcon_ = p;
  if (p.IsNull()) SetMousePointer(0);
}

void ucAniGIF::Stretch(int32_t mode) {
  if (mode < 0 || mode > 4 || mode == stretch_) return;
  // A pending build finishes first; the animation is paused, rescaled and then resumed only if it
  // was playing.
  CompleteBuild();
  const int32_t was = playState_;
  stretch_ = mode;
  Action(2);
  ApplyResizeRule();
  if (was == 1) StartStopTimer(TimerKind::Play);
  else Repaint();
}

void ucAniGIF::Mirrored(int32_t style) {
  if (style < 0 || style > 3) return;
  // With nothing loaded, the style is only stored.
  if (currentFrame_ == 0) {
    mirrored_ = style;  // applied by the next build
    return;
  }
  if (style == mirrored_) return;
  CompleteBuild();
  const int32_t was = playState_;
  Action(2);
  // Re-mirrors every frame from the old style to the new one.
  gif_.ApplyMirror(mirrored_, style, 1, gif_.Count(), true);
  mirrored_ = style;
  UpdateShownPicture();
  if (was == 1) StartStopTimer(TimerKind::Play);
  else Repaint();
}

void ucAniGIF::Action(int32_t what) {
  if (currentFrame_ == 0 || what < 0 || what > 4) return;
  CompleteBuild();
  switch (what) {
    // Frame 0 hides the picture, and later Actions are ignored until the next load.
    case 0:
      StartStopTimer(TimerKind::Stop);
      loopsDone_ = 0;
      currentFrame_ = 0;
      Repaint();
      break;
    case 1: StartStopTimer(TimerKind::Play); break;
    case 2:
      // Pausing sets `playState_` directly; `StartStopTimer(Stop)` would set it to 0 and lose the
      // difference between paused and stopped.
      if (playState_ != 0) {
        timer_.SetEnabled(false);
        timerKind_ = TimerKind::Stop;
        playState_ = 2;
      }
      break;
    case 3:
      StartStopTimer(TimerKind::Stop);
      // Wraps around: with 5 frames, stepping from frame 5 gives frame 1.
      currentFrame_ = currentFrame_ >= gif_.Count() ? 1 : currentFrame_ + 1;
      playState_ = 2;
      ComposeCurrent();
      Repaint();
      break;
    case 4:
      StartStopTimer(TimerKind::Stop);
      loopsDone_ = 0;
      currentFrame_ = 1;
      ComposeCurrent();
      Repaint();
      StartStopTimer(TimerKind::Play);
      break;
  }
}

void ucAniGIF::Refresh() { Repaint(); }

// ---- the timer -----------------------------------------------------------------------------

// Stop ends whatever runs. Play and the deferred build start only from a state other than
// playing, with a current frame, and for play only with more than one frame: a one-frame GIF
// never runs a timer.
void ucAniGIF::StartStopTimer(TimerKind kind) {
  if (kind == TimerKind::Stop) {
    timer_.SetEnabled(false);
    timerKind_ = TimerKind::Stop;
    playState_ = 0;
    return;
  }
  // Already playing (or building): a second start does not restart the interval.
  if (playState_ == 1) return;
  playState_ = 0;
  // `playState_` is reset before these checks, so a refused start leaves the animation stopped
  // rather than paused.
  if (currentFrame_ == 0 || (gif_.Count() <= 1 && kind != TimerKind::Build)) return;
  timerKind_ = kind;
  if (kind == TimerKind::Build) {
    timer_.SetInterval(kBuildDelayMs);
    timer_.SetEnabled(true);
  } else {
    StartPlayTimer();
  }
  playState_ = 1;
}

// The current frame stays its own delay, but never less than MinFrameDelay.
void ucAniGIF::StartPlayTimer() {
  timerKind_ = TimerKind::Play;
  // Example: a frame delay of 20 ms with MinFrameDelay 50 waits 50 ms.
  timer_.SetInterval(std::max(gif_.Frame(currentFrame_).delayMs, minFrameDelay_));
  timer_.SetEnabled(true);
}

void ucAniGIF::OnTick() {
  // Each tick disables the timer; playback re-arms it with the next frame's delay.
  timer_.SetEnabled(false);
  if (timerKind_ == TimerKind::Build) DeferredTimerProc();
  else if (timerKind_ == TimerKind::Play) AnimationTimerProc();
}

// Frames 2..n; a build that cannot finish (out of memory) leaves the control empty.
bool ucAniGIF::BuildRest() {
  try {
    gif_.BuildRest();
    return true;
  } catch (const std::exception& e) {
    platform::LogWarning("mj.media", std::string("GIF build failed: ") + e.what());
    // `LoadGIFBuffer` then returns 0 because `frameCount_` is 0.
    ClearGIF();
    frameCount_ = 0;
    Repaint();
    return false;
  }
}

void ucAniGIF::DeferredTimerProc() {
  StartStopTimer(TimerKind::Stop);
  buildPending_ = false;
  if (!BuildRest()) return;
  FinishBuild();
  Repaint();
}

// One frame on. Passing the last frame is a wrap; the wrap that completes the last pass stops
// the animation (nothing is shown) and raises LoopsEnded instead of going on.
void ucAniGIF::AnimationTimerProc() {
  bool wrap = false;
  // Example: with 4 frames, 4 goes to 5, which becomes 1 with a wrap.
  if (++currentFrame_ > gif_.Count()) {
    currentFrame_ = 1;
    wrap = true;
  }
  bool again = true;
  if (gif_.Count() == 1) {
    loopsDone_ = 1;
    playState_ = 0;
    again = false;
  } else if (wrap && loops() != 0 && ++loopsDone_ >= loops()) {
    StartStopTimer(TimerKind::Stop);
    currentFrame_ = 0;
    loopsDone_ = 0;
    again = false;
  }
  if (currentFrame_ > 0) ComposeCurrent();
  Repaint();
  if (again) {
    StartPlayTimer();
    return;
  }
  // Raised after the repaint, and only when playback does not go on.
  PassOverHostErrors("ucAniGIF", [&] {
    if (OnLoopsEnded) OnLoopsEnded();
  });
}

// ---- composition and drawing ---------------------------------------------------------------

void ucAniGIF::ComposeCurrent() {
  gif_.ComposeFrame(currentFrame_);
  UpdateShownPicture();
}

void ucAniGIF::UpdateShownPicture() {
  shownPic_ = gif_.Shown().empty() ? platform::Picture()
                                   : platform::Picture::FromArgb(gif_.ShownWidth(), gif_.ShownHeight(), gif_.Shown());
}

void ucAniGIF::Draw(platform::Surface& s) const {
  if (currentFrame_ == 0 || shownPic_.IsNull()) return;
  // Offsets and sizes are scaled and rounded half to even: scale 1.5 on a width of 5 gives 7.5,
  // which rounds to 8.
  const int x = media::RoundHalfEven(double(scaleX_) * gif_.ShownLeft());
  const int y = media::RoundHalfEven(double(scaleY_) * gif_.ShownTop());
  const int w = media::RoundHalfEven(double(scaleX_) * gif_.ShownWidth());
  const int h = media::RoundHalfEven(double(scaleY_) * gif_.ShownHeight());
  // A frame scaled down to nothing is skipped.
  if (w <= 0 || h <= 0) return;
  s.DrawPicture(shownPic_, x, y, w, h, 0, 0, shownPic_.Width(), shownPic_.Height());
}

platform::Picture ucAniGIF::Shown() const {
  return platform::RenderPicture(InnerWidth(), InnerHeight(), [this](platform::Surface& s) { Draw(s); });
}

void ucAniGIF::Repaint() { platform::CustomControl::Refresh(); }

// Negative sizes count as 0.
int ucAniGIF::InnerWidth() const { return std::max(0, int(std::lround(Width()))); }
int ucAniGIF::InnerHeight() const { return std::max(0, int(std::lround(Height()))); }

void ucAniGIF::ComputeScale(bool resize) {
  if (currentFrame_ == 0) return;
  int w = InnerWidth(), h = InnerHeight();
  // `w` and `h` come back as the control size the mode wants.
  media::ScaleToStretchMode(stretch_, gif_.Info().width, gif_.Info().height, w, h, scaleX_, scaleY_);
  if (!resize) return;
  // Setting the size causes a resize of its own, which must not start the rule again.
  resizing_ = true;
  Move(Left(), Top(), w, h);
  resizing_ = false;
}

void ucAniGIF::ApplyResizeRule() {
  // Skips the resize that `Move` triggers inside `ComputeScale`.
  if (currentFrame_ == 0 || resizing_) return;
  ComputeScale(true);
}

// ---- mouse, show and hide ------------------------------------------------------------------

void ucAniGIF::HandleMouseDown(int button, int shift, double x, double y) {
  PassOverHostErrors("ucAniGIF", [&] {
    // Rounded down: 3.7 gives 3, and -0.5 gives -1.
    if (OnMouseDown) OnMouseDown(button, shift, std::floor(x), std::floor(y));
  });
}
void ucAniGIF::HandleMouseMove(int button, int shift, double x, double y) {
  PassOverHostErrors("ucAniGIF", [&] {
    if (OnMouseMove) OnMouseMove(button, shift, std::floor(x), std::floor(y));
  });
}
void ucAniGIF::HandleMouseUp(int button, int shift, double x, double y) {
  PassOverHostErrors("ucAniGIF", [&] {
    if (OnMouseUp) OnMouseUp(button, shift, std::floor(x), std::floor(y));
  });
}

// The current frame is kept across a pause, so showing resumes where hiding left off.
void ucAniGIF::HandleShow() { StartStopTimer(TimerKind::Play); }

// Pauses; this is ignored when nothing is loaded.
void ucAniGIF::HandleHide() { Action(2); }
