/*
 * Holds the small steps shared by the claim prompt, the claim choices and the exchange. These
 * check whose discard turn it is, run the turn clock through g_secs_left and g_turn_clock_on, grey
 * the claim buttons and play the local player's voice.
 */
#include "play/decision.h"

#include "core/globals.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "table/main_form.h"

// Fourteen concealed tiles give 12 % 3 == 0 (a discard is due); thirteen give 11 % 3 (none is
// due).
bool OnOwnDiscardTurn() { return (custom[0].concealedCount - 2) % 3 == 0; }

void StopTurnClock() {
  auto& w = MainForm();
  g_secs_left = g_turn_secs;
  g_turn_clock_on = kFalse;
  w.Time_Img.SetVisible(false);
  w.Number.SetVisible(false);
}

void GreyClaimButton(int i, bool keepVisible) {
  auto& b = MainForm().Operation[i];
  // Button i takes picture entry 3 * i, so button 2 uses entry 6.
  media::LoadResPic(g_op_pics[size_t(3 * i)], "GIF", b);
  b.SetEnabled(false);
  if (!keepVisible) b.SetVisible(false);
}

void PlayOwnVoice(const std::string& ending) {
  if (!g_sound_flg) return;
  PlayWave(VoiceFile(Detail[0], ending), 0);
  SetWaveVolume(3000);
}

void ShowTurnClock(int color) {
  auto& w = MainForm();
  w.Number.SetCaption(std::to_string(g_secs_left));
  w.Number.SetForeColor(platform::Color(color));
  w.Number.SetVisible(true);
  w.Time_Img.SetVisible(true);
  w.Time_Img.ZOrder(0);
  w.Number.ZOrder(0);
  g_turn_clock_on = kTrue;
  // The tick counter restarts, so the seconds count from this call.
  g_turn_ticks = 0;
}
