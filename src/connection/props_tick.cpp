// The master tick's props duties (the component's outputs, the hand-end wait, the box
// countdown) and its emoticon and badge duties.
#include <cmath>

#include "connection/tick_duties.h"
#include "core/globals.h"
#include "frame/chat_send.h"
#include "frame/emoticons.h"
#include "frame/player_card.h"
#include "frame/table_keys.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "platform/log.h"
#include "rewards/props_bridge.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"
#include "wire/send_queue.h"

namespace {
constexpr const char* kLog = "mj.connection";
// Outputs taken in one pass; a component that claims more gives the rest on later passes.
constexpr int32_t kOutputsPerPass = 64;

// The number a kind-3/4/5 text names, rounded to 16 bits with halves to the even one; false for
// a number that 16 bits do not hold.
bool SeatOrKey(const std::string& text, int16_t& v) {
  const double r = std::nearbyint(Val(text));
  if (!(r >= -32768 && r <= 32767)) {
    platform::LogWarning(kLog, "props output names no 16-bit number: \"" + text + "\"");
    return false;
  }
  v = int16_t(r);
  return true;
}

void Act(platform::PropOutput& out) {
  int16_t v = 0;
  switch (out.kind) {
    case 0:
      if (!out.text.empty()) {
        AddPropSysMsg(out.text);
        out.text.clear();
      }
      break;
    case 1:
      // A layout of exactly four numbers and a style of all five, or no label.
      if (out.text.empty()) break;
      if (out.layout.size() != 4 || out.style.size() < 5) {
        platform::LogWarning(kLog, "props label of a wrong shape ignored");
        break;
      }
      ShowPropLabel(out.text, out.layout, out.style);
      out.text.clear();
      out.layout.clear();
      out.style.clear();
      break;
    case 2:
      if (out.frame.size() != kFrameSize) {
        platform::LogWarning(kLog, "props frame of " + std::to_string(out.frame.size()) + " bytes not sent");
        break;
      }
      {
        Frame f;
        std::copy(out.frame.begin(), out.frame.end(), f.begin());
        SendRawMsg(f);
      }
      break;
    case 3:
      if (SeatOrKey(out.text, v) && v >= 1 && v <= 3) Tou_Click(v);
      break;
    case 4:
      if (SeatOrKey(out.text, v)) {
        int key = v;
        Pic1_KeyDown(key, 0);
      }
      break;
    case 5:
      if (SeatOrKey(out.text, v) && v >= 0 && v <= 3) Tou_MouseMove(v);
      break;
    default: break;
  }
}

// The component's pending outputs, each carried out; the loop stops when the component stops
// being active on the way.
void PropOutputs() {
  platform::PropComponent* dll = PropDll();
  if (!PropActive()) return;
  int32_t n = dll->CheckSendBuff();
  if (n > kOutputsPerPass) n = kOutputsPerPass;
  for (int32_t k = 1; k <= n; ++k) {
    if (!PropActive()) return;
    platform::PropOutput out;
    out.kind = -1;
    PropDll()->GetSendBuff(out);
    Act(out);
  }
}

void BadgeStep() {
  auto& w = MainForm();
  for (int i = 0; i < 4; ++i) {
    if (!w.img_vip.Exists(i) || !w.img_vip[i].Visible()) continue;
    if (++g_badge_ticks[size_t(i)] < 10) continue;
    // The phase steps by two within 1-4: the badge alternates between two of its pictures.
    g_badge_phase[size_t(i)] = int16_t(((g_badge_phase[size_t(i)] + 1) & 3) + 1);
    const int16_t level = Detail[size_t(i)].badge;
    if (level < 1 || level > 6) {
      w.img_vip[i].SetVisible(false);
    } else {
      w.img_vip[i].SetVisible(true);
      media::LoadResPic(946 + 4 * level + g_badge_phase[size_t(i)], "GIF", w.img_vip[i]);
      w.img_vip[i].ZOrder(0);
    }
    g_badge_ticks[size_t(i)] = 0;
  }
}
}  // namespace

void PropsDuty() {
  if (g_prop_poll) {
    PropOutputs();
    PropHandEndWait();
    BaoCountdownStep();
  } else {
    // A component closed with a hand in its hands leaves it to the wait.
    PropHandEndWait();
  }
}

void EmoticonAndBadgeDuty() {
  EmoticonClearStep();
  if (g_badge_anim_on) BadgeStep();
}
