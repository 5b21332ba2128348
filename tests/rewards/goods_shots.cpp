// Not a test: starts the table window on a screen of the given size with a goods catalogue whose
// pictures lie in the cache, fills the bag, and saves the bag with a selection, the jade exchange
// window on pages 1 and 3, and the table window with the VIP popup open.
//   goods_shots WIDTH HEIGHT OUT-PREFIX   (writes OUT-PREFIX_bag.png, _exchange1.png, ...)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "connection/startup.h"
#include "core/globals.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "rewards/bag_window.h"
#include "rewards/exchange_window.h"
#include "rewards/web_links.h"
#include "table/main_form.h"

namespace {

void Settle() {
  for (int i = 0; i < 60; ++i) {
    QApplication::processEvents();
    platform::SleepMs(10);
  }
}

void WriteFile(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

std::vector<uint8_t> Resource(const std::string& path) {
  std::vector<uint8_t> b;
  platform::ReadResource(path, b);
  return b;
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
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir tmp(QDir::tempPath() + "/goods_shots-XXXXXX");
  if (tmp.isValid()) setenv("TMPDIR", tmp.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ResetGlobals();
  platform::SetScreenSize(std::atoi(argv[1]), std::atoi(argv[2]));
  platform::SetEndProgramHandler([] {
    std::fprintf(stderr, "goods_shots: start-up ended the program, no picture taken\n");
    std::exit(1);
  });
  platform::SetMsgBoxHandler([](const std::string& prompt, int, const std::string&) {
    std::fprintf(stderr, "message box: %s\n", prompt.c_str());
    return 1;
  });
  platform::SetBrowserHandler([](const std::string&) { return true; });

  // Cigarettes and jade in the cache; the third item's picture never arrived (the placeholder).
  QTemporaryDir data;
  QDir(data.path()).mkpath("site1");
  QDir(data.path()).mkpath("res");
  WriteFile(data.path() + "/res/smoke.gif", Resource(":/win/goods_smoke.gif"));
  WriteFile(data.path() + "/res/jade.gif", Resource(":/win/goods_jade.gif"));
  const std::string xml =
      "<goods><download res=\"http://127.0.0.1:9/goods/\"/><item n=\"3\">"
      "<i1 id=\"3\" na=\"香烟\" des=\"一包香烟，每局可押注，押得越多奖励越多。\" un=\"根\" sid1=\"smoke\" qlt=\"1\" "
      "exchange=\"0\" price1=\"200\"/>"
      "<i2 id=\"7\" na=\"翡翠\" des=\"一块上好的翡翠，可在兑换页面换取奖品。\" un=\"块\" sid1=\"jade\" qlt=\"2\" "
      "exchange=\"1\" price1=\"0\"/>"
      "<i3 id=\"9\" na=\"喇叭\" des=\"在大厅里喊一句话。\" un=\"个\" sid1=\"horn\" qlt=\"1\" exchange=\"0\" "
      "price1=\"50\"/>"
      "</item></goods>";
  WriteFile(data.path() + "/site1/iteminfo.xml", std::vector<uint8_t>(xml.begin(), xml.end()));
  platform::SetCommandLine("dongfeng$pw$127.0.0.1$9000$成都麻将 初级场$9$$0$$$0$$$0$0$1$" + data.path().toStdString() +
                           "$");
  Form_Load();

  g_my_goods = {OwnedGoods{}, OwnedGoods{3, 25, 1}, OwnedGoods{7, 12000, 2}, OwnedGoods{9, 3, 3}};
  splitGoodsInfo();
  Bank_Click();
  FrmGoods_iPic1_Click(2);  // the jade: exchangeable, with its link
  Settle();
  bool ok = Save(FrmGoods().form.Snapshot(), argv[3], "bag");

  MainFormWindow& w = MainForm();
  ImgJadeExch_MouseUp();
  Settle();
  ok = Save(exchangeFrm().form.Snapshot(), argv[3], "exchange1") && ok;
  exchangeFrm_pageDown_Click();
  exchangeFrm_pageDown_Click();
  Settle();
  ok = Save(exchangeFrm().form.Snapshot(), argv[3], "exchange3") && ok;
  ImgJadeExch_MouseUp();
  FrmGoods_Imgclose_Click();

  Detail[1].badge = 4;
  img_vip_Click(1);
  Settle();
  ok = Save(w.form.Snapshot(), argv[3], "vip") && ok;

  UnloadFrmGoods();
  UnloadMainForm();
  platform::ReleaseSingleInstance();
  return ok ? 0 : 1;
}
