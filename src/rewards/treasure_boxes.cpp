// The treasure-box stage between a hand's end and its settlement: the boxes, the five-second
// choice, the flights, the count-up of each seat's props gold and the result lines.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/globals.h"
#include "frame/chat_lines.h"
#include "frame/dialog_windows.h"
#include "media/small_routines.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "rewards/props_bridge.h"
#include "table/main_form.h"

namespace {
// Boxes come in groups of five: group k holds images 5k to 5k+4. A seat's pick, 5k+RandomPick(),
// therefore always lands in its own group.
constexpr int kBoxesPerGroup = 5;
constexpr platform::Color kRed = 0x0000FF, kYellow = 0x00FFFF;
constexpr const char* kChoose = "请选择一个宝箱打开";
constexpr const char* kWaitOthers = "请等待其他玩家打开宝箱";
constexpr const char* kWaitPlayers = "请等待玩家打开宝箱";

platform::Image& Box(int m) { return MainForm().rewards.ImgProp[m]; }
bool BoxExists(int m) { return MainForm().rewards.ImgProp.Exists(m); }

// A seat takes part when it has a name (row 0) or items (row 1, separated by '|') in g_bao_data.
bool TakesPart(int s) { return !g_bao_data[0][size_t(s)].empty() || !g_bao_data[1][size_t(s)].empty(); }

// A random number in [0, 1) times 4, rounded with halves to the even one: 0 to 4.
int16_t RandomPick() { return int16_t(std::nearbyint(platform::Rnd() * 4.0f)); }

// NaN gives 0, because NaN never equals itself. Other values round halves to even under the
// default rounding mode and saturate at the int32 bounds, so 3e9 gives 2147483647.
int32_t Round32(double v) {
  if (!(v == v)) return 0;
  const double r = std::nearbyint(v);
  if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(r);
}

// Splits at each '|' and keeps empty pieces: "a||b" gives "a", "", "b", and "" gives one empty
// piece.
std::vector<std::string> SplitItems(const std::string& items) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t bar = items.find('|', from);
    out.push_back(items.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return out;
    from = bar + 1;
  }
}

// Right-aligned in n characters, blanks in front; never cut.
std::string AlignRight(const std::string& text, int n) {
  // With ASCII text, AlignRight("42", 5) gives "   42", and a text of 5 or more characters comes
  // back unchanged.
  const int len = int(platform::Utf8Length(text));
  return len >= n ? text : std::string(size_t(n - len), ' ') + text;
}

// Puts box m closed at g_bao_pos[m] with the closed size. Only the local seat's group is laid out
// clickable.
void LayOutBox(int m, bool clickable) {
  auto& imgs = MainForm().rewards.ImgProp;
  auto& b = imgs.Load(m);
  b.Move(g_bao_pos[size_t(m)][0], g_bao_pos[size_t(m)][1], g_bao_closed_size[0], g_bao_closed_size[1]);
  b.SetPicture(BaoClosedPic());
  b.SetVisible(true);
  b.SetEnabled(clickable);
  b.ZOrder(0);
}

// The second line of the label counts the seconds left.
void Caption(const std::string& text, int secs) { MainForm().LbProp.SetCaption(text + "\r\n" + std::to_string(secs)); }

// Wraps the line at 44 and scrolls the chat history to its last line so that the new line shows.
void AddHistoryLine(const std::string& line) {
  auto& history = Talk().Text1;
  AddWrappedText(history, line, 44);
  if (history.ListCount() > 0) history.SetTopIndex(history.ListCount() - 1);
}

// The settlement that ends the stage (or replaces it); the component hears of the next stage.
void SettleStage() {
  // The flag drops before settling, so OpenChosenBao and BaoCountUpStep see the stage as over and
  // do not settle it again.
  g_bao_stage = kFalse;
  SettlePropsHand();
  if (PropActive()) PropDll()->InitShowNext(false);
}
}  // namespace

// Ends the choice countdown, the count-up and the stage together, and returns whether a stage was
// running.
bool StopBaoStage() {
  const bool live = g_bao_stage != 0;
  g_bao_phase = kFalse;
  g_bao_counting = kFalse;
  g_bao_stage = kFalse;
  return live;
}

