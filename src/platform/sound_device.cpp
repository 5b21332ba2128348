/*
 * Provides sound output in two forms: a device that feeds a SoundMixer into a Qt audio sink, and a
 * recording device that only logs calls into a SoundRecord shared with tests. OpenSoundDevice
 * returns whatever the installed factory makes, and falls back to the Qt device when no factory is
 * set. The Qt device forwards each buffer call to its mixer, while the sink pulls mixed samples on
 * its own through a MixStream that never ends. The recording device keeps live buffers in the
 * record's map under its own ids and appends one event per step that succeeds.
 */
#include "platform/sound_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>

#include "platform/log.h"
#include "platform/sound_mixer.h"
#include "platform/wave_file.h"

namespace platform {

namespace {

constexpr char kCat[] = "mj.media";

// Pulled by the audio sink: every read is a fresh slice of the mix, so the stream never ends.
class MixStream : public QIODevice {
 public:
  MixStream(std::shared_ptr<SoundMixer> mixer, QObject* parent) : QIODevice(parent), mixer_(std::move(mixer)) {}
  bool isSequential() const override { return true; }
  // Reports a fixed 64 KiB on top of Qt's own buffered count, so the sink always sees data ready
  // and keeps pulling.
  qint64 bytesAvailable() const override { return (1 << 16) + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxlen) override {
    // Four bytes per frame (two 16-bit samples): a request of 4098 bytes gives 1024 frames, and
    // 4096 is returned.
    const size_t frames = size_t(maxlen / 4);
    mixer_->Mix(reinterpret_cast<int16_t*>(data), frames);
    return qint64(frames * 4);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::shared_ptr<SoundMixer> mixer_;
};

// The real output: our mixer feeding one QAudioSink in 16-bit stereo. The sink and its stream
// hang below the application object, so they go with it even if this device outlives it.
class QtSoundDevice : public SoundDevice {
 public:
  static std::unique_ptr<SoundDevice> Open() {
    // Without an application object there is nothing to parent the sink to, so no device is made.
    if (!QCoreApplication::instance()) return nullptr;
    const QAudioDevice out = QMediaDevices::defaultAudioOutput();
    if (out.isNull()) {
      LogDebug(kCat, "no audio output");
      return nullptr;
    }
    QAudioFormat fmt;
    fmt.setChannelCount(2);
    fmt.setSampleFormat(QAudioFormat::Int16);
    fmt.setSampleRate(44100);
    // Tries 44100 Hz first, then the output's preferred rate with the same 16-bit stereo layout;
    // the mixer is built for whichever rate was accepted.
    if (!out.isFormatSupported(fmt)) {
      fmt.setSampleRate(out.preferredFormat().sampleRate());
      if (!out.isFormatSupported(fmt)) {
        LogWarning(kCat, "audio output takes no 16-bit stereo");
        return nullptr;
      }
    }
    std::unique_ptr<QtSoundDevice> dev(new QtSoundDevice);
    dev->mixer_ = std::make_shared<SoundMixer>(uint32_t(fmt.sampleRate()));
    // The sink is parented to the application and the stream to the sink, so Qt deletes both with
    // it; the QPointer members then read null and the destructor skips them.
    dev->sink_ = new QAudioSink(out, fmt, QCoreApplication::instance());
    dev->stream_ = new MixStream(dev->mixer_, dev->sink_);
    dev->stream_->open(QIODevice::ReadOnly);
    dev->sink_->start(dev->stream_);
    // dev goes out of scope on this path, so its destructor stops and deletes the sink that
    // failed.
    if (dev->sink_->error() != QAudio::NoError) {
      LogWarning(kCat, "audio output failed to start");
      return nullptr;
    }
    return dev;
  }

  ~QtSoundDevice() override {
    if (sink_) {
      sink_->stop();
      delete sink_.data();
    }
  }

