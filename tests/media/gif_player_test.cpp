// The animated GIF player on the virtual clock: load and deferred build, the timer rule, loops,
// Action, stretch and mirror changes, the load methods and their failures, remote loading
// against a loopback HTTP server, and the frame read back as a picture.
#include "media/controls/gif_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "control_fixture.h"
#include "gif_bytes.h"
#include "media/gif_frames.h"
#include "platform/clock.h"
#include "platform/gif_picture.h"
#include "platform/http_get.h"
#include "platform/resources.h"
#include "support/http_server.h"
#include "temp_dir.h"

using giftest::GifBytes;
using giftest::GlobalColour;
using platform::vclock::Advance;

namespace {

// `frames` frames of 4 x 4, frame k all index k, each with its delay (hundredths) and disposal
// 1; a loop extension when loops >= 0.
std::vector<uint8_t> Numbered(int frames, int delayCs, int loops = -1) {
  // The logical screen matches the frame size, so each frame covers the whole 4 x 4 image.
  GifBytes g(4, 4);
  if (loops >= 0) g.Loop(loops);
  // Frame k is uniformly index k, so the colour of any shown pixel identifies the frame on screen.
  for (int k = 1; k <= frames; ++k) g.Control(1, delayCs).Image(0, 0, 4, 4, uint8_t(k));
  return g.End().bytes();
}

// (1, 1) lies inside every 4 x 4 frame. The result is the ARGB pixel of the picture the control
// currently shows.
uint32_t Colour(const ucAniGIF& p, int x = 1, int y = 1) { return p.Shown().Pixel(x, y); }
// Adds opaque alpha so the value compares equal to what Picture::Pixel returns for that palette
// index.
uint32_t FrameColour(int k) { return 0xFF000000u | GlobalColour(k); }

// A player on a shown form, 4 x 4 at (10, 10), so the resize rule keeps its size.
struct Player {
  ctltest::ShownForm form;
  ucAniGIF gif{&form.form};
  // Counts OnLoopsEnded calls, to check it fires once when the last pass ends.
  int loopsEnded = 0;
  // Every frame number OnReportOver passes, in order, as paints report it.
  std::vector<int> reports;
  Player() {
    gif.Move(10, 10, 4, 4);
    gif.OnLoopsEnded = [this] { ++loopsEnded; };
    gif.OnReportOver = [this](int32_t f) { reports.push_back(f); };
  }
};

// Real-time pumping for transfers that run on Qt's network thread.
bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  // Transfers finish in real time, so each 2 ms round first runs whatever the virtual clock has
  // queued and then checks for completion.
  for (int waited = 0; waited < ms; waited += 2) {
    platform::vclock::RunUntilQuiet();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A last check after the time runs out, so work done in the final sleep is not missed.
  return done();
}

}  // namespace

TEST(GifPlayer, FrameOneAtLoadTheRestTwentyMsLaterThenFrameDelays) {
  Player p;
  ASSERT_TRUE(p.gif.LoadAnimatedGIF_Array(Numbered(3, 10)));
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  EXPECT_EQ(Colour(p.gif), FrameColour(1));
  EXPECT_TRUE(p.gif.BuildPending());
  EXPECT_EQ(p.gif.Action(), 1) << "playing while the build is pending";
  // While frames 2 and 3 are unbuilt, the timer runs at 20 ms to do the deferred build rather than
  // advance frames.
  EXPECT_EQ(p.gif.TimerInterval(), 20);
  Advance(19);
  EXPECT_TRUE(p.gif.BuildPending());
  Advance(1);
  EXPECT_FALSE(p.gif.BuildPending());
  // Once built, the interval is frame 1's delay: 10 hundredths = 100 ms.
  EXPECT_EQ(p.gif.TimerInterval(), 100);
  Advance(99);
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  Advance(1);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
  EXPECT_EQ(Colour(p.gif), FrameColour(2));

  // Frame 1 is mirrored before the others exist; the style reads back as it was set.
  p.gif.Mirrored(1);
  // Reloading while the style is 1 mirrors frame 1 at load, yet the rest is still deferred.
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  EXPECT_TRUE(p.gif.BuildPending());
  EXPECT_EQ(p.gif.Mirrored(), 1);

  // DelayAnimation 0 builds everything at load and plays at once; 2 builds later and waits.
  p.gif.DelayAnimation(0);
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  // With DelayAnimation 0, nothing is deferred and the timer runs straight at the frame delay.
  EXPECT_FALSE(p.gif.BuildPending());
  EXPECT_EQ(p.gif.TimerInterval(), 100);
  p.gif.DelayAnimation(2);
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  Advance(20);
  EXPECT_FALSE(p.gif.BuildPending());
  // DelayAnimation 2 still builds after 20 ms, but leaves the state at 0 with no timer until
  // Action(1).
  EXPECT_EQ(p.gif.Action(), 0);
  EXPECT_FALSE(p.gif.TimerRunning());
  Advance(500);
  EXPECT_EQ(p.gif.CurrentFrame(), 1) << "no autoplay";
  p.gif.Action(1);
  Advance(100);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
}

