/*
 * Drives the sound routines against a recording sound device that logs each buffer and device
 * call, so tests can read what was created, played, stopped and released. Each test gets a fresh
 * folder laid out like an installed program, with the app path pointed there and any open output
 * released first; both are restored afterwards. The startup tune loops on one shared channel,
 * effects replace it there, and seat voices play on their own numbered channels beside it. Failure
 * flags on the record make single device steps fail, to show which failures switch sound off.
 */
#include "media/sound.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/services.h"
#include "platform/sound_device.h"
#include "temp_dir.h"
#include "wave_bytes.h"

namespace {

using platform::SoundRecord;

// The program runs from <root>/app; the shared sound folders lie beside it under common/.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_app_ = platform::AppPath();
    std::filesystem::create_directories(dir.File("app"));
    for (const char* sub : {"music", "zvrka", "mj"}) std::filesystem::create_directories(dir.File("common/") + sub);
    for (const char* f : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
      WriteBytes(dir.File("common/music/") + f + ".wav", SimpleWave(1));
    platform::SetAppPath(dir.File("app"));
    rec = std::make_shared<SoundRecord>();
    // The factory captures its own copy of the shared pointer, so every device it creates writes
    // into the same record the test reads.
    platform::SetSoundDeviceFactory([r = rec] { return std::make_unique<platform::RecordingSoundDevice>(r); });
    // Releasing here means no output from an earlier test is still open when this one starts.
    ReleaseDirectSound();
  }
  void TearDown() override {
    ReleaseDirectSound();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath(saved_app_);
  }

  // How the effect callers play a sound file: StopWave, PlayWave once, SetWaveVolume(3000).
  void PlayEffect(const std::string& file) {
    if (!g_sound_flg) return;
    StopWave();
    PlayWave(file, kFalse);
    SetWaveVolume(3000);
  }
  std::vector<std::string> PlayingOn(int channel) const {
    std::vector<std::string> out;
    for (const auto* b : rec->PlayingOn(channel)) out.push_back(b->file);
    return out;
  }
  // Returns the first buffer playing on the shared channel, or null when that channel is silent.
  const SoundRecord::Buffer* Shared() const {
    auto p = rec->PlayingOn(platform::kSharedChannel);
    return p.empty() ? nullptr : p.front();
  }
  // StartUpSound is expected to build sound paths in this backslash form, relative to the app
  // folder.
  std::string Music(const char* name) const { return dir.File("app") + "\\..\\common\\music\\" + name; }

  TempDir dir;
  std::shared_ptr<SoundRecord> rec;
  std::string saved_app_;
};

TEST_F(SoundTest, StartUpLoopsTheTuneAtFullVolume) {
  StartUpSound();
  EXPECT_EQ(g_sound_flg, kTrue);
  EXPECT_EQ(g_music_flg, kTrue);
  EXPECT_EQ(g_sound_files[1], Music("majiang.wav"));
  EXPECT_EQ(g_sound_files[6], Music("tishi.wav"));
  EXPECT_EQ(g_voice_dir, dir.File("app") + "\\..\\common\\zvrka\\");
  ASSERT_NE(Shared(), nullptr);
  EXPECT_EQ(Shared()->file, g_sound_files[1]);
  EXPECT_TRUE(Shared()->looping);
  // Volume 0 is the device's full level; SetWaveVolume(3000) maps to the same level.
  EXPECT_EQ(Shared()->volume, 0);

  ShutDownSound();
  EXPECT_EQ(rec->PlayingOn(platform::kSharedChannel).size(), 0u);
  EXPECT_EQ(rec->buffers.size(), 0u);  // every buffer let go with the output
}

TEST_F(SoundTest, AnEffectEndsTheTuneForGood) {
  StartUpSound();
  // PlayEffect stops the looping tune and plays the effect once on the same shared channel.
  PlayEffect(g_sound_files[2]);
  EXPECT_EQ(PlayingOn(platform::kSharedChannel), std::vector<std::string>{g_sound_files[2]});
  EXPECT_FALSE(Shared()->looping);
  EXPECT_EQ(rec->buffers.size(), 1u);  // the tune's buffer was released, not kept
  PlayEffect(g_sound_files[3]);
  EXPECT_EQ(PlayingOn(platform::kSharedChannel), std::vector<std::string>{g_sound_files[3]});
  EXPECT_EQ(rec->Events("play").size(), 3u);  // tune, dapai, qupai: the tune never came back
}

