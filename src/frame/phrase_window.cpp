/*
 * Fills the quick-phrase window's two lists from chat.ini when the window is built. A double-click
 * sends a chat command that carries the list and the 1-based phrase number along with a line built
 * here. For list 1 it also plays the sender's voice clip. Private mode set up in the chat box
 * (g_chat_prefix, g_chat_target) carries over when the typed text still holds the prefix. The
 * table's imgword2 button hides the history and the picker, then opens the window beside the table
 * surface, switches it back to list 1, or hides it.
 */
#include "frame/phrase_window.h"

#include <cmath>

#include "core/globals.h"
#include "frame/dialog_windows.h"
#include "media/ini.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "media/sound.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {
// Tab pictures, normal and hover, by tab (1 or 2): window pictures of the phrase window.
const char* const kTabNormal[3] = {"", "phrase_tab1.gif", "phrase_tab2.gif"};
// Slot 0 is empty, so both arrays are indexed directly by tab number 1 or 2.
const char* const kTabHover[3] = {"", "phrase_tab1_hover.gif", "phrase_tab2_hover.gif"};

void LoadTab(platform::Image& tab, const char* name) { tab.SetPicture(media::GetWindowPic(name)); }
constexpr int kButtonHover = 666;

// The count of a list: its leading number rounded half to even. A count below 0 or beyond 16
// bits is no count at all (the list stays empty).
int PhraseCount(const std::string& text) {
  // For example, a leading 2.5 gives 2 and 3.5 gives 4; the negated test also turns a NaN into 0.
  const double n = std::nearbyint(Val(text));
  if (!(n >= 0 && n <= 32767)) return 0;
  return int(n);
}

// Keys 1 to num are added in order, so entry k - 1 holds key k and a phrase number matches its key
// name.
void FillList(platform::ListBox& list, const classIniFile& ini, const std::string& section) {
  const int n = PhraseCount(ini.GetIniKey(section, "num"));
  for (int k = 1; k <= n; ++k) list.AddItem(ini.GetIniKey(section, std::to_string(k)));
}

// Any kind other than 2 selects List1.
platform::ListBox& ListOf(PhraseWindow& w, int kind) { return kind == 2 ? w.List2 : w.List1; }
}  // namespace

PhraseWindow::PhraseWindow() {
  form.SetCaption("快捷短语");
  form.SetBorderStyle(0);
  form.SetPicture(media::GetWindowPic("huifu.gif"));
  form.SetWidth(236);
  form.SetHeight(232);
  Picture1.Move(10, 30);
  Picture2.Move(100, 30);
  LoadTab(Picture1, kTabNormal[1]);
  LoadTab(Picture2, kTabNormal[2]);
  // Both lists share one rectangle; only the visible one shows.
  for (platform::ListBox* l : {&List1, &List2}) {
    l->Move(10, 54, 216, 168);
    l->SetBackColor(platform::RGB(250, 244, 226));
    l->SetForeColor(platform::RGB(40, 30, 20));
  }
  List1.SetVisible(true);
  List2.SetVisible(false);
  Label1.Move(210, 4, 22, 20);
  Label1.SetBackStyle(0);
  Label1.SetMousePointer(platform::kPointerHand);
  Label1.OnClick = [] { huifu().form.Hide(); };
  Picture1.OnClick = [] { PhraseTab_Click(1); };
  Picture2.OnClick = [] { PhraseTab_Click(2); };
  Picture1.OnMouseMove = [](int, int, double, double) { PhraseTab_MouseMove(1); };
  Picture2.OnMouseMove = [](int, int, double, double) { PhraseTab_MouseMove(2); };
  List1.OnDblClick = [] { PhraseList_DblClick(1); };
  List2.OnDblClick = [] { PhraseList_DblClick(2); };
  // A left-button press on the background starts the form's move loop, so the window can be
  // dragged.
  form.OnMouseDown = [this](int button, int, double, double) {
    if (button == 1) form.RunMoveLoop();
  };
  LoadPhraseLists(*this);
}

void LoadPhraseLists(PhraseWindow& w) {
  // Without the file both lists stay empty, and PhraseList_DblClick then returns at its count
  // check.
  const std::string path = platform::AppPath() + "\\chat.ini";
  if (!FileExists(path)) return;
  classIniFile ini;
  ini.INIFileName(path);
  FillList(w.List1, ini, "Phrase1");
  FillList(w.List2, ini, "Phrase2");
}

