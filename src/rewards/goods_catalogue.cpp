/*
 * Loads the goods catalogue from the site's iteminfo.xml into the 1-based tables g_goods and
 * g_goods_quality, and queues a download for each item whose picture is not in the local cache.
 * Reading errors are thrown as CatalogueError from the helpers and caught once in GetAllGoods,
 * which then clears every table, so a catalogue is either read whole or left empty. Pictures pass
 * GoodsPicFromBytes, which bounds file size, header and picture size before decoding. They then
 * pass TakeGoodsPic, which keeps all item pictures under one byte total. GetNextGoodsPic hands the
 * pump its next pending job, and lookup helpers map item ids to rows, prices and owned counts.
 */
#include "rewards/goods_catalogue.h"

#include <algorithm>
#include <optional>

#include "core/globals.h"
#include "media/gif_parse.h"
#include "media/numbers.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/xml.h"

namespace {
constexpr const char* kLog = "mj.rewards";

// Why the catalogue cannot be used; thrown inside the reading and turned into False.
struct CatalogueError {
  std::string what;
};

[[noreturn]] void Fail(const std::string& what) { throw CatalogueError{what}; }

// A missing attribute fails the whole catalogue.
std::string Required(const platform::XmlElement& e, const std::string& element, const char* attr) {
  auto v = e.Attribute(attr);
  if (!v) Fail("element " + element + " has no attribute " + attr);
  return *v;
}

// A number attribute: the number its text starts with, rounded, in the field's range.
int32_t Number32(const platform::XmlElement& e, const std::string& element, const char* attr) {
  const std::string text = Required(e, element, attr);
  // ToInt32 gives no value when the number does not fit in 32 bits, and that fails the catalogue
  // too.
  auto v = media::ToInt32(media::Val(text));
  if (!v) Fail("attribute " + std::string(attr) + " of " + element + " is out of range: " + text);
  return *v;
}

int16_t Number16(const platform::XmlElement& e, const std::string& element, const char* attr) {
  const std::string text = Required(e, element, attr);
  auto v = media::ToInt16(media::Val(text));
  if (!v) Fail("attribute " + std::string(attr) + " of " + element + " is out of range: " + text);
  return *v;
}

// A row count: a number attribute that must not be negative.
int16_t Count(const platform::XmlElement& e, const std::string& element) {
  const int16_t n = Number16(e, element, "n");
  if (n < 0) Fail("element " + element + " gives a negative count " + std::to_string(n));
  return n;
}

// The quality is the whole text converted to a 16-bit integer: a text that is not one number
// fails, where other number attributes read the number they start with.
int16_t StrictQuality(const platform::XmlElement& e, const std::string& element) {
  const std::string text = Required(e, element, "qlt");
  if (!media::IsNumeric(text)) Fail("qlt of " + element + " is not a number: \"" + text + "\"");
  auto v = media::ToInt16(media::Val(text));
  if (!v) Fail("qlt of " + element + " is out of range: " + text);
  return *v;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The URL is the download address followed by the picture id and extension. The queue keeps
// element 0 empty, so g_pic_queue_num is the index of the last job.
void QueuePicture(const GoodsItem& row, int16_t k) {
  PicJob job;
  job.url = g_goods_res_url + row.sid + row.ext;
  job.sid = row.sid;
  job.ext = row.ext;
  job.goodsId = row.id;
  job.index = k;
  job.done = kFalse;
  g_pic_queue.push_back(job);
  g_pic_queue_num = int16_t(g_pic_queue.size() - 1);
}

// A cached picture is taken when it loads; one that does not (a broken file left by an older
// client, say) counts as missing and is fetched again. `held`: the bytes of the rows before.
void PictureStep(GoodsItem& row, int16_t k, size_t& held) {
  // The row starts without a picture, so every path out leaves loaded false unless a picture is
  // taken.
  row.picture = platform::Picture();
  row.loaded = kFalse;
  // An id that fails IsSafePictureId is neither read from the cache nor queued.
  if (!row.sid.empty() && !IsSafePictureId(row.sid)) {
    platform::LogWarning(kLog, "goods " + std::to_string(row.id) + ": picture id \"" + row.sid +
                                   "\" is not a safe file name; shown without its picture");
    return;
  }
  // An empty id skips the cache and is queued, but GetNextGoodsPic passes over jobs with no id.
  if (!row.sid.empty()) {
    const platform::Picture p = ReadCachedGoodsPic(GoodsPicPath(row.sid, row.ext));
    if (!p.IsNull()) {
      // A picture past the total stays in the cache: fetching it again would change nothing.
      if (TakeGoodsPic(row, p, held)) held += GoodsPicBytes(p);
      return;
    }
  }
  QueuePicture(row, k);
}

void ReadQualities(const platform::XmlElement& quality) {
  const int16_t n = Count(quality, "quality");
  // Rows are 1-based with element 0 empty. A missing qk child leaves its row at the defaults,
  // where a missing item child fails the catalogue.
  g_goods_quality.assign(size_t(n) + 1, GoodsQuality{});
  for (int k = 1; k <= n; ++k) {
    const std::string name = "q" + std::to_string(k);
    const platform::XmlElement q = quality.FirstChild(name);
    if (q.IsNull()) continue;
    GoodsQuality& row = g_goods_quality[size_t(k)];
    row.id = Number32(q, name, "id");
    row.color = Number32(q, name, "color");
    row.des = Required(q, name, "des");
  }
}

void ReadItems(const platform::XmlElement& item) {
  const int16_t n = Count(item, "item");
  g_goods.assign(size_t(n) + 1, GoodsItem{});
  g_goods_num = n;
  // The price attribute depends on the site: site 2 reads price2.
  const std::string priceAttr = "price" + std::to_string(g_goods_site);
  for (int16_t k = 1; k <= n; ++k) {
    const std::string name = "i" + std::to_string(k);
    const platform::XmlElement e = item.FirstChild(name);
    if (e.IsNull()) Fail("element " + name + " of " + std::to_string(n) + " items is missing");
    GoodsItem& row = g_goods[size_t(k)];
    row.id = Number32(e, name, "id");
    row.name = Required(e, name, "na");
    row.des = Required(e, name, "des");
    row.unit = Required(e, name, "un");
    row.sid = Required(e, name, "sid1");
    row.ext = ".gif";
    row.quality = StrictQuality(e, name);
    row.exchange = Number16(e, name, "exchange");
    row.price = Number32(e, name, priceAttr.c_str());
  }
  // Pictures only once every row has read: a catalogue that fails leaves no queue behind.
  size_t held = 0;
  for (int16_t k = 1; k <= n; ++k) PictureStep(g_goods[size_t(k)], k, held);
}

// Leaves each table with only its element 0.
void ClearCatalogue() {
  g_goods.assign(1, GoodsItem{});
  g_goods_num = 0;
  g_goods_quality.assign(1, GoodsQuality{});
  g_pic_queue.assign(1, PicJob{});
  g_pic_queue_num = 0;
}

}  // namespace

bool IsSafePictureId(const std::string& sid) {
  // Accepts only ASCII letters, digits, underscores, hyphens and dots, with no two dots in a row,
  // so an id cannot hold a path separator or a parent step. For example, "coin_01" passes, while
  // "a/b" and "x..gif" do not.
  if (sid.empty() || sid.find("..") != std::string::npos) return false;
  for (char c : sid) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string GoodsPicPath(const std::string& sid, const std::string& ext) { return g_goods_pic_dir + sid + ext; }

platform::Picture GoodsPicFromBytes(const std::vector<uint8_t>& b, std::string& why) {
  if (b.size() > kGoodsPicMaxFileBytes) {
    why = "larger than an item picture file";
    return {};
  }
  // A GIF needs at least 14 bytes: the six-byte GIF87a or GIF89a signature, the seven-byte screen
  // descriptor and the one-byte 0x3B trailer, which must end the file.
  if (b.size() < 14 || b[0] != 'G' || b[1] != 'I' || b[2] != 'F' || b[3] != '8' || (b[4] != '7' && b[4] != '9') ||
      b[5] != 'a' || b.back() != 0x3B) {
    why = "not a whole GIF file";
    return {};
  }
  // Decoders size their picture from the logical screen and every frame's place; a few bytes of
  // header can ask for gigabytes, so those are judged before anything is decoded.
  media::ParsedGif gif;
  const int frames = media::ParseGIF(b.data(), b.size(), gif);
  // A count equal to kGifMaxFrames is taken as a file the reader stopped short in, and it is
  // refused.
  if (frames == 0 || frames == media::kGifMaxFrames) {
    why = frames == 0 ? "no picture in the GIF" : "more frames than the GIF reader takes";
    return {};
  }
  // A 20 by 20 screen with a 500 by 20 frame is judged as 500 by 20.
  const int32_t w = std::max(gif.info.screenWidth, gif.info.width),
                h = std::max(gif.info.screenHeight, gif.info.height);
  const int kMax = kGoodsPicMaxSide;
  if (w > kMax || h > kMax) {
    why = std::to_string(w) + " x " + std::to_string(h) + ", larger than the " + std::to_string(kMax) + " x " +
          std::to_string(kMax) + " of an item picture";
    return {};
  }
  platform::Picture p = platform::Picture::FromBytesWithin(b, kMax, kMax, "gif");
  if (p.IsNull()) why = "does not decode";
  return p;
}

platform::Picture ReadCachedGoodsPic(const std::string& path) {
  if (!platform::FileExists(path)) return {};
  const auto bytes = platform::ReadFileBytes(path, kGoodsPicMaxFileBytes);
  // why starts with the read-failure text, which GoodsPicFromBytes replaces when it refuses the
  // bytes.
  std::string why = "cannot be read, or is larger than an item picture file";
  platform::Picture p = bytes ? GoodsPicFromBytes(*bytes, why) : platform::Picture();
  if (p.IsNull()) platform::LogWarning(kLog, "cached picture " + path + " does not load: " + why);
  return p;
}

// Counts four bytes a pixel, so 64 by 64 is 16,384 bytes.
size_t GoodsPicBytes(const platform::Picture& p) { return size_t(p.Width()) * size_t(p.Height()) * 4; }

size_t GoodsPicsHeld() {
  size_t held = 0;
  for (const GoodsItem& row : g_goods)
    if (row.loaded) held += GoodsPicBytes(row.picture);
  return held;
}

bool TakeGoodsPic(GoodsItem& row, const platform::Picture& p, size_t held) {
  // A picture that would take the total past kGoodsPicsMaxBytes is logged and left out, and the
  // row keeps whatever it held.
  if (held + GoodsPicBytes(p) > kGoodsPicsMaxBytes) {
    platform::LogWarning(kLog, "goods " + std::to_string(row.id) + ": picture " + row.sid + row.ext +
                                   " not loaded: the catalogue's pictures hold " + std::to_string(held) +
                                   " bytes already");
    return false;
  }
  row.picture = p;
  row.loaded = kTrue;
  return true;
}

void InitGoodsPicPath() {
  // Paths follow the site number: site 3 reads base\site3\iteminfo.xml, and pictures go to
  // base\res\. The pump's queue, current job and stored picture are reset, so any queue from an
  // earlier catalogue is dropped.
  g_goods_pic_dir = g_goods_base + "\\res\\";
  g_goods_xml = g_goods_base + "\\site" + std::to_string(g_goods_site) + "\\iteminfo.xml";
  // A folder that cannot be made is only logged; GetAllGoods fails later while it is missing.
  if (!platform::MakeDir(g_goods_base + "\\res"))
    platform::LogWarning(kLog, "the picture cache " + g_goods_pic_dir + " cannot be created");
  g_pic_current = PicJob{};
  g_pic_queue.assign(1, PicJob{});
  g_pic_queue_num = 0;
  g_pic_done_id = 0;
  g_pic_stored = StoredPic{};
}

bool GetAllGoods() {
  // The catalogue is cleared first, so every false return leaves it empty.
  ClearCatalogue();
  if (!platform::FileExists(g_goods_xml)) {
    platform::LogWarning(kLog, "no goods catalogue at " + g_goods_xml);
    return false;
  }
  platform::XmlDocument doc;
  if (!doc.LoadFile(g_goods_xml)) {
    platform::LogWarning(kLog, "goods catalogue " + g_goods_xml + " does not read: " + doc.Error());
    return false;
  }
  const platform::XmlElement root = doc.DocumentElement();
  try {
    const platform::XmlElement download = root.FirstChild("download");
    // Without a download element the address already held is kept; the address must be non-empty
    // after trimming.
    if (!download.IsNull()) g_goods_res_url = Trim(Required(download, "download", "res"));
    if (g_goods_res_url.empty()) Fail("no picture address (download res)");
    if (!platform::DirExists(g_goods_base + "\\res")) Fail("no picture cache folder " + g_goods_pic_dir);
    const platform::XmlElement quality = root.FirstChild("quality");
    // Both sections are optional, so a file without an item element reads as zero items and
    // returns true.
    if (!quality.IsNull()) ReadQualities(quality);
    const platform::XmlElement item = root.FirstChild("item");
    if (!item.IsNull()) ReadItems(item);
  } catch (const CatalogueError& e) {
    ClearCatalogue();
    platform::LogWarning(kLog, "goods catalogue " + g_goods_xml + ": " + e.what);
    return false;
  }
  return true;
}

bool GetNextGoodsPic() {
  // A g_pic_queue_num of 0 means nothing is pending. It is set to 0 once a scan finds no job left,
  // so later calls return at once.
  if (g_pic_queue_num == 0) return false;
  g_pic_current = PicJob{};
  for (size_t i = 1; i < g_pic_queue.size(); ++i) {
    const PicJob& job = g_pic_queue[i];
    if (!job.sid.empty() && !job.ext.empty() && !job.done) {
      g_pic_current = job;
      // The current job's index becomes its queue slot, replacing the catalogue row that
      // QueuePicture stored; goodsId still names the item.
      g_pic_current.index = int16_t(i);
      return true;
    }
  }
  g_pic_queue_num = 0;
  return false;
}

// Searches rows 1 to g_goods_num and gives 0 when no row has the id; FindGoodsIndex also looks at
// row 0 and gives -1 instead.
int16_t GoodsIndexOf(int32_t goodsId) {
  for (int i = 1; i <= g_goods_num && size_t(i) < g_goods.size(); ++i)
    if (g_goods[size_t(i)].id == goodsId) return int16_t(i);
  return 0;
}

int16_t FindGoodsIndex(int32_t goodsId) {
  for (size_t i = 0; i < g_goods.size(); ++i)
    if (g_goods[i].id == goodsId) return int16_t(i);
  return -1;
}

// An unknown id prices at 0.
int32_t GetGoodsPrice(int32_t goodsId) {
  const int16_t i = GoodsIndexOf(goodsId);
  return i > 0 ? g_goods[size_t(i)].price : 0;
}

// The first owned row with the id gives the count, and the result is 0 when there is none.
int32_t GetUserItemNum(int32_t goodsId) {
  for (size_t i = 1; i < g_my_goods.size(); ++i)
    if (g_my_goods[i].id == goodsId) return g_my_goods[i].count;
  return 0;
}