TEST_F(SoundTest, VolumeRange) {
  StartUpSound();
  const struct {
    int32_t volume, want;
  } cases[] = {{0, -3000}, {1500, -1500}, {3000, 0}, {3001, 0}, {-1, 0}, {100000, 0}};
  for (const auto& c : cases) {
    SetWaveVolume(3000);
    SetWaveVolume(c.volume);
    EXPECT_EQ(Shared()->volume, c.want) << c.volume;
  }
  EXPECT_EQ(g_sound_flg, kTrue);
}

TEST_F(SoundTest, StopWaveRewindsAndKeepsTheBuffer) {
  InitDirectSound();
  StopWave();  // nothing played yet: nothing happens
  EXPECT_TRUE(rec->events.empty());
  EXPECT_EQ(g_sound_flg, kTrue);

  LoadSoundPaths();
  PlayWave(g_sound_files[4], kFalse);
  StopWave();
  EXPECT_EQ(rec->Events("stop").size(), 1u);
  EXPECT_EQ(rec->Events("rewind").size(), 1u);
  // StopWave only rewinds, so the one buffer is still there for a later play.
  EXPECT_EQ(rec->buffers.size(), 1u);
}

TEST_F(SoundTest, FilesThatCannotPlayStopThePreviousSoundAndKeepSoundOn) {
  StartUpSound();
  // A RIFF tag followed by a truncated header, and a two-channel file, are both written beside the
  // startup files.
  WriteBytes(dir.File("common/music/broken.wav"), {'R', 'I', 'F', 'F', 1, 2});
  WriteBytes(dir.File("common/music/stereo.wav"), SimpleWave(2));
  for (const char* name : {"missing.wav", "broken.wav"}) {
    PlayEffect(Music(name));
    // Even a file that cannot play stops and releases what was on the shared channel, here the
    // startup tune.
    EXPECT_EQ(Shared(), nullptr) << name;
    EXPECT_TRUE(rec->buffers.empty()) << name;
    EXPECT_EQ(g_sound_flg, kTrue) << name;
    SetWaveVolume(3000);  // no shared buffer: ignored
    StopWave();
    EXPECT_EQ(g_sound_flg, kTrue) << name;
  }
  // Stereo files play on the shared buffer too.
  PlayEffect(Music("stereo.wav"));
  EXPECT_EQ(PlayingOn(platform::kSharedChannel), std::vector<std::string>{Music("stereo.wav")});
}

TEST_F(SoundTest, DeviceFailuresOnTheSharedBufferSwitchSoundOff) {
  const struct {
    const char* what;
    // Points to the failure flag on the record that this case turns on.
    bool SoundRecord::*fail;
    void (*step)();
  } cases[] = {
      {"stop", &SoundRecord::fail_stop, [] { StopWave(); }},
      {"rewind", &SoundRecord::fail_rewind, [] { StopWave(); }},
      {"volume", &SoundRecord::fail_volume, [] { SetWaveVolume(3000); }},
      {"stop before play", &SoundRecord::fail_stop, [] { PlayWave(g_sound_files[2], kFalse); }},
      {"release before play", &SoundRecord::fail_release, [] { PlayWave(g_sound_files[2], kFalse); }},
  };
  for (const auto& c : cases) {
    // Each case starts from reset globals, no open output and an empty record, so only the startup
    // tune's buffer has been created when the step runs.
    ResetGlobals();
    ReleaseDirectSound();
    *rec = SoundRecord{};
    StartUpSound();
    (*rec).*c.fail = true;
    c.step();
    EXPECT_EQ(g_sound_flg, kFalse) << c.what;
    // A failed play step leaves nothing new playing.
    EXPECT_EQ(rec->Events("create").size(), 1u) << c.what;
  }
}

