#include "frame/player_card.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/globals.h"
#include "core/window_order.h"
#include "frame/dialog_art.h"
#include "platform/log.h"
#include "platform/window_registry.h"
#include "table/main_form.h"

namespace {
platform::LazyWindow<InformationWindow> information_window("Information", kRankInformation);

constexpr std::array<const char*, 7> kLevelWords = {"非会员",   "初级会员", "高级会员", "白银会员",
                                                    "黄金会员", "铂金会员", "钻石会员"};
}  // namespace

std::string MemberLevelWord(double vipLevel) {
  for (size_t i = 0; i < kLevelWords.size(); ++i)
    if (vipLevel == double(i)) return kLevelWords[i];
  return {};
}

std::string ShortestDecimal(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Nine value labels beside the nine row titles of the background: font 10, transparent, each as
// wide as its text.
InformationWindow::InformationWindow() {
  form.SetBorderStyle(0);  // the picture carries the frame and the title strip
  form.Move(0, 0, 238, 341);
  form.SetPicture(DialogPicture("information.gif"));
  // It comes up under the pointer by itself and only shows: the keys stay with the table.
  form.SetShowOnly(true);
  for (int i = 0; i < 9; ++i) {
    auto& l = Inf.Load(i);
    l.SetFontSize(10);
    l.SetBackStyle(0);
    l.SetForeColor(platform::RGB(255, 240, 200));
    l.SetAutoSize(true);
    l.Move(104, 45 + 33 * i);
    l.SetVisible(true);
  }
}

InformationWindow& Information() { return information_window(); }
bool InformationLoaded() { return information_window.Loaded(); }
void UnloadInformation() { information_window.Unload(); }

void Tou_MouseMove(int index) {
  if (index < 0 || index > 3) {
    platform::LogWarning("mj.frame", "player card for seat " + std::to_string(index) + " ignored");
    return;
  }
  auto& card = Information();
  const auto& d = Detail[size_t(index)];
  if (card.form.Visible() || d.username.empty()) return;

  const auto& t = MainForm();
  const double left0 = t.form.Left() + t.Pic1.Left(), top0 = t.form.Top() + t.Pic1.Top();
  if (index == 0) {
    card.form.Move(left0, top0 + t.Pic1.Height() * (g_scale_x < 1 ? 0.3 : 0.42));
  } else {
    // The left, opposite and right players' cards at the left edge, a third and two thirds of
    // the surface.
    const long long step = std::llround((index - 1) * t.Pic1.Width()) / 3;
    card.form.Move(left0 + double(step), top0 + t.Pic1.Height() * 0.11);
  }
  card.Inf[0].SetCaption(d.username);
  card.Inf[1].SetCaption(d.sex != 0 ? "男" : "女");
  card.Inf[2].SetCaption(d.title);
  card.Inf[3].SetCaption(ShortestDecimal(d.points));
  // A level outside the seven words shows none, never the previous player's.
  card.Inf[4].SetCaption(MemberLevelWord(d.vipLevel));
  card.Inf[5].SetCaption(std::to_string(d.stat1));
  card.Inf[6].SetCaption(std::to_string(d.stat2));
  card.Inf[7].SetCaption(std::to_string(d.stat3));
  card.Inf[8].SetCaption(std::to_string(d.stat4));
  card.form.Show(t.form);
}

void HideInformation() {
  if (InformationLoaded()) Information().form.Hide();
}
