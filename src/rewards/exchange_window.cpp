/*
 * Runs the jade exchange window. A fixed table of twenty prizes is copied into exchItems on the
 * window's first use, then shown eight to a page, each cell with a picture, a name and up to two
 * price lines. exchPage and exchPages hold the paging state that the page buttons step within and
 * that ShowExchangePage prints. Hover pictures are marked by each image's Tag and put back by the
 * form's mouse move. That mouse move also drags the borderless window while a mouse button is held
 * on it.
 */
#include "rewards/exchange_window.h"

#include "core/window_order.h"
#include "media/res_pic.h"
#include "platform/window_registry.h"
#include "rewards/web_links.h"
#include "table/main_form.h"

namespace {
platform::LazyWindow<ExchangeWindow> exchange_window("exchangeFrm", kRankExchangeFrm);

// Design sizes are in twips; dividing by 15 gives pixels, so 1215 twips make 81.
constexpr double kTwip = 15.0;  // the window is laid out in twips
constexpr int kPerPage = 8;

// The catalogue as the platform's exchange page offers it; the generic names stand as they are.
const struct {
  const char* name;
  const char* price;
  const char* more;
} kCatalogue[20] = {
    {"手机话费-10元", "翡翠20000个", nullptr},
    {"手机话费-10元", "翡翠200个", "1张手机充值卡10元"},
    {"电压力锅", "翡翠578000个", nullptr},
    {"微波炉", "翡翠918000个", nullptr},
    {"平板电脑16G", "翡翠7376000个", nullptr},
    {"42寸液晶电视", "翡翠6000000个", nullptr},
    {"智能手机", "翡翠2000000个", nullptr},
    {"游戏点卡10元", "翡翠20000个", nullptr},
    {"手机话费-20元", "翡翠40000个", nullptr},
    {"手机话费-30元", "翡翠60000个", nullptr},
    {"手机话费-50元", "翡翠100000个", nullptr},
    {"游戏点卡15元", "翡翠30000个", nullptr},
    {"卤味零食30元", "翡翠60000个", nullptr},
    {"卤味零食138元礼盒", "翡翠276000个", nullptr},
    {"卤味零食238元礼盒", "翡翠476000个", nullptr},
    {"不锈钢保温杯", "翡翠276000个", nullptr},
    {"1.5L电水壶", "翡翠178000个", nullptr},
    {"电话机", "翡翠94000个", nullptr},
    {"闪存盘", "翡翠118000个", nullptr},
    {"高速优盘", "翡翠138000个", nullptr},
};

// Loads the hover picture and tags the image so that FormMouseMove restores it.
void Hover(platform::Image& img, int pic) {
  media::LoadResPic(pic, "GIF", img);
  img.Tag = "1";
}

void FormMouseDown(double x, double y) {
  ExchangeWindow& w = exchangeFrm();
  w.exchDragX = x;
  w.exchDragY = y;
  w.exchDragging = true;
}

// While dragging, the form moves by how far the pointer is from where it was pressed, so the
// pressed point stays under the pointer. Each image tagged as hovered gets its normal picture
// back. The page bar is one image, and its hover pictures are set from the two arrow areas over
// it.
void FormMouseMove(double x, double y) {
  ExchangeWindow& w = exchangeFrm();
  if (w.exchDragging) w.form.Move(w.form.Left() + x - w.exchDragX, w.form.Top() + y - w.exchDragY);
  const std::pair<platform::Image*, int> normal[] = {
      {&w.scroll, 445}, {&w.img_buyvip, 421}, {&w.exchange, 830}, {&w.Image_close, 448}};
  for (const auto& [img, pic] : normal) {
    if (img->Tag != "1") continue;
    media::LoadResPic(pic, "GIF", *img);
    img->Tag = "0";
  }
}

void WireEvents(ExchangeWindow& w) {
  w.pageDown.OnClick = exchangeFrm_pageDown_Click;
  w.pageUp.OnClick = exchangeFrm_pageUp_Click;
  w.pageUp.OnMouseMove = [](int, int, double, double) { Hover(exchangeFrm().scroll, 446); };
  w.pageDown.OnMouseMove = [](int, int, double, double) { Hover(exchangeFrm().scroll, 447); };
  w.scroll.OnMouseMove = [](int, int, double, double) { Hover(exchangeFrm().scroll, 445); };
  w.img_buyvip.OnMouseMove = [](int, int, double, double) { Hover(exchangeFrm().img_buyvip, 422); };
  w.exchange.OnMouseMove = [](int, int, double, double) { Hover(exchangeFrm().exchange, 831); };
  w.Image_close.OnMouseMove = [](int, int, double, double) { Hover(exchangeFrm().Image_close, 449); };
  w.exchange.OnMouseDown = [](int, int, double, double) { OpenWebPage(WebPage::kExchange); };
  w.img_buyvip.OnMouseDown = [](int, int, double, double) { OpenWebPage(WebPage::kRecharge); };
  w.Image_close.OnClick = [] { exchangeFrm().form.Hide(); };
  w.form.OnMouseDown = [](int, int, double x, double y) { FormMouseDown(x, y); };
  w.form.OnMouseMove = [](int, int, double x, double y) { FormMouseMove(x, y); };
  w.form.OnMouseUp = [](int, int, double, double) { exchangeFrm().exchDragging = false; };
}

}  // namespace

