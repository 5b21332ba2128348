#include "results/result_windows.h"

#include <memory>

namespace {
std::unique_ptr<HeroWindow> g_hero;
std::unique_ptr<ScoreWindow> g_score;
}  // namespace

HeroWindow::HeroWindow() {
  for (int i = 1; i < 4; ++i) {
    Tou.Load(i).SetVisible(true);
    ID.Load(i).SetVisible(true);
    sunScore.Load(i).SetVisible(true);
    Grade.Load(i).SetVisible(true);
  }
}

ScoreWindow::ScoreWindow() {
  for (int i = 1; i < 4; ++i) {
    Tou.Load(i).SetVisible(true);
    ID.Load(i).SetVisible(true);
  }
  for (int i = 1; i < 8; ++i) State.Load(i).SetVisible(true);
}

HeroWindow& Hero() {
  if (!g_hero) g_hero = std::make_unique<HeroWindow>();
  return *g_hero;
}
bool HeroLoaded() { return g_hero != nullptr; }
void UnloadHero() { g_hero.reset(); }

ScoreWindow& score() {
  if (!g_score) g_score = std::make_unique<ScoreWindow>();
  return *g_score;
}
bool scoreLoaded() { return g_score != nullptr; }
void UnloadScore() { g_score.reset(); }
