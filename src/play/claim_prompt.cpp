#include "play/claim_prompt.h"

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "play/claim_display.h"
#include "play/claim_senders.h"
#include "play/decision.h"
#include "play/hand_slots.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {

enum Button { kChi, kPeng, kKong, kHu, kPass };
constexpr int kOffered = 2;
constexpr int kGreen = 0xFF00;
constexpr int kRightButton = 2;

void Light(int i) {
  auto& b = MainForm().Operation[i];
  b.SetEnabled(true);
  media::LoadResPic(g_op_pics[size_t(3 * i + 1)], "GIF", b);
  g_op_btn_state[size_t(i)] = kOffered;
}

// The buttons the mask offers. Chi (2 and 4) is never offered: this game has no chi.
void LightOffered(int mask, int16_t value0) {
  if (mask & kClaimPass) Light(kPass);
  if (mask & kClaimPeng) Light(kPeng);
  if (mask & (kClaimExposedKong | kClaimConcealedKong | kClaimAddedKong)) {
    Light(kKong);
    // Only a mask that offers a kong is kept: the kong choice reads it.
    g_offer_ops = value0;
  }
  if (mask & kClaimHu) Light(kHu);
}

int StartSeconds(int secs) {
  if (g_autoplay_flg) return 1;
  return secs <= 2 ? 8 : secs;
}

// After the own first hu the hand is fixed: the clock answers at once unless a kong or a hu
// is offered (and a hu too when auto-hu is on).
void AfterOwnHu() {
  g_can_discard = kFalse;
  if (g_op_btn_state[kHu] == kOffered && g_auto_hu) {
    g_auto_hu_due = 1;
    g_secs_left = 0;
  }
  if (g_op_btn_state[kKong] != kOffered && g_op_btn_state[kHu] != kOffered) {
    g_secs_left = 0;
    g_timeout_num = 0;
  }
}

void PlaceClock() {
  auto& w = MainForm();
  w.Time_Img.SetLeft(w.Imgwealth.Left());
  w.Time_Img.SetTop(w.Imgwealth.Top() + 200 * g_scale_y);
  w.Number.SetLeft(w.Time_Img.Left() + 48 * g_scale_x);
  w.Number.SetTop(w.Time_Img.Top() + 5 * g_scale_y);
}

// The pass of the pass button and of the right click. On the own discard turn the clock goes on:
// the player still has to discard.
void PassStep() {
  for (int i = 0; i <= 4; ++i) MainForm().Operation[i].SetVisible(false);
  if (!OnOwnDiscardTurn()) {
    StopTurnClock();
    g_turn_ticks = 0;
  }
  SendPass();
  if (g_own_hu) g_secs_left = 0;
}

void SetOwnStandingSize() {
  g_tile_w[0] = ScaleRound(48 * g_scale_x);
  g_tile_h[0] = ScaleRound(78 * g_scale_y);
}

void SetAutoHuPictures(int normal, int hover) {
  auto& b = MainForm().hp_Image;
  b.init();
  b.iState(0);
  b.MouseOriPic(media::GetResPic(normal, "gif"));
  b.MouseInPic(media::GetResPic(hover, "gif"));
  b.Refresh();
}

}  // namespace

void ShowActionPrompt(uint8_t seat, uint8_t turn, int16_t value0, int secs) {
  auto& w = MainForm();
  w.form.SetMousePointer(platform::kPointerDefault);
  if (((custom[0].seat ^ seat) & 15) != 0) return;

  g_turn_id = turn;
  const int mask = value0 & 0xFF;
  g_op_sent = kFalse;
  g_action_state = 0;
  g_op_btn_state.fill(0);
  LightOffered(mask, value0);
  for (int i = 0; i <= 4; ++i) {
    w.Operation[i].SetVisible(true);
    w.Operation[i].ZOrder(0);
  }
  if (OnOwnDiscardTurn()) g_can_discard = kTrue;
  g_secs_left = int16_t(StartSeconds(secs));
  if (g_own_hu) AfterOwnHu();
  g_own_clock = kTrue;
  PlaceClock();
  ShowTurnClock(kGreen);
}

void Operation_Click(int index) {
  if (index < 0 || index > 4) return;
  if (!g_seated_flg || g_op_btn_state[size_t(index)] < kOffered || g_action_state > 0) return;
  auto& w = MainForm();
  g_action_state = 2;
  g_op_btn_state.fill(0);
  g_timeout_num = 0;
  GreyClaimButton(index, true);
  if (index != kPass) StopTurnClock();
  SetOwnStandingSize();
  auto hideOthers = [&](int keep) {
    for (int i = 0; i <= 4; ++i)
      if (i != keep) w.Operation[i].SetVisible(false);
  };
  switch (index) {
    case kChi:
      g_can_discard = kFalse;
      hideOthers(kChi);
      PlayOwnVoice("01.wav");
      OfferChi(g_last_tile);
      break;
    case kPeng:
      g_can_discard = kFalse;
      hideOthers(-1);
      PlayOwnVoice("02.wav");
      SendPeng(g_last_tile);
      break;
    case kKong:
      g_can_discard = kFalse;
      hideOthers(kKong);
      if (g_offer_ops & kClaimConcealedKong) SortAndDrawHand(0, custom[0].concealedCount);
      PlayOwnVoice("03.wav");
      OfferKong();
      break;
    case kHu:
      g_can_discard = kFalse;
      SendHuOperation();
      // Voice set 27 has a call of its own for a hu on another player's discard.
      PlayOwnVoice(Detail[0].voiceSet == "27" && !OnOwnDiscardTurn() ? "091.wav" : "09.wav");
      hideOthers(-1);
      break;
    default: PassStep(); break;
  }
  for (int i = 0; i <= 4; ++i) GreyClaimButton(i, true);
  g_action_state = 1;
}

void Pic1_MouseUp(int button) {
  if (!g_seated_flg || button != kRightButton) return;
  if (!MainForm().Operation[kPass].Visible() || g_action_state > 0) return;
  g_action_state = 2;
  g_timeout_num = 0;
  PassStep();
  for (int i = 0; i <= 4; ++i) GreyClaimButton(i, true);
  g_action_state = 1;
}

void hp_Image_Click() {
  if (!g_auto_hu) {
    g_auto_hu = kTrue;
    SetAutoHuPictures(452, 453);
  } else {
    g_auto_hu = kFalse;
    SetAutoHuPictures(450, 451);
  }
}

void InstallClaimInput() {
  auto& w = MainForm();
  w.Operation.OnClick = [](int i) { Operation_Click(i); };
  w.Pic1.OnMouseUp = [](int button, int, double, double) { Pic1_MouseUp(button); };
  w.hp_Image.OnClick = [] { hp_Image_Click(); };
  w.Chi.OnClick = [](int i) { Chi_Click(i); };
  w.Gang.OnClick = [](int i) { Gang_Click(i); };
}
