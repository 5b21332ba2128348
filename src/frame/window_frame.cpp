/*
 * Draws the table window's own title frame from the Skin picture and runs its title bar. The close
 * and minimise buttons switch between normal, hover and pressed looks, and the strip LbMove drags
 * the window and carries the visible speech bubbles along. Resizing handles minimise and restore.
 * The two title buttons share one flag, titleBtnNormal, so only one of them shows a hover look at
 * a time, and a move anywhere else on the window puts both back. InstallWindowFrameEvents connects
 * the handlers.
 */
#include "frame/window_frame.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/globals.h"
#include "frame/button_bar.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "frame/speak_boxes.h"
#include "frame/table_dialogs.h"
#include "platform/controls.h"
#include "platform/log.h"
#include "table/main_form.h"

namespace {
// The frame's measures are twips of the window design, 15 to a pixel.
constexpr double T(double twips) { return twips / 15.0; }

// Elements of the title buttons' arrays: 0 the button shown, 1-3 its looks.
constexpr int kNormal = 1, kHover = 2, kPressed = 3;
constexpr int kSpeakSlots = 8;

// A look element that does not exist leaves the shown picture unchanged.
void ShowLook(platform::ControlArray<platform::Image>& button, int look) {
  if (button.Exists(look)) button[0].SetPicture(button[look].GetPicture());
}

// Every speech-bubble window that exists, slot by slot.
template <class F>
void ForEachSpeakBox(F f) {
  // Slots with no window are skipped.
  for (int slot = 0; slot < kSpeakSlots; ++slot)
    if (SpeakBoxWindow* b = FindSpeakBox(slot)) f(*b);
}
}  // namespace

// The skin is 46 x 220 pixels: corners 8 wide (left 0-8, right 38-46), the middle column 8-16
// tiled by stretching; the title rows 0-20, the sides 20-212, the bottom rows 212-220.
void DrawFormSkin() {
  // Example: an 800 x 600 window gives W 12000 and H 9000 twips. The top edge is drawn from 8 to
  // 792 px by stretching the skin's column 8-16, and the side edges from 20 to 592 px by
  // stretching the skin's rows 20-212.
  auto& w = MainForm();
  auto& f = w.form;
  const double W = f.Width() * 15, H = f.Height() * 15;
  // Rounded pixel size of the rendered picture; a window with zero width or height is not painted.
  const int pw = int(std::lround(f.Width())), ph = int(std::lround(f.Height()));
  const platform::Picture skin = w.Skin.GetPicture();
  struct Piece {
    double dx, dy, dw, dh, sx, sy, sw, sh;
  };
  const Piece pieces[] = {
      {0, 0, 120, 300, 0, 0, 120, 300},                   // top-left corner
      {120, 0, W - 240, 300, 120, 0, 120, 300},           // top edge
      {W - 120, 0, 120, 300, 570, 0, 120, 300},           // top-right corner
      {0, 300, 120, H - 420, 0, 300, 120, 2880},          // left edge
      {W - 120, 300, 120, H - 420, 570, 300, 120, 2880},  // right edge
      {0, H - 120, 120, 120, 0, 3180, 120, 120},          // bottom-left corner
      {120, H - 120, W - 240, 120, 120, 3180, 120, 120},  // bottom edge
      {W - 120, H - 120, 120, 120, 570, 3180, 120, 120},  // bottom-right corner
  };
  // Without a skin picture, or with an empty window, the frame picture is left as it is, but the
  // icon and the title buttons are still placed.
  if (!skin.IsNull() && pw > 0 && ph > 0) {
    f.SetPicture(platform::RenderPicture(pw, ph, [&](platform::Surface& s) {
      for (const Piece& p : pieces)
        s.DrawPicture(skin, T(p.dx), T(p.dy), T(p.dw), T(p.dh), T(p.sx), T(p.sy), T(p.sw), T(p.sh));
    }));
  }

  const platform::Picture icon = f.Icon();
  // The window icon is stretched into a 16 x 16 px box near the top-left corner.
  if (!icon.IsNull()) {
    w.ImgIcon.SetStretch(true);
    w.ImgIcon.SetPicture(icon);
    w.ImgIcon.Move(T(50), T(50), T(240), T(240));
    w.ImgIcon.SetVisible(true);
  }
  auto& close = w.Imgclose[0];
  // The close button's right edge sits 70 twips (about 4.7 px) in from the window's right edge.
  // The minimise button goes 30 twips (2 px) to its left, and both sit 25 twips from the top.
  close.Move(f.Width() - close.Width() - T(70), T(25));
  ShowLook(w.Imgclose, kNormal);
  close.ZOrder(0);
  auto& min = w.ImgMin[0];
  min.Move(close.Left() - min.Width() - T(30), T(25));
  ShowLook(w.ImgMin, kNormal);
  min.ZOrder(0);
  // The drag strip runs from 290 twips to the minimise button's left edge, so it never covers the
  // buttons, and it is 50 twips taller than the close button.
  w.LbMove.Move(T(290), 0, min.Left() - T(290), close.Height() + T(50));
  w.lcaption.Move(T(300), T(25));
  w.lcaption.SetCaption("Zelvara");
  w.lcaption.SetForeColor(platform::RGB(255, 255, 255));
}

