// Speech-bubble windows: one window per slot (re-shaped for a new score picture), where they stand
// and slide, and a fade that lasts its designed time; where the score bubbles are read on the
// laid-out table at both scales.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "play/claim_display.h"
#include "play/play_table.h"
#include "results/score_bubble.h"
#include "support/laid_table.h"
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
    laidtable::LayOut(1);
    auto& w = MainForm();
    w.form.Move(40, 30, 1024, 768);
    w.Pic1.Move(0, 0, 1024, 768);
  }
  void TearDown() override {
    UnloadSpeakBoxes();
    laidtable::TearDown();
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
  Advance(232);  // 328 steps: the last one the fade shows
  EXPECT_TRUE(b->tmrFadeIn.Enabled());
  EXPECT_EQ(b->opacity, 2);
  EXPECT_TRUE(b->form.OnScreen());
  Advance(68);  // 329 steps: 5.26 s
  EXPECT_FALSE(b->tmrFadeIn.Enabled());
  EXPECT_EQ(b->opacity, 0);  // parked with nothing to show: not mapped, still Visible
  EXPECT_TRUE(b->form.Visible());
  EXPECT_FALSE(b->form.OnScreen());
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

TEST_F(SpeakBoxes, ScoreWindowsAreReshapedForEachPicture) {
  NewSpeakBox(5, Solid(76, 26));
  NewSpeakBox(5, Solid(114, 66));
  EXPECT_EQ(SpeakBoxCount(), 1);
  SpeakBoxWindow* b = FindSpeakBox(5);
  EXPECT_EQ(b->form.Width(), 114);
  EXPECT_EQ(b->form.Height(), 66);
}

// A score bubble may pass over a claim button that is offered again while it shows: a click on
// it must reach the button below.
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
  own->form.Move(40 + 490, 30 + 480);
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
  const WordBox word = ClaimWordBox(2);
  EXPECT_EQ(b->form.Top(), 30 + word.top + word.height + 4 + 60);  // the end of its slide, 60 below
  Advance(6000);
  ShowScoreBubble(2, -600, "");  // the slot's window again, reset and re-shaped
  EXPECT_EQ(SpeakBoxCount(), 1);
  EXPECT_EQ(b->form.Width(), 76);
  EXPECT_TRUE(b->tmrFadeIn.Enabled());
}

// Where the score bubbles are read, from the laid-out table's boxes on the screens a player has:
// 1280 x 1024 (the framed table), 1024 x 768 and 800 x 600. All through its slide, a side seat's
// bubble (its pattern and amount alike) stays clear of the claim word over that seat, and the own
// seat's of the claim buttons and the own hand (a tile raised by the pointer included); the
// bubbles still slide their 60 design pixels, the own one down, the others up.
struct Screen {
  const char* name;
  double scale;
  bool framed;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class ScoreBubblePlaces : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    const Screen sc = GetParam();
    laidtable::LayOut(sc.scale);
    auto& w = MainForm();
    const double s = sc.scale;
    if (sc.framed) {
      w.form.Move(0, 0, 1040, 796);
      w.Pic1.Move(8, 20, 1024, 768);
    } else {
      w.form.Move(0, 0, 1024 * s, 768 * s);
      w.Pic1.Move(0, 0, 1024 * s, 768 * s);
    }
    for (int i = 0; i < 5; ++i) w.Operation[i].SetVisible(true);
    playtable::FreshHand(1);
    playtable::Deal({0x81, 0x82, 0x83, 0x43, 0x47, 0x47, 0x22, 0x23, 0x24, 0x25, 0x25, 0x26, 0x29});
    InstallSpeakBoxHooks();
  }
  void TearDown() override {
    UnloadSpeakBoxes();
    laidtable::TearDown();
  }

  struct Rect {
    double left, top, width, height;
  };
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  }
  // A control's box on the screen.
  static Rect OnScreen(const platform::Control& c, double raise = 0) {
    auto& w = MainForm();
    return {w.form.Left() + w.Pic1.Left() + c.Left(), w.form.Top() + w.Pic1.Top() + c.Top() - raise, c.Width(),
            c.Height() + raise};
  }
  static Rect BubbleOf(int slot) {
    const auto& f = FindSpeakBox(slot)->form;
    return {f.Left(), f.Top(), f.Width(), f.Height()};
  }
  // The boxes a seat's score bubble must keep clear of.
  static std::vector<Rect> KeptClear(int r) {
    auto& w = MainForm();
    std::vector<Rect> out;
    if (r > 0) {
      PlaceBubble(r);
      out.push_back(OnScreen(w.Words));
      return out;
    }
    for (int i = 0; i < 5; ++i) out.push_back(OnScreen(w.Operation[i]));
    const auto& own = custom[0];
    for (int k = own.firstConcealed; k < own.firstConcealed + own.concealedCount; ++k)
      out.push_back(OnScreen(w.MJ_Image[own.tiles[size_t(k)].image], 10));
    return out;
  }
};

TEST_P(ScoreBubblePlaces, AmountsCoverNoClaimWordButtonOrOwnTile) {
  for (int r = 0; r < 4; ++r)
    for (double amount : {100.0, -100.0, 12800.0}) {
      SCOPED_TRACE("seat " + std::to_string(r) + ", amount " + std::to_string(int(amount)));
      const std::vector<Rect> clear = KeptClear(r);
      ShowScoreBubble(int16_t(r), amount, "平胡");
      const int slot = r + 4;
      const double start = BubbleOf(slot).top;
      for (int ms = 0; ms <= 1500; ms += 16) {
        const Rect b = BubbleOf(slot);
        for (const Rect& c : clear)
          ASSERT_FALSE(Overlap(b, c)) << "at " << ms << " ms: bubble " << b.left << "," << b.top << " " << b.width
                                      << "x" << b.height << " covers " << c.left << "," << c.top << " " << c.width
                                      << "x" << c.height;
        Advance(16);
      }
      const double slid = BubbleOf(slot).top - start;
      EXPECT_NEAR(r == 0 ? slid : -slid, 60 * GetParam().scale, 2);
      Advance(6000);  // faded out and parked
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScoreBubblePlaces,
                         ::testing::Values(Screen{"Framed1280x1024", 1, true}, Screen{"Screen1024x768", 1, false},
                                           Screen{"Screen800x600", 0.78125, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
