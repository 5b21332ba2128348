/*
 * Checks the WAV reader and the software mixer. ParseWave turns bytes into a WaveSound, accepting
 * 8- and 16-bit PCM in one or two channels and refusing headers that run past the bytes or formats
 * it cannot play; ReadWaveFile does the same from disk. The mixer hands out an id from Add, and
 * Play, SetVolume, Stop and Remove act on that id. Mix writes interleaved stereo 16-bit frames at
 * the mixer's rate, summing every playing sound at its volume and stretching sounds of a lower
 * rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/sound_mixer.h"
#include "platform/wave_file.h"
#include "temp_dir.h"
#include "wave_bytes.h"

namespace {

using platform::ParseWave;
using platform::WaveSound;

TEST(WaveFile, AcceptsPcmMonoAndStereo) {
  // An extensible format body: the plain 16 bytes, then the extension fields, filled out to 40
  // bytes.
  std::vector<uint8_t> ext = FmtBody(2, 44100, 16, 0xFFFE);
  PutLe(ext, 22, 2);     // extension size
  PutLe(ext, 16, 2);     // valid bits
  PutLe(ext, 3, 4);      // channel mask
  PutLe(ext, 1, 2);      // sub-format: PCM
  ext.resize(40, 0x11);  // rest of the GUID
  const std::vector<uint8_t> four{1, 2, 3, 4};
  // A copy cut short: the data chunk claims 4096 bytes, three are there (one whole frame).
  auto cut = Riff({Chunk("fmt ", FmtBody(1, 8000, 16))});
  for (uint8_t x : std::vector<uint8_t>{'d', 'a', 't', 'a', 0x00, 0x10, 0, 0, 1, 2, 3}) cut.push_back(x);
  // Raises the RIFF length by the 11 bytes just appended (8 of header, 3 of data), so only the
  // data chunk overstates its size.
  cut[4] += 11;
  auto cut_riff_long = cut;
  // Setting the second length byte to 0x10 adds 4096 to the RIFF length.
  cut_riff_long[5] = 0x10;  // the RIFF length claims the missing bytes too
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    uint16_t channels, bits;
    size_t frames;
  } cases[] = {
      {"mono 16", SimpleWave(1, 100), 1, 16, 100},
      {"stereo 16", SimpleWave(2, 100), 2, 16, 100},
      {"mono 8", Riff({Chunk("fmt ", FmtBody(1, 8000, 8)), Chunk("data", {1, 2, 3})}), 1, 8, 3},
      {"extensible", Riff({Chunk("fmt ", ext), Chunk("data", four)}), 2, 16, 1},
      // Chunks before and between, one of odd length with its pad byte.
      {"odd chunk",
       Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", FmtBody(1, 8000, 16)), Chunk("fact", {0, 0, 0, 0}),
             Chunk("data", four)}),
       1, 16, 2},
      {"partial frame", Riff({Chunk("fmt ", FmtBody(2, 8000, 16)), Chunk("data", {1, 2, 3, 4, 5, 6})}), 2, 16, 1},
      {"data cut short", cut, 1, 16, 1},
      {"data and riff cut short", cut_riff_long, 1, 16, 1},
  };
  for (const auto& c : cases) {
    WaveSound w;
    ASSERT_TRUE(ParseWave(c.bytes, w)) << c.what;
    EXPECT_EQ(w.channels, c.channels) << c.what;
    EXPECT_EQ(w.bits, c.bits) << c.what;
    // Frames counts only whole frames: 6 bytes of 16-bit stereo give one frame, and the last 2
    // bytes are dropped.
    EXPECT_EQ(w.Frames(), c.frames) << c.what;
  }
}

TEST(WaveFile, RefusesWhatItCannotPlayOrWhatRunsPastTheEnd) {
  auto long_fmt = Riff({Chunk("fmt ", FmtBody(1, 8000, 16)), Chunk("data", {1, 2})});
  // Byte 16 is the low byte of the fmt chunk's size, just after the 12-byte RIFF header and the
  // fmt id.
  long_fmt[16] = 0xFF;  // fmt length far past the file
  auto short_riff = SimpleWave();
  short_riff[4] = 20;  // the RIFF length ends inside the data chunk
  // The cases cover bytes too short for a header, a missing or late fmt chunk, lengths that run
  // past the bytes, and formats other than one or two channels of 8- or 16-bit PCM at a nonzero
  // rate.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not riff", std::vector<uint8_t>(64, 'x')},
      {"header only", Riff({})},
      {"no data", Riff({Chunk("fmt ", FmtBody(1, 8000, 16))})},
      {"data before fmt", Riff({Chunk("data", {1, 2}), Chunk("fmt ", FmtBody(1, 8000, 16))})},
      {"fmt past end", long_fmt},
      {"riff length short", short_riff},
      {"three channels", Riff({Chunk("fmt ", FmtBody(3, 8000, 16)), Chunk("data", {1, 2, 3, 4, 5, 6})})},
      {"24 bits", Riff({Chunk("fmt ", FmtBody(1, 8000, 24)), Chunk("data", {1, 2, 3})})},
      {"compressed", Riff({Chunk("fmt ", FmtBody(1, 8000, 16, 2)), Chunk("data", {1, 2})})},
      {"short fmt", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", {1, 2})})},
      {"zero rate", Riff({Chunk("fmt ", FmtBody(1, 0, 16)), Chunk("data", {1, 2})})},
  };
  for (const auto& c : cases) {
    WaveSound w;
    EXPECT_FALSE(ParseWave(c.bytes, w)) << c.what;
  }
}

TEST(WaveFile, ReadsFilesMadeBySox) {
  TempDir dir;
  // 0.1 s of a 440 Hz sine at 22050 Hz in stereo, so 2205 frames are expected.
  const std::string cmd = "sox -n -r 22050 -c 2 -b 16 '" + dir.File("s.wav") + "' synth 0.1 sine 440 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sox is not installed";
  WaveSound w;
  // The test requires ReadWaveFile to open a path joined with a backslash.
  ASSERT_TRUE(platform::ReadWaveFile(dir.path() + "\\s.wav", w));
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.sample_rate, 22050u);
  EXPECT_EQ(w.Frames(), 2205u);
  EXPECT_FALSE(platform::ReadWaveFile(dir.File("missing.wav"), w));
  // A folder is refused like a missing file.
  EXPECT_FALSE(platform::ReadWaveFile(dir.path(), w));
}

// SimpleWave always writes 22050 Hz, so the rate is overwritten afterwards to make sounds at other
// rates.
WaveSound Constant(uint16_t channels, uint32_t rate, size_t frames, int16_t value) {
  WaveSound w;
  EXPECT_TRUE(ParseWave(SimpleWave(channels, frames, value), w));
  w.sample_rate = rate;
  return w;
}

TEST(SoundMixer, SumsPlayingSoundsAtTheirVolume) {
  platform::SoundMixer mixer(22050);
  const int a = mixer.Add(Constant(1, 22050, 100, 1000));
  const int b = mixer.Add(Constant(2, 22050, 100, 4000));
  // Added but never played, so its 9999 must not show up in the mix.
  const int idle = mixer.Add(Constant(1, 22050, 100, 9999));
  (void)idle;
  mixer.Play(a, false);
  mixer.Play(b, false);
  // Volume is in hundredths of a decibel: -600 scales by 10^(-600/2000), about 0.501, so the
  // expected first sample is 1000 + 4000 × 0.501 ≈ 3005.
  mixer.SetVolume(b, -600);  // 6 dB down: about half
  std::vector<int16_t> out(20);
  // out holds 10 frames of left and right samples.
  mixer.Mix(out.data(), 10);
  EXPECT_NEAR(out[0], 1000 + 4000 * std::pow(10, -0.3), 1);
  EXPECT_EQ(out[0], out[1]);  // mono goes to both sides

  // -10000 silences a, so only b at full level remains: 4000.
  mixer.SetVolume(a, -10000);
  mixer.SetVolume(b, 0);
  mixer.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 4000);
}

TEST(SoundMixer, OnceStopsAtTheEndAndLoopingWraps) {
  platform::SoundMixer mixer(22050);
  const int once = mixer.Add(Constant(1, 22050, 30, 100));
  // At 11025 Hz the 30 frames last 60 output frames at 22050 Hz.
  const int loop = mixer.Add(Constant(1, 11025, 30, 1000));  // half rate: each frame heard twice
  mixer.Play(once, false);
  mixer.Play(loop, true);
  std::vector<int16_t> out(2 * 200);
  mixer.Mix(out.data(), 200);
  // Left samples sit at even indexes. At frame 29 both sounds are heard (100 + 1000); from frame
  // 30 only the loop is.
  EXPECT_EQ(out[2 * 29], 1100);
  EXPECT_EQ(out[2 * 30], 1000);   // the short one has ended
  EXPECT_EQ(out[2 * 199], 1000);  // the loop goes on past its 60 output frames
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));

  mixer.Stop(loop);
  mixer.Mix(out.data(), 200);
  // A stopped loop contributes nothing, so the output is silence.
  EXPECT_EQ(out[0], 0);
  mixer.Remove(loop);
  mixer.Play(loop, true);  // a removed id is ignored
  mixer.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 0);
}

TEST(SoundMixer, LoudSumsClipInsteadOfWrapping) {
  platform::SoundMixer mixer(22050);
  for (int i = 0; i < 3; ++i) mixer.Play(mixer.Add(Constant(1, 22050, 10, 20000)), false);
  std::vector<int16_t> out(2);
  mixer.Mix(out.data(), 1);
  // Three sounds of 20000 sum to 60000, beyond the 16-bit range, so the sample is held at 32767
  // instead of wrapping negative.
  EXPECT_EQ(out[0], 32767);
}

}  // namespace
