// Sound output in place of the platform's sound buffers: WAV files loaded into buffers, each
// played once or looping, stopped, rewound and attenuated in hundredths of a decibel (0 full
// volume, negative quieter). A buffer belongs to a channel: the shared buffer or one of the
// four seat-voice channels. Tests install a recording device in place of the real output.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

constexpr int kSharedChannel = -1;  // effects, voices and music; seat channels are 0-3

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Loads a WAV file into a new stopped buffer; 0 when the file is missing, unreadable or not
  // a PCM sound we play.
  virtual int CreateBuffer(int channel, const std::string& path) = 0;
  // Each of these returns false when the device fails the step.
  virtual bool Release(int buffer) = 0;
  virtual bool Play(int buffer, bool looping) = 0;
  virtual bool Stop(int buffer) = 0;
  virtual bool Rewind(int buffer) = 0;
  virtual bool SetVolume(int buffer, int32_t hundredths_db) = 0;
};

// Opens the default audio output through the installed factory (the real output unless a test
// installed another); nullptr when there is no output.
std::unique_ptr<SoundDevice> OpenSoundDevice();
using SoundDeviceFactory = std::function<std::unique_ptr<SoundDevice>()>;
void SetSoundDeviceFactory(SoundDeviceFactory factory);  // empty: the real output again

// ---- recording device (tests) ----------------------------------------------------------------

struct SoundEvent {
  std::string op;  // "create", "refuse", "play", "stop", "rewind", "volume", "release"
  int channel = 0;
  std::string file;
  bool looping = false;
  int32_t volume = 0;
};

// What a recording device heard, shared with the test that installed it. The fail_ switches
// make the matching step report a device failure.
struct SoundRecord {
  struct Buffer {
    int channel = 0;
    std::string file;
    bool playing = false;
    bool looping = false;
    int32_t volume = 0;
  };
  std::vector<SoundEvent> events;
  std::map<int, Buffer> buffers;  // live buffers by id
  bool fail_stop = false, fail_rewind = false, fail_volume = false, fail_release = false;

  // Files playing now on a channel, in the order they were created.
  std::vector<const Buffer*> PlayingOn(int channel) const;
  std::vector<SoundEvent> Events(const std::string& op) const;
};

// Loads files like the real device (a file it cannot read is refused) and plays nothing.
class RecordingSoundDevice : public SoundDevice {
 public:
  explicit RecordingSoundDevice(std::shared_ptr<SoundRecord> record) : rec_(std::move(record)) {}
  int CreateBuffer(int channel, const std::string& path) override;
  bool Release(int buffer) override;
  bool Play(int buffer, bool looping) override;
  bool Stop(int buffer) override;
  bool Rewind(int buffer) override;
  bool SetVolume(int buffer, int32_t hundredths_db) override;

 private:
  SoundRecord::Buffer* Find(int buffer);
  void Log(const char* op, int buffer);
  std::shared_ptr<SoundRecord> rec_;
  int next_id_ = 1;
};

}  // namespace platform
