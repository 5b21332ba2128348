// A seated table for the chat tests: the table window laid out with its chat events, four
// players (the own seat bit chosen by the test), a program folder of the test's own for chat.ini,
// and a recording sound device with voice files that exist.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_events.h"
#include "media/sound.h"
#include "media/temp_dir.h"
#include "platform/services.h"
#include "platform/sound_device.h"
#include "platform/text.h"
#include "support/laid_table.h"
#include "support/wire_frames.h"

namespace chattest {

// Accounts and nicknames of the four positions (relative seats 0-3).
inline const char* const kAccounts[4] = {"alice", "bob", "carol", "dave"};
inline const char* const kNames[4] = {"阿丽", "小波", "卡萝", "大卫"};

// A received chat frame as the server relays it.
inline Frame ChatFrame(uint8_t seatBit, int kind, int number, const std::string& line, const std::string& name = "") {
  FrameWriter w;
  w.cmd(19).seat(seatBit).value(0, int16_t(kind)).value(3, int16_t(number));
  w.gbk(16, line, 200);
  w.gbk(217, name, 16);
  return w.frame();
}

inline std::vector<std::string> Items(const platform::ListBox& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
  return v;
}

class ChatTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_app_ = platform::AppPath();
    std::filesystem::create_directories(dir.File("app"));
    platform::SetAppPath(dir.File("app"));
    laidtable::LayOut(1.0);
    InstallFrameEvents();
    rec = std::make_shared<platform::SoundRecord>();
    platform::SetSoundDeviceFactory([r = rec] { return std::make_unique<platform::RecordingSoundDevice>(r); });
    ReleaseDirectSound();
    InitDirectSound();
    g_voice_dir = dir.File("voice") + "/";
    Seat(1);
  }
  void TearDown() override {
    ReleaseDirectSound();
    platform::SetSoundDeviceFactory(nullptr);
    UnloadTableWindows();
    platform::SetAppPath(saved_app_);
  }

  // Seats the four players, the own one at seatBit (0: watching, the watched player at bit 1).
  void Seat(uint8_t ownBit) {
    const int own = ownBit ? BitToIndex(ownBit) : 0;
    for (int r = 0; r < 4; ++r) {
      custom[size_t(r)].name = kAccounts[r];
      custom[size_t(r)].seat = ownBit ? IndexToBit(uint8_t((own - r + 4) & 3)) : 0;
      auto& d = Detail[size_t(r)];
      d.username = kNames[r];
      d.sex = uint8_t(r % 2);
      d.voiceSet = "27";
      d.voiceCode = r % 2 ? "10" : "30";
      d.voiceKind = r % 2 ? 2 : 3;
      d.ucoin = 5000;
    }
    g_seated_flg = kTrue;
  }
  // The seat bit of relative seat r.
  static uint8_t BitOf(int r) { return custom[size_t(r)].seat; }

  // chat.ini in the program folder, written as GBK.
  void WriteChatIni(const std::string& utf8) { WriteBytes(dir.File("app/chat.ini"), platform::Utf8ToGbk(utf8)); }

  static void Deliver(const Frame& f) {
    wiretest::Arrive(f);
    if (ReadServerMsg()) MsgDecode(Rinfo);
  }
  static std::vector<std::string> History() { return TalkLoaded() ? Items(Talk().Text1) : std::vector<std::string>{}; }
  static std::vector<std::string> Ticker() {
    auto& s = MainForm().Sysmsg;
    std::vector<std::string> v;
    for (int i = 0; i < 2; ++i) v.push_back(s[i].ListCount() ? s[i].List(0) : "");
    return v;
  }
  // Frames queued for the server since the test began.
  static int Queued() { return int(SendRingUsed() / kFrameSize); }

  TempDir dir;
  std::shared_ptr<platform::SoundRecord> rec;

 private:
  std::string saved_app_;
};

}  // namespace chattest