void TitleButtonsNormal() {
  auto& w = MainForm();
  // When both buttons are already normal this returns at once, so the many mouse moves over the
  // window do not reload the pictures.
  if (w.titleBtnNormal) return;
  w.titleBtnNormal = kTrue;
  ShowLook(w.Imgclose, kNormal);
  ShowLook(w.ImgMin, kNormal);
}

namespace {
// A hover look only from the normal state: while one button shows another look, the other
// button keeps its normal one.
void TitleHover(platform::ControlArray<platform::Image>& button) {
  auto& w = MainForm();
  // The flag is cleared only here, so until a move over the window or LbMove sets it again,
  // hovering the other button changes nothing.
  if (!w.titleBtnNormal) return;
  ShowLook(button, kHover);
  w.titleBtnNormal = kFalse;
}
}  // namespace

void Imgclose_MouseMove(int index) {
  // Only element 0, the button shown, reacts; elements 1-3 only hold its looks.
  if (index == 0) TitleHover(MainForm().Imgclose);
}
void ImgMin_MouseMove(int index) {
  if (index == 0) TitleHover(MainForm().ImgMin);
}
void Imgclose_MouseDown(int index) {
  if (index == 0) ShowLook(MainForm().Imgclose, kPressed);
}
void ImgMin_MouseDown(int index) {
  if (index == 0) ShowLook(MainForm().ImgMin, kPressed);
}
void Imgclose_MouseUp(int index) {
  // On release the pointer is still on the button, so the button returns to its hover look rather
  // than its normal one.
  if (index == 0) ShowLook(MainForm().Imgclose, kHover);
}
void ImgMin_MouseUp(int index) {
  if (index == 0) ShowLook(MainForm().ImgMin, kHover);
}
void Imgclose_Click(int index) {
  if (index == 0) AnNiu_Click(8);
}
void ImgMin_Click(int index) {
  if (index != 0) return;
  AnNiu_Click(4);
  // State 1 is the minimised state that F1 also sets; Form_Resize hides the speech bubbles for it.
  if (MainFormLoaded()) MainForm().form.SetWindowState(1);
}

