#include "rewards/reward_display.h"

#include <algorithm>
#include <vector>

#include "core/globals.h"
#include "media/numbers.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {

constexpr const char* kLog = "mj.rewards";

RewardControls& R() { return MainForm().rewards; }
int64_t Now() { return platform::MonotonicMs(); }

// The jade digits shown: the text as sent, its last kMaxJadeDigits characters when longer.
std::string JadeDigits() {
  const std::string& t = g_jade_text;
  return t.size() > size_t(kMaxJadeDigits) ? t.substr(t.size() - kMaxJadeDigits) : t;
}

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The bonus as digits, its last digits when it has more than there are sprites: those counted
// from the rightmost one, as far as the prize panel has laid them out.
std::string BonusDigits() {
  const std::string s = media::NumText(g_own_bonus);
  const auto& sprites = R().APNG_prizenum;
  size_t room = 0;
  while (sprites.Exists(sprites.UBound() - int(room))) ++room;
  return s.size() > room ? s.substr(s.size() - room) : s;
}

// Whether the jade display has a digit for each of the first `len` characters. Each display lays
// out the digits of its own text; a later amount without jade changes the text and not them.
bool JadeDigitsLaidOut(size_t len) {
  for (int j = 0; j < int(len); ++j)
    if (!R().APNG_JadeNum.Exists(j)) return false;
  return true;
}

// The sprite of the k-th character from the right; the amount stands right-aligned.
APNG& BonusSprite(size_t k) { return R().APNG_prizenum[R().APNG_prizenum.UBound() - int(k)]; }

void HideJadeDisplay() {
  RewardControls& r = R();
  r.APNG_Jadefinish.Pause();
  r.APNG_Jadefinish.SetVisible(false);
  r.APNG_JadeKuang.Pause();
  r.APNG_JadeKuang.SetVisible(false);
  for (int j = 0; j <= r.APNG_JadeNum.UBound(); ++j) {
    if (!r.APNG_JadeNum.Exists(j)) continue;
    r.APNG_JadeNum[j].Pause();
    r.APNG_JadeNum[j].SetVisible(false);
  }
  g_jade_show = kFalse;
  r.Pic_Jadetask.SetVisible(false);
}

void ShowFinalJadeDigits() {
  RewardControls& r = R();
  const std::string d = JadeDigits();
  for (size_t j = 0; j < d.size(); ++j) {
    APNG& s = r.APNG_JadeNum[int(j)];
    s.Pause(Digit(d[j]));
    s.SetVisible(true);
    s.ZOrder(0);
  }
}

void ShowBonusFrame() {
  APNG& frame = R().APNG_prize;
  if (frame.Visible()) return;
  frame.SetVisible(true);
  frame.ZOrder(0);
  frame.Start(-1, 200);
}

void HideBonusDigits() {
  RewardControls& r = R();
  for (int i = 0; i <= r.APNG_prizenum.UBound(); ++i) {
    if (!r.APNG_prizenum.Exists(i)) continue;
    r.APNG_prizenum[i].Pause();
    if (r.APNG_prizenum[i].Visible()) r.APNG_prizenum[i].SetVisible(false);
  }
}

void ShowFinalBonusDigits() {
  const std::string d = BonusDigits();
  for (size_t k = 0; k < d.size(); ++k) {
    APNG& s = BonusSprite(k);
    s.Pause(Digit(d[d.size() - 1 - k]));
    if (!s.Visible()) s.SetVisible(true);
    s.ZOrder(0);
  }
}

void HideBonusFrame() {
  R().APNG_prize.Pause();
  R().APNG_prize.SetVisible(false);
}

void StartBonusRoll() {
  g_bonus_time = 0;
  g_bonus_phase = 0;
  g_bonus_roll = kTrue;
  R().APNG_prize.SetVisible(true);
  R().APNG_prize.Start(-1, 200);
  R().APNG_prize.ZOrder(0);
}

// Shown owned by the table window, as the board is wherever it comes up over the table. It comes
// up by itself at a hand's end, whatever the player has in front meanwhile: owned, it stays above
// its table, and it is not raised over other programs' windows.
void ShowBoard() {
  ScoreWindow& b = score();
  b.form.Show(MainForm().form);
}

void ShowBoardCentred() {
  ScoreWindow& b = score();
  CentreOnTableWindow(b.form);
  b.form.Show(MainForm().form);
}

}  // namespace

void ResetJadeState() { R().Pic_Jadetask.SetVisible(false); }

