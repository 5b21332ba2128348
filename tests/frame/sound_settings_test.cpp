// The sound settings dialog on the recording sound device: each row takes effect at once, Cancel
// switches back exactly the rows toggled an odd number of times (hidden and reopened too), the
// voice row switches set, codes, kinds and folder, and every toggle shows its option.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "frame/sound_settings.h"
#include "media/sound.h"
#include "media/temp_dir.h"
#include "media/wave_bytes.h"
#include "platform/services.h"
#include "platform/sound_device.h"
#include "support/laid_table.h"

namespace {

class SoundSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_app_ = platform::AppPath();
    std::filesystem::create_directories(dir.File("app"));
    std::filesystem::create_directories(dir.File("common/music"));
    for (const char* f : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
      WriteBytes(dir.File("common/music/") + f + ".wav", SimpleWave(1));
    platform::SetAppPath(dir.File("app"));
    rec = std::make_shared<platform::SoundRecord>();
    platform::SetSoundDeviceFactory([r = rec] { return std::make_unique<platform::RecordingSoundDevice>(r); });
    ReleaseDirectSound();
    laidtable::LayOut(1.0);
    StartUpSound();
  }
  void TearDown() override {
    UnloadVosSet();
    laidtable::TearDown();
    ReleaseDirectSound();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath(saved_app_);
  }
  bool MusicPlaying() const {
    const auto p = rec->PlayingOn(platform::kSharedChannel);
    return !p.empty() && p.front()->file == g_sound_files[1] && p.front()->looping;
  }
  // The toggle's picture is the normal picture of look A (the option on) or B.
  bool ShowsLook(int row, bool lookA) {
    const int entry = (row == 3 ? 6 : 4) + (lookA ? 0 : 1);
    auto& t = VosSet().Command2[row];
    return t.Tag == (lookA ? "0" : "2") &&
           laidtable::SamePixels(t.GetPicture(), laidtable::Gif(std::stoi(g_dialog_pics[size_t(entry)])));
  }
  void Seats(std::array<uint8_t, 4> sex, std::array<const char*, 4> saved) {
    for (size_t i = 0; i < 4; ++i) {
      Detail[i].sex = sex[i];
      Detail[i].voiceSet = "27";
      Detail[i].voiceCode = g_saved_voice_codes[i] = saved[i];
      Detail[i].voiceKind = std::string(saved[i]) == "30" ? 3 : 2;
    }
  }

  TempDir dir;
  std::shared_ptr<platform::SoundRecord> rec;
  std::string saved_app_;
};

TEST_F(SoundSettings, MusicOffThenCancelRestartsItFromTheStart) {
  ASSERT_TRUE(MusicPlaying());
  ToggleSoundSettings();
  ASSERT_TRUE(VosSet().form.Visible());
  VosSet_Command2_Click(0);
  EXPECT_EQ(g_music_flg, kFalse);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(ShowsLook(0, false));
  const size_t rewinds = rec->Events("rewind").size();
  VosSet_Command1_Click(1);
  EXPECT_FALSE(VosSet().form.Visible());
  EXPECT_EQ(g_music_flg, kTrue);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_GT(rec->Events("rewind").size() + rec->Events("create").size(), rewinds);  // from the start
  EXPECT_TRUE(ShowsLook(0, true));
}

TEST_F(SoundSettings, CancelRevertsOnlyRowsToggledAnOddNumberOfTimes) {
  ToggleSoundSettings();
  VosSet_Command2_Click(1);
  VosSet_Command2_Click(1);  // twice: nothing to revert
  VosSet_Command2_Click(2);  // once
  EXPECT_EQ(g_sound_flg, kFalse);
  VosSet_Command1_Click(1);
  EXPECT_EQ(g_sound_opt1, kTrue);
  EXPECT_EQ(g_sound_flg, kTrue);

  // OK keeps the change and forgets it: a later Cancel reverts nothing.
  ToggleSoundSettings();
  VosSet_Command2_Click(1);
  VosSet_Command1_Click(0);
  ToggleSoundSettings();
  VosSet_Command1_Click(1);
  EXPECT_EQ(g_sound_opt1, kFalse);
  EXPECT_TRUE(ShowsLook(1, false));
}

