#include "rewards/props_bridge.h"

#include <algorithm>
#include <memory>

#include "core/globals.h"
#include "frame/chat_lines.h"
#include "frame/dialog_windows.h"
#include "media/small_routines.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/program_reset.h"
#include "platform/services.h"
#include "platform/text.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"

namespace {
constexpr const char* kLog = "mj.rewards";
constexpr int kBoxImages = 15;
// Positions and sizes from the component are bounded to what a table window can show; a value
// beyond them is cut back with a log line.
constexpr int32_t kMaxCoord = 4096, kMaxSize = 1024;

std::unique_ptr<platform::PropComponent> component;
platform::Picture closed_pic, open_pic;

void Release() {
  component.reset();
  closed_pic = open_pic = platform::Picture();
}

void Register(const std::string& file) {
  // Nothing on this platform keeps a register of components: the plug-in is found by its path.
  platform::LogDebug(kLog, "props registration of " + file + ": nothing to register");
}

int32_t Bound(int32_t v, int32_t lo, int32_t hi, bool& cut) {
  if (v < lo || v > hi) cut = true;
  return std::clamp(v, lo, hi);
}

platform::Picture BoxPicture(const std::vector<uint8_t>& bytes, const char* which, int32_t w, int32_t h) {
  // A box shows in at most kMaxSize x kMaxSize: a larger picture is not decoded.
  platform::Picture p = platform::Picture::FromBytesWithin(bytes, kMaxSize, kMaxSize);
  if (!p.IsNull()) return p;
  // Without a picture the box is drawn plain, so that it can still be seen and clicked.
  platform::LogWarning(kLog, std::string("props component gave no ") + which + " box picture: a plain box is drawn");
  return platform::RenderPicture(std::max(1, w), std::max(1, h), [&](platform::Surface& s) {
    s.FillRect(0, 0, s.Width(), s.Height(), platform::RGB(120, 60, 20));
    s.FillRect(2, 2, s.Width() - 4, s.Height() - 4, platform::RGB(230, 180, 40));
  });
}

// Takes the component's box layout, bounded, into the globals.
void TakeBoxLayout(const platform::PropBoxLayout& b) {
  bool cut = false;
  for (int m = 0; m < kBoxImages; ++m)
    for (int k = 0; k < 2; ++k)
      g_bao_pos[size_t(m)][size_t(k)] = Bound(b.pos[size_t(m)][size_t(k)], -kMaxCoord, kMaxCoord, cut);
  for (int k = 0; k < 2; ++k) {
    g_bao_centre[size_t(k)] = Bound(b.centre[size_t(k)], -kMaxCoord, kMaxCoord, cut);
    g_bao_label_pt[size_t(k)] = Bound(b.labelPt[size_t(k)], -kMaxCoord, kMaxCoord, cut);
    g_bao_closed_size[size_t(k)] = Bound(b.closedSize[size_t(k)], 1, kMaxSize, cut);
    g_bao_open_size[size_t(k)] = Bound(b.openSize[size_t(k)], 1, kMaxSize, cut);
    for (int s = 0; s < 4; ++s)
      g_bao_seat_target[size_t(s)][size_t(k)] = Bound(b.seatTarget[size_t(s)][size_t(k)], -kMaxCoord, kMaxCoord, cut);
  }
  g_bao_timing = b.timing;
  if (cut) platform::LogWarning(kLog, "props box layout out of bounds: cut to the table");
  closed_pic = BoxPicture(b.closedPic, "closed", g_bao_closed_size[0], g_bao_closed_size[1]);
  open_pic = BoxPicture(b.openPic, "opened", g_bao_open_size[0], g_bao_open_size[1]);
}

void CreateBoxImages() {
  auto& imgs = MainForm().rewards.ImgProp;
  imgs[0].SetVisible(false);
  imgs[0].SetEnabled(false);
  for (int i = 1; i < kBoxImages; ++i) {
    imgs.Load(i);
    imgs[i].SetVisible(false);
    imgs[i].SetEnabled(false);
  }
}

// Makes the component object from the plug-in file; false (switched off for the run) when there
// is none to be had.
bool CreateComponent() {
  const std::string path = platform::PropPluginPath();
  Register(path);
  std::string why;
  component = platform::LoadPropComponent(path, why);
  if (!component) {
    platform::LogWarning(kLog, why + ": props switched off");
    g_prop_state = -1;
    return false;
  }
  for (const char* other : {"DUDURO.so", "updateFun.so", "jscript.so"}) Register(other);
  return true;
}
}  // namespace