void initJadeUI() {
  RewardControls& r = R();
  const double sx = g_scale_x, sy = g_scale_y;
  g_jade_show = kFalse;
  g_jade_time = 0;
  r.Pic_Jadetask.Move(sx * 680, sy * 88, 200, 70);
  r.Pic_Jadetask.SetVisible(true);
  APNG& badge = r.APNG_Jadefinish;
  badge.LoadAnimation(803, 0, 0, 4, 4);
  badge.Pause();
  badge.SetVisible(false);
  badge.Move(sx * 340, sy * 171, sy * 350, sy * 350);
  badge.ZOrder(0);
  badge.Start(-1, 100);
  APNG& frame = r.APNG_JadeKuang;
  frame.LoadAnimation(805, 0, 0, 1, 1);
  frame.Pause();
  frame.SetVisible(false);
  frame.Move(badge.Left() - sx * 30, badge.Top() + badge.Height() - sx * 50, 418, 86);
  frame.ZOrder(1);
  frame.Start(-1, 100);
  // A reset in the middle of a display leaves no digit of it behind.
  for (int j = 1; j <= r.APNG_JadeNum.UBound(); ++j) r.APNG_JadeNum.Unload(j);
  APNG& digit = r.APNG_JadeNum[0];
  digit.LoadAnimation(804, 0, 0, 1, 10);
  digit.Pause();
  digit.SetVisible(false);
  digit.Move(frame.Left() + sx * 134, frame.Top() + sx * 30, 22, 29);
  digit.ZOrder(0);
  ResetJadeState();
  g_score_pending = kFalse;
  g_bonus_pending = kFalse;
  g_jade_digits_on = kFalse;
}

void ShowJadeNum() {
  RewardControls& r = R();
  const double sx = g_scale_x;
  r.APNG_Jadefinish.Start(-1, 200);
  r.APNG_Jadefinish.SetVisible(true);
  r.APNG_Jadefinish.ZOrder(0);
  r.APNG_JadeKuang.SetVisible(true);
  r.APNG_JadeKuang.ZOrder(0);
  const std::string d = JadeDigits();
  const int len = int(d.size());
  for (int j = 1; j <= r.APNG_JadeNum.UBound(); ++j) r.APNG_JadeNum.Unload(j);
  for (int j = 1; j < len; ++j) {
    APNG& s = r.APNG_JadeNum.Load(j);
    s.LoadAnimation(804, 0, 0, 1, 10);
    s.Pause();
    s.SetVisible(false);
    s.Move(s.Left(), s.Top(), 22, 29);
  }
  for (int j = 0; j < len; ++j) {
    const int offset = len == 1   ? 190
                       : len == 2 ? 180 + 20 * j
                       : len == 3 ? 170 + 20 * j
                       : len == 4 ? 160 + 20 * j
                                  : 140 + 16 * j;
    APNG& s = r.APNG_JadeNum[j];
    s.Pause();
    s.SetVisible(false);
    s.Move(r.APNG_JadeKuang.Left() + sx * offset, r.APNG_JadeKuang.Top() + sx * 30);
    s.ZOrder(0);
  }
  ShowFinalJadeDigits();
  g_jade_time = Now();
  g_jade_show = kTrue;
  g_jade_digits_on = kTrue;
}

// "x;bonus;y;jade": a field that is missing reads as "" (no bonus, no jade).
void RewardAmountsArrived(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t semi = text.find(';', start);
    fields.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  fields.resize(std::max<size_t>(fields.size(), 4));
  const double bonus = media::Val(fields[1]);
  g_own_bonus = bonus < 1000 ? 0 : bonus;
  g_jade_text = fields[3];
  if (media::Val(fields[3]) > 0) ShowJadeNum();
  if (g_own_bonus > 0) g_bonus_pending = kTrue;
  else g_prize_roll = kFalse;
}

void DropStaleBonus() {
  if (g_bonus_pending && !g_bonus_roll && !g_finish_on) g_bonus_pending = kFalse;
}

void PutAwayLastHand(bool handGoesOn) {
  DropStaleBonus();
  // Every later showing of the board by the display (after the jade, the roll, the wait or a
  // finishing step) waits on this flag.
  g_score_pending = kFalse;
  // While a hand is in play only the player opens a board (its start put every board away, and
  // the display shows none before the hand is settled): a hand that goes on keeps them, as it
  // would have without the drop.
  if (!handGoesOn) HideHandBoards();
}