// Calling huifu() loads the window if needed, and its constructor fills the lists, so a number can
// be resolved before the window is first opened. For example, n = 3 gives entry 2; 0 or a number
// past the count gives "".
std::string PhraseOf(int list, int n) {
  auto& l = ListOf(huifu(), list);
  if (n < 1 || n > l.ListCount()) return "";
  return l.List(n - 1);
}

void PhraseList_DblClick(int kind) {
  if (!g_seated_flg) return;
  auto& w = huifu();
  auto& list = ListOf(w, kind);
  // No entry chosen sends nothing (the number would be 0).
  const int index = list.ListIndex();
  if (list.ListCount() == 0 || index < 0) return;
  const std::string phrase = list.List(index);

  MsgInfo h;
  h.cmd = CMD_CHAT;
  h.seat = custom[0].seat;
  h.Value[0] = int16_t(kind);
  // The third entry (index 2) is sent as number 3, with the list in Value[0].
  h.Value[3] = int16_t(index + 1);
  auto& chat = MainForm().Chat;
  const std::string typed = chat.Text();  // discarded: the phrase replaces what was typed
  // Private only while the box still holds the prefix. Value[1] then names the target, and
  // dropping the prefix's first character ("你") lets the sender's name take its place.
  if (!g_chat_prefix.empty() && typed.find(g_chat_prefix) != std::string::npos) {
    h.Value[1] = g_chat_target;
    g_chat_text = Detail[0].username + g_chat_prefix.substr(std::string("你").size()) + phrase;
  } else {
    g_chat_text = Detail[0].username + (kind == 1 ? "说道： " : "说道: ") + phrase;
  }
  // This path leaves g_chat_allowed and TimerChat alone, so phrases are not held by the send gate.
  chat.SetText("");
  g_chat_prefix.clear();
  SendCommand(h);

  // StopWave cuts off a clip that is still playing. Index 2 plays "00103.wav" and index 9 plays
  // "001010.wav" from the sender's voice.
  if (kind == 1 && g_sound_flg) {
    StopWave();
    PlayWave(VoiceFile(Detail[0], "0010" + std::to_string(index + 1) + ".wav"), 0);
    SetWaveVolume(3000);
  }
  w.form.Hide();
  chat.SetFocus();
}

// Resetting both tab pictures also clears a hover picture; a tab other than 1 or 2 would hide both
// lists.
void PhraseTab_Click(int tab) {
  auto& w = huifu();
  w.List1.SetVisible(tab == 1);
  w.List2.SetVisible(tab == 2);
  LoadTab(w.Picture1, kTabNormal[1]);
  LoadTab(w.Picture2, kTabNormal[2]);
}

// Any tab but 2 hovers tab 1; in this file only PhraseTab_Click restores the normal pictures.
void PhraseTab_MouseMove(int tab) {
  auto& w = huifu();
  LoadTab(tab == 2 ? w.Picture2 : w.Picture1, kTabHover[tab == 2 ? 2 : 1]);
}

void imgword2_Click() {
  if (TalkLoaded() && Talk().form.Visible()) Talk().form.Hide();
  if (frmBiaoqingLoaded() && frmBiaoqing().form.Visible()) frmBiaoqing().form.Hide();
  auto& w = huifu();
  if (w.form.Visible()) {
    // While list 2 shows, a click goes back to list 1 and a second click hides the window.
    if (w.List1.Visible()) {
      w.form.Hide();
    } else {
      w.List1.SetVisible(true);
      w.List2.SetVisible(false);
    }
    return;
  }
  auto& m = MainForm();
  const double ml = m.form.Left(), mt = m.form.Top();
  w.form.SetTopMost(true);
  // Only scales of 1 or below reposition the window; above 1 it opens where it was last.
  if (g_scale_x == 1.0)
    w.form.Move(ml + m.Pic1.Left() + 0.3 * m.Pic1.Width(), mt + m.Pic1.Top() + 0.63 * m.Pic1.Height());
  else if (g_scale_x < 1.0)
    w.form.Move(ml + m.Pic1.Left() + 0.27 * m.form.Width(), mt + m.Pic1.Top() + 0.54 * m.form.Height());
  // Each opening starts on list 1.
  w.List1.SetVisible(true);
  w.List2.SetVisible(false);
  w.form.Show(m.form);
}

// Tag "1" marks the hover picture as loaded, so later moves do not reload it; a disabled button
// keeps its picture.
void imgword2_MouseMove() {
  auto& b = MainForm().imgword2;
  if (!b.Enabled() || b.Tag != "0") return;
  b.Tag = "1";
  media::LoadResPic(kButtonHover, "GIF", b);
}
