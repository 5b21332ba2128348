#include "results/result_windows.h"

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/window_order.h"
#include "media/res_pic.h"
#include "platform/window_registry.h"
#include "results/hand_archive.h"
#include "table/main_form.h"

namespace {
platform::LazyWindow<HeroWindow> hero_window("Hero", kRankHero);
platform::LazyWindow<ScoreWindow> score_window("score", kRankScore);

constexpr platform::Color kNameColour = 0x80FFFF;  // light yellow
constexpr platform::Color kListBack = 0x456C90;    // brown
constexpr platform::Color kRed = 0xFF;
constexpr int kClose = 454, kCloseHover = 455;
// Places are design twips of the window divided by 15.
constexpr double kTw = 1.0 / 15;

platform::Font FontOf(double size) {
  platform::Font f;
  f.size = size;
  return f;
}

// The window takes its background picture's size and shape.
void Background(platform::Form& form, const std::string& name, int w, int h) {
  form.SetBorderStyle(0);
  form.SetPicture(media::GetWindowPic(name));
  form.SetShape(form.GetPicture());  // around its rounded corners the table shows
  form.Move(0, 0, w, h);
}

// The close picture, element 1, with its hover picture: the window's own mouse move puts the
// normal picture back.
void CloseButton(platform::Form& form, platform::ControlArray<platform::Image>& img, double left) {
  img[0].SetVisible(false);
  auto& close = img.Load(1);
  media::LoadResPic(kClose, "GIF", close);
  close.SetLeft(left);
  close.SetTop(6);
  close.Tag = "0";
  close.SetMousePointer(platform::kPointerHand);
  close.SetVisible(true);
  img.OnMouseMove = [&img](int index, int, int, double, double) {
    if (index != 1) return;
    img[1].Tag = "1";
    media::LoadResPic(kCloseHover, "GIF", img[1]);
  };
  form.OnMouseMove = [&img](int, int, double, double) {
    if (img[1].Tag != "1") return;
    img[1].Tag = "0";
    media::LoadResPic(kClose, "GIF", img[1]);
  };
}

// A board whose lower edge would lie over the button bar's upper row (on the small layout a
// centred settlement board covers 继续) is lifted until it ends above the bar, no higher than
// the table window's top.
void KeepBoardOffButtonBar(platform::Form& board) {
  if (!MainFormLoaded()) return;
  auto& w = MainForm();
  if (!w.AnNiu.Exists(1)) return;
  // Button 1 (chat) heads the bar's upper row.
  const double barTop = w.form.Top() + w.Pic1.Top() + w.AnNiu[1].Top();
  const double over = board.Top() + board.Height() - barTop;
  if (over > 0) board.Move(board.Left(), std::max(w.form.Top(), board.Top() - over));
}

// A list takes another's selected row and first visible row; a row it does not have is skipped.
void FollowList(platform::ListBox& to, const platform::ListBox& from) {
  const int row = from.ListIndex();
  if (row < to.ListCount()) to.SetListIndex(row);
  const int top = from.TopIndex();
  if (top < to.ListCount()) to.SetTopIndex(top);
}

void FollowRow(platform::ListBox& to, const platform::ListBox& from) {
  const int row = from.ListIndex();
  if (row < to.ListCount()) to.SetListIndex(row);
}

// Lists moved by the program scroll too; their own scroll must not move the others again.
bool g_syncing = false;

void LayOutScore(ScoreWindow& b) {
  Background(b.form, "score.gif", 662, 506);
  b.form.SetCaption("战绩板");
  const double touLeft[4] = {960, 3360, 5760, 8160};
  const double stateLeft[4] = {165, 2565, 5025, 7425};
  const double stateWidth[4] = {2280, 2340, 2280, 2310};
  for (int i = 0; i < 4; ++i) {
    auto& t = b.Tou.Load(i);
    t.SetStretch(true);
    t.Move(touLeft[i] * kTw, 540 * kTw, 675 * kTw, 600 * kTw);
    t.SetVisible(true);
    // A name is as wide as its seat's column, centred under the portrait, so a whole name shows.
    auto& id = b.ID.Load(i);
    id.Move(stateLeft[i] * kTw, 1155 * kTw, stateWidth[i] * kTw, 210 * kTw);
    id.SetAlignment(2);
    id.SetBackStyle(0);
    id.SetForeColor(kNameColour);
    id.SetFont(FontOf(10.5));
    id.SetCaption("玩家" + std::to_string(i));
    id.SetVisible(true);
  }
  for (int k = 0; k < 8; ++k) {
    auto& s = b.State.Load(k);
    const int i = k & 3;
    s.SetBackColor(kListBack);
    s.SetFont(FontOf(9));
    if (k < 4) s.Move(stateLeft[i] * kTw, 1530 * kTw, stateWidth[i] * kTw, 4920 * kTw);
    else s.Move(stateLeft[i] * kTw, 6600 * kTw, stateWidth[i] * kTw, 795 * kTw);
    if (k >= 4) s.SetForeColor(kRed);
    s.SetVisible(true);
    s.OnScroll = [k] { Score_State_Sync(k); };
  }
  b.State.OnClick = [](int k) { Score_State_Sync(k); };
  CloseButton(b.form, b.Image1, 662 - 26);
  b.Image1.OnClick = [](int index) { Score_Image1_Click(index); };
  // Dragged by the body with the left button only.
  b.form.OnMouseDown = [&form = b.form](int button, int, double, double) {
    if (button == 1) form.RunMoveLoop();
  };
}

void LayOutHero(HeroWindow& h) {
  Background(h.form, "hero.gif", 666, 482);
  h.form.SetCaption("英雄榜");
  const double touLeft[4] = {2640, 4560, 6600, 8520};
  const double touWidth[4] = {585, 570, 570, 570};
  const double gradeLeft[4] = {2115, 4035, 5985, 7995};
  const double gradeWidth[4] = {1800, 1830, 1890, 1800};
  auto drag = [&form = h.form](int, int, double, double) { form.RunMoveLoop(); };
  for (int i = 0; i < 4; ++i) {
    auto& t = h.Tou.Load(i);
    t.SetStretch(true);
    t.Move(touLeft[i] * kTw, 540 * kTw, touWidth[i] * kTw, 540 * kTw);
    t.SetVisible(true);
    auto& id = h.ID.Load(i);
    id.Move(gradeLeft[i] * kTw, 1095 * kTw, gradeWidth[i] * kTw, 180 * kTw);
    id.SetAlignment(2);
    id.SetBackStyle(0);
    id.SetForeColor(kNameColour);
    id.SetFont(FontOf(9));
    id.SetCaption("玩家" + std::to_string(i));
    id.SetVisible(true);
    auto& g = h.Grade.Load(i);
    g.SetBackColor(kListBack);
    g.SetFont(FontOf(10.5));
    g.Move(gradeLeft[i] * kTw, 1425 * kTw, gradeWidth[i] * kTw, 4725 * kTw);
    g.SetVisible(true);
    auto& sum = h.sunScore.Load(i);
    sum.Move(gradeLeft[i] * kTw, 6480 * kTw, gradeWidth[i] * kTw, 375 * kTw);
    sum.SetAlignment(2);
    sum.SetBackStyle(0);
    sum.SetForeColor(kRed);
    sum.SetFont(FontOf(12));
    sum.SetCaption("");
    sum.SetVisible(true);
  }
  h.Label1.Move(420 * kTw, 1110 * kTw, 1170 * kTw, 180 * kTw);
  h.Label1.SetBackStyle(0);
  h.Label1.SetForeColor(kNameColour);
  h.Label1.SetFont(FontOf(9));
  h.Label1.SetCaption("点击查看明细");
  h.Num.SetBackColor(kListBack);
  h.Num.SetFont(FontOf(10.5));
  h.Num.Move(195 * kTw, 1425 * kTw, 1800 * kTw, 4725 * kTw);
  CloseButton(h.form, h.Image1, 666 - 26);
  h.Image1.OnClick = [&form = h.form](int) { form.Hide(); };

  // Dragged by its body, its names, its hint and its portraits, with any button.
  h.form.OnMouseDown = drag;
  h.Label1.OnMouseDown = drag;
  h.ID.OnMouseDown = [drag](int, int b, int s, double x, double y) { drag(b, s, x, y); };
  h.Tou.OnMouseDown = [drag](int, int b, int s, double x, double y) { drag(b, s, x, y); };
  // A row picked in one list is picked in the others.
  auto fromGrade = [&h](int index) {
    for (int k = 0; k < 4; ++k)
      if (k != index) FollowRow(h.Grade[k], h.Grade[index]);
    FollowRow(h.Num, h.Grade[index]);
  };
  auto fromNum = [&h] {
    for (int k = 0; k < 4; ++k) FollowRow(h.Grade[k], h.Num);
  };
  h.Grade.OnMouseDown = [fromGrade](int index, int, int, double, double) { fromGrade(index); };
  h.Grade.OnClick = fromGrade;
  h.Num.OnMouseDown = [fromNum](int, int, double, double) { fromNum(); };
  h.Num.OnClick = fromNum;
  h.Grade.OnDblClick = [](int) { Hero_Open_Hand(); };
  h.Num.OnDblClick = [] { Hero_Open_Hand(); };
}
}  // namespace

