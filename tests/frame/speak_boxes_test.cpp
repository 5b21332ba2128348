// Speech-bubble windows: one window per slot (re-shaped for a new score picture), where they stand
// and slide, and a fade that lasts its designed time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "results/score_bubble.h"
#include "table/main_form.h"

namespace {

using platform::vclock::Advance;

constexpr uint32_t A = 0xFF102030;

platform::Picture Solid(int w, int h) {
  return platform::Picture::FromArgb(w, h, std::vector<uint32_t>(size_t(w * h), A));
}

class SpeakBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& w = MainForm();
    w.form.Move(40, 30, 1024, 768);
    w.Pic1.Move(0, 0, 1024, 768);
  }
  void TearDown() override {
    UnloadSpeakBoxes();
    UnloadMainForm();
  }
};

TEST_F(SpeakBoxes, APhraseBubbleFadesForItsDesignedTimeAndIsParked) {
  NewSpeakBox(0, platform::Picture());
  SpeakBoxWindow* b = FindSpeakBox(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->form.Width(), 174);  // its design picture
  EXPECT_EQ(b->form.Left(), -174);  // first parked left of the screen
  b->showMe(0, "你好", 210, 8, 4, 2000);
  b->form.Show();
  EXPECT_EQ(b->form.Left(), 40 + 100);
  EXPECT_EQ(b->form.Top(), 30 + 570);
  Advance(31);  // the first step falls due after 16 ms
  EXPECT_EQ(b->opacity, 8);
  Advance(1000);  // a step every 16 ms, whatever the fade timer's own rate
  EXPECT_EQ(b->opacity, 208);
  EXPECT_EQ(b->labPhrase.Caption(), "你好");
  Advance(4000);
  EXPECT_TRUE(b->tmrFadeIn.Enabled());
  EXPECT_LT(b->opacity, 208);
  Advance(300);  // 329 steps: 5.26 s
  EXPECT_FALSE(b->tmrFadeIn.Enabled());
  EXPECT_EQ(b->opacity, 2);
  EXPECT_EQ(b->form.Left(), -2 * 174);
  EXPECT_EQ(b->form.Top(), 30 + 570);
  EXPECT_EQ(b->labPhrase.Caption(), "");
}

TEST_F(SpeakBoxes, AnExistingPhraseWindowKeepsItsPictureAndRestartsItsFade) {
  NewSpeakBox(2, platform::Picture());
  SpeakBoxWindow* b = FindSpeakBox(2);
  const double labelLeft = b->labPhrase.Left();
  b->showMe(2, "a", 210, 8, 4, 2000);
  Advance(6000);
  NewSpeakBox(2, Solid(10, 10));
  EXPECT_EQ(SpeakBoxCount(), 1);
  EXPECT_EQ(b->form.Width(), 208);
  EXPECT_EQ(b->labPhrase.Left(), labelLeft);
  EXPECT_EQ(b->form.Top(), -2 * 104);  // parked above the screen, Left unchanged
  b->showMe(2, "b", 210, 8, 4, 2000);
  Advance(31);
  EXPECT_EQ(b->opacity, 8);
}

TEST_F(SpeakBoxes, ScoreWindowsAreReshapedAndSlideToTheirLine) {
  NewSpeakBox(5, Solid(76, 26));
  NewSpeakBox(5, Solid(114, 66));
  EXPECT_EQ(SpeakBoxCount(), 1);
  SpeakBoxWindow* b = FindSpeakBox(5);
  EXPECT_EQ(b->form.Width(), 114);
  EXPECT_EQ(b->form.Height(), 66);

  NewSpeakBox(4, Solid(84, 66));
  SpeakBoxWindow* own = FindSpeakBox(4);
  own->showMe(4, "", 210, 8, 4, 2000);
  b->showMe(5, "", 210, 8, 4, 2000);
  EXPECT_EQ(own->form.Left(), 40 + (1024 - 84) / 2.0);
  EXPECT_EQ(own->form.Top(), 30 + 460);
  EXPECT_EQ(b->form.Top(), 30 + 370);
  Advance(1500);
  EXPECT_EQ(own->form.Top(), 30 + 520);  // down while above its line
  EXPECT_EQ(b->form.Top(), 30 + 310);    // up while below its line
}

// The own score bubble ends its slide over the claim buttons, where the next claim can be offered
// while it still shows: a click on it must reach the button below.
TEST_F(SpeakBoxes, AClickOnABubbleReachesTheClaimButtonBelow) {
  auto& w = MainForm();
  w.form.Show();
  w.Operation[0].Move(508, 485, 50, 71);
  w.Operation[0].SetVisible(true);
  QWidget* button = nullptr;
  for (QWidget* c : QApplication::allWidgets())
    if (c->geometry() == QRect(508, 485, 50, 71) && c->isVisible()) button = c;
  ASSERT_NE(button, nullptr);
  NewSpeakBox(4, Solid(84, 66));
  SpeakBoxWindow* own = FindSpeakBox(4);
  own->showMe(4, "", 210, 8, 4, 2000);
  own->form.Show();
  Advance(1500);
  ASSERT_EQ(own->form.Top(), 30 + 520);
  // The offscreen screen cannot look below a window: nobody taking the click stands for the
  // button there; what must not happen is the bubble taking it.
  QWidget* at = QApplication::widgetAt(40 + 520, 30 + 530);
  EXPECT_TRUE(at == nullptr || at == button);
  own->form.SetClickThrough(false);
  EXPECT_NE(QApplication::widgetAt(40 + 520, 30 + 530), nullptr);  // the check can see a bubble
}

TEST_F(SpeakBoxes, TheResultsShowTheirScoreBubblesThroughTheSlotWindows) {
  InstallSpeakBoxHooks();
  ShowScoreBubble(2, 1500, "清一色");
  SpeakBoxWindow* b = FindSpeakBox(6);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->form.Visible());
  EXPECT_EQ(b->form.Width(), 95);
  EXPECT_EQ(b->form.Top(), 30 + 270);
  Advance(6000);
  ShowScoreBubble(2, -600, "");  // the slot's window again, reset and re-shaped
  EXPECT_EQ(SpeakBoxCount(), 1);
  EXPECT_EQ(b->form.Width(), 76);
  EXPECT_TRUE(b->tmrFadeIn.Enabled());
}

}  // namespace