platform::PropComponent* PropDll() { return component.get(); }
bool PropActive() { return g_prop_state > 0 && component; }
bool PropDllExists() { return component != nullptr; }
const platform::Picture& BaoClosedPic() { return closed_pic; }
const platform::Picture& BaoOpenPic() { return open_pic; }

void InitPropDll() {
  static bool reset_added = false;
  if (!reset_added) {
    platform::AddResetStep("props component", Release);
    reset_added = true;
  }
  auto& w = MainForm();
  w.Bank.SetVisible(true);
  w.Bank.ZOrder(0);
  // F2 to F6 on the table surface reach the component only through the window's own key handler.
  w.form.KeyPreview = true;
  RandomizeTimer();
  g_bao_names = {};

  if (!component) {
    if (!g_seated_flg || !platform::FileExists(platform::PropPluginPath())) {
      g_prop_state = -1;
      return;
    }
    if (!CreateComponent()) return;
  }
  if (!g_seated_flg) {
    g_prop_state = -1;
    return;
  }
  g_prop_state = -1;  // for the time of the start
  const int16_t layoutMode = g_scale_y == 1.0 ? 1 : 2;
  const int32_t started = component->Initdll(g_prop_user, g_prop_key, "DLL", 0, "newkvp", layoutMode, g_prop_param2);
  if (started == 0) {
    platform::LogDebug(kLog, "props component refused to start; tried again at the next profile");
    g_prop_poll = kFalse;
    g_prop_state = 0;
    Release();
    return;
  }
  platform::PropBoxLayout layout;
  const int32_t boxes = component->GetBaoInfo(layout);
  if (boxes != 0) TakeBoxLayout(layout);
  g_prop_state = boxes != 0 ? 2 : 1;
  CreateBoxImages();
  g_prop_poll = kTrue;
}

void ClearBaoImages() {
  auto& imgs = MainForm().rewards.ImgProp;
  for (int i = imgs.UBound(); i >= 1; --i) imgs.Unload(i);
  imgs[0].SetVisible(false);
  imgs[0].SetEnabled(false);
}

void ExitPropDll(int16_t& code) {
  if (g_prop_state < 1) return;
  if (component) component->InitExit(code);
  g_prop_state = 0;
  g_prop_poll = kFalse;
  auto& w = MainForm();
  w.rewards.TimerProp.SetEnabled(false);
  // A hand the component still held is settled without it by the hand-end wait, unless the
  // caller leaves or resets the table, which drops the wait.
  if (StopBaoStage()) {
    g_prop_settle = kTrue;
    g_prop_settle_since = platform::MonotonicMs();
  }
  ClearBaoImages();
  w.LbProp.SetCaption("");
  w.LbProp.SetVisible(false);
}

void ReleasePropDll() { Release(); }

void PropDll_Rec_MSG(Frame& frame) {
  if (PropActive()) component->Rec_MSG({frame.begin(), frame.end()});
}
void PropDll_rec_state(int16_t kind, bool flag, int16_t position) {
  if (component) component->rec_state(kind, flag, position);
}
void PropDll_ClearUser(int16_t position) {
  if (PropActive()) component->ClearUser(position);
}
void PropDll_SetKeyDown(int keyCode) {
  if (PropActive()) component->SetKeyDown(int16_t(keyCode));
}
void PropDll_setbankstate(int16_t state) {
  if (PropActive()) component->setbankstate(state);
}
void PropDll_FixBuffPos() {
  if (PropActive()) component->FixBuffPos();
}
void PropDll_UpdataMyProp(bool on) {
  if (PropActive()) component->UpdataMyProp(on);
}
void PropDll_Ainit(const std::string& name) {
  if (PropActive()) component->Ainit(name);
}
void PropDll_InitShowEnd() {
  if (PropActive()) component->InitShowEnd();
}
void PropDll_SwitchedOff() {
  // Switched off for the run while it runs: it hears of its end now, since nothing else will
  // tell it; the poll goes on for a hand it may still hold.
  if (g_prop_state > 0 && component) component->InitExit(0);
}

