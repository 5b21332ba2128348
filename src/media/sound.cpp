#include "media/sound.h"

#include <array>
#include <memory>

#include "core/state_media.h"
#include "core/state_shared.h"
#include "platform/program_reset.h"
#include "platform/services.h"
#include "platform/sound_device.h"

namespace {

// The output and its buffers; 0 stands for no buffer.
struct SoundObjects {
  std::unique_ptr<platform::SoundDevice> device;
  int shared = 0;
  std::array<int, 4> seat{};
};

SoundObjects& S() {
  static SoundObjects s;
  return s;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Voice names are built from profile texts that come from the server: a name with anything
// but letters and digits could lead out of the voice folder, so it plays nothing.
bool MayOpen(const std::string& file) {
  const std::string& dir = g_voice_dir;
  if (dir.empty() || file.compare(0, dir.size(), dir) != 0) return true;
  const std::string name = file.substr(dir.size());
  if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".wav") != 0) return false;
  for (size_t i = 0; i + 4 < name.size(); ++i)
    if (!IsAsciiAlnum(name[i])) return false;
  return true;
}

}  // namespace

void LoadSoundPaths() {
  static const char* const kFiles[] = {"majiang.wav", "dapai.wav", "qupai.wav", "xipai.wav", "zhise.wav", "tishi.wav"};
  const std::string app = platform::AppPath();
  for (int i = 1; i <= 6; ++i) g_sound_files[i] = app + "\\..\\common\\music\\" + kFiles[i - 1];
  g_voice_dir = app + "\\..\\common\\zvrka\\";
}

void InitDirectSound() {
  // Once open, the output is kept until the program ends.
  if (!S().device) S().device = platform::OpenSoundDevice();
  if (!S().device) g_sound_flg = kFalse;
  else platform::AddResetStep("sound", ReleaseDirectSound);
}

void PlayWave(const std::string& file, int16_t looping) {
  SoundObjects& s = S();
  if (s.shared) {
    bool ok = s.device->Stop(s.shared);
    ok = s.device->Release(s.shared) && ok;
    s.shared = 0;
    if (!ok) {
      g_sound_flg = kFalse;
      return;
    }
  }
  // From here on a failure only means that nothing plays.
  if (!s.device || !MayOpen(file)) return;
  const int id = s.device->CreateBuffer(platform::kSharedChannel, file);
  if (!id) return;
  s.shared = id;
  s.device->Play(id, looping != 0);
}

void StopWave() {
  SoundObjects& s = S();
  if (!s.shared) return;
  if (!s.device->Stop(s.shared) || !s.device->Rewind(s.shared)) g_sound_flg = kFalse;
}

void SetWaveVolume(int32_t volume) {
  SoundObjects& s = S();
  if (!s.shared || volume < 0 || volume > 3000) return;
  if (!s.device->SetVolume(s.shared, volume - 3000)) g_sound_flg = kFalse;
}

void PlaySeatVoice(const std::string& file, int16_t channel) {
  SoundObjects& s = S();
  if (channel < 0 || channel > 3 || !s.device) return;
  int& buf = s.seat[size_t(channel)];
  if (buf) {
    s.device->Stop(buf);
    s.device->Release(buf);
    buf = 0;
  }
  if (!MayOpen(file)) return;
  buf = s.device->CreateBuffer(channel, file);
  if (!buf) return;
  s.device->Play(buf, false);
  s.device->SetVolume(buf, -800);
}

std::string VoiceFile(const PlayerDetail& who, const std::string& ending) {
  return g_voice_dir + "v" + who.voiceSet + who.voiceCode + std::to_string(who.sex) + std::to_string(who.voiceKind) +
         ending;
}

void StartUpSound() {
  g_music_flg = kTrue;
  g_sound_opt1 = kTrue;
  g_sound_flg = kTrue;
  LoadSoundPaths();
  if (g_sound_flg) {
    InitDirectSound();
    StopWave();
    PlayWave(g_sound_files[1], kTrue);
    SetWaveVolume(3000);
  }
}

// No music segment is ever loaded, so there is nothing to stop; the step stays in the shutdown
// order so that one would stop there.
void StopMusicSegment() {}

void ShutDownSound() {
  if (g_music_flg) StopMusicSegment();
  if (g_sound_flg) StopWave();
  ReleaseDirectSound();
}

void ReleaseDirectSound() {
  SoundObjects& s = S();
  if (s.device) {
    if (s.shared) s.device->Release(s.shared);
    for (int b : s.seat)
      if (b) s.device->Release(b);
  }
  s = SoundObjects{};
}
