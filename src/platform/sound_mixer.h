// The program's own mixer: any number of loaded sounds, each playing once or looping at its own
// attenuation, summed into 16-bit stereo at the output rate. Safe to use from the audio thread
// and the UI thread at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/wave_file.h"

namespace platform {

class SoundMixer {
 public:
  explicit SoundMixer(uint32_t output_rate) : rate_(output_rate) {}

  // A new stopped sound at position 0 and full volume; ids start at 1.
  int Add(WaveSound sound);
  void Remove(int id);
  // Starts from the current position. A sound played once stops at its end and rewinds.
  void Play(int id, bool looping);
  void Stop(int id);
  void Rewind(int id);
  // Attenuation in hundredths of a decibel: 0 full volume, -10000 or less silent.
  void SetVolume(int id, int32_t hundredths_db);
  bool IsPlaying(int id) const;

  // Writes frames stereo frames (2 x frames samples) of the mix; silence when nothing plays.
  void Mix(int16_t* out, size_t frames);

 private:
  struct Voice {
    WaveSound sound;
    double pos = 0;  // in source frames
    bool playing = false;
    bool looping = false;
    float gain = 1;
  };
  uint32_t rate_;
  std::map<int, Voice> voices_;
  int next_id_ = 1;
  mutable std::mutex mu_;
};

}  // namespace platform