bool PropDll_SetUserinfo(const PlayerDetail& who, const std::string& account, uint8_t seatBit, int16_t position) {
  if (!component) return true;
  platform::PropPlayer p;
  p.nickname = who.username;
  p.seatName = account;
  p.seatBit = seatBit;
  p.position = position;
  p.vip = who.vipLevel != 0;
  p.sex = who.sex;
  p.tag = who.profText2;
  p.figure = who.figure;
  return component->SetUserinfo(p) == kTrue;
}

int16_t TextByteLen(const std::string& text) {
  int n = 0;
  for (const std::string& c : platform::Utf8Chars(text)) n += IsSingleByteChar(c) ? 1 : 2;
  return int16_t(std::min(n, 32767));
}

void DelayMs(int16_t ms) {
  const int64_t start = platform::MonotonicMs();
  while (start + ms > platform::MonotonicMs()) platform::DoEvents();
}

void AddPropSysMsg(std::string& text) {
  auto& history = Talk().Text1;
  AddWrappedText(history, text, 44);
  if (history.ListCount() > 0) history.SetTopIndex(history.ListCount() - 1);
  text = FirstChars(text, 45);
  AddTickerLine(text);
}

void ResetPropShow() {
  if (g_prop_shown) return;
  g_prop_shown = kTrue;
  auto& w = MainForm();
  auto& imgs = w.rewards.ImgProp;
  for (int i = 0; i <= imgs.UBound(); ++i) {
    if (!imgs.Exists(i)) continue;
    if (imgs[i].Visible() || imgs[i].Enabled()) {
      imgs[i].SetVisible(false);
      imgs[i].SetEnabled(false);
    }
  }
  if (w.LbProp.Visible()) {
    w.LbProp.SetCaption("");
    w.LbProp.SetVisible(false);
  }
  if (PropActive()) component->InitShowNext(true);
  g_prop_items = {};
  g_prop_gold = {};
}

void ShowPropLabel(const std::string& text, const std::vector<int32_t>& layout, const std::vector<int32_t>& style) {
  auto& w = MainForm();
  auto& lb = w.LbProp;
  bool cut = false;
  lb.SetVisible(false);
  lb.Move(Bound(layout[2], -kMaxCoord, kMaxCoord, cut), Bound(layout[3], -kMaxCoord, kMaxCoord, cut),
          Bound(layout[0], 0, kMaxCoord, cut), Bound(layout[1], 0, kMaxCoord, cut));
  lb.SetFontSize(Bound(style[2], 1, 72, cut));
  lb.SetForeColor(platform::Color(style[3]) & 0xFFFFFF);
  lb.SetAlignment(Bound(style[4], 0, 2, cut));
  if (cut) platform::LogWarning(kLog, "props label out of bounds: cut to the table");
  lb.SetCaption(text);
  lb.SetVisible(true);
  lb.ZOrder(0);
  if (style[0] >= 1 && style[1] >= 1) {
    w.rewards.TimerProp.SetInterval(std::min(style[0], int32_t(60000)));
    g_prop_label_limit = int16_t(std::min(style[1], int32_t(32767)));
    g_prop_label_ticks = 0;
    g_prop_label_on = kTrue;
    w.rewards.TimerProp.SetEnabled(true);
  }
}

void TimerProp_Timer() {
  auto& w = MainForm();
  w.rewards.TimerProp.SetEnabled(false);
  if (g_bao_counting) {
    BaoCountUpStep();
    return;
  }
  if (!g_prop_label_on) return;  // nothing runs: the timer stays off
  if (++g_prop_label_ticks >= g_prop_label_limit) {
    w.LbProp.SetCaption("");
    w.LbProp.SetVisible(false);
    g_prop_label_ticks = 0;
    g_prop_label_on = kFalse;
    return;
  }
  w.rewards.TimerProp.SetEnabled(true);
}