// With no seat taking part, the hand settles at once. Otherwise boxes are laid out and a
// five-second choice begins, counted down by BaoCountdownStep.
void PlayBaoXiang() {
  auto& w = MainForm();
  w.LbProp.SetCaption("");
  Prop_BaoChs = {-1, -1, -1, -1};
  // j is the first seat that takes part. Seat 0 is the local one, whose click fills
  // Prop_BaoChs[0].
  int j = -1;
  for (int s = 0; s < 4 && j < 0; ++s)
    if (TakesPart(s)) j = s;
  if (j < 0) {
    SettleStage();
    return;
  }
  g_bao_stage = kTrue;
  std::string text;
  // When the local seat takes part, only group 0 is laid out, clickable, and seats 1-3 get no
  // picks.
  if (j == 0) {
    for (int m = 0; m < kBoxesPerGroup; ++m) LayOutBox(m, true);
    text = kChoose;
  } else {
    // Otherwise each seat that takes part gets the next group, unclickable, and a random pick in
    // it. With seats 1 and 3, for example, the picks fall in 0-4 and 5-9.
    int k = 0;
    for (int s = 1; s <= 3; ++s) {
      if (!TakesPart(s)) continue;
      for (int m = 5 * k; m < 5 * k + kBoxesPerGroup; ++m) LayOutBox(m, false);
      Prop_BaoChs[size_t(s)] = int16_t(5 * k + RandomPick());
      ++k;
    }
    text = kWaitOthers;
  }
  auto& lb = w.LbProp;
  // Centred on g_bao_label_pt, with 14 units of width per text byte.
  const int width = TextByteLen(text) * 14;
  lb.SetAlignment(2);
  lb.Move(g_bao_label_pt[0] - width / 2.0, g_bao_label_pt[1], width, 50);
  Caption(text, 5);
  lb.SetForeColor(kRed);
  lb.SetVisible(true);
  lb.ZOrder(0);
  g_prop_label_on = kFalse;
  // On every 20th call, BaoCountdownStep takes one second off this count of 5.
  g_bao_phase = kTrue;
  g_bao_tick = 0;
  g_bao_secs = 5;
}

void BaoCountdownStep() {
  if (!g_bao_phase) return;
  if (++g_bao_tick < 20) return;
  g_bao_tick = 0;
  --g_bao_secs;
  // Once a choice is made, ImgProp_Click has already opened it, and the countdown simply stops.
  if (g_bao_chosen) {
    g_bao_phase = kFalse;
    return;
  }
  // With no props gold and no items, the local seat has nothing to choose. The other seats' picks
  // open when two seconds are left, which is the third decrement from 5.
  if (!(g_prop_gold[0] > 0) && g_bao_data[1][0].empty()) {
    Caption(kWaitPlayers, g_bao_secs);
    if (g_bao_secs <= 2) {
      g_bao_phase = kFalse;
      OpenChosenBao(-1);
    }
  } else {
    Caption(kChoose, g_bao_secs);
    // At 0 seconds, a random box of group 0 is opened for the local seat.
    if (g_bao_secs < 1) {
      g_bao_phase = kFalse;
      OpenChosenBao(RandomPick());
    }
  }
}

void ImgProp_Click(int index) {
  // Outside props state 2, a click clears the boxes instead of choosing one.
  if (g_prop_state != 2) {
    ClearBaoImages();
    return;
  }
  // Only a click during the choice counts: once the picks are opened a box is no longer a choice.
  if (g_bao_chosen || !g_bao_phase) return;
  g_bao_chosen = kTrue;
  OpenChosenBao(int16_t(index));
}

