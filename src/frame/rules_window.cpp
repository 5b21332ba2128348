#include "frame/rules_window.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/dialog_art.h"
#include "frame/dialog_windows.h"
#include "media/res_pic.h"
#include "platform/services.h"
#include "platform/text.h"
#include "table/main_form.h"

namespace {
constexpr uintmax_t kMaxRulesBytes = 1 << 20;
constexpr int kClosePicture = 448;  // the same picture for the normal and the hover look

// Dragging by the body: the window follows the pointer while the left button is held.
struct Drag {
  bool on = false;
  double x = 0, y = 0;
} drag;

void BodyMouseDown(int button, double x, double y) {
  drag.on = button == 1;
  drag.x = x;
  drag.y = y;
}
void BodyMouseMove(int button, double x, double y) {
  auto& f = frmrule().form;
  if (drag.on && (button & 1)) f.Move(f.Left() + x - drag.x, f.Top() + y - drag.y);
  if (frmrule().Image_close.Tag == "1") {
    frmrule().Image_close.Tag = "0";
    media::LoadResPic(kClosePicture, "GIF", frmrule().Image_close);
  }
}
void BodyMouseUp() { drag.on = false; }
}  // namespace

std::string ReadRulesText(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxRulesBytes) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return platform::GbkToUtf8(bytes);
}

// The load: centred on the table window, the text read once (later edits of the file change
// nothing while the program runs).
RuleWindow::RuleWindow() {
  form.SetCaption("规则");
  form.SetBorderStyle(0);  // the picture carries the frame and the title strip
  form.Move(0, 0, 345, 537);
  form.SetPicture(DialogPicture("rule.gif"));
  form.SetWindowState(0);
  if (MainFormLoaded()) CentreOverTable(form);
  Label1.SetCaption("");
  Label1.SetVisible(false);
  Label2.Move(22, 44, 301, 476);
  Label2.SetBackStyle(0);
  Label2.SetWordWrap(true);
  Label2.SetFontSize(10);
  Label2.SetForeColor(platform::RGB(60, 40, 20));
  Label2.SetCaption(ReadRulesText(platform::MapPath(platform::AppPath() + "\\rule.ini")));
  Image_close.Move(314, 8, 21, 21);
  media::LoadResPic(kClosePicture, "GIF", Image_close);
  Image_close.SetMousePointer(platform::kPointerHand);
  Image_close.Tag = "0";
  Image_close.OnClick = [] { frmrule().form.Hide(); };
  Image_close.OnMouseMove = [](int, int, double, double) {
    frmrule().Image_close.Tag = "1";
    media::LoadResPic(kClosePicture, "GIF", frmrule().Image_close);
  };
  // The text covers most of the body, so it drags the window as the body does.
  for (platform::Control* c : {static_cast<platform::Control*>(&form), static_cast<platform::Control*>(&Label2)}) {
    c->OnMouseDown = [](int b, int, double x, double y) { BodyMouseDown(b, x, y); };
    c->OnMouseMove = [](int b, int, double x, double y) { BodyMouseMove(b, x, y); };
    c->OnMouseUp = [](int, int, double, double) { BodyMouseUp(); };
  }
}

void ToggleRules() {
  auto& r = frmrule();
  if (r.form.Visible()) r.form.Hide();
  else r.form.Show(MainForm().form);
}

void HideRules() {
  if (frmruleLoaded()) frmrule().form.Hide();
}
