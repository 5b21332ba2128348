// Animated GIF player: plays a GIF87a/89a file, byte array or download on a window, frame 1 at
// once and the others with their own delays, looping as the file says, stretched and mirrored,
// with transparent background. Each player runs its own timer.
//
// Play states (Action read): 0 stopped, 1 playing (also while the deferred build is pending),
// 2 paused. With DelayAnimation other than 0 only frame 1 is decoded at load, the others 20 ms
// later; bit value 2 of DelayAnimation keeps playback from starting by itself. Anything that
// changes the frames or the play state while that build is pending finishes it first, so frames
// 2..n are never left undecoded and every frame is mirrored exactly once.
//
// Frames are composed when they become current (load, play tick, Action), never in paint, so a
// frame that is never painted still leaves the canvas right for the next one. Paint draws the
// composed picture, then raises reportOver when the current frame number equals the frame count
// (so 0 while nothing is loaded).
//
// Only run mode exists here: there is no form designer, so there is no design mode and no
// property bag; the creation values are MinFrameDelay 50, Stretch 1, DelayAnimation 1, Mirrored 0.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/gif_frames.h"
#include "platform/controls.h"
#include "platform/http_get.h"
#include "platform/timer.h"

class ucAniGIF : public platform::CustomControl {
 public:
  explicit ucAniGIF(platform::Container* parent);
  ~ucAniGIF() override;

  // The current frame re-encoded as a one-frame GIF picture; a null picture when no frame is
  // current.
  platform::Picture AnimatedGIF() const;
  // Plays the GIF file a picture was decoded from; a picture that keeps no GIF bytes (or none)
  // leaves the control empty.
  void AnimatedGIF(const platform::Picture& p);

  // Number of frames while a frame is current, else 0. Writing is ignored.
  int32_t FrameCount() const;
  void FrameCount(int32_t) {}
  // The GIF size in the container's units (pixels here).
  int32_t ActualWidth() const { return gif_.Info().width; }
  int32_t ActualHeight() const { return gif_.Info().height; }

  // 0 no scaling (the control is cut down to the GIF), 1 proportional fit (the control takes
  // the fitted size), 2 fill, 3 fit but never enlarged, 4 the GIF size. Other values and the
  // current one are ignored; a playing animation goes on playing.
  int32_t Stretch() const { return stretch_; }
  void Stretch(int32_t mode);
  // Shortest time a frame stays on screen, clamped to 10-32700 ms.
  int32_t MinFrameDelay() const { return minFrameDelay_; }
  void MinFrameDelay(int32_t ms);
  // The loop count (0 = endless); a new value is taken as its absolute value.
  int32_t loops() const { return gif_.Info().loopCount; }
  void loops(int32_t count);
  // -1 when no frame is current; 0 for an endless GIF; else the passes still to play.
  int32_t LoopsRemaining() const;
  // Mirror style: bit 1 left to right, bit 2 upside down. Other values are ignored.
  int32_t Mirrored() const { return mirrored_; }
  void Mirrored(int32_t style);
  // 0 stop (nothing shown until the next load), 1 play, 2 pause, 3 step one frame (paused),
  // 4 restart from frame 1. Ignored when no frame is current, and for other values.
  int32_t Action() const { return playState_; }
  void Action(int32_t what);
  // 0-3; other values and the current one are ignored. Takes effect at the next load.
  int32_t DelayAnimation() const { return delayAnimation_; }
  void DelayAnimation(int32_t value);
  // The cursor picture over the control; assigning none also sets the mouse pointer to 0.
  const platform::Picture& MouseIcon() const { return mouseIcon_; }
  void MouseIcon(const platform::Picture& p);

  // Load the whole file, or the bytes; True when at least one frame could be read. On False
  // (missing, unreadable or over-large file, no bytes, not a GIF) the control is left empty.
  bool LoadAnimatedGIF_File(const std::string& path);
  bool LoadAnimatedGIF_Array(const std::vector<uint8_t>& bytes);
  // A two-dimensional array: all its bytes, row after row.
  bool LoadAnimatedGIF_Array(const std::vector<std::vector<uint8_t>>& rows);
  // Downloads the address in the background. A body of 14 bytes or fewer, one without a GIF
  // signature, an HTTP error or a failed connection raises RemoteLoadFailure; otherwise
  // RemoteLoadComplete (logical screen width and height) lets the host cancel, and the bytes
  // are loaded. An empty address does nothing.
  void LoadAnimatedGIF_Remote(const std::string& address);
  // Repaints the control.
  void Refresh();

  std::function<void()> OnLoopsEnded;
  std::function<void(float width, float height, bool& cancel)> OnRemoteLoadComplete;
  std::function<void()> OnRemoteLoadFailure;
  std::function<void(int32_t frame)> OnReportOver;

  // What the player is doing, for tests and snapshots.
  int32_t CurrentFrame() const { return currentFrame_; }
  bool TimerRunning() const { return timer_.Enabled(); }
  int TimerInterval() const { return timer_.Interval(); }
  bool BuildPending() const { return buildPending_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  // The control as paint draws it now (without raising reportOver).
  platform::Picture Shown() const;

  // Mouse events carry x and y rounded down; the whole rectangle takes the mouse.
  void HandleMouseDown(int button, int shift, double x, double y) override;
  void HandleMouseMove(int button, int shift, double x, double y) override;
  void HandleMouseUp(int button, int shift, double x, double y) override;
  // Show plays (and resumes a pause); Hide pauses.
  void HandleShow() override;
  void HandleHide() override;

 private:
  enum class TimerKind { Stop, Play, Build };

  int LoadGIFBuffer(std::vector<uint8_t> bytes);
  bool LoadAndFit(std::vector<uint8_t> bytes);
  void ClearGIF();
  bool BuildRest();
  void FinishBuild();
  void CompleteBuild();
  void StartStopTimer(TimerKind kind);
  void StartPlayTimer();
  void OnTick();
  void AnimationTimerProc();
  void DeferredTimerProc();
  void ComposeCurrent();
  void UpdateShownPicture();
  void ApplyResizeRule();
  void ComputeScale(bool resize);
  void Draw(platform::Surface& s) const;
  void Repaint();
  void RemoteDone(const std::vector<uint8_t>& body);
  void RaiseRemoteFailure();
  int InnerWidth() const;
  int InnerHeight() const;

  media::GifFrames gif_;
  int32_t frameCount_ = 0;
  int32_t currentFrame_ = 0;
  int32_t playState_ = 0;
  int32_t loopsDone_ = 0;
  int32_t minFrameDelay_ = 50;
  int32_t stretch_ = 1;
  int32_t delayAnimation_ = 1;
  int32_t mirrored_ = 0;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  bool buildPending_ = false;
  bool frame1Mirrored_ = false;  // the first build step mirrored frame 1 before the others exist
  bool resizing_ = false;
  TimerKind timerKind_ = TimerKind::Stop;
  platform::Picture shownPic_;  // the composed current frame
  platform::Picture mouseIcon_;
  platform::Timer timer_;
  platform::HttpGet download_;
  // Lets a method notice that a host handler it called destroyed the control.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
