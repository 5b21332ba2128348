#include "rewards/goods_pump.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/log.h"
#include "platform/services.h"
#include "rewards/bag_window.h"
#include "rewards/goods_catalogue.h"

namespace {
constexpr const char* kLog = "mj.rewards";

// The job of the current transfer is over: it is not tried again in this run.
void DropCurrentJob(const std::string& why) {
  const int16_t row = g_pic_current.index;
  if (!why.empty()) platform::LogWarning(kLog, "picture " + g_pic_current.url + ": " + why);
  if (row > 0 && size_t(row) < g_pic_queue.size()) g_pic_queue[size_t(row)].done = kTrue;
  g_pic_current = PicJob{};
  g_pic_done_id = 0;
  FrmGoods().Inetdownpic.Cancel();
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

void StoreAnswer() {
  platform::HttpTransfer& inet = FrmGoods().Inetdownpic;
  if (Lower(inet.GetHeader()).find("404 not found") != std::string::npos || inet.StatusCode() == 404) {
    DropCurrentJob("");  // not on the server: the placeholder stays, the next start asks again
    return;
  }
  if (inet.StatusCode() != 200) {
    DropCurrentJob("answered " + std::to_string(inet.StatusCode()));
    return;
  }
  std::vector<uint8_t> body = inet.GetChunk(10240);
  for (auto c = inet.GetChunk(4096); !c.empty(); c = inet.GetChunk(4096)) body.insert(body.end(), c.begin(), c.end());
  if (g_quit_flg) {
    // The player left the table: nothing more is fetched or stored in this run.
    InitGoodsPicPath();
    inet.Cancel();
    return;
  }
  std::string why;
  const platform::Picture picture = GoodsPicFromBytes(body, why);
  if (picture.IsNull()) {
    DropCurrentJob("the answer (" + std::to_string(body.size()) + " bytes) is no item picture: " + why);
    return;
  }
  const std::string file = GoodsPicPath(g_pic_current.sid, g_pic_current.ext);
  if (!platform::WriteFileReplacing(file, body)) {
    DropCurrentJob("cannot be stored in " + g_goods_pic_dir);
    return;
  }
  g_pic_stored = StoredPic{file, picture};
  const int16_t row = g_pic_current.index;
  g_pic_done_id = size_t(row) < g_pic_queue.size() ? g_pic_queue[size_t(row)].goodsId : 0;
  if (size_t(row) < g_pic_queue.size()) g_pic_queue[size_t(row)].done = kTrue;
  g_pic_current = PicJob{};
  inet.Cancel();
}

// A stored picture goes into the first catalogue row of its goods id, and the bag shows it. That
// row names its own picture file, which is the one just stored unless two rows share an id.
void TakeUpStoredPicture() {
  const int16_t k = GoodsIndexOf(g_pic_done_id);
  if (k > 0) {
    GoodsItem& row = g_goods[size_t(k)];
    if (!row.sid.empty()) {
      const std::string file = GoodsPicPath(row.sid, row.ext);
      const platform::Picture p = file == g_pic_stored.file ? g_pic_stored.picture : ReadCachedGoodsPic(file);
      if (!p.IsNull()) TakeGoodsPic(row, p, GoodsPicsHeld() - (row.loaded ? GoodsPicBytes(row.picture) : 0));
    }
    RepaintGoodsPage();
  }
  g_pic_done_id = 0;
  g_pic_stored = StoredPic{};
}

void StartNextJob() {
  GoodsWindow& w = FrmGoods();
  if (!GetNextGoodsPic()) return;
  g_pic_done_id = -1;
  w.Inetdownpic.Cancel();
  if (!w.Inetdownpic.Execute(g_pic_current.url, "GET")) DropCurrentJob("not an http or https address");
}

}  // namespace

void GoodsPumpStep() {
  GoodsWindow& w = FrmGoods();
  if (g_quit_flg) {
    w.Timer1.SetEnabled(false);
    return;
  }
  if (g_pic_done_id > 0) TakeUpStoredPicture();
  // In the same tick: the next download starts as soon as the last one is taken up.
  if (g_pic_queue_num > 0 && g_pic_done_id == 0) StartNextJob();
  if (g_pic_queue_num == 0) w.Timer1.SetEnabled(false);
}

void Inetdownpic_StateChanged(int state) {
  if (state == platform::HttpTransfer::kStateResponseCompleted) StoreAnswer();
  else if (state == platform::HttpTransfer::kStateError) DropCurrentJob(FrmGoods().Inetdownpic.ErrorText());
}
