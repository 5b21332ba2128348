// Fuzz target for WAV files: any bytes as a sound file, played by the sound code on the recording
// device (loaded into a buffer, played, its volume set, stopped), then parsed and mixed as the real
// output mixes it, once and looping, at two output rates.
#include <cstdio>
#include <memory>
#include <vector>

#include "core/globals.h"
#include "core/program_reset.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"
#include "media/sound.h"
#include "platform/sound_device.h"
#include "platform/sound_mixer.h"
#include "platform/wave_file.h"

namespace fuzztarget {

int Wav(const uint8_t* data, size_t size) {
  const std::string path = fuzzapp::Ensure() + "/fuzz.wav";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ResetProgram();
  fuzzapp::QuietProgram();
  auto record = std::make_shared<platform::SoundRecord>();
  platform::SetSoundDeviceFactory([record] { return std::make_unique<platform::RecordingSoundDevice>(record); });
  g_sound_flg = kTrue;
  InitDirectSound();
  PlayWave(path, size > 0 && data[size - 1] & 1);
  SetWaveVolume(1500);
  StopWave();

  platform::WaveSound w;
  const bool read = platform::ReadWaveFile(path, w);
  FUZZ_CHECK(read == (record->Events("create").size() == 1), "the sound code and the reader disagree on a file");
  if (read) {
    FUZZ_CHECK((w.channels == 1 || w.channels == 2) && (w.bits == 8 || w.bits == 16) && w.sample_rate > 0,
               "a format the mixer does not play was accepted");
    FUZZ_CHECK(w.data.size() % (w.channels * (w.bits / 8u)) == 0, "a part frame was kept");
    for (uint32_t rate : {44100u, 8000u}) {
      platform::SoundMixer mixer(rate);
      const int once = mixer.Add(w);
      const int loop = mixer.Add(w);
      mixer.Play(once, false);
      mixer.Play(loop, true);
      mixer.SetVolume(loop, -600);
      // Three short blocks: a short sound ends and loops within them, and each sample costs the
      // same whatever the length, so longer blocks would only slow the target.
      std::vector<int16_t> out(2 * 1024);
      for (int block = 0; block < 3; ++block) mixer.Mix(out.data(), 1024);
    }
  }
  ResetProgram();
  std::remove(path.c_str());
  return 0;
}

}  // namespace fuzztarget