TEST(GifPlayer, ALoopCountOfTwoPlaysTwoPassesThenShowsNothing) {
  Player p;
  p.gif.DelayAnimation(0);
  // Delay 5 hundredths = 50 ms, so each Advance(50) below moves exactly one frame.
  ASSERT_TRUE(p.gif.LoadAnimatedGIF_Array(Numbered(3, 5, 2)));
  EXPECT_EQ(p.gif.loops(), 2);
  std::vector<int> seen = {p.gif.CurrentFrame()};
  std::vector<int> remaining = {p.gif.LoopsRemaining()};
  for (int i = 0; i < 8; ++i) {
    Advance(50);
    seen.push_back(p.gif.CurrentFrame());
    remaining.push_back(p.gif.LoopsRemaining());
  }
  // Two passes of frames 1-3. The tick after the sixth frame ends the last pass, and the frame
  // becomes 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2, 3, 0, 0, 0}));
  // The count drops by one as the first pass wraps, and reads -1 once all passes are done.
  EXPECT_EQ(remaining, (std::vector<int>{2, 2, 2, 1, 1, 1, -1, -1, -1}));
  EXPECT_EQ(p.loopsEnded, 1);
  EXPECT_EQ(p.gif.Action(), 0);
  EXPECT_EQ(p.gif.FrameCount(), 0);
  EXPECT_TRUE(p.gif.Shown().Pixel(1, 1) == 0) << "nothing shown";
  EXPECT_TRUE(p.gif.AnimatedGIF().IsNull());
  // Neither play nor restart can bring anything back, because the frames are gone.
  p.gif.Action(1);
  p.gif.Action(4);
  Advance(500);
  EXPECT_EQ(p.gif.Action(), 0) << "no frame is current: every Action is ignored";
  EXPECT_FALSE(p.gif.TimerRunning());

  // Without a loop extension it plays on.
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 5));
  // 30 steps of 50 ms are ten passes of three frames, so it ends back on frame 1. The count stays
  // 0 and OnLoopsEnded does not fire again.
  Advance(50 * 30);
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  EXPECT_EQ(p.gif.LoopsRemaining(), 0);
  EXPECT_EQ(p.loopsEnded, 1);
}

TEST(GifPlayer, FramesStayTheirDelayButNeverLessThanMinFrameDelay) {
  Player p;
  p.gif.DelayAnimation(0);
  const std::vector<uint8_t> zero = Numbered(3, 0), seventy = Numbered(3, 7);
  p.gif.LoadAnimatedGIF_Array(zero);
  // A delay of 0 does not mean zero: the timer uses MinFrameDelay, whose default is 50 ms.
  EXPECT_EQ(p.gif.TimerInterval(), 50) << "a delay of 0 plays at the default MinFrameDelay";
  Advance(49);
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  Advance(1);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);

  struct Case {
    int32_t set, stored;
  } cases[] = {{5, 10}, {40000, 32700}, {10, 10}, {-3, 10}, {120, 120}};
  for (const Case& c : cases) {
    p.gif.MinFrameDelay(c.set);
    EXPECT_EQ(p.gif.MinFrameDelay(), c.stored) << c.set;
  }
  p.gif.MinFrameDelay(10);
  p.gif.LoadAnimatedGIF_Array(zero);
  // Delay 0 now plays at the new minimum of 10 ms.
  EXPECT_EQ(p.gif.TimerInterval(), 10);
  p.gif.LoadAnimatedGIF_Array(seventy);
  // A delay of 7 hundredths = 70 ms is above the minimum, so it is kept.
  EXPECT_EQ(p.gif.TimerInterval(), 70);
  p.gif.MinFrameDelay(100);
  Advance(70);
  // Raising the minimum leaves the running timer alone. The next frame's 70 ms is then raised to
  // 100.
  EXPECT_EQ(p.gif.TimerInterval(), 100) << "the next frame takes the new minimum";
}