void JadeTimerStep() {
  if (Now() - g_jade_time < 5000) return;
  HideJadeDisplay();
  if (g_bonus_pending) {
    StartBonusRoll();
  } else if (g_score_pending) {
    ShowBoard();
    g_score_pending = kFalse;
    g_bonus_pending = kFalse;
  }
  g_jade_digits_on = kFalse;
}

void RollBonusDigits() {
  if (!g_bonus_pending) {
    g_bonus_roll = kFalse;
    return;
  }
  const std::string d = BonusDigits();
  const size_t len = d.size();
  const int64_t now = Now();
  switch (g_bonus_phase) {
    case 0:
      ShowBonusFrame();
      for (size_t k = 0; k < len; ++k) {
        APNG& s = BonusSprite(k);
        if (!s.Visible()) {
          s.Pause(int32_t(9 * platform::Rnd()));
          s.SetVisible(true);
          s.ZOrder(0);
        }
      }
      for (size_t k = 0; k < len; ++k) BonusSprite(k).Start(-1, 100);
      g_bonus_phase = 1;
      g_bonus_time = now;
      break;
    case 1:
      if (now - g_bonus_time <= 1000) break;
      for (size_t k = 0; k < len; ++k) BonusSprite(k).Start(-1, 50);
      g_bonus_phase = 5;
      g_bonus_time = now;
      break;
    case 5:
      if (now - g_bonus_time <= 2000) break;
      g_bonus_phase = 10;
      g_bonus_time = now;
      break;
    case 10:
      for (size_t k = 0; k < len; ++k) BonusSprite(k).Pause(Digit(d[len - 1 - k]));
      g_bonus_phase = 11;
      g_bonus_time = now;
      break;
    case 11:
      if (now - g_bonus_time <= 5000) break;
      HideBonusDigits();
      HideBonusFrame();
      g_bonus_roll = kFalse;
      g_bonus_pending = kFalse;
      if (g_score_pending) {
        ShowBoardCentred();
        g_score_pending = kFalse;
      }
      break;
    default: break;
  }
}

void ScoreFormWaitStep() {
  if (Now() - g_score_time <= 2000) return;
  if (!R().APNG_prize.Visible() && g_bonus_pending && !g_jade_digits_on) {
    StartBonusRoll();
    HideJadeDisplay();
    return;
  }
  if (g_jade_digits_on || g_bonus_pending || g_finish_on) return;
  R().APNG_prizenum[0].Pause();
  R().APNG_prizenum[0].SetVisible(false);
  HideBonusFrame();
  g_bonus_roll = kFalse;
  ShowBoard();
  g_score_pending = kFalse;
}

void SkipRewardShow() {
  RewardControls& r = R();
  if (g_jade_digits_on) {
    const std::string digits = JadeDigits();
    if (!JadeDigitsLaidOut(digits.size())) {
      platform::LogWarning(kLog, "jade " + digits + " not shown at once: its digits are not laid out");
      return;
    }
    for (int j = 0; j <= r.APNG_JadeNum.UBound(); ++j) {
      if (!r.APNG_JadeNum.Exists(j)) continue;
      r.APNG_JadeNum[j].Pause();
      r.APNG_JadeNum[j].SetVisible(false);
    }
    ShowFinalJadeDigits();
    g_jade_digits_on = kFalse;
  } else if (g_bonus_pending) {
    ShowBonusFrame();
    HideBonusDigits();
    ShowFinalBonusDigits();
    g_bonus_pending = kFalse;
  }
  g_finish_on = kTrue;
  g_finish_time = Now();
}

void FinishRewardShowStep() {
  if (Now() - g_finish_time < 2000) return;
  if (g_bonus_pending) {
    HideJadeDisplay();
    ShowBonusFrame();
    HideBonusDigits();
    ShowFinalBonusDigits();
    g_bonus_pending = kFalse;
    g_finish_time = Now();
    return;
  }
  if (g_score_pending) {
    HideBonusDigits();
    HideBonusFrame();
    g_bonus_roll = kFalse;
    ShowBoard();
    g_score_pending = kFalse;
    g_finish_time = Now();
    return;
  }
  HideJadeDisplay();
  HideBonusDigits();
  HideBonusFrame();
  g_bonus_roll = kFalse;
  g_finish_on = kFalse;
  // The second continue message, as the display has always sent it.
  MsgInfo m{};
  m.cmd = CMD_HAND_END;
  m.seat = custom[0].seat;
  m.Value = {0, 0, 0, 1};
  SendCommand(m);
}
