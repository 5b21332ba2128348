#include "frame/sound_settings.h"

#include "core/globals.h"
#include "core/window_order.h"
#include "frame/dialog_art.h"
#include "frame/frame_hooks.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "platform/services.h"
#include "platform/window_registry.h"
#include "table/main_form.h"

namespace {
platform::LazyWindow<VosSetWindow> vosset_window("VosSet", kRankVosSet);

constexpr int kRows = 4;
constexpr int kMusic = 0, kSystem = 1, kEffects = 2, kVoices = 3;
constexpr const char* kDialectSet = "27";
constexpr const char* kMandarinSet = "00";

// Look A is an option's start state (on; dialect voices), look B the other one. A toggle's Tag
// names its look and hover: "0" A, "1" A hovered, "2" B, "3" B hovered.
bool LookA(int row) {
  switch (row) {
    case kMusic: return g_music_flg != 0;
    case kSystem: return g_sound_opt1 != 0;
    case kEffects: return g_sound_flg != 0;
    default: return Detail[0].voiceSet != kMandarinSet;
  }
}

// Pictures of a toggle: rows 0-2 show on/off, row 3 the voice choice.
const std::string& TogglePicture(int row, bool lookA, bool hover) {
  const int base = row == kVoices ? 6 : 4;
  return g_dialog_pics[size_t(base + (lookA ? 0 : 1) + (hover ? 4 : 0))];
}

// The toggle shows what its option is now, not hovered. Derived from the option itself, so that
// an option switched elsewhere (sound off without an output, a voice set of "00") shows right.
void ShowNormalLook(VosSetWindow& d, int row) {
  const bool a = LookA(row);
  d.Command2[row].Tag = a ? "0" : "2";
  media::LoadResPic(TogglePicture(row, a, false), "GIF", d.Command2[row]);
}

void SetVoices(bool mandarin) {
  const std::string app = platform::AppPath();
  for (size_t i = 0; i < Detail.size(); ++i) {
    auto& d = Detail[i];
    d.voiceSet = mandarin ? kMandarinSet : kDialectSet;
    if (d.sex != 1) continue;  // women keep code and kind either way
    if (mandarin) {
      d.voiceCode = "30";
      d.voiceKind = 3;
    } else {
      d.voiceCode = g_saved_voice_codes[i];
      if (d.voiceCode != "30") d.voiceKind = 2;
    }
  }
  g_voice_dir = app + (mandarin ? "\\..\\common\\mj\\" : "\\..\\common\\zvrka\\");
}

// Switches the option of a row over, with everything it governs.
void SwitchOption(int row) {
  switch (row) {
    case kMusic:
      g_music_flg = g_music_flg ? kFalse : kTrue;
      if (!g_music_flg) {
        StopWave();
      } else {
        PlayWave(g_sound_files[1], kTrue);
        SetWaveVolume(3000);
      }
      break;
    case kSystem: g_sound_opt1 = g_sound_opt1 ? kFalse : kTrue; break;
    case kEffects:
      g_sound_flg = g_sound_flg ? kFalse : kTrue;
      if (g_prop_state > 0 && FrameHooks().tellPropsSound) FrameHooks().tellPropsSound(g_sound_flg != 0);
      break;
    default: SetVoices(Detail[0].voiceSet != kMandarinSet); break;
  }
}
}  // namespace

