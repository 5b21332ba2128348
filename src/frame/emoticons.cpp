#include "frame/emoticons.h"

#include "core/globals.h"
#include "frame/chat_lines.h"
#include "frame/dialog_windows.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {
constexpr int kFirstEmoticon = 668;  // emoticon n is picture 667 + n
constexpr int kEmoticons = 18;
constexpr double kMinCoins = 1000;
constexpr uint32_t kGapMs = 7000;
constexpr int32_t kShowTicks = 60;  // master-tick passes: 3 s
// Pager pictures: normal, hover, disabled.
constexpr int kPrev[3] = {769, 770, 772};
constexpr int kNext[3] = {773, 774, 776};
constexpr int kButtonHover = 662;

// Places of the four table players (table-surface pixels at scale 1), by relative seat.
constexpr double kPlayerAt[4][2] = {{500, 399}, {197, 341}, {452, 165}, {752, 262}};

ucAniGIF& Player(int seat) {
  auto& a = MainForm().ucAni_BBQS;
  return a.Exists(seat) ? a[seat] : a.Load(seat);
}

void PlacePlayer(int seat) {
  auto& p = Player(seat);
  p.Move(kPlayerAt[seat][0] * g_scale_x, kPlayerAt[seat][1] * g_scale_y, 65 * g_scale_x, 65 * g_scale_y);
  p.ZOrder(0);
}

bool LoadEmoticon(ucAniGIF& player, int n) {
  return player.LoadAnimatedGIF_Array(media::GetResBytes(kFirstEmoticon - 1 + n, "GIF"));
}

void ShowPage(PickerWindow& w, int page) {
  for (int i = 0; i < 8; ++i) w.ucAni_DBQ[i].AnimatedGIF(platform::Picture());
  const int first = (page - 1) * 8 + 1;
  for (int i = 0; i < 8 && first + i <= kEmoticons; ++i) LoadEmoticon(w.ucAni_DBQ[i], first + i);
  w.curpage = int16_t(page);
  w.Lbl_Dcp.SetCaption(std::to_string(page));
  const bool prev = page > 1, next = page < 3;
  w.Cmd_Dpp.SetEnabled(prev);
  w.Cmd_Dnp.SetEnabled(next);
  media::LoadResPic(prev ? kPrev[0] : kPrev[2], "GIF", w.Cmd_Dpp);
  media::LoadResPic(next ? kNext[0] : kNext[2], "GIF", w.Cmd_Dnp);
  w.Cmd_Dpp.Tag = "0";
  w.Cmd_Dnp.Tag = "0";
}
}  // namespace

// Cells of 73 x 73 pixels in two rows of four; the pager under them.
PickerWindow::PickerWindow() {
  form.SetCaption("FormBQ");
  form.SetBorderStyle(0);
  form.SetPicture(media::GetWindowPic("biaoqing.gif"));
  form.SetWidth(356);
  form.SetHeight(236);
  for (int i = 0; i < 8; ++i) {
    auto& c = i == 0 ? ucAni_DBQ[0] : ucAni_DBQ.Load(i);
    c.Move((275 + 1200 * (i % 4)) / 15.0, (i < 4 ? 650 : 1900) / 15.0, 73, 73);
    c.SetVisible(true);
    c.SetMousePointer(platform::kPointerHand);
  }
  ucAni_DBQ.OnClick = ucAni_DBQ_Click;
  Cmd_Dpp.Move(118, 206);
  Cmd_Dnp.Move(206, 206);
  Lbl_Dcp.Move(156, 206, 44, 20);
  Lbl_Dcp.SetAlignment(2);
  Lbl_Dcp.SetBackStyle(0);
  Lbl_Dcp.SetForeColor(platform::RGB(255, 230, 150));
  Lbl_Dcp.SetFontBold(true);
  for (platform::Image* b : {&Cmd_Dpp, &Cmd_Dnp}) {
    b->SetMousePointer(platform::kPointerHand);
    b->SetVisible(true);
  }
  Lbl_Dcp.SetVisible(true);
  Cmd_Dpp.OnClick = Cmd_Dpp_Click;
  Cmd_Dnp.OnClick = Cmd_Dnp_Click;
  Cmd_Dpp.OnMouseMove = [](int, int, double, double) { Cmd_Dpp_MouseMove(); };
  Cmd_Dnp.OnMouseMove = [](int, int, double, double) { Cmd_Dnp_MouseMove(); };
  form.OnMouseMove = [](int, int, double, double) { Picker_MouseMove(); };
  ShowPage(*this, 1);
}

