#include "results/result_windows.h"

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
platform::LazyWindow<HeroWindow> hero_window("Hero", kRankHero);
platform::LazyWindow<ScoreWindow> score_window("score", kRankScore);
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

HeroWindow& Hero() { return hero_window(); }
bool HeroLoaded() { return hero_window.Loaded(); }
void UnloadHero() { hero_window.Unload(); }

ScoreWindow& score() { return score_window(); }
bool scoreLoaded() { return score_window.Loaded(); }
void UnloadScore() { score_window.Unload(); }