TEST_F(SoundSettings, AChangeSurvivesHidingAndCancelRevertsItLater) {
  ToggleSoundSettings();
  VosSet_Command2_Click(1);
  ToggleSoundSettings();  // the settings button hides it
  EXPECT_FALSE(VosSet().form.Visible());
  ToggleSoundSettings();
  VosSet_Command1_Click(1);
  EXPECT_EQ(g_sound_opt1, kTrue);
}

TEST_F(SoundSettings, VoiceRowSwitchesSetCodesKindsAndFolder) {
  Seats({1, 0, 1, 2}, {"10", "20", "30", "20"});
  ToggleSoundSettings();
  VosSet_Command2_Click(3);  // Mandarin
  const std::string app = dir.File("app");
  EXPECT_EQ(g_voice_dir, app + "\\..\\common\\mj\\");
  for (const auto& d : Detail) EXPECT_EQ(d.voiceSet, "00");
  EXPECT_EQ(Detail[0].voiceCode, "30");  // men speak code 30, kind 3
  EXPECT_EQ(Detail[0].voiceKind, 3);
  EXPECT_EQ(Detail[1].voiceCode, "20");  // a woman keeps hers
  EXPECT_EQ(Detail[1].voiceKind, 2);
  EXPECT_EQ(Detail[3].voiceCode, "20");  // sex 2 is not a man
  EXPECT_TRUE(ShowsLook(3, false));

  VosSet_Command2_Click(3);  // back to dialect: men get their saved codes
  EXPECT_EQ(g_voice_dir, app + "\\..\\common\\zvrka\\");
  for (const auto& d : Detail) EXPECT_EQ(d.voiceSet, "27");
  EXPECT_EQ(Detail[0].voiceCode, "10");
  EXPECT_EQ(Detail[0].voiceKind, 2);
  EXPECT_EQ(Detail[2].voiceCode, "30");  // a saved "30" keeps kind 3
  EXPECT_EQ(Detail[2].voiceKind, 3);
  EXPECT_TRUE(ShowsLook(3, true));
}

TEST_F(SoundSettings, TogglesShowTheOptionsAsTheyAreAtLoadAndAfterEachClick) {
  g_sound_flg = kFalse;  // sound switched itself off
  Detail[0].voiceSet = "00";
  ToggleSoundSettings();
  EXPECT_TRUE(ShowsLook(0, true));
  EXPECT_TRUE(ShowsLook(2, false));
  EXPECT_TRUE(ShowsLook(3, false));

  // A click without a hover first still leaves the look and Tag of the new state.
  VosSet_Command2_Click(2);
  EXPECT_TRUE(ShowsLook(2, true));
  // Hover and back.
  VosSet_Command2_MouseMove(2);
  EXPECT_EQ(VosSet().Command2[2].Tag, "1");
  VosSet_Form_MouseMove();
  EXPECT_TRUE(ShowsLook(2, true));
  VosSet_Command1_MouseMove(1);
  EXPECT_EQ(VosSet().Command1[1].Tag, "1");
  VosSet_Form_MouseMove();
  EXPECT_EQ(VosSet().Command1[1].Tag, "0");
}

TEST_F(SoundSettings, OpensInTheBottomRightCornerOfTheTable) {
  auto& t = MainForm();
  ToggleSoundSettings();
  auto& f = VosSet().form;
  EXPECT_DOUBLE_EQ(f.Left(), t.form.Left() + t.Pic1.Left() + t.Pic1.Width() - 222);
  EXPECT_DOUBLE_EQ(f.Top(), t.form.Top() + t.Pic1.Top() + t.Pic1.Height() - 1.35 * 330);
  EXPECT_DOUBLE_EQ(VosSet().Command1[1].Left(), 28 + 1.4 * 65);
}

}  // namespace
