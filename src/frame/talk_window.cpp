/*
 * Builds the borderless chat history window and the handlers that close or toggle it. It also
 * keeps the Alt-then-C latch, which Talk's text box and the table window's keys share through
 * g_altc_latch.
 */
#include "frame/talk_window.h"

#include "core/globals.h"
#include "frame/chat_windows.h"
#include "media/res_pic.h"
#include "table/main_form.h"

namespace {
constexpr int kAltKey = 18;
constexpr int kCKey = 67;
}  // namespace

// The history holds 44 display columns a line (a double-byte character counts 2) in the 9-point
// font, under a title strip.
TalkWindow::TalkWindow() {
  form.SetCaption("聊天");
  form.SetBorderStyle(0);
  form.SetPicture(media::GetWindowPic("talk.gif"));
  form.SetWidth(318);
  form.SetHeight(214);
  Text1.Move(8, 28, 302, 178);
  Text1.SetBackColor(platform::RGB(250, 244, 226));
  Text1.SetForeColor(platform::RGB(40, 30, 20));
  Text1.SetVisible(true);
  // Label1 is a transparent click spot at the top right that closes the window.
  Label1.Move(292, 4, 22, 20);
  Label1.SetBackStyle(0);
  Label1.SetMousePointer(platform::kPointerHand);
  Label1.SetVisible(true);
  Label1.OnClick = Talk_Label1_Click;
  Text1.OnKeyDown = [](int& key, int) { Talk_Text1_KeyDown(key); };
  // The window has no border, so a left-button press anywhere on it drags the window.
  form.OnMouseDown = [this](int button, int, double, double) {
    if (button == 1) form.RunMoveLoop();
  };
  // Where the window first loads; the history label places it by the table surface.
  if (MainFormLoaded()) {
    const auto& m = MainForm().form;
    // These are fractions of the table window's size and are not added to its position;
    // Lbchat_Click moves the window again when it shows it at a scale of 1 or below.
    form.Move(0.3 * m.Width(), 0.671 * m.Height());
  }
}

bool AltCLatch(int keyCode) {
  // Alt and C may come in either order and may repeat; any other key clears both halves. Example:
  // Alt then C gives true, while Alt, Shift, C gives false.
  if (keyCode == kAltKey) g_altc_latch[0] = kTrue;
  else if (keyCode == kCKey) g_altc_latch[1] = kTrue;
  else g_altc_latch = {};
  if (g_altc_latch[0] && g_altc_latch[1]) {
    g_altc_latch = {};
    return true;
  }
  return false;
}

void Talk_Text1_KeyDown(int keyCode) {
  if (AltCLatch(keyCode)) Talk().form.Hide();
}

void Talk_Label1_Click() { Talk().form.Hide(); }

void Lbchat_Click() {
  auto& t = Talk();
  if (t.form.Visible()) {
    t.form.Hide();
    return;
  }
  auto& m = MainForm();
  const double ml = m.form.Left(), mt = m.form.Top();
  t.form.Show(m.form);
  // At a scale above 1 neither branch runs, and the window shows where it last stood.
  if (g_scale_y == 1.0) {
    t.form.Move(ml + m.Pic1.Left() + 0.3 * m.Pic1.Width(), mt + m.Pic1.Top() + 0.671 * m.Pic1.Height());
  } else if (g_scale_y < 1.0) {
    t.form.Move(ml + m.Pic1.Left() + 0.22 * m.form.Width(), mt + m.Pic1.Top() + 0.611 * m.form.Height());
  }
  if (huifuLoaded()) huifu().form.Hide();
  t.form.ZOrder(0);
}
