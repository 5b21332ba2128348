/*
 * Mixes loaded wave sounds into 16-bit stereo. Each voice keeps a fractional read position in
 * source frames, advanced by the ratio of its rate to the output rate. The control calls and Mix
 * all take mu_, so the audio thread's Mix and the UI thread's calls are serialized over voices_.
 */
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Sample of channel ch of frame i as a float in [-32768, 32767].
float Sample(const WaveSound& s, size_t i, unsigned ch) {
  // A mono sound feeds the same sample to both output channels.
  if (s.channels == 1) ch = 0;
  // Unsigned 8-bit data is centred on 128 and scaled by 256, so byte 255 gives 127 × 256 = 32512;
  // 16-bit data is read little-endian.
  if (s.bits == 8) return (float(s.data[i * s.channels + ch]) - 128.f) * 256.f;
  const uint8_t* p = &s.data[(i * s.channels + ch) * 2];
  return float(int16_t(uint16_t(p[0] | p[1] << 8)));
}

}  // namespace

int SoundMixer::Add(WaveSound sound) {
  std::lock_guard lock(mu_);
  const int id = next_id_++;
  voices_[id].sound = std::move(sound);
  return id;
}

void SoundMixer::Remove(int id) {
  std::lock_guard lock(mu_);
  voices_.erase(id);
}

void SoundMixer::Play(int id, bool looping) {
  std::lock_guard lock(mu_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.playing = true;
  it->second.looping = looping;
}

void SoundMixer::Stop(int id) {
  std::lock_guard lock(mu_);
  auto it = voices_.find(id);
  if (it != voices_.end()) it->second.playing = false;
}

void SoundMixer::Rewind(int id) {
  std::lock_guard lock(mu_);
  auto it = voices_.find(id);
  if (it != voices_.end()) it->second.pos = 0;
}

void SoundMixer::SetVolume(int id, int32_t hundredths_db) {
  std::lock_guard lock(mu_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  // Positive values clamp to 0, so gain never exceeds 1. Gain is 10^(dB/20) with dB =
  // hundredths/100, so -600 gives about 0.501.
  hundredths_db = std::min(hundredths_db, 0);
  it->second.gain = hundredths_db <= -10000 ? 0.f : float(std::pow(10.0, hundredths_db / 2000.0));
}

bool SoundMixer::IsPlaying(int id) const {
  std::lock_guard lock(mu_);
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.playing;
}

void SoundMixer::Mix(int16_t* out, size_t frames) {
  std::vector<float> acc(frames * 2, 0.f);
  {
    std::lock_guard lock(mu_);
    for (auto& [id, v] : voices_) {
      const size_t n = v.sound.Frames();
      if (!v.playing) continue;
      if (n == 0) {
        v.playing = false;
        continue;
      }
      // A 22050 Hz sound on a 44100 Hz output steps 0.5, so each source frame spans two output
      // frames.
      const double step = double(v.sound.sample_rate) / rate_;
      for (size_t f = 0; f < frames; ++f) {
        if (v.pos >= double(n)) {
          // A sound played once stops and rewinds here, and adds nothing to the rest of this
          // block.
          if (!v.looping) {
            v.playing = false;
            v.pos = 0;
            break;
          }
          v.pos = std::fmod(v.pos, double(n));
        }
        // Linear interpolation between neighbouring source frames; the last one holds.
        const size_t i = size_t(v.pos);
        const size_t j = i + 1 < n ? i + 1 : (v.looping ? 0 : i);
        const float t = float(v.pos - double(i));
        for (unsigned ch = 0; ch < 2; ++ch) {
          const float s = Sample(v.sound, i, ch) * (1 - t) + Sample(v.sound, j, ch) * t;
          acc[f * 2 + ch] += s * v.gain;
        }
        v.pos += step;
      }
    }
  }
  // The sum is kept in float so overlapping voices may exceed the 16-bit range until this single
  // clamp and round.
  for (size_t k = 0; k < frames * 2; ++k) out[k] = int16_t(std::lround(std::clamp(acc[k], -32768.f, 32767.f)));
}

}  // namespace platform