void LbMove_MouseDown(int button) {
  if (button != 1) return;
  auto& w = MainForm();
  // The position before the drag, used to measure how far the window moved.
  const double left = w.form.Left(), top = w.form.Top();
  // Talk, huifu and VosSet are hidden rather than carried along.
  if (TalkLoaded()) Talk().form.Hide();
  if (huifuLoaded()) huifu().form.Hide();
  if (VosSetLoaded()) VosSet().form.Hide();
  w.LbMove.SetMousePointer(platform::kPointerSizeAll);
  w.form.RunMoveLoop();
  // The offset is measured after RunMoveLoop returns. Example: if the window goes from (100, 50)
  // to (160, 40), each visible bubble moves 60 px right and 10 px up, while hidden bubbles stay
  // where they are parked.
  const double dx = w.form.Left() - left, dy = w.form.Top() - top;
  ForEachSpeakBox([&](SpeakBoxWindow& b) {
    if (b.form.Visible()) b.form.Move(b.form.Left() + dx, b.form.Top() + dy);
  });
}

void LbMove_MouseMove() {
  // The size-all pointer set on the press goes back to the arrow on the next move.
  MainForm().LbMove.SetMousePointer(platform::kPointerArrow);
  TitleButtonsNormal();
}

void Form_MouseMove() { TitleButtonsNormal(); }

void Form_Resize() {
  auto& w = MainForm();
  // On minimise every bubble is hidden and nothing else changes.
  if (w.form.WindowState() == 1) {
    ForEachSpeakBox([](SpeakBoxWindow& b) { b.form.Hide(); });
    return;
  }
  w.form.BringToFront();
  // Coming back from hide-and-autoplay, the turn gets its 8 seconds again and autoplay ends.
  if (g_autoplay_flg) {
    g_turn_secs = 8;
    g_autoplay_flg = kFalse;
  } else if (g_f1_turn_zeroed && g_turn_secs == 0) {
    // A hand start ended hide-and-autoplay but kept the turn time F1 zeroed: every turn would
    // still be played at once.
    g_turn_secs = 8;
  }
  // Cleared on each resize that is not a minimise, together with the timeout count.
  g_f1_turn_zeroed = kFalse;
  g_timeout_num = 0;
  if (g_prop_state > 0 && FrameHooks().propFixBuffPos) {
    // A failure of the props component's FixBuffPos is logged and does not stop the rest of the
    // restore.
    try {
      FrameHooks().propFixBuffPos();
    } catch (const std::exception& e) {
      platform::LogWarning("mj.frame", std::string("props FixBuffPos failed: ") + e.what());
    }
  }
  // During a hand, every bubble's fade timer is stopped, and each bubble is left hidden at opacity
  // 0 and topmost, ready for its next showMe.
  if (g_hand_no > 0) {
    ForEachSpeakBox([](SpeakBoxWindow& b) {
      b.tmrFadeIn.SetEnabled(false);
      SetWindowAlpha(b, 0);
      b.form.Hide();
      SetTopMost(b, true);
    });
  }
}

void InstallWindowFrameEvents() {
  auto& w = MainForm();
  w.Imgclose.OnClick = Imgclose_Click;
  w.ImgMin.OnClick = ImgMin_Click;
  // Control-array events carry the element index first; the lambdas keep only what each handler
  // takes.
  w.Imgclose.OnMouseMove = [](int i, int, int, double, double) { Imgclose_MouseMove(i); };
  w.ImgMin.OnMouseMove = [](int i, int, int, double, double) { ImgMin_MouseMove(i); };
  w.Imgclose.OnMouseDown = [](int i, int, int, double, double) { Imgclose_MouseDown(i); };
  w.ImgMin.OnMouseDown = [](int i, int, int, double, double) { ImgMin_MouseDown(i); };
  w.Imgclose.OnMouseUp = [](int i, int, int, double, double) { Imgclose_MouseUp(i); };
  w.ImgMin.OnMouseUp = [](int i, int, int, double, double) { ImgMin_MouseUp(i); };
  w.LbMove.OnMouseDown = [](int button, int, double, double) { LbMove_MouseDown(button); };
  w.LbMove.OnMouseMove = [](int, int, double, double) { LbMove_MouseMove(); };
  w.form.OnMouseMove = [](int, int, double, double) { Form_MouseMove(); };
  w.form.OnResize = Form_Resize;
}