// The dialog's load: anchors and toggles of the four rows, OK and Cancel.
VosSetWindow::VosSetWindow() {
  form.SetCaption("音效设置");
  form.SetBorderStyle(0);  // the picture carries the frame and the title strip
  form.Move(0, 0, 222, 330);
  form.SetPicture(DialogPicture("vosset.gif"));
  for (int i = 0; i < 2; ++i) {
    auto& b = Command1.Load(i);
    b.SetStretch(true);
    b.Move(28, 264, 65, 30);
    b.Tag = "0";
    media::LoadResPic(g_dialog_pics[size_t(2 * i)], "GIF", b);
    b.SetMousePointer(platform::kPointerHand);
    b.SetVisible(true);
  }
  Command1[1].SetLeft(Command1[0].Left() + 1.4 * Command1[0].Width());
  for (int i = 0; i < kRows; ++i) {
    auto& anchor = Image1.Load(i);
    anchor.Move(22, 52 + 52 * i, 110, 36);
    auto& t = Command2.Load(i);
    t.SetStretch(true);
    t.Move(anchor.Left() + anchor.Width() + 20, anchor.Top() + 3, 65, 30);
    t.SetMousePointer(platform::kPointerHand);
    t.SetVisible(true);
    optChanged[size_t(i)] = kFalse;
    ShowNormalLook(*this, i);
  }
  Command2.OnClick = VosSet_Command2_Click;
  Command1.OnClick = VosSet_Command1_Click;
  Command2.OnMouseMove = [](int i, int, int, double, double) { VosSet_Command2_MouseMove(i); };
  Command1.OnMouseMove = [](int i, int, int, double, double) { VosSet_Command1_MouseMove(i); };
  form.OnMouseMove = [](int, int, double, double) { VosSet_Form_MouseMove(); };
}

VosSetWindow& VosSet() { return vosset_window(); }
bool VosSetLoaded() { return vosset_window.Loaded(); }
void UnloadVosSet() { vosset_window.Unload(); }

void ToggleSoundSettings() {
  auto& d = VosSet();
  if (d.form.Visible()) {
    d.form.Hide();
    return;
  }
  const auto& t = MainForm();
  d.form.SetWindowState(0);
  d.form.Move(t.form.Left() + t.Pic1.Left() + t.Pic1.Width() - d.form.Width(),
              t.form.Top() + t.Pic1.Top() + t.Pic1.Height() - 1.35 * d.form.Height());
  d.form.Show(t.form);
}

void HideSoundSettings() {
  if (VosSetLoaded()) VosSet().form.Hide();
}

void VosSet_Command2_Click(int row) {
  if (row < 0 || row >= kRows) return;
  auto& d = VosSet();
  d.optChanged[size_t(row)] = d.optChanged[size_t(row)] ? kFalse : kTrue;
  SwitchOption(row);
  ShowNormalLook(d, row);
}

void VosSet_Command1_Click(int index) {
  auto& d = VosSet();
  d.form.Hide();
  if (index == 1)
    for (int row = 0; row < kRows; ++row)
      if (d.optChanged[size_t(row)]) {
        SwitchOption(row);
        ShowNormalLook(d, row);
      }
  d.optChanged = {};
}

void VosSet_Command2_MouseMove(int row) {
  auto& t = VosSet().Command2[row];
  if (t.Tag != "0" && t.Tag != "2") return;
  const bool a = t.Tag == "0";
  t.Tag = a ? "1" : "3";
  media::LoadResPic(TogglePicture(row, a, true), "GIF", t);
}

void VosSet_Command1_MouseMove(int index) {
  auto& b = VosSet().Command1[index];
  if (b.Tag != "0") return;
  b.Tag = "1";
  media::LoadResPic(g_dialog_pics[size_t(2 * index + 1)], "GIF", b);
}

void VosSet_Form_MouseMove() {
  auto& d = VosSet();
  for (int i = 0; i < 2; ++i)
    if (d.Command1[i].Tag == "1") {
      d.Command1[i].Tag = "0";
      media::LoadResPic(g_dialog_pics[size_t(2 * i)], "GIF", d.Command1[i]);
    }
  for (int row = 0; row < kRows; ++row) {
    auto& t = d.Command2[row];
    if (t.Tag == "1" || t.Tag == "3") {
      const bool a = t.Tag == "1";
      t.Tag = a ? "0" : "2";
      media::LoadResPic(TogglePicture(row, a, false), "GIF", t);
    }
  }
}
