// Not a test: runs the table window's start-up on a screen of the given size, seats four players,
// opens each small dialog and saves it drawn over the table as OUTDIR/<dialog>_<width>.png, to
// look at.
//   dialog_shots WIDTH HEIGHT OUTDIR
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringEncoder>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/globals.h"
#include "frame/dialog_windows.h"
#include "frame/table_dialogs.h"
#include "media/res_pic.h"
#include "platform/services.h"
#include "platform/window_registry.h"
#include "support/http_server.h"
#include "support/shot_client.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "table/xiayu_form.h"

namespace {

using shots::Pump;

void SeatPlayers(MainFormWindow& w) {
  const char* nicks[4] = {"东风不败", "小竹子", "九筒王", "清一色"};
  const char* towns[4] = {"四川成都", "重庆", "四川绵阳", "四川乐山"};
  for (int i = 0; i < 4; ++i) {
    auto& d = Detail[size_t(i)];
    d.username = nicks[i];
    d.title = towns[i];
    d.sex = uint8_t(i == 2 || i == 3 ? 0 : 1);
    d.points = 1520 + 37 * i;
    d.vipLevel = i + 2;
    d.ucoin = 128500 - 30000 * i;
    d.stat1 = 312 + i;
    d.stat2 = 4;
    d.stat3 = 150 + 3 * i;
    d.stat4 = 141 - i;
    w.Nid[i].SetCaption(std::string("[川] ") + nicks[i]);
    w.Cash[i].SetCaption(std::to_string(int(d.ucoin)) + "金币");
    media::LoadResPic(g_avatar_pics[size_t(i == 2 || i == 3 ? 12 + i : 1 + i)], "GIF", w.Tou[i]);
  }
}

// The table with the dialog window drawn over it at its place.
void Save(platform::Form& table, platform::Form& dialog, const std::string& path) {
  Pump();
  const std::string tablePng = path + ".table.png", dialogPng = path + ".dialog.png";
  table.Snapshot().SavePng(tablePng);
  dialog.Snapshot().SavePng(dialogPng);
  QImage out(QString::fromStdString(tablePng));
  QImage top(QString::fromStdString(dialogPng));
  {
    QPainter p(&out);
    p.setOpacity(dialog.Visible() ? 1.0 : 0.0);
    p.drawImage(QPointF(dialog.Left() - table.Left(), dialog.Top() - table.Top()), top);
  }
  out.save(QString::fromStdString(path));
  std::remove(tablePng.c_str());
  std::remove(dialogPng.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: dialog_shots WIDTH HEIGHT OUTDIR\n");
    return 2;
  }
  shots::Program program(argc, argv, "dialog_shots", shots::Options().RealClock().WebEngine());
  const std::string dir = argv[3];
  const std::string size = argv[1];
  // Rules beside the program.
  QFile rules(QString::fromStdString(platform::MapPath(platform::AppPath() + "\\rule.ini")));
  if (!rules.exists() && rules.open(QIODevice::WriteOnly)) {
    QStringEncoder gbk("GBK");
    rules.write(
        gbk(QString("四川麻将规则\r\n\r\n一、牌数：108张（万、条、筒各36张），不含字牌。\r\n二、换三张：开局每家选"
                    "三张同花色的牌交换。\r\n三、定缺：打完缺门才能胡牌。\r\n四、血战到底：一家胡牌后其余玩家继续，"
                    "直到三家胡牌或牌摸完。\r\n五、查叫、查花猪：流局时未听牌者赔付。")));
    rules.close();
  }
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));
  auto& w = MainForm();
  SeatPlayers(w);

  Tou_MouseMove(1);
  Save(w.form, Information().form, dir + "/card_left_" + size + ".png");
  HideInformation();
  Tou_MouseMove(0);
  Save(w.form, Information().form, dir + "/card_own_" + size + ".png");
  HideInformation();

  ToggleSoundSettings();
  VosSet_Command2_Click(0);
  VosSet_Command2_MouseMove(3);
  Save(w.form, VosSet().form, dir + "/sound_" + size + ".png");
  VosSet_Command1_Click(1);

  g_report_fee = 1000;
  g_can_report = kTrue;
  w.cmdImpeach.SetVisible(true);
  cmdImpeach_Click();
  Save(w.form, Frmimpeach().form, dir + "/report_" + size + ".png");
  cmdImpeach_Click();
  g_can_report = kFalse;
  cmdImpeach_Click();
  Save(w.form, Frmimpeach().form, dir + "/report_poor_" + size + ".png");
  UnloadFrmimpeach();

  // What an exchange with the left player and an even die leaves in the panel.
  const int faces[6] = {144 + 18 + 0, 144 + 18 + 4, 144 + 27 + 8, 144 + 9 + 2, 144 + 9 + 6, 144 + 27 + 7};
  for (int i = 0; i < 6; ++i) media::LoadResPic(g_face_ids[size_t(faces[i])], "GIF", w.RecordImage(i + 1));
  w.Label1.SetCaption(Detail[1].username);
  w.Label2.SetCaption(Detail[3].username);
  Image_xinxi_Click();
  Pump();
  w.form.Snapshot().SavePng(dir + "/exchange_" + size + ".png");
  Image_xinxi_Click();

  ToggleRules();
  Save(w.form, frmrule().form, dir + "/rules_" + size + ".png");
  ToggleRules();

  // The advertising box with a page from a loopback server, once the page has put it over Bird.
  // The offscreen grab shows the box's place and size; the engine draws the page outside the
  // widget tree, so the page itself comes out blank.
  testsupport::HttpServer http;
  http.Serve("/ad", std::string("<html><body style='margin:0;background:#fc0;color:#a00;font:bold 16px sans-serif;"
                                "text-align:center'><p>新春活动</p><p>送金币</p></body></html>"));
  OpenAdvertisingBox(http.Url("/ad"));
  const auto atBird = [&] {
    return w.WebBrowser1.Left() == w.Bird.Left() + 2 && w.WebBrowser1.Top() == w.Bird.Top() + 2;
  };
  for (int ms = 0; ms < 30000 && !atBird(); ms += 10) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (int ms = 0; ms < 1000; ms += 10) {  // the first paint of the page
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!atBird()) std::fprintf(stderr, "dialog_shots: the advertising page did not load\n");
  w.form.Snapshot().SavePng(dir + "/webbox_" + size + ".png");
  platform::UnloadWindows();
  UnloadXiaYu();
  UnloadMainForm();
  platform::ReleaseSingleInstance();
  return 0;
}