// Box -1 opens every pick of seats 1-3. Any other box is the local choice, recorded in slot 0.
// Each box flies to the centre, and then the count-up is prepared and its timer started.
void OpenChosenBao(int16_t box) {
  if (box == -1) {
    for (int s = 1; s <= 3; ++s) {
      int16_t pick = Prop_BaoChs[size_t(s)];
      if (pick != -1) OpenBao(pick, true, 0);
    }
  } else {
    Prop_BaoChs[0] = box;
    OpenBao(box, true, 0);
  }
  // The component may have been closed while the boxes flew: the stage is over then.
  if (!g_bao_stage) return;
  // Hidden again behind an existence check, because an image may have been unloaded during a
  // flight.
  for (int s = 0; s < 4; ++s) {
    const int m = Prop_BaoChs[size_t(s)];
    if (m != -1 && BoxExists(m)) {
      Box(m).SetVisible(false);
      Box(m).SetEnabled(false);
    }
  }
  if (g_prop_state == 2 && PropDll()) PropDll()->ShowGif(1, true);
  auto& timer = MainForm().rewards.TimerProp;
  // A component that gives no step or no interval would leave the hand unsettled for good.
  timer.SetInterval(std::max<int>(1, g_bao_timing[0]));
  g_bao_step = 0;
  g_bao_counting = kTrue;
  g_prop_label_on = kFalse;
  g_bao_steps = std::max<int16_t>(1, g_bao_timing[1]);
  // Step -1 only resets the counts and sizes the label. The visible steps come later, from the
  // timer.
  ShowBaoResult(-1);
  timer.SetEnabled(true);
}

// With toCentre, the closed box flies from its place to the centre and the rest of its group is
// hidden. Otherwise the box shows open at the centre and flies to the seat's target.
void OpenBao(int16_t box, bool toCentre, int16_t seat) {
  if (!BoxExists(box)) return;
  auto& b = Box(box);
  if (toCentre) {
    b.SetEnabled(false);
    // first is the start of the box's group: box 7 gives 5.
    const int first = box / kBoxesPerGroup * kBoxesPerGroup;
    for (int m = first; m < first + kBoxesPerGroup; ++m)
      if (m != box && BoxExists(m) && Box(m).Visible()) {
        Box(m).SetVisible(false);
        Box(m).SetEnabled(false);
      }
    const double x2 = g_bao_centre[0] - g_bao_closed_size[0] / 2.0, y2 = g_bao_centre[1] - g_bao_closed_size[1] / 2.0;
    MoveBao(Round32(b.Left()), Round32(b.Top()), Round32(x2), Round32(y2), b);
    if (BoxExists(box)) Box(box).SetVisible(false);
  } else {
    const double x1 = g_bao_centre[0] - g_bao_open_size[0] / 2.0, y1 = g_bao_centre[1] - g_bao_open_size[1] / 2.0;
    b.Move(x1, y1, g_bao_open_size[0], g_bao_open_size[1]);
    b.SetPicture(BaoOpenPic());
    b.SetVisible(true);
    // seat & 3 keeps the index within 0-3.
    const auto& t = g_bao_seat_target[size_t(seat & 3)];
    MoveBao(Round32(x1), Round32(y1), t[0], t[1], b);
  }
}

// Five moves of a fifth of the distance each, with DelayMs(37) after each. Returns false when the
// image was unloaded mid-flight.
bool MoveBao(int32_t x1, int32_t y1, int32_t x2, int32_t y2, platform::Image& control) {
  // The int64_t subtraction keeps x2 minus x1 from overflowing int32, for example from -2e9 to
  // 2e9.
  const float dx = float(x2 - int64_t(x1)) / 5, dy = float(y2 - int64_t(y1)) / 5;
  const int index = control.Index();
  for (int i = 1; i <= 5; ++i) {
    // The image can be unloaded while the flight waits (the component closed meanwhile).
    if (!BoxExists(index)) return false;
    Box(index).Move(x1 + i * dx, y1 + i * dy);
    DelayMs(37);
  }
  return true;
}

