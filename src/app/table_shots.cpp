#include "table_shots.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "frame/speak_boxes.h"
#include "match/match_panels_ui.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "results/result_windows.h"
#include "rewards/goods_catalogue.h"
#include "rewards/prize_pool.h"
#include "rewards/stake_shop.h"
#include "table/main_form.h"
#include "window_overlay.h"

namespace {

constexpr int kPollMs = 200;
constexpr int kCountdownSecs = 3;  // the boxes shown, the caption counted down twice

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

bool BoardShown() { return scoreLoaded() && score().form.Visible(); }

// The cigarettes owned when the player bought more; -1 before a purchase.
int32_t g_owned_at_purchase = -1;

// In a hand in play (an order then waits for the hand's results), once the goods are in.
bool PurchaseDue() {
  return !g_watch_flg && g_hand_unscored && g_start_buy_flg && GetUserItemNum(kCigaretteId) > 0 &&
         GetGoodsPrice(kCigaretteId) > 0;
}

// The shop's button, its + (as many as the coins allow of the next hundred), its buy button and
// its close button, as a player clicks them. An order the shop did not take (too few coins) is
// no purchase.
void BuyCigarettes() {
  RewardControls& r = MainForm().rewards;
  const int32_t owned = GetUserItemNum(kCigaretteId);
  r.Img_buy_bt.HandleReleaseClick();
  r.Img_buy_add_bt.HandleReleaseClick();
  r.Img_buy_buy_bt.HandleReleaseClick();
  r.Img_buy_close_bt.HandleReleaseClick();
  if (g_can_buy_flg) g_owned_at_purchase = owned;
}

bool ChampionKnown() {
  for (int i = 1; i <= CurMatch.Num(); ++i)
    if (!CurMatch[i].championName.empty()) return true;
  return false;
}

// One picture: its moment, what a player clicks to show it (nothing for a moment of the table
// itself), how long after the moment (or the click) the picture is taken, and how the panel is
// put away again. A panel is opened only while the settlement board is away, unless opening it
// closes the board first. Without a file it is a player's step with no picture of its own: what
// the player clicks, at once, when its moment comes.
struct Shot {
  const char* file;
  std::function<bool()> due;
  std::function<void()> open;
  int64_t afterMs;
  std::function<void()> close;
  bool closesBoard = false;
  int64_t since = -1;  // the moment came, or the panel was opened
  bool done = false;
};

std::vector<Shot> Shots(const std::vector<Shot>* all) {
  MainFormWindow& w = MainForm();
  const auto taken = [all](const char* file) {
    for (const Shot& s : *all)
      if (s.file && std::string(s.file) == file) return s.done;
    return false;
  };
  const auto closeMatch = [&w] {
    if (w.Pic_matchDetail.Visible()) ImgCloseList_Click(0);
  };
  return {
      // A hand in play (from its start to its seat results, a restored one too) with a win.
      {"midhand.png", [] { return g_hand_unscored && g_hu_event_no >= 1; }, nullptr, 1200, nullptr},
      {"settlement.png", BoardShown, nullptr, 500, nullptr},
      {"props_countdown.png", [] { return g_bao_phase && g_bao_secs <= kCountdownSecs; }, nullptr, 0, nullptr},
      // Halfway through the count-up the gold shown is neither 0 nor the final amount yet.
      {"props_countup.png", [] { return g_bao_counting && g_bao_step * 2 >= g_bao_steps; }, nullptr, 0, nullptr},
      {"restored.png", [] { return g_rejoined && g_snapshot_done; }, nullptr, 1500, nullptr},
      {"match.png", [&w] { return MatchListShown && w.ImgShowMatch.Visible(); }, ImgShowMatch_MouseDown, 1500,
       closeMatch},
      {"ranking.png", [&w] { return w.ImgShowSort.Visible(); }, ImgShowSort_MouseDown, 2500,
       [&w] {
         if (w.Pic_sortDetail.Visible()) ImgCloseList_Click(1);
       }},
      {"champion.png", [&w] { return ChampionKnown() && w.ImgShowMatch.Visible(); }, ImgShowMatch_MouseDown, 1500,
       closeMatch},
      {"watching.png", [] { return g_watch_flg && g_snapshot_done; }, nullptr, 1500, nullptr},
      // Once a hand's record has come and the pool has rolled in, after the board's picture: the
      // board closed, the list asks for every record.
      {"prizes.png", [taken] { return prizesorts[1].ID > 0 && !g_prize_roll && taken("settlement.png"); },
       [] {
         if (BoardShown()) Score_Image1_Click(0);
         bt_prizesort_Click();
       },
       1500,
       [&w] {
         if (w.rewards.Pic_prizesort.Visible()) bt_prizesort_Click();
       },
       true},
      {nullptr, PurchaseDue, BuyCigarettes, 0, nullptr},
      // The count changed after the hand was settled, with nothing over the table: board, record
      // list and match panels away.
      {"shop_bought.png",
       [taken, &w] {
         return g_owned_at_purchase >= 0 && GetUserItemNum(kCigaretteId) != g_owned_at_purchase &&
                taken("settlement.png") && !BoardShown() && !g_bao_phase && !w.rewards.Pic_prizesort.Visible() &&
                !w.Pic_matchDetail.Visible() && !w.Pic_sortDetail.Visible();
       },
       nullptr, 0, nullptr},
  };
}

}  // namespace

void WatchTableShots(const std::string& dir) {
  auto* shots = new std::vector<Shot>;
  *shots = Shots(shots);
  auto* t = new QTimer(QCoreApplication::instance());
  QObject::connect(t, &QTimer::timeout, [shots, dir, t] {
    const int64_t now = platform::MonotonicMs();
    // A panel shot holds the table until its picture is taken; the others are moments of the
    // table itself and are never held back.
    bool panelOpen = false;
    for (const Shot& s : *shots) panelOpen = panelOpen || (s.open && s.since >= 0 && !s.done);
    bool left = false;
    for (Shot& s : *shots) {
      if (s.done) continue;
      left = true;
      if (!s.file) {
        if (s.due()) {
          s.open();
          s.done = true;
        }
        continue;
      }
      if (s.since < 0) {
        if (!s.due()) continue;
        if (s.open) {
          if (panelOpen || (BoardShown() && !s.closesBoard) || g_bao_phase) continue;
          panelOpen = true;
          s.since = now;
          s.open();
          continue;
        }
        s.since = now;
      }
      if (now - s.since < s.afterMs) continue;
      Save(dir + "/" + s.file);
      if (s.close) s.close();
      s.done = true;
    }
    if (!left) t->stop();
  });
  t->start(kPollMs);
}