ExchangeWindow::ExchangeWindow() {
  form.SetCaption("翡翠兑换");
  form.SetBorderStyle(0);  // the picture carries the frame and the title strip
  form.Move(0, 0, 7800 / kTwip, 7260 / kTwip);
  form.SetPicture(media::GetWinPic("exchange.gif"));
  form.SetShape(form.GetPicture());  // around its rounded corners the table shows
  form.SetTopMost(true);
  // The design's cell and its two labels; the labels are as wide as a column, so that the
  // longest names stand whole under their cell.
  exchangelist[0].SetStretch(true);
  exchangelist[0].Move(0, 0, 1215 / kTwip, 1215 / kTwip);
  exchangelist[0].SetVisible(false);
  title1[0].Move(0, 0, 1740 / kTwip, 270 / kTwip);
  title2[0].Move(0, 0, 1740 / kTwip, 450 / kTwip);
  for (platform::Label* l : {&title1[0], &title2[0]}) {
    l->SetCaption("");
    l->SetBackStyle(0);
    l->SetAlignment(2);
    l->SetVisible(false);
  }
  // Eight cells in two rows of four. Cell i sits at column i & 3 and row i / 4, 116 pixels apart
  // across and 155 down, starting from 45, 80; i = 5 gives 161, 235.
  for (int i = 0; i < kPerPage; ++i) {
    platform::Image& cell = exchangelist.Load(i + 1);
    cell.Move((1215 + 525) * (i & 3) / kTwip + 675 / kTwip, (1215 + 1110) * (i / 4) / kTwip + 1200 / kTwip);
    cell.SetVisible(true);
    cell.ZOrder(0);
    platform::Label& name = title1.Load(i + 1);
    // Each label is centred on its cell by half the width difference. The name sits 160 twips
    // under the cell and the price under the name.
    name.Move(cell.Left() + (cell.Width() - name.Width()) / 2, cell.Top() + cell.Height() + 160 / kTwip);
    name.SetFont(platform::Font{"宋体", 10});
    name.SetForeColor(platform::RGB(255, 255, 255));
    name.SetAlignment(2);
    name.SetVisible(true);
    name.ZOrder(0);
    platform::Label& price = title2.Load(i + 1);
    price.Move(cell.Left() + (cell.Width() - price.Width()) / 2,
               cell.Top() + cell.Height() + title1[0].Height() + (30 + 160) / kTwip);
    price.SetFont(platform::Font{"宋体", 9});
    price.SetForeColor(platform::RGB(0, 255, 0));
    price.SetAlignment(2);
    price.SetWordWrap(true);
    price.SetVisible(true);
    price.ZOrder(0);
  }
  media::LoadResPic(445, "GIF", scroll);
  scroll.Move(2740 / kTwip, 5580 / kTwip);
  scroll.ZOrder(1);
  pageUp.Move(2750 / kTwip, 5650 / kTwip, 615 / kTwip, 540 / kTwip);
  pageDown.Move(4330 / kTwip, 5650 / kTwip, 615 / kTwip, 540 / kTwip);
  pageUp.ZOrder(0);
  pageDown.ZOrder(0);
  page.Move(scroll.Left() + int(scroll.Width()) / 2 - 220 / kTwip, pageUp.Top() + 140 / kTwip, 900 / kTwip,
            270 / kTwip);
  page.SetBackStyle(0);
  page.SetForeColor(platform::RGB(255, 255, 255));
  page.ZOrder(0);
  // Both link images share one row 1050 twips above the form's bottom, the exchange link at the
  // right and the recharge link at the left, each 1500 by 450 twips.
  const double linkTop = form.Height() - (450 + 600) / kTwip;
  exchange.SetStretch(true);
  exchange.Move(form.Width() - (1500 + 450) / kTwip, linkTop, 1500 / kTwip, 450 / kTwip);
  media::LoadResPic(830, "GIF", exchange);
  exchange.ZOrder(0);
  img_buyvip.SetStretch(true);
  img_buyvip.Move(450 / kTwip, linkTop, 1500 / kTwip, 450 / kTwip);
  media::LoadResPic(421, "GIF", img_buyvip);
  img_buyvip.ZOrder(0);
  media::LoadResPic(448, "GIF", Image_close);
  Image_close.Move(form.Width() - 21 - 10, 8);
  for (platform::Image* img : {&exchange, &img_buyvip, &Image_close, &pageUp, &pageDown})
    img->SetMousePointer(platform::kPointerHand);
  scroll.Tag = img_buyvip.Tag = exchange.Tag = Image_close.Tag = "0";
  WireEvents(*this);
}

