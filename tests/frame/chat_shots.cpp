// Not a test: the table window with chat going on, saved as PNGs to look at, on screens of
// 1280 x 1024, 1024 x 768 and 800 x 600 (the size ends each name): the table with emoticons over
// all four seats and the two ticker lines, the chat history, the quick-phrase window, and the
// emoticon picker on its first and third page.
//   chat_shots OUTDIR
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/chat_lines.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/emoticons.h"
#include "frame/phrase_window.h"
#include "frame/talk_window.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/text.h"
#include "support/shot_client.h"
#include "table/main_form.h"

namespace {

void SeatPlayers(MainFormWindow& w) {
  for (int i = 0; i < 4; ++i) Detail[size_t(i)].username = shots::kNames[i];
  shots::ShowPlayers(w);
}

bool Shoot(int sw, int sh, const std::string& folder, const std::string& out) {
  const std::string size = "-" + std::to_string(sw) + "x" + std::to_string(sh) + ".png";
  shots::LoadTable(sw, sh, shots::CommandLine(folder));
  auto& w = MainForm();
  SeatPlayers(w);

  AddChatLine("小竹子说道: 大家好，今天手气怎么样？");
  AddChatLine("你对九筒王说 ：这把我要清一色，快给我打条子");
  AddChatLine("清一色说道： 不要走，决战到天亮！这句话太长了，在历史里要折成两行才放得下");
  AddSysMsg("您使用动态表情，消耗50金币!");
  for (int seat = 0; seat < 4; ++seat) ShowEmoticon(1 + seat * 5, seat);
  platform::vclock::Advance(300);
  bool ok = shots::SaveForm(w.form, out + "/chat-table" + size);

  Lbchat_Click();
  ok = shots::SaveForm(Talk().form, out + "/chat-history" + size) && ok;

  imgword2_Click();
  huifu().List1.SetListIndex(1);
  ok = shots::SaveForm(huifu().form, out + "/chat-phrases" + size) && ok;

  imgword1_Click();
  platform::vclock::Advance(300);
  ok = shots::SaveForm(frmBiaoqing().form, out + "/chat-picker-1" + size) && ok;
  Cmd_Dnp_Click();
  Cmd_Dnp_Click();
  platform::vclock::Advance(300);
  ok = shots::SaveForm(frmBiaoqing().form, out + "/chat-picker-3" + size) && ok;

  UnloadTableWindows();
  platform::ReleaseSingleInstance();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: chat_shots OUTDIR\n");
    return 2;
  }
  shots::Program program(argc, argv, "chat_shots");
  const std::string out = argv[1];

  // The program folder holds a chat.ini besides the goods catalogue.
  platform::SetAppPath(program.DataFolder());
  const std::string phrases =
      "[Phrase1]\r\nnum=4\r\n1=大家好，很高兴见到各位！\r\n2=快点吧，我等得花儿都谢了！\r\n"
      "3=不要走，决战到天亮！\r\n4=你的牌打得也太好了！\r\n"
      "[Phrase2]\r\nnum=3\r\n1=你好！\r\n2=谢谢！\r\n3=再见！\r\n";
  const auto gbk = platform::Utf8ToGbk(phrases);
  program.WriteDataFile("chat.ini", std::string(gbk.begin(), gbk.end()));
  bool ok = true;
  for (auto [sw, sh] : {std::pair{1280, 1024}, std::pair{1024, 768}, std::pair{800, 600}})
    ok = Shoot(sw, sh, program.DataFolder(), out) && ok;
  return ok ? 0 : 1;
}
