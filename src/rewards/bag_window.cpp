/*
 * Runs the bag window. splitGoodsInfo turns the owned goods into the cells of g_bag, ShowGoodsPage
 * paints twelve of them a page and selects the first, and selectOneGoods shows the chosen item
 * large with its description and exchange link. The page shown is kept as text in form.Tag, which
 * RepaintGoodsPage reads back; the page buttons take it from the "page/pages" label. Hover
 * pictures swap on each image's Tag, which is "1" while hovered, and the form's mouse move puts
 * them back. The window's timer steps GoodsPumpStep, and its transfer control reports to
 * Inetdownpic_StateChanged.
 */
#include "rewards/bag_window.h"

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/window_order.h"
#include "media/numbers.h"
#include "media/res_pic.h"
#include "platform/text.h"
#include "platform/window_registry.h"
#include "rewards/goods_pump.h"
#include "rewards/rewards_services.h"
#include "rewards/web_links.h"
#include "table/main_form.h"

namespace {
platform::LazyWindow<GoodsWindow> goods_window("FrmGoods", kRankFrmGoods);

constexpr int kCells = 12;
// One cell holds at most this many units of an item.
constexpr int32_t kCellMax = 9999999;
constexpr int kPlaceholderPic = 786;
// Left edges of the four columns and top edges of the three rows. Cell k sits at column (k - 1) %
// 4 and row (k - 1) / 4, so cell 6 is at 94, 123.
const int kColumns[] = {32, 94, 156, 217};
const int kRows[] = {51, 123, 194};

struct Hover {
  int normal, hover;
};
constexpr Hover kPagePics[2] = {{640, 641}, {642, 643}};
constexpr Hover kClosePics{550, 551};
constexpr Hover kExchangePics{570, 571};
constexpr Hover kBankPics{940, 941};

// Tag records whether the hover picture is up, so repeated mouse moves load the picture only once.
void HoverIn(platform::Image& img, Hover pics) {
  if (img.Tag == "1") return;
  img.Tag = "1";
  media::LoadResPic(pics.hover, "GIF", img);
}

void HoverOut(platform::Image& img, Hover pics) {
  if (img.Tag != "1") return;
  img.Tag = "0";
  media::LoadResPic(pics.normal, "GIF", img);
}

// A tag that holds a catalogue index; 0 for anything else.
int16_t TagIndex(const std::string& tag) {
  if (!media::IsNumeric(tag)) return 0;
  return media::ClampInt16(media::Val(tag));
}

void FormMouseDown(int button) {
  if (button == 1) FrmGoods().form.RunMoveLoop();
}

// Moving over the form itself means the pointer has left every hover image, so each one gets its
// normal picture back.
void FormMouseMove() {
  GoodsWindow& w = FrmGoods();
  for (int i = 0; i < 2; ++i) HoverOut(w.ImgPage[i], kPagePics[i]);
  HoverOut(w.Imgclose, kClosePics);
  HoverOut(w.LblExchange, kExchangePics);
}

void WireEvents(GoodsWindow& w) {
  w.iPic1.OnClick = [](int i) { FrmGoods_iPic1_Click(i); };
  // A click on a count label acts as a click on the cell with the same index.
  w.LblNum.OnClick = [](int i) { FrmGoods_iPic1_Click(i); };
  w.ImgPage.OnClick = [](int i) { FrmGoods_ImgPage_Click(i); };
  w.ImgPage.OnMouseMove = [](int i, int, int, double, double) { HoverIn(FrmGoods().ImgPage[i], kPagePics[i]); };
  w.Imgclose.OnClick = FrmGoods_Imgclose_Click;
  w.Imgclose.OnMouseMove = [](int, int, double, double) { HoverIn(FrmGoods().Imgclose, kClosePics); };
  w.LblExchange.OnClick = FrmGoods_LblExchange_Click;
  w.LblExchange.OnMouseMove = [](int, int, double, double) { HoverIn(FrmGoods().LblExchange, kExchangePics); };
  w.form.OnMouseDown = [](int b, int, double, double) { FormMouseDown(b); };
  w.form.OnMouseMove = [](int, int, double, double) { FormMouseMove(); };
  w.Timer1.OnTimer = GoodsPumpStep;
  w.Inetdownpic.OnStateChanged = Inetdownpic_StateChanged;
}

}  // namespace