void imgword1_Click() {
  if (TalkLoaded() && Talk().form.Visible()) Talk().form.Hide();
  if (huifuLoaded() && huifu().form.Visible()) huifu().form.Hide();
  auto& w = frmBiaoqing();
  if (w.form.Visible()) {
    w.form.Hide();
    return;
  }
  auto& m = MainForm();
  const double ml = m.form.Left(), mt = m.form.Top();
  w.form.SetTopMost(true);
  if (g_scale_x == 1.0)
    w.form.Move(ml + m.Pic1.Left() + 0.288 * m.Pic1.Width(), mt + m.Pic1.Top() + 0.576 * m.Pic1.Height());
  else if (g_scale_x < 1.0)
    w.form.Move(ml + m.Pic1.Left() + 0.258 * m.form.Width(), mt + m.Pic1.Top() + 0.5 * m.form.Height());
  w.form.Show(m.form);
}

void imgword1_MouseMove() {
  auto& b = MainForm().imgword1;
  if (!b.Enabled() || b.Tag != "0") return;
  b.Tag = "1";
  media::LoadResPic(kButtonHover, "GIF", b);
}

// A disabled image takes no clicks, so these only run from a page that has a neighbour.
void Cmd_Dnp_Click() {
  auto& w = frmBiaoqing();
  if (w.curpage < 3) ShowPage(w, w.curpage + 1);
}
void Cmd_Dpp_Click() {
  auto& w = frmBiaoqing();
  if (w.curpage > 1) ShowPage(w, w.curpage - 1);
}

void Cmd_Dnp_MouseMove() {
  auto& b = frmBiaoqing().Cmd_Dnp;
  if (!b.Enabled() || b.Tag != "0") return;
  b.Tag = "1";
  media::LoadResPic(kNext[1], "GIF", b);
}
void Cmd_Dpp_MouseMove() {
  auto& b = frmBiaoqing().Cmd_Dpp;
  if (!b.Enabled() || b.Tag != "0") return;
  b.Tag = "1";
  media::LoadResPic(kPrev[1], "GIF", b);
}
void Picker_MouseMove() {
  auto& w = frmBiaoqing();
  if (w.Cmd_Dpp.Enabled() && w.Cmd_Dpp.Tag == "1") {
    w.Cmd_Dpp.Tag = "0";
    media::LoadResPic(kPrev[0], "GIF", w.Cmd_Dpp);
  }
  if (w.Cmd_Dnp.Enabled() && w.Cmd_Dnp.Tag == "1") {
    w.Cmd_Dnp.Tag = "0";
    media::LoadResPic(kNext[0], "GIF", w.Cmd_Dnp);
  }
}

void ucAni_DBQ_Click(int cell) {
  if (Detail[0].ucoin < kMinCoins) {
    AddSysMsg("您的金币低于1000，不能发送表情!");
    return;
  }
  // The gap is measured on the tick count, which wraps after 49.7 days: the difference of two
  // unsigned readings is the time between them across the wrap too.
  const uint32_t now = platform::TickCount();
  if (DBQ_click_time != 0 && uint32_t(now - DBQ_click_time) < kGapMs) return;
  DBQ_click_time = now != 0 ? now : 1;  // 0 means "no click yet"

  auto& w = frmBiaoqing();
  const int n = (w.curpage - 1) * 8 + cell + 1;
  if (n < 1 || n > kEmoticons) return;  // an empty cell: the gap has started all the same

  MsgInfo h;
  h.cmd = CMD_CHAT;
  h.seat = custom[0].seat;
  h.Value[0] = 3;
  h.Value[3] = int16_t(n);
  // A line of one NUL character: an empty line would build no frame at all.
  g_chat_text = std::string(1, '\0');
  if (!g_chat_prefix.empty()) h.Value[1] = g_chat_target;
  g_chat_prefix.clear();  // the chat box keeps its text

  PlacePlayer(0);
  auto& own = Player(0);
  own.AnimatedGIF(platform::Picture());
  own.SetVisible(true);
  LoadEmoticon(own, n);
  DBQS_flag = kTrue;
  DBQS_Num = 0;

  SendCommand(h);
  w.form.Hide();
}

void ShowEmoticon(int number, int seat) {
  for (int i = 0; i < 4; ++i) PlacePlayer(i);
  if (number < 1 || number > kEmoticons || seat < 0 || seat > 3) return;
  auto& p = Player(seat);
  LoadEmoticon(p, number);
  p.ZOrder(0);
  p.SetVisible(true);
  DBQS_flag = kTrue;
  DBQS_Num = 0;
}

void EmoticonClearStep() {
  if (DBQS_flag && DBQS_Num >= kShowTicks) {
    auto& a = MainForm().ucAni_BBQS;
    for (int i = 0; i < 4; ++i)
      if (a.Exists(i)) a[i].AnimatedGIF(platform::Picture());
    DBQS_flag = kFalse;
    DBQS_Num = 0;
  } else if (DBQS_Num > kShowTicks - 1) {
    DBQS_Num = 0;
  }
}
