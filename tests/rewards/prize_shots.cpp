// Not a test: starts the table window on a screen of the given size and saves the prize area as a
// player sees it: the prize panel under the table, the cigarette shop open, the record list with
// a big-prize row, the jade display, and the bonus landed.
//   prize_shots WIDTH HEIGHT OUT-PREFIX   (writes OUT-PREFIX_panel.png, _shop.png, ...)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/globals.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "rewards/prize_pool.h"
#include "rewards/reward_display.h"
#include "rewards/stake_shop.h"
#include "sample_prize_record.h"
#include "support/shot_client.h"
#include "table/main_form.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: prize_shots WIDTH HEIGHT OUT-PREFIX\n");
    return 2;
  }
  shots::Program program(argc, argv, "prize_shots", shots::Options().RealClock().OwnTmp());
  program.WriteDataFile(
      "site1/iteminfo.xml",
      "<goods><download res=\"http://127.0.0.1:9/goods/\"/><item n=\"1\"><i1 id=\"3\" na=\"香烟\" des=\"一包香烟\" "
      "un=\"根\" sid1=\"smoke\" qlt=\"1\" exchange=\"0\" price1=\"200\"/></item></goods>");
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));
  MainFormWindow& w = MainForm();
  RewardControls& r = w.rewards;
  const std::string out = argv[3];
  bool ok = true;
  auto shot = [&](const char* name) {
    shots::Settle();
    ok = w.form.Snapshot().SavePng(out + "_" + name + ".png") && ok;
  };

  Detail[0].ucoin = 5600;
  g_my_goods = {OwnedGoods{}, OwnedGoods{3, 25, 1}};
  r.Lb_mysmoke.SetCaption("25");
  r.Txt_chip.SetText("3");
  PrizePoolArrived(1234567);
  shot("panel");

  Img_buy_bt_Click();
  r.Txt_buy_num.SetText("12");
  shot("shop");
  Img_buy_bt_Click();

  const char* names[] = {"东风不败", "清一色", "碰碰胡", "小七对", "杠上花", "海底捞月", "天胡", "地胡", "幺九"};
  for (uint32_t id = 20; id >= 12; --id) AddPrizeRecord(SamplePrizeRecord(id, names[id % 9], "自摸清一色大奖", 255));
  AddPrizeRecord(SamplePrizeRecord(5, "龙七对", "一等奖：翡翠大奖", 1));
  bt_prizesort_Click();
  shot("records");
  bt_prizesort_Click();

  RewardAmountsArrived("0;0;0;12345");
  shot("jade");
  initJadeUI();

  RewardAmountsArrived("0;15800;0;0");
  SkipRewardShow();
  shot("bonus");

  UnloadMainForm();
  platform::ReleaseSingleInstance();
  return ok ? 0 : 1;
}