TEST(GifPlayer, AOneFrameGifRunsNoTimer) {
  Player p;
  ASSERT_TRUE(p.gif.LoadAnimatedGIF_Array(Numbered(1, 10)));
  // With only one frame, nothing is deferred, no timer runs, and the state is 0.
  EXPECT_FALSE(p.gif.BuildPending());
  EXPECT_FALSE(p.gif.TimerRunning());
  EXPECT_EQ(p.gif.Action(), 0);
  p.gif.Action(1);
  p.gif.Action(3);
  // Play and step both leave the single frame and the timer as they were.
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  EXPECT_FALSE(p.gif.TimerRunning());
  Advance(1000);
  EXPECT_EQ(Colour(p.gif), FrameColour(1));
}

TEST(GifPlayer, ActionsPlayPauseStepRestartAndStop) {
  Player p;
  // The build still happens after 20 ms, but the state stays 0, so every step below is driven by
  // hand.
  p.gif.DelayAnimation(2);  // build later, no autoplay
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  Advance(20);
  p.gif.Action(2);
  EXPECT_EQ(p.gif.Action(), 0) << "pause from state 0 stays 0";
  // Step shows the next frame and leaves the state at 2 (paused).
  p.gif.Action(3);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
  EXPECT_EQ(p.gif.Action(), 2);
  EXPECT_EQ(Colour(p.gif), FrameColour(2));
  p.gif.Action(3);
  p.gif.Action(3);
  EXPECT_EQ(p.gif.CurrentFrame(), 1) << "after the last frame comes frame 1";
  p.gif.Action(1);
  EXPECT_EQ(p.gif.Action(), 1);
  Advance(100);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
  p.gif.Action(2);
  Advance(1000);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
  EXPECT_EQ(p.gif.Action(), 2);
  // Restart goes back to frame 1 and plays.
  p.gif.Action(4);
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  EXPECT_EQ(p.gif.Action(), 1);
  // Action values outside 0-4 are ignored.
  for (int bad : {-1, 5, 99}) p.gif.Action(bad);
  EXPECT_EQ(p.gif.Action(), 1);
  // Stop clears the current frame to 0 as well as the state.
  p.gif.Action(0);
  EXPECT_EQ(p.gif.CurrentFrame(), 0);
  EXPECT_EQ(p.gif.Action(), 0);

  // Hide pauses, Show plays on.
  p.gif.DelayAnimation(1);
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  Advance(20);
  p.gif.SetVisible(false);
  EXPECT_EQ(p.gif.Action(), 2);
  Advance(500);
  EXPECT_EQ(p.gif.CurrentFrame(), 1);
  p.gif.SetVisible(true);
  EXPECT_EQ(p.gif.Action(), 1);
  Advance(100);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
}

