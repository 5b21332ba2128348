#include "table_shots.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "core/globals.h"
#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "window_overlay.h"

namespace {

constexpr int kPollMs = 200;
constexpr int64_t kAfterWinMs = 1200;   // the winning tile laid out, the bubbles faded in
constexpr int64_t kBoardShownMs = 500;  // the board drawn
constexpr int kCountdownSecs = 3;       // the boxes shown, the caption counted down twice

platform::Picture TableWithWindows() {
  auto& w = MainForm();
  platform::Picture out = w.form.Snapshot();
  for (int slot = 4; slot < 8; ++slot)
    if (SpeakBoxWindow* b = FindSpeakBox(slot); b && b->form.Visible())
      out = WindowOver(out, w.form, b->form, OutlineOf(b->form.GetPicture()), b->opacity);
  if (scoreLoaded() && score().form.Visible()) out = WindowOver(out, w.form, score().form, platform::Picture(), 240);
  return out;
}

void Save(const std::string& path) {
  if (TableWithWindows().SavePng(path)) std::fprintf(stderr, "mjclient: saved %s\n", path.c_str());
  else std::fprintf(stderr, "mjclient: could not save %s\n", path.c_str());
}

}  // namespace

void WatchTableShots(const std::string& dir) {
  struct State {
    int64_t winSeen = -1, boardSeen = -1;
    bool midDone = false, boardDone = false, countdownDone = false, countupDone = false;
  };
  auto* st = new State;
  auto* t = new QTimer(QCoreApplication::instance());
  QObject::connect(t, &QTimer::timeout, [st, dir, t] {
    const int64_t now = platform::MonotonicMs();
    if (!st->midDone && g_in_game_flg && g_hu_event_no >= 1) {
      if (st->winSeen < 0) st->winSeen = now;
      if (now - st->winSeen >= kAfterWinMs) {
        Save(dir + "/midhand.png");
        st->midDone = true;
      }
    }
    const bool board = scoreLoaded() && score().form.Visible();
    if (!st->boardDone && board) {
      if (st->boardSeen < 0) st->boardSeen = now;
      if (now - st->boardSeen >= kBoardShownMs) {
        Save(dir + "/settlement.png");
        st->boardDone = true;
      }
    }
    if (!st->countdownDone && g_bao_phase && g_bao_secs <= kCountdownSecs) {
      Save(dir + "/props_countdown.png");
      st->countdownDone = true;
    }
    // Halfway through the count-up the gold shown is neither 0 nor the final amount yet.
    if (!st->countupDone && g_bao_counting && g_bao_step * 2 >= g_bao_steps) {
      Save(dir + "/props_countup.png");
      st->countupDone = true;
    }
    if (st->midDone && st->boardDone && st->countdownDone && st->countupDone) t->stop();
  });
  t->start(kPollMs);
}