GoodsWindow::GoodsWindow() {
  form.SetCaption("我的仓库");
  form.SetBorderStyle(0);  // the picture carries the frame and the title strip
  form.Move(0, 0, 435, 310);
  form.SetPicture(media::GetWinPic("goods.gif"));
  form.SetShape(form.GetPicture());  // around its rounded corners the table shows

  iPic1[0].Move(334, 63);
  LblNum[0].Move(293, 42, 130, 24);
  LblNum[0].SetAlignment(2);
  LblNum[0].SetBackStyle(0);
  LblNum[0].SetForeColor(platform::RGB(255, 240, 200));
  LblNum[0].SetFontSize(10);
  LblNum[0].SetFontBold(true);
  RTBGoodsDes.Move(296, 112, 121, 133);
  RTBGoodsDes.SetTransparent(true);
  RTBGoodsDes.SetLocked(true);
  LblExchange.Move(368, 244);
  media::LoadResPic(kExchangePics.normal, "GIF", LblExchange);
  ImgSelected.SetPicture(media::GetWinPic("goods_selected.gif"));
  // Cells 1 to 12 are loaded after the design's element 0, each with its count label 48 pixels
  // below the cell's top.
  for (int k = 1; k <= kCells; ++k) {
    platform::Image& cell = iPic1.Load(k);
    cell.Move(kColumns[(k - 1) % 4], kRows[(k - 1) / 4]);
    platform::Label& num = LblNum.Load(k);
    num.Move(cell.Left(), cell.Top() + 48, 49, 14);
    num.SetFontSize(9);
    num.SetFontBold(false);
    num.SetForeColor(platform::RGB(255, 255, 255));
  }
  ImgPage[0].Move(72, 274);
  media::LoadResPic(kPagePics[0].normal, "GIF", ImgPage[0]);
  ImgPage.Load(1).Move(176, 274);
  media::LoadResPic(kPagePics[1].normal, "GIF", ImgPage[1]);
  LblshowPage.Move(135, 274, 40, 22);
  LblshowPage.SetBackStyle(0);
  LblshowPage.SetAlignment(2);
  LblshowPage.SetForeColor(platform::RGB(255, 255, 255));
  Imgclose.Move(410, 9);
  media::LoadResPic(kClosePics.normal, "GIF", Imgclose);

  ImgSelected.SetVisible(false);
  LblExchange.SetVisible(false);
  // Every control starts hidden and empty, and form.Tag starts at page 1 for the first
  // RepaintGoodsPage.
  for (int k = 0; k <= kCells; ++k) {
    iPic1[k].SetVisible(false);
    LblNum[k].SetCaption("");
  }
  for (int i = 0; i < 2; ++i) ImgPage[i].SetVisible(false);
  LblshowPage.SetVisible(false);
  LblshowPage.SetCaption("");
  ImgSelected.Tag = "";
  Imgclose.Tag = ImgPage[0].Tag = ImgPage[1].Tag = LblExchange.Tag = "0";
  form.Tag = "1";
  WireEvents(*this);
  // The pump timer runs from load on, whether or not the window is shown.
  Timer1.SetInterval(50);
  Timer1.SetEnabled(true);
  form.SetTopMost(true);
}

GoodsWindow& FrmGoods() { return goods_window(); }
void LoadGoodsWindow() { goods_window(); }
bool FrmGoodsLoaded() { return goods_window.Loaded(); }
void UnloadFrmGoods() { goods_window.Unload(); }

void splitGoodsInfo() {
  // Element 0 is a placeholder, so cells are numbered from 1 like the controls. A count of
  // 25,000,000 becomes 9,999,999, 9,999,999 and 5,000,002: two full cells from the division and
  // one for the remainder.
  g_bag.assign(1, OwnedGoods{});
  for (size_t r = 1; r < g_my_goods.size(); ++r) {
    const OwnedGoods& row = g_my_goods[r];
    // Goods the catalogue does not hold (an index out of its rows included) get no cell.
    if (row.index <= 0 || row.index > g_goods_num || size_t(row.index) >= g_goods.size() || row.count <= 0) continue;
    const int32_t full = row.count / kCellMax, rest = row.count % kCellMax;
    for (int32_t c = 0; c < full; ++c) {
      OwnedGoods cell = row;
      cell.count = kCellMax;
      g_bag.push_back(cell);
    }
    if (rest != 0) {
      OwnedGoods cell = row;
      cell.count = rest;
      g_bag.push_back(cell);
    }
  }
}

void ShowGoodsPage(int16_t& page) {
  GoodsWindow& w = FrmGoods();
  // u is the index of the last cell, 0 for an empty bag.
  const int u = int(g_bag.size()) - 1;
  for (int k = 0; k <= kCells; ++k) {
    w.iPic1[k].SetPicture(platform::Picture());
    w.iPic1[k].SetToolTipText("");
    w.iPic1[k].Tag = "";
    w.iPic1[k].SetVisible(false);
    w.LblNum[k].SetCaption("");
  }
  w.LblshowPage.SetCaption("");
  for (int i = 0; i < 2; ++i) w.ImgPage[i].SetVisible(false);
  w.ImgSelected.SetVisible(false);
  w.LblExchange.SetVisible(false);
  w.RTBGoodsDes.SetText("");
  w.LblNum[0].Tag = "";

  if (page < 1) page = 1;
  int first = (page - 1) * kCells + 1;
  // Walks back one page at a time until the page has a first cell. With 20 cells, page 3 starts at
  // 25, so it falls to page 2, which starts at 13.
  while (first > u) {
    if (page < 2) return;  // an empty bag stays cleared and keeps its page
    --page;
    first = (page - 1) * kCells + 1;
  }
  w.form.Tag = std::to_string(page);
  for (int j = 1; j <= kCells && first + j - 1 <= u; ++j) {
    const OwnedGoods& cell = g_bag[size_t(first + j - 1)];
    // A cell whose item is outside the catalogue keeps a blank, hidden slot, so later cells keep
    // their places.
    if (cell.index <= 0 || cell.index > g_goods_num) continue;
    const GoodsItem& item = g_goods[size_t(cell.index)];
    if (item.loaded) w.iPic1[j].SetPicture(item.picture);
    else media::LoadResPic(kPlaceholderPic, "GIF", w.iPic1[j]);
    w.LblNum[j].SetCaption(std::to_string(cell.count));
    w.iPic1[j].SetToolTipText(item.name);
    w.iPic1[j].Tag = std::to_string(cell.index);
  }
  // Pages round up: 20 cells give 20 / 12 = 1 plus one for the remainder, so 2 pages.
  const int pages = u / kCells + (u % kCells != 0 ? 1 : 0);
  w.LblshowPage.SetCaption(std::to_string(page) + "/" + std::to_string(pages));
  for (int i = 0; i < 2; ++i) w.ImgPage[i].SetVisible(true);
  w.LblshowPage.SetVisible(true);
  for (int k = 1; k <= kCells; ++k) {
    if (w.LblNum[k].Caption().empty()) continue;
    w.LblNum[k].SetVisible(true);
    w.iPic1[k].SetVisible(true);
  }
  selectOneGoods(1);
}