// Step -1 sets the per-seat increments, the name and digit widths and the label's size. Each lower
// step shows the running counts. The final step shows the exact gold and the items, and adds them
// to the history and the ticker.
void ShowBaoResult(int16_t step) {
  auto& lb = MainForm().LbProp;
  if (step == -1) {
    g_bao_inc = {};
    g_bao_shown = {};
    g_bao_names = g_bao_data[0];
    int nameWidth = 0;
    for (auto& n : g_bao_names) nameWidth = std::max<int>(nameWidth, TextByteLen(n));
    g_bao_name_width = int16_t(nameWidth);
    int lines = 0, itemWidth = 0;
    double topGold = 0;
    for (int s = 0; s < 4; ++s) {
      if (g_prop_gold[size_t(s)] > 0) {
        // A seat with 1000 gold over 20 steps climbs 50 per step.
        g_bao_inc[size_t(s)] = float(g_prop_gold[size_t(s)] / g_bao_steps);
        lines += 2;
        topGold = std::max(topGold, g_prop_gold[size_t(s)]);
      }
      if (!g_bao_data[1][size_t(s)].empty())
        for (auto& item : SplitItems(g_bao_data[1][size_t(s)])) {
          ++lines;
          itemWidth = std::max<int>(itemWidth, TextByteLen(item));
        }
    }
    // The digits column is as wide as the largest total's text, or 1 when no seat has gold.
    g_bao_digit_width = topGold > 0 ? int16_t(DecimalText(topGold).size()) : 1;
    // Under three lines the label stays 50 high; otherwise it gets 30 per line.
    const int height = lines < 3 ? 50 : lines * 30;
    const int cols = g_bao_digit_width + g_bao_name_width;
    // For example, name 6 plus digits 4 against a widest item of 8 gives (10+4)*14 = 196.
    const int width = (cols > itemWidth ? cols + 4 : itemWidth + 4) * 14;
    lb.SetCaption("");
    lb.Move(g_bao_label_pt[0] - width / 2.0, g_bao_label_pt[1], width, height);
    lb.SetAlignment(2);
    lb.SetForeColor(kYellow);
    lb.SetVisible(true);
    lb.ZOrder(0);
    return;
  }
  std::string text;
  auto join = [&](const std::string& line) { text += (text.empty() ? "" : "\r\n") + line; };
  // Each step shows the count before adding to it, so step k shows k-1 increments; the final step
  // replaces it with the exact gold.
  if (step < g_bao_steps) {
    for (int s = 0; s < 4; ++s) {
      if (g_prop_gold[size_t(s)] == 0) continue;
      join(g_bao_names[size_t(s)] + AlignRight(std::to_string(Round32(g_bao_shown[size_t(s)])), g_bao_digit_width) +
           "金币");
      g_bao_shown[size_t(s)] += g_bao_inc[size_t(s)];
    }
  } else {
    // Lists the seats with non-zero gold and every seat's items, each line also going into the
    // chat history.
    for (int s = 0; s < 4; ++s) {
      if (g_prop_gold[size_t(s)] != 0) {
        const std::string line =
            g_bao_names[size_t(s)] + AlignRight(DecimalText(g_prop_gold[size_t(s)]), g_bao_digit_width) + "金币";
        AddHistoryLine(line);
        join(line);
      }
      if (!g_bao_data[1][size_t(s)].empty())
        for (auto& item : SplitItems(g_bao_data[1][size_t(s)])) {
          join(item);
          AddHistoryLine(item);
        }
    }
    // The whole result as one ticker entry, uncut.
    AddTickerLine(text);
  }
  lb.SetCaption(text);
  lb.ZOrder(0);
}

// Each call advances one step and enables the timer again until the last step. Then the result
// stays, the opened boxes fly to their seats, and the stage settles unless it was closed during
// the flights.
void BaoCountUpStep() {
  auto& timer = MainForm().rewards.TimerProp;
  ++g_bao_step;
  if (g_bao_step < g_bao_steps) {
    ShowBaoResult(g_bao_step);
    timer.SetEnabled(true);
    return;
  }
  g_bao_counting = kFalse;
  g_bao_step = 0;
  ShowBaoResult(g_bao_steps);
  if (PropActive()) PropDll()->ShowGif(1, false);
  // A local choice flies to seat 0's target. Otherwise each pick of seats 1-3 flies to its own
  // seat.
  if (Prop_BaoChs[0] != -1) {
    OpenBao(Prop_BaoChs[0], false, 0);
  } else {
    for (int16_t s = 1; s <= 3; ++s)
      if (Prop_BaoChs[size_t(s)] != -1) OpenBao(Prop_BaoChs[size_t(s)], false, s);
  }
  // Closed during the flights: the hand-end wait settles it.
  if (!g_bao_stage) return;
  g_bao_stage = kFalse;
  SettlePropsHand();
  if (PropActive()) {
    PropDll()->InitShowNext(false);
    // Only while the component is active, the result stays one second before the label is hidden.
    platform::SleepMs(1000);
    MainForm().LbProp.SetVisible(false);
  }
}