TEST(GifPlayer, StretchChangesKeepTheFrameAndThePlayState) {
  Player p;
  p.gif.DelayAnimation(0);
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  Advance(100);
  ASSERT_EQ(p.gif.CurrentFrame(), 2);
  // Changing Stretch keeps the current frame and the play state, and the timer continues.
  p.gif.Stretch(2);
  EXPECT_EQ(p.gif.Stretch(), 2);
  EXPECT_EQ(p.gif.Action(), 1) << "a playing animation goes on";
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
  Advance(100);
  EXPECT_EQ(p.gif.CurrentFrame(), 3);
  p.gif.Action(2);
  // While paused, a Stretch change neither restarts the timer nor moves the frame.
  p.gif.Stretch(0);
  EXPECT_EQ(p.gif.Action(), 2);
  EXPECT_EQ(p.gif.CurrentFrame(), 3);
  EXPECT_FALSE(p.gif.TimerRunning());
  // Out-of-range Stretch values are ignored, and the last valid value stays.
  for (int bad : {-1, 5}) p.gif.Stretch(bad);
  EXPECT_EQ(p.gif.Stretch(), 0);

  // Stretch 1 in 200 x 100: an 85 x 85 emoticon is drawn at 100 / 85 and the control takes
  // 100 x 100.
  std::vector<uint8_t> emo;
  ASSERT_TRUE(platform::ReadResource(":/gif/668", emo));
  ucAniGIF big(&p.form.form);
  big.Move(0, 0, 200, 100);
  ASSERT_TRUE(big.LoadAnimatedGIF_Array(emo));
  // Stretch 1 keeps the aspect ratio. In 200 x 100 the height limits it, so 85 x 85 scales by 100
  // / 85 to 100 x 100.
  EXPECT_EQ(big.Width(), 100);
  EXPECT_EQ(big.Height(), 100);
  EXPECT_FLOAT_EQ(big.ScaleX(), 100.0f / 85);
  // Stretch 4: the GIF size; stretch 2 to a new size fills it.
  big.Stretch(4);
  // Stretch 4 resizes the control to the GIF's own 85 x 85.
  EXPECT_EQ(big.Width(), 85);
  big.Stretch(2);
  big.Move(0, 0, 170, 40);
  // Stretch 2 takes whatever size Move gives and scales each axis on its own: 170 / 85 = 2 and 40
  // / 85.
  EXPECT_EQ(big.Width(), 170);
  EXPECT_FLOAT_EQ(big.ScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(big.ScaleY(), 40.0f / 85);
}

TEST(GifPlayer, MirroringDrawsFramesAtTheirMirroredPlace) {
  // 100 x 4: frame 1 fills it; frame 2 is a 20 x 2 patch at (10, 1), left half 7, right half 8.
  std::vector<uint8_t> patch;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 20; ++x) patch.push_back(x < 10 ? 7 : 8);
  ctltest::ShownForm f;
  ucAniGIF g(&f.form);
  // Stretch 4 gives the control the GIF's 100 x 4 size, so mirrored x = 99 - x with no scaling.
  g.Stretch(4);
  g.DelayAnimation(0);
  g.Mirrored(1);
  ASSERT_TRUE(g.LoadAnimatedGIF_Array(
      GifBytes().Control(1, 10).Image(0, 0, 100, 4, 1).Control(1, 10).Image(10, 1, 20, 2, patch).End().bytes()));
  Advance(100);
  ASSERT_EQ(g.CurrentFrame(), 2);
  const platform::Picture shot = g.Shown();
  // The patch at x 10-29 flips to x 70-89. Its right half (8) at 20-29 lands at 70-79, and its
  // left half (7) at 80-89. Rows are not flipped.
  EXPECT_EQ(shot.Pixel(71, 1), FrameColour(8));
  EXPECT_EQ(shot.Pixel(88, 2), FrameColour(7));
  // x 15 is outside the flipped patch, so frame 1 shows there, kept by disposal 1.
  EXPECT_EQ(shot.Pixel(15, 1), FrameColour(1));
  EXPECT_EQ(g.Mirrored(), 1);
  // Mirrored values outside 0-3 are ignored.
  for (int bad : {-1, 4}) g.Mirrored(bad);
  EXPECT_EQ(g.Mirrored(), 1);
  g.Mirrored(0);
  // Unmirrored, x 11 is back inside the patch's left half.
  EXPECT_EQ(g.Shown().Pixel(11, 1), FrameColour(7));
  EXPECT_EQ(g.Action(), 1) << "playing on after the change";
}