void RepaintGoodsPage() {
  int16_t page = media::ClampInt16(media::Val(FrmGoods().form.Tag));
  ShowGoodsPage(page);
}

void selectOneGoods(int16_t n) {
  GoodsWindow& w = FrmGoods();
  // Cells with no tag, and tags outside the catalogue, leave the selection as it is.
  if (n < 1 || n > kCells || w.iPic1[n].Tag.empty()) return;
  const int16_t idx = TagIndex(w.iPic1[n].Tag);
  if (idx < 1 || idx > g_goods_num) return;
  // The item panel is rebuilt only when the item changes. Two cells of one split item share a tag,
  // so moving between them only moves the frame.
  if (w.iPic1[n].Tag != w.LblNum[0].Tag) {
    const GoodsItem& item = g_goods[size_t(idx)];
    w.LblNum[0].Tag = w.iPic1[n].Tag;
    w.LblNum[0].SetCaption(item.name);
    w.RTBGoodsDes.SetText(item.des);
    // Colours the whole description with one colour, then collapses the selection so that the
    // insertion point carries the second colour. The length counts UTF-8 characters, not bytes.
    w.RTBGoodsDes.SetSelStart(0);
    w.RTBGoodsDes.SetSelLength(int(platform::Utf8Length(item.des)));
    w.RTBGoodsDes.SetSelColor(0xFFFFFE);
    w.RTBGoodsDes.SetSelLength(0);
    w.RTBGoodsDes.SetSelColor(0x004080);
    w.LblExchange.SetVisible(item.exchange != 0);
    w.iPic1[0].SetPicture(item.loaded ? item.picture : platform::Picture());
    w.iPic1[0].SetVisible(true);
  }
  w.ImgSelected.Move(w.iPic1[n].Left() - 5, w.iPic1[n].Top() - 5);
  w.ImgSelected.SetVisible(true);
}

void FrmGoods_iPic1_Click(int index) {
  if (index < 1 || index > kCells) return;
  selectOneGoods(int16_t(index));
}

void FrmGoods_ImgPage_Click(int index) {
  GoodsWindow& w = FrmGoods();
  const std::string label = w.LblshowPage.Caption();
  const size_t slash = label.find('/');
  // The numbers come from the "page/pages" label. A label without exactly one slash, such as the
  // empty one after an empty bag, does nothing.
  if (slash == std::string::npos || label.find('/', slash + 1) != std::string::npos) return;
  const int16_t cur = media::ClampInt16(media::Val(label.substr(0, slash)));
  const int16_t pages = media::ClampInt16(media::Val(label.substr(slash + 1)));
  int16_t page = 0;
  // Button 0 steps back unless on page 1, and button 1 steps forward unless on the last page; any
  // other case returns.
  if (index == 0 && cur != 1) page = int16_t(cur - 1);
  else if (index == 1 && cur < pages) page = int16_t(cur + 1);
  else return;
  ShowGoodsPage(page);
}

void FrmGoods_Imgclose_Click() { FrmGoods().form.Hide(); }

void FrmGoods_LblExchange_Click() { OpenWebPage(WebPage::kExchange); }

void Bank_Click() {
  GoodsWindow& w = FrmGoods();
  // The bag button toggles the window. Before showing it, the stored page is painted again so that
  // counts and pictures are current.
  if (w.form.Visible()) {
    w.form.Hide();
    return;
  }
  RepaintGoodsPage();
  CentreOverTable(w.form);
  w.form.Show(MainForm().form);
  w.form.ZOrder(0);
}

void Bank_MouseMove() {
  MainFormWindow& m = MainForm();
  // g_bank_hover keeps the hover picture from loading again on each move.
  if (g_bank_hover) return;
  g_bank_hover = kTrue;
  media::LoadResPic(kBankPics.hover, "GIF", m.Bank);
}