TEST_F(SoundTest, SeatVoicesPlayOnTheirOwnChannels) {
  StartUpSound();
  for (const char* f : {"v27101201.wav", "v27201202.wav", "v27301303.wav"})
    WriteBytes(dir.File("common/zvrka/") + f, SimpleWave(1));
  PlaySeatVoice(g_voice_dir + "v27101201.wav", 1);
  PlaySeatVoice(g_voice_dir + "v27201202.wav", 2);
  // Voices overlap one another and the tune, at 8 dB down, once.
  EXPECT_EQ(PlayingOn(1), std::vector<std::string>{g_voice_dir + "v27101201.wav"});
  EXPECT_EQ(PlayingOn(2), std::vector<std::string>{g_voice_dir + "v27201202.wav"});
  EXPECT_EQ(Shared()->file, g_sound_files[1]);
  // Two voice buffers plus the shared tune buffer.
  EXPECT_EQ(rec->buffers.size(), 3u);
  for (const auto* b : rec->PlayingOn(1)) {
    EXPECT_FALSE(b->looping);
    EXPECT_EQ(b->volume, -800);
  }
  // A new voice on a channel replaces the one before it.
  PlaySeatVoice(g_voice_dir + "v27301303.wav", 1);
  EXPECT_EQ(PlayingOn(1), std::vector<std::string>{g_voice_dir + "v27301303.wav"});
  // Other channels do nothing; a missing file empties the channel; device errors are ignored.
  const size_t before = rec->events.size();
  PlaySeatVoice(g_voice_dir + "v27101201.wav", 4);
  PlaySeatVoice(g_voice_dir + "v27101201.wav", -1);
  // Channels 4 and -1 add no event at all, not even a stop.
  EXPECT_EQ(rec->events.size(), before);
  PlaySeatVoice(g_voice_dir + "v99.wav", 2);
  EXPECT_TRUE(PlayingOn(2).empty());
  rec->fail_stop = rec->fail_release = rec->fail_volume = true;
  PlaySeatVoice(g_voice_dir + "v27101201.wav", 1);
  // Only the newest buffer on channel 1 is checked, since with stop and release failing the
  // earlier voice is not required to be gone.
  EXPECT_EQ(PlayingOn(1).back(), g_voice_dir + "v27101201.wav");
  EXPECT_EQ(g_sound_flg, kTrue);
}

TEST_F(SoundTest, VoiceNamesComeOnlyFromLettersAndDigits) {
  StartUpSound();
  WriteBytes(dir.File("common/zvrka/v27101202.wav"), SimpleWave(1));
  PlayerDetail who;
  who.voiceSet = "27";
  who.voiceCode = "10";
  who.sex = 1;
  who.voiceKind = 2;
  // The name is v, then voiceSet, voiceCode, sex and voiceKind, then the suffix: v + 27 + 10 + 1 +
  // 2 + 02.wav.
  EXPECT_EQ(VoiceFile(who, "02.wav"), g_voice_dir + "v27101202.wav");
  PlayEffect(VoiceFile(who, "02.wav"));
  EXPECT_EQ(Shared()->file, g_voice_dir + "v27101202.wav");

  // Profile texts from the server that would reach outside the voice folder open nothing.
  for (const char* bad : {"..\\..\\music\\dapai", "../x", "2 7", "二七", "27.", "a\\b"}) {
    who.voiceSet = bad;
    const size_t before = rec->events.size();
    PlayEffect(VoiceFile(who, "02.wav"));
    PlaySeatVoice(VoiceFile(who, "02.wav"), 0);
    // Neither a create nor a refuse event appears, so a rejected name never reaches the device.
    for (size_t i = before; i < rec->events.size(); ++i) EXPECT_NE(rec->events[i].op, "create") << bad;
    for (size_t i = before; i < rec->events.size(); ++i) EXPECT_NE(rec->events[i].op, "refuse") << bad;
  }
  EXPECT_EQ(g_sound_flg, kTrue);
}

// This machine, like CI, has no audio output: sound switches itself off and nothing fails.
TEST_F(SoundTest, WithoutAudioOutputSoundSwitchesOff) {
  platform::SetSoundDeviceFactory(nullptr);
  // With the real device factory restored, the test runs only where opening an output fails.
  if (platform::OpenSoundDevice()) GTEST_SKIP() << "this machine has an audio output";
  StartUpSound();
  EXPECT_EQ(g_sound_flg, kFalse);
  // With sound off, each of these calls returns without any failure and sound stays off.
  PlayWave(g_sound_files[2], kFalse);
  StopWave();
  SetWaveVolume(3000);
  PlaySeatVoice(g_sound_files[2], 0);
  ShutDownSound();
  EXPECT_EQ(g_sound_flg, kFalse);
}

}  // namespace