TEST(GifPlayer, ChangesDuringTheDeferredBuildFinishItFirst) {
  // Frame 1: left half 1, right half 2 (so a double flip shows); frames 2 and 3 plain.
  std::vector<uint8_t> halves;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) halves.push_back(x < 2 ? 1 : 2);
  const std::vector<uint8_t> bytes = GifBytes(4, 4)
                                         .Control(1, 10)
                                         .Image(0, 0, 4, 4, halves)
                                         .Control(1, 10)
                                         .Image(0, 0, 4, 4, 3)
                                         .Control(1, 10)
                                         .Image(0, 0, 4, 4, 4)
                                         .End()
                                         .bytes();
  struct Change {
    const char* name;
    std::function<void(ucAniGIF&)> apply;
    int32_t stateAfter;
  } changes[] = {
      {"pause", [](ucAniGIF& g) { g.Action(2); }, 2},    {"hide", [](ucAniGIF& g) { g.SetVisible(false); }, 2},
      {"stretch", [](ucAniGIF& g) { g.Stretch(2); }, 1}, {"mirror", [](ucAniGIF& g) { g.Mirrored(1); }, 1},
      {"step", [](ucAniGIF& g) { g.Action(3); }, 2},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Player p;
    ASSERT_TRUE(p.gif.LoadAnimatedGIF_Array(bytes));
    // 10 ms is inside the 20 ms window, so the build has not yet run.
    Advance(10);
    ASSERT_TRUE(p.gif.BuildPending());
    c.apply(p.gif);
    // Each change completes the pending build before it applies.
    EXPECT_FALSE(p.gif.BuildPending());
    EXPECT_EQ(p.gif.Action(), c.stateAfter);
    p.gif.SetVisible(true);
    p.gif.Action(1);
    std::vector<uint32_t> colours;
    for (int i = 0; i < 4; ++i) {
      // (3, 1) is in frame 1's right half: index 2 unmirrored, or index 1 once flipped.
      colours.push_back(Colour(p.gif, 3, 1));
      // Advancing by the current interval moves exactly one frame per round.
      Advance(p.gif.TimerInterval());
    }
    // Frames 2 and 3 decoded, and frame 1 flipped exactly once when the style is 1.
    const bool mirrored = p.gif.Mirrored() == 1;
    const uint32_t one = FrameColour(mirrored ? 1 : 2);
    // Step moved to frame 2 before playing, so the sequence starts at index 3 and wraps to frame 1
    // on the third read.
    if (c.stateAfter == 2 && std::string(c.name) == "step") {
      EXPECT_EQ(colours, (std::vector<uint32_t>{FrameColour(3), FrameColour(4), one, FrameColour(3)}));
    } else {
      // Every other change keeps frame 1, so the reads run 1, 2, 3, then frame 1 again.
      EXPECT_EQ(colours, (std::vector<uint32_t>{one, FrameColour(3), FrameColour(4), one}));
    }
  }
}

TEST(GifPlayer, FramesAreComposedAsTheyAdvanceNotWhenPainted) {
  // Disposal 1 throughout: frame 2 adds a patch top left, frame 3 one bottom right. The form is
  // never painted in between, yet frame 3 shows both patches over frame 1.
  const std::vector<uint8_t> bytes = GifBytes(4, 4)
                                         .Control(1, 10)
                                         .Image(0, 0, 4, 4, 1)
                                         .Control(1, 10)
                                         .Image(0, 0, 1, 1, 2)
                                         .Control(1, 10)
                                         .Image(3, 3, 1, 1, 3)
                                         .End()
                                         .bytes();
  // With no shown form no paint can occur, so any composing must happen as frames advance.
  platform::Form hidden;  // never shown: nothing is ever painted
  ucAniGIF g(&hidden);
  g.Move(0, 0, 4, 4);
  g.DelayAnimation(0);
  ASSERT_TRUE(g.LoadAnimatedGIF_Array(bytes));
  // Two delays of 100 ms reach frame 3.
  Advance(200);
  ASSERT_EQ(g.CurrentFrame(), 3);
  const platform::Picture shot = g.Shown();
  // Frame 2's patch survives frame 3 because disposal 1 leaves each frame in place.
  EXPECT_EQ(shot.Pixel(0, 0), FrameColour(2));
  EXPECT_EQ(shot.Pixel(3, 3), FrameColour(3));
  // (1, 1) is covered by neither patch and still shows frame 1.
  EXPECT_EQ(shot.Pixel(1, 1), FrameColour(1));
}

