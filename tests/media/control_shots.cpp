// Not a test: puts the message strip and the sprite sheets over the table felt, at the places
// and sizes the table window gives them, and saves what a player sees as PNGs to look at.
//   control_shots OUTDIR
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/controls/apng.h"
#include "media/controls/move_word.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/resources.h"

namespace {

std::string g_out;

platform::Picture WindowPicture(const std::string& name) {
  std::vector<uint8_t> bytes;
  platform::ReadResource(":/win/" + name, bytes);
  return platform::Picture::FromBytes(bytes);
}

// A table window of the given size with its felt.
std::unique_ptr<platform::Form> Table(int w, int h, const std::string& felt) {
  auto f = std::make_unique<platform::Form>();
  f->SetCaption("shots");
  f->Move(0, 0, w, h);
  f->SetPicture(WindowPicture(felt));
  f->Show();
  return f;
}

// Saves the whole window and an enlarged part of it (to judge glyph edges pixel by pixel).
void Save(const platform::Form& f, const std::string& name, int x, int y, int w, int h, int zoom) {
  const platform::Picture shot = f.Snapshot();
  shot.SavePng(g_out + "/" + name + ".png");
  if (zoom <= 1) return;
  const platform::Picture part = shot.Crop(x, y, w, h);
  platform::RenderPicture(w * zoom, h * zoom, [&](platform::Surface& s) {
    s.DrawPicture(part, 0, 0, w * zoom, h * zoom, 0, 0, w, h);
  }).SavePng(g_out + "/" + name + "-zoom.png");
}

// The announcement strip at one layout scale, one message scrolled some way in.
void StripShot(double scale, int w, int h, const std::string& felt, int fontSize, const std::string& name) {
  auto table = Table(w, h, felt);
  moveWord strip(table.get());
  strip.Move(156 * scale, 97 * scale, 728 * scale, 25 * scale);
  strip.FontSize(int16_t(fontSize));
  strip.FontBold(true);
  strip.Add("【比赛公告】恭喜 东风不败 在 成都麻将 初级场 获得冠军，奖励 5000 金币！", platform::RGB(255, 230, 60),
            platform::RGB(40, 20, 0));
  strip.Add("第二条消息 排在后面");
  platform::vclock::Advance(100 * 80);
  // The head of the first line, where it has scrolled to.
  const int left = int(400 * scale), top = int(97 * scale);
  Save(*table, name, left, top - 4, int(300 * scale), int(33 * scale), 4);
}

void JadeShot() {
  auto table = Table(1024, 768, "pic1.jpg");
  const int frames[4] = {0, 5, 10, 15};
  std::vector<std::unique_ptr<APNG>> jade;
  for (int i = 0; i < 4; ++i) {
    auto a = std::make_unique<APNG>(table.get());
    a->Move(150 + 360 * (i % 2), 20 + 360 * (i / 2), 350, 350);
    a->LoadAnimation(803, 0, 0, 4, 4);
    a->Pause(frames[i]);
    jade.push_back(std::move(a));
  }
  Save(*table, "jade-frames", 0, 0, 0, 0, 1);
}

// The bonus panel with its digits and the jade banner with the jade count, as the reward
// displays lay them out.
void DigitsShot() {
  auto table = Table(1024, 768, "pic1.jpg");
  APNG prize(table.get());
  prize.Move(200, 280, 603, 115);
  prize.LoadAnimation(802, 0, 0, 1, 3);
  prize.Pause(2);
  std::vector<std::unique_ptr<APNG>> keep;
  const std::string bonus = "12345";
  for (int i = 0; i < 11; ++i) {
    auto d = std::make_unique<APNG>(table.get());
    d->Move(200 + 140 + 40 * i, 280 + 35, 38, 53);
    d->LoadAnimation(801, 0, 0, 1, 10);
    const int k = 10 - i;  // right-aligned
    if (k < int(bonus.size())) d->Pause(bonus[bonus.size() - 1 - k] - '0');
    else d->SetVisible(false);
    keep.push_back(std::move(d));
  }
  APNG banner(table.get());
  banner.Move(300, 500, 418, 86);
  banner.LoadAnimation(805, 0, 0, 1, 1);
  banner.Pause(0);
  const std::string jade = "88";
  for (int j = 0; j < int(jade.size()); ++j) {
    auto d = std::make_unique<APNG>(table.get());
    d->Move(300 + 180 + 20 * j, 500 + 30, 22, 29);
    d->LoadAnimation(804, 0, 0, 1, 10);
    d->Pause(jade[j] - '0');
    keep.push_back(std::move(d));
  }
  Save(*table, "digits", 200, 280, 620, 320, 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: control_shots OUTDIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::vclock::Enable();
  g_out = argv[1];
  StripShot(1.0, 1024, 768, "pic1.jpg", 12, "strip-12");
  StripShot(0.78125, 800, 600, "pic2.jpg", 10, "strip-10");
  JadeShot();
  DigitsShot();
  return 0;
}