HeroWindow::HeroWindow() {
  LayOutHero(*this);
  form.SetWindowState(0);
  CentreOnSurface(form);
  for (int i = 0; i < 4; ++i)
    if (Grade[i].ListCount() > 0) Grade[i].SetTopIndex(Grade[i].ListCount() - 1);
}

ScoreWindow::ScoreWindow() {
  LayOutScore(*this);
  form.SetOpacity(240);
  CentreOnTableWindow(form);
}

HeroWindow& Hero() { return hero_window(); }
bool HeroLoaded() { return hero_window.Loaded(); }
void UnloadHero() { hero_window.Unload(); }

ScoreWindow& score() { return score_window(); }
bool scoreLoaded() { return score_window.Loaded(); }
void UnloadScore() { score_window.Unload(); }

void HideHandBoards() {
  if (HeroLoaded()) Hero().form.Hide();
  if (scoreLoaded()) score().form.Hide();
}

// Left = table Left + Pic1.Left + (Pic1.Width - Width) / 2, and so for the top.
void CentreOnSurface(platform::Form& form) {
  if (!MainFormLoaded()) return;
  auto& w = MainForm();
  form.Move(w.form.Left() + w.Pic1.Left() + (w.Pic1.Width() - form.Width()) / 2,
            w.form.Top() + w.Pic1.Top() + (w.Pic1.Height() - form.Height()) / 2);
  KeepBoardOffButtonBar(form);
}