  int CreateBuffer(int, const std::string& path) override {
    WaveSound w;
    if (!ReadWaveFile(path, w)) return 0;
    return mixer_->Add(std::move(w));
  }
  // The mixer's steps report nothing, so these return true whatever the id.
  bool Release(int b) override { return mixer_->Remove(b), true; }
  bool Play(int b, bool looping) override { return mixer_->Play(b, looping), true; }
  bool Stop(int b) override { return mixer_->Stop(b), true; }
  bool Rewind(int b) override { return mixer_->Rewind(b), true; }
  bool SetVolume(int b, int32_t v) override { return mixer_->SetVolume(b, v), true; }

 private:
  std::shared_ptr<SoundMixer> mixer_;
  QPointer<QAudioSink> sink_;
  QPointer<MixStream> stream_;
};

SoundDeviceFactory& Factory() {
  static SoundDeviceFactory f;
  return f;
}

}  // namespace

std::unique_ptr<SoundDevice> OpenSoundDevice() {
  // An empty std::function tests false, so clearing the factory falls back to the Qt device.
  if (Factory()) return Factory()();
  return QtSoundDevice::Open();
}

void SetSoundDeviceFactory(SoundDeviceFactory factory) { Factory() = std::move(factory); }

// ---- recording device ------------------------------------------------------------------------

std::vector<const SoundRecord::Buffer*> SoundRecord::PlayingOn(int channel) const {
  std::vector<const Buffer*> out;
  // std::map iterates in ascending id order and ids only grow, so the result follows creation
  // order.
  for (const auto& [id, b] : buffers)
    if (b.channel == channel && b.playing) out.push_back(&b);
  return out;
}

std::vector<SoundEvent> SoundRecord::Events(const std::string& op) const {
  std::vector<SoundEvent> out;
  for (const auto& e : events)
    if (e.op == op) out.push_back(e);
  return out;
}

SoundRecord::Buffer* RecordingSoundDevice::Find(int buffer) {
  auto it = rec_->buffers.find(buffer);
  return it == rec_->buffers.end() ? nullptr : &it->second;
}

// Copies the buffer's current state into the event, so it must run after the state change and
// before any erase; an unknown id logs nothing.
void RecordingSoundDevice::Log(const char* op, int buffer) {
  const SoundRecord::Buffer* b = Find(buffer);
  if (!b) return;
  rec_->events.push_back({op, b->channel, b->file, b->looping, b->volume});
}

int RecordingSoundDevice::CreateBuffer(int channel, const std::string& path) {
  WaveSound w;
  if (!ReadWaveFile(path, w)) {
    // A refused file gets an event but neither an id nor a buffer.
    rec_->events.push_back({"refuse", channel, path, false, 0});
    return 0;
  }
  const int id = next_id_++;
  rec_->buffers[id] = {channel, path, false, false, 0};
  Log("create", id);
  return id;
}

bool RecordingSoundDevice::Release(int buffer) {
  if (rec_->fail_release || !Find(buffer)) return false;
  // Logged before the erase, since Log reads the buffer it describes.
  Log("release", buffer);
  rec_->buffers.erase(buffer);
  return true;
}

bool RecordingSoundDevice::Play(int buffer, bool looping) {
  SoundRecord::Buffer* b = Find(buffer);
  if (!b) return false;
  b->playing = true;
  b->looping = looping;
  Log("play", buffer);
  return true;
}

bool RecordingSoundDevice::Stop(int buffer) {
  SoundRecord::Buffer* b = Find(buffer);
  if (rec_->fail_stop || !b) return false;
  b->playing = false;
  Log("stop", buffer);
  return true;
}

bool RecordingSoundDevice::Rewind(int buffer) {
  if (rec_->fail_rewind || !Find(buffer)) return false;
  Log("rewind", buffer);
  return true;
}

bool RecordingSoundDevice::SetVolume(int buffer, int32_t hundredths_db) {
  SoundRecord::Buffer* b = Find(buffer);
  if (rec_->fail_volume || !b) return false;
  b->volume = hundredths_db;
  Log("volume", buffer);
  return true;
}

}  // namespace platform