ExchangeWindow& exchangeFrm() {
  // Only on the first call is the list filled and page 1 shown.
  const bool first = !exchange_window.Loaded();
  ExchangeWindow& w = exchange_window();
  if (first) {
    FillExchangeList();
    ShowExchangePage(1);
  }
  return w;
}
bool exchangeFrmLoaded() { return exchange_window.Loaded(); }
void UnloadExchangeFrm() { exchange_window.Unload(); }

void FillExchangeList() {
  ExchangeWindow& w = exchange_window();
  w.exchItems.clear();
  for (int r = 0; r < 20; ++r) {
    ExchangeItem item;
    item.lines = {kCatalogue[r].name, kCatalogue[r].price};
    if (kCatalogue[r].more) item.lines.push_back(kCatalogue[r].more);
    // Prize pictures are numbered in a row from 1033, one per table row.
    item.pic = int16_t(1033 + r);
    w.exchItems.push_back(item);
  }
  // exchLast is the last item index, 19, and exchPages = 19 / 8 + 1 = 3.
  w.exchLast = int32_t(w.exchItems.size()) - 1;
  w.exchPages = int16_t(w.exchLast / kPerPage + 1);
  w.exchPage = 1;
}

void ShowExchangePage(int16_t page) {
  ExchangeWindow& w = exchange_window();
  const int first = (page - 1) * kPerPage;
  for (int k = 1; k <= kPerPage; ++k) {
    w.title1[k].SetCaption("");
    w.title2[k].SetCaption("");
    w.exchangelist[k].SetPicture(platform::Picture());
  }
  // When fewer than eight items remain after first, the count is what is left. Page 3 starts at
  // 16, and 19 - 16 = 3, so cells 1 to 4 show items 16 to 19 and cells 5 to 8 stay cleared.
  const int count = w.exchLast - first < kPerPage ? w.exchLast - first + 1 : kPerPage;
  for (int r = first; r < first + count; ++r) {
    if (r < 0 || r >= int(w.exchItems.size())) continue;
    const int k = r - first + 1;
    const ExchangeItem& item = w.exchItems[size_t(r)];
    media::LoadResPic(item.pic, "GIF", w.exchangelist[k]);
    w.title1[k].SetCaption(item.lines[0]);
    std::string prices;
    for (size_t line = 1; line < item.lines.size() && line <= 2; ++line) prices += item.lines[line] + "\r\n";
    w.title2[k].SetCaption(prices);
  }
  // The label prints exchPage, not the argument; the page buttons set exchPage before they call.
  w.page.SetCaption(std::to_string(w.exchPage) + "/" + std::to_string(w.exchPages));
}

void exchangeFrm_pageDown_Click() {
  ExchangeWindow& w = exchangeFrm();
  if (w.exchPage >= w.exchPages) return;
  ++w.exchPage;
  ShowExchangePage(w.exchPage);
}

void exchangeFrm_pageUp_Click() {
  ExchangeWindow& w = exchangeFrm();
  if (w.exchPage < 2) return;
  --w.exchPage;
  ShowExchangePage(w.exchPage);
}

void ImgJadeExch_MouseUp() {
  ExchangeWindow& w = exchangeFrm();
  // The jade button toggles the window, showing it centred over the table and owned by the main
  // form.
  if (w.form.Visible()) {
    w.form.Hide();
    return;
  }
  CentreOverTable(w.form);
  w.form.Show(MainForm().form);
}

void ImgJadeExch_MouseMove() {
  platform::Image& b = MainForm().ImgJadeExch;
  // Tag keeps the hover picture from loading again on each move.
  if (b.Tag == "1") return;
  b.Tag = "1";
  media::LoadResPic(561, "GIF", b);
}