void CentreOnTableWindow(platform::Form& form) {
  if (!MainFormLoaded()) return;
  CentreOverTable(form);
  KeepBoardOffButtonBar(form);
}

void Score_Image1_Click(int) {
  score().form.Hide();
  // A reopened older hand gives way to the current one for the next opening.
  LoadScoreRecord(g_hand_no);
}

void Score_State_Sync(int index) {
  if (g_syncing || index < 0 || index > 7) return;
  g_syncing = true;
  auto& b = score();
  for (int k = 0; k < 4; ++k)
    if (k != index) FollowList(b.State[k], b.State[index]);
  for (int k = 4; k < index; ++k) FollowList(b.State[k], b.State[index]);
  g_syncing = false;
}

void Hero_Open_Hand() {
  auto& h = Hero();
  // The row names its hand by the number it shows, so a history that skipped a hand still opens
  // the right board.
  const int row = h.Num.ListIndex();
  const std::string text = row >= 0 ? h.Num.List(row) : std::string();
  int16_t hand = 0;
  try {
    const long n = text.empty() ? 0 : std::stol(text);
    if (n > 0 && n <= INT16_MAX) hand = int16_t(n);
  } catch (const std::exception&) {
  }
  LoadScoreRecord(hand);
  ShowScoreOverTable();
}

void ShowScoreOverTable() {
  auto& b = score();
  CentreOnSurface(b.form);
  b.form.Show(MainForm().form);
  b.form.ZOrder(0);
}
