// Not a test: starts the table window on a screen of the given size with a goods catalogue whose
// pictures lie in the cache, fills the bag, and saves the bag with a selection, the jade exchange
// window on pages 1 and 3, and the table window with the VIP popup open.
//   goods_shots WIDTH HEIGHT OUT-PREFIX   (writes OUT-PREFIX_bag.png, _exchange1.png, ...)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "rewards/bag_window.h"
#include "rewards/exchange_window.h"
#include "rewards/web_links.h"
#include "support/shot_client.h"
#include "table/main_form.h"

namespace {

std::string Resource(const std::string& path) {
  std::vector<uint8_t> b;
  platform::ReadResource(path, b);
  return std::string(b.begin(), b.end());
}

bool Save(const platform::Picture& p, const std::string& prefix, const char* name) {
  return p.SavePng(prefix + "_" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: goods_shots WIDTH HEIGHT OUT-PREFIX\n");
    return 2;
  }
  shots::Program program(argc, argv, "goods_shots", shots::Options().RealClock().OwnTmp());
  platform::SetBrowserHandler([](const std::string&) { return true; });

  // Cigarettes and jade in the cache; the third item's picture never arrived (the placeholder).
  program.WriteDataFile("res/smoke.gif", Resource(":/win/goods_smoke.gif"));
  program.WriteDataFile("res/jade.gif", Resource(":/win/goods_jade.gif"));
  const std::string xml =
      "<goods><download res=\"http://127.0.0.1:9/goods/\"/><item n=\"3\">"
      "<i1 id=\"3\" na=\"香烟\" des=\"一包香烟，每局可押注，押得越多奖励越多。\" un=\"根\" sid1=\"smoke\" qlt=\"1\" "
      "exchange=\"0\" price1=\"200\"/>"
      "<i2 id=\"7\" na=\"翡翠\" des=\"一块上好的翡翠，可在兑换页面换取奖品。\" un=\"块\" sid1=\"jade\" qlt=\"2\" "
      "exchange=\"1\" price1=\"0\"/>"
      "<i3 id=\"9\" na=\"喇叭\" des=\"在大厅里喊一句话。\" un=\"个\" sid1=\"horn\" qlt=\"1\" exchange=\"0\" "
      "price1=\"50\"/>"
      "</item></goods>";
  program.WriteDataFile("site1/iteminfo.xml", xml);
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));

  g_my_goods = {OwnedGoods{}, OwnedGoods{3, 25, 1}, OwnedGoods{7, 12000, 2}, OwnedGoods{9, 3, 3}};
  splitGoodsInfo();
  Bank_Click();
  FrmGoods_iPic1_Click(2);  // the jade: exchangeable, with its link
  shots::Settle();
  bool ok = Save(FrmGoods().form.Snapshot(), argv[3], "bag");

  MainFormWindow& w = MainForm();
  ImgJadeExch_MouseUp();
  shots::Settle();
  ok = Save(exchangeFrm().form.Snapshot(), argv[3], "exchange1") && ok;
  exchangeFrm_pageDown_Click();
  exchangeFrm_pageDown_Click();
  shots::Settle();
  ok = Save(exchangeFrm().form.Snapshot(), argv[3], "exchange3") && ok;
  ImgJadeExch_MouseUp();
  FrmGoods_Imgclose_Click();

  Detail[1].badge = 4;
  img_vip_Click(1);
  shots::Settle();
  ok = Save(w.form.Snapshot(), argv[3], "vip") && ok;

  UnloadFrmGoods();
  UnloadMainForm();
  platform::ReleaseSingleInstance();
  return ok ? 0 : 1;
}