TEST(GifPlayer, LoadsThatFailLeaveTheControlEmptyAndSayFalse) {
  TempDir dir;
  const std::string good = dir.File("good.gif"), big = dir.File("big.gif");
  WriteBytes(good, Numbered(3, 10));
  WriteBytes(dir.File("text.gif"),
             std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'});
  std::filesystem::copy_file(good, big);
  // Resizing extends the valid GIF with zero bytes until it is one byte past kGifMaxBytes.
  std::filesystem::resize_file(big, media::kGifMaxBytes + 1);  // a real GIF, then zeros past the cap
  struct Case {
    const char* name;
    std::function<bool(ucAniGIF&)> load;
  } cases[] = {
      {"missing file", [&](ucAniGIF& g) { return g.LoadAnimatedGIF_File(dir.File("none.gif")); }},
      {"over-large file", [&](ucAniGIF& g) { return g.LoadAnimatedGIF_File(big); }},
      {"a folder", [&](ucAniGIF& g) { return g.LoadAnimatedGIF_File(dir.path()); }},
      {"not a GIF", [&](ucAniGIF& g) { return g.LoadAnimatedGIF_File(dir.File("text.gif")); }},
      {"empty array", [](ucAniGIF& g) { return g.LoadAnimatedGIF_Array(std::vector<uint8_t>{}); }},
      {"PNG bytes",
       [](ucAniGIF& g) {
         return g.LoadAnimatedGIF_Array(
             std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
       }},
      {"a picture without GIF bytes",
       [](ucAniGIF& g) {
         // Assigning a picture has no result, so a current frame other than 0 stands in for
         // success.
         g.AnimatedGIF(ctltest::Solid(4, 4, ctltest::kRed));
         return g.CurrentFrame() != 0;
       }},
      {"no picture",
       [](ucAniGIF& g) {
         g.AnimatedGIF(platform::Picture());
         return g.CurrentFrame() != 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player p;
    // Loaded and still within the deferred build's window: the failed load must not bring the
    // previous GIF back.
    ASSERT_TRUE(p.gif.LoadAnimatedGIF_File(good));
    ASSERT_TRUE(p.gif.BuildPending());
    EXPECT_FALSE(c.load(p.gif));
    EXPECT_EQ(p.gif.CurrentFrame(), 0);
    EXPECT_EQ(p.gif.FrameCount(), 0);
    EXPECT_FALSE(p.gif.TimerRunning());
    EXPECT_EQ(p.gif.Action(), 0);
    // Passing the old build's 20 ms shows the pending build was dropped rather than run later.
    Advance(100);
    EXPECT_EQ(p.gif.CurrentFrame(), 0);
  }

  // A two-dimensional array: every row's bytes in order (the GIF padded with zeros after its
  // trailer to fill the last row).
  Player p;
  std::vector<uint8_t> bytes = Numbered(3, 10);
  // Rounds up to a multiple of 4. A 50-byte GIF becomes 52, giving 13 rows of 4.
  bytes.resize((bytes.size() + 3) / 4 * 4);
  std::vector<std::vector<uint8_t>> rows;
  for (size_t i = 0; i < bytes.size(); i += 4) rows.emplace_back(bytes.begin() + long(i), bytes.begin() + long(i + 4));
  EXPECT_TRUE(p.gif.LoadAnimatedGIF_Array(rows));
  EXPECT_EQ(p.gif.FrameCount(), 3);
  // The rows join to "GIF8GIF8GIF8", which is not a GIF, so the load fails.
  const std::vector<std::vector<uint8_t>> threeByFour(3, std::vector<uint8_t>{'G', 'I', 'F', '8'});
  EXPECT_FALSE(p.gif.LoadAnimatedGIF_Array(threeByFour));
}

TEST(GifPlayer, TheFrameOnScreenReadsBackAsAOneFrameGif) {
  Player p;
  p.gif.DelayAnimation(0);
  const std::vector<uint8_t> bytes = Numbered(3, 10);
  p.gif.LoadAnimatedGIF_Array(bytes);
  Advance(100);
  ASSERT_EQ(p.gif.CurrentFrame(), 2);
  const platform::Picture pic = p.gif.AnimatedGIF();
  ASSERT_FALSE(pic.IsNull());
  EXPECT_EQ(pic.Pixel(2, 2), FrameColour(2));
  media::GifFrames back;
  // GifBytesOf holds just the frame on screen, as a one-frame GIF.
  ASSERT_EQ(back.Load(platform::GifBytesOf(pic)), 1);
  back.BuildFirst();
  // The strip still holds frame 2's palette index, not just its colour.
  EXPECT_EQ(back.StripIndex(3, 3), 2);

  // Assigning it plays it (one frame); assigning a picture of the whole file plays the file.
  Player q;
  q.gif.AnimatedGIF(pic);
  EXPECT_EQ(q.gif.FrameCount(), 1);
  EXPECT_EQ(Colour(q.gif), FrameColour(2));
  // A picture built from the whole file's bytes carries all three frames.
  q.gif.AnimatedGIF(platform::PictureFromGifBytes(bytes));
  EXPECT_EQ(q.gif.FrameCount(), 3);
  q.gif.AnimatedGIF(platform::Picture());
  EXPECT_EQ(q.gif.FrameCount(), 0);
  EXPECT_TRUE(q.gif.AnimatedGIF().IsNull());
}

TEST(GifPlayer, PaintReportsOverOnTheLastFrame) {
  Player p;
  // The snapshot paints the form, and the paint reports 0 when no GIF is loaded.
  p.form.form.Snapshot();
  ASSERT_FALSE(p.reports.empty());
  EXPECT_EQ(p.reports.back(), 0) << "before any load";
  p.gif.DelayAnimation(0);
  p.gif.LoadAnimatedGIF_Array(Numbered(3, 10));
  p.reports.clear();
  p.form.form.Snapshot();
  // Paints report only when the last frame is current, so frame 1 of 3 gives nothing.
  EXPECT_TRUE(p.reports.empty()) << "frame 1 of 3";
  // Two 100 ms delays reach frame 3, the last.
  Advance(200);
  p.form.form.Snapshot();
  ASSERT_FALSE(p.reports.empty());
  EXPECT_EQ(p.reports.back(), 3);
  // A paint shows what was composed: twice the same picture.
  EXPECT_TRUE(p.form.form.Snapshot().Crop(10, 10, 4, 4).Pixel(1, 1) == FrameColour(3));
  EXPECT_TRUE(p.form.form.Snapshot().Crop(10, 10, 4, 4).Pixel(1, 1) == FrameColour(3));

  int clicks = 0;
  p.gif.OnClick = [&] { ++clicks; };
  // (11, 11) is inside the control at (10, 10), so a press and release inside it give one click.
  p.form.Mouse(QEvent::MouseButtonPress, 11, 11);
  p.form.Mouse(QEvent::MouseButtonRelease, 11, 11);
  EXPECT_EQ(clicks, 1);
}

TEST(GifPlayer, TwoPlayersRunTheirOwnTimers) {
  ctltest::ShownForm f;
  ucAniGIF a(&f.form), b(&f.form);
  a.Move(0, 0, 4, 4);
  b.Move(10, 0, 4, 4);
  a.DelayAnimation(0);
  b.DelayAnimation(0);
  a.LoadAnimatedGIF_Array(Numbered(4, 10));
  // a steps every 100 ms and b every 50 ms.
  b.LoadAnimatedGIF_Array(Numbered(4, 5));
  Advance(100);
  EXPECT_EQ(a.CurrentFrame(), 2);
  // b: 50 ms gives frame 2, and 100 ms gives frame 3.
  EXPECT_EQ(b.CurrentFrame(), 3);
  a.Action(2);
  Advance(100);
  EXPECT_EQ(a.CurrentFrame(), 2);
  // Pausing a leaves b's timer alone. b goes on to frame 4 at 150 ms and wraps to 1 at 200 ms.
  EXPECT_EQ(b.CurrentFrame(), 1);
  EXPECT_TRUE(b.TimerRunning());
}

TEST(GifPlayer, RemoteLoading) {
  testsupport::HttpServer server;
  const std::vector<uint8_t> gif =
      GifBytes(60, 30).Control(1, 10).Image(0, 0, 4, 4, 1).Control(1, 10).Image(0, 0, 4, 4, 2).End().bytes();
  server.Serve("/e.gif", gif, 200, "image/gif");
  // Ten bytes: a header cut off inside the screen descriptor.
  server.Serve("/ten", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});
  server.Serve("/p.png",
               std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1},
               200, "image/png");
  server.Serve("/cut.gif", gif);
  server.Misbehave("/cut.gif", testsupport::HttpServer::Fault::CutBody);
  server.Serve("/closed.gif", gif);
  server.Misbehave("/closed.gif", testsupport::HttpServer::Fault::Close);
  server.Serve("/stall.gif", gif);
  server.Misbehave("/stall.gif", testsupport::HttpServer::Fault::Stall);
  // Makes the stalled transfer fail within the pump's 5 s wait.
  platform::HttpGet::SetStallTimeoutMs(300);

  struct Case {
    const char* name;
    std::string url;
  } failures[] = {
      {"10 bytes", server.Url("/ten")},
      {"a PNG", server.Url("/p.png")},
      {"a 404 page", server.Url("/missing.gif")},
      {"a refused connection", "http://127.0.0.1:" + std::to_string(testsupport::HttpServer::ClosedPort()) + "/e.gif"},
      {"a body cut short", server.Url("/cut.gif")},
      {"a connection closed at once", server.Url("/closed.gif")},
      {"a server that never answers", server.Url("/stall.gif")},
      {"not a web address", "c:\\emoticons\\e.gif"},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    Player p;
    int failed = 0, completed = 0;
    p.gif.OnRemoteLoadFailure = [&] { ++failed; };
    p.gif.OnRemoteLoadComplete = [&](float, float, bool&) { ++completed; };
    p.gif.LoadAnimatedGIF_Remote(c.url);
    // Each failure fires OnRemoteLoadFailure exactly once, never OnRemoteLoadComplete, and loads
    // nothing.
    EXPECT_TRUE(PumpUntil([&] { return failed > 0; }));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(p.gif.CurrentFrame(), 0);
  }
  platform::HttpGet::SetStallTimeoutMs(0);

  Player p;
  float w = 0, h = 0;
  int failed = 0;
  // The completion handler writes this into its bool& out parameter. While it is true, the host
  // cancels the load.
  bool cancel = true;
  p.gif.OnRemoteLoadFailure = [&] { ++failed; };
  p.gif.OnRemoteLoadComplete = [&](float cw, float ch, bool& c) {
    w = cw;
    h = ch;
    c = cancel;
  };
  p.gif.LoadAnimatedGIF_Remote(server.Url("/e.gif"));
  EXPECT_TRUE(PumpUntil([&] { return w > 0; }));
  // The size was reported, since w is set, but the cancel leaves the control empty.
  EXPECT_EQ(p.gif.CurrentFrame(), 0) << "the host cancelled: nothing loaded";
  cancel = false;
  w = 0;
  p.gif.DelayAnimation(0);
  p.gif.LoadAnimatedGIF_Remote(server.Url("/e.gif"));
  EXPECT_TRUE(PumpUntil([&] { return w > 0; }));
  // The reported size is the logical screen, 60 x 30, not the 4 x 4 extent of the frames.
  EXPECT_EQ(w, 60.0f) << "the logical screen size of the file";
  EXPECT_EQ(h, 30.0f);
  EXPECT_EQ(p.gif.FrameCount(), 2);
  Advance(100);
  EXPECT_EQ(p.gif.CurrentFrame(), 2);
  EXPECT_EQ(failed, 0);
  // Both requests reached the server, including the one the host cancelled.
  EXPECT_EQ(server.Hits("/e.gif"), 2);
  p.gif.LoadAnimatedGIF_Remote("");  // nothing at all
  // An empty address leaves the loaded GIF in place.
  EXPECT_EQ(p.gif.FrameCount(), 2);
}
