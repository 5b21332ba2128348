// Numbered pictures: the number tables, every resource loading at its size and format, absent
// numbers leaving the control alone, exact key colours, the animated emoticons and the window
// pictures by name.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <cstdio>
#include <map>
#include <set>

#include "core/globals.h"
#include "media/res_pic.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "temp_dir.h"

namespace {

// Inclusive run of resource numbers, first to last, that all share one width and height.
struct Range {
  int first, last, w, h;
};

// Every numbered picture and its size.
std::map<int, std::pair<int, int>> ExpectedSizes() {
  // Runs are not in numeric order: 690 follows 130 to 140 and has the same size.
  const Range ranges[] = {
      {101, 102, 48, 30},    {103, 120, 55, 31},    {123, 125, 82, 80},     {126, 129, 77, 77},   {130, 140, 67, 27},
      {690, 690, 67, 27},    {141, 152, 50, 71},    {153, 155, 50, 69},     {156, 158, 70, 28},   {161, 166, 50, 56},
      {167, 176, 50, 50},    {191, 200, 85, 90},    {401, 410, 85, 90},     {381, 398, 43, 24},   {421, 422, 83, 30},
      {423, 424, 223, 32},   {445, 447, 150, 45},   {448, 449, 21, 21},     {450, 453, 92, 33},   {454, 455, 18, 18},
      {460, 480, 19, 26},    {483, 483, 19, 26},    {509, 509, 400, 320},   {510, 513, 95, 36},   {514, 515, 31, 31},
      {520, 520, 85, 32},    {521, 521, 260, 40},   {522, 523, 324, 52},    {524, 525, 300, 30},  {526, 526, 128, 101},
      {527, 528, 113, 33},   {529, 534, 13, 13},    {535, 540, 46, 24},     {541, 541, 296, 187}, {542, 543, 128, 101},
      {544, 544, 113, 33},   {550, 551, 16, 16},    {552, 554, 47, 23},     {560, 561, 93, 29},   {562, 565, 27, 36},
      {566, 569, 20, 20},    {570, 571, 70, 24},    {579, 580, 20, 20},     {581, 582, 80, 24},   {591, 596, 313, 293},
      {600, 605, 24, 24},    {610, 615, 128, 50},   {616, 616, 107, 51},    {617, 617, 58, 66},   {618, 618, 90, 36},
      {619, 619, 62, 67},    {640, 643, 60, 22},    {644, 647, 30, 22},     {648, 651, 18, 18},   {652, 659, 56, 24},
      {660, 663, 21, 22},    {664, 667, 27, 24},    {668, 685, 85, 85},     {765, 768, 81, 21},   {769, 770, 33, 20},
      {772, 774, 33, 20},    {776, 776, 33, 20},    {777, 777, 1024, 768},  {780, 785, 95, 63},   {786, 786, 47, 43},
      {801, 801, 38, 530},   {802, 802, 603, 345},  {803, 803, 1400, 1400}, {804, 804, 22, 290},  {805, 805, 418, 83},
      {806, 827, 19, 26},    {830, 831, 101, 30},   {882, 908, 50, 77},     {909, 910, 93, 35},   {931, 936, 84, 40},
      {940, 941, 55, 31},    {950, 961, 38, 31},    {962, 973, 31, 31},     {980, 988, 115, 83},  {990, 998, 135, 81},
      {1000, 1008, 115, 83}, {1010, 1018, 135, 81}, {1033, 1052, 100, 100},
  };
  std::map<int, std::pair<int, int>> m;
  // Expands each run into one entry per number. If a number were listed twice, the later run's
  // size would win.
  for (const Range& r : ranges)
    for (int n = r.first; n <= r.last; ++n) m[n] = {r.w, r.h};
  m.erase(771);
  m.erase(775);
  // Tile faces by view; the honours row's entries 7 and 8 are the standing and lying backs.
  const int face[5][2] = {{50, 58}, {59, 46}, {34, 37}, {59, 46}, {50, 77}};
  const int standing[5][2] = {{50, 77}, {26, 40}, {34, 48}, {26, 40}, {48, 78}};
  const int lying[5][2] = {{34, 46}, {46, 34}, {30, 38}, {46, 34}, {36, 50}};
  // 5 views of 36 entries give numbers 201 to 380. Example: f = 43 gives view 1, entry 7, which is
  // standing[1] = 26×40 at number 244.
  for (int f = 0; f < 180; ++f) {
    const int view = f / 36, entry = f % 36;
    const int* s = entry == 7 ? standing[view] : entry == 8 ? lying[view] : face[view];
    m[201 + f] = {s[0], s[1]};
  }
  return m;
}

// The result of ReadResource is ignored. An absent resource leaves the vector empty, as the test
// of none.gif below shows.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::vector<uint8_t> b;
  platform::ReadResource(path, b);
  return b;
}

// Qt picks the decoder from the content. Converting to ARGB32 gives straight alpha, so qAlpha
// reads 0 exactly for keyed pixels.
QImage Decode(const std::vector<uint8_t>& b) {
  return QImage::fromData(QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())))
      .convertToFormat(QImage::Format_ARGB32);
}

// Every transparent pixel must be reachable from the border through transparent pixels: the
// key is the background, never a colour inside the drawing.
int KeyPixelsInside(const QImage& img) {
  // The flood fill uses an explicit stack instead of recursion, so large pictures such as
  // 1400×1400 need no deep call chain.
  const int w = img.width(), h = img.height();
  std::vector<char> seen(size_t(w) * h, 0);
  std::vector<std::pair<int, int>> stack;
  auto isKey = [&](int x, int y) { return qAlpha(img.pixel(x, y)) == 0; };
  // Every border pixel is pushed as a start. Bounds, already-seen and opaque pixels are rejected
  // only when a pixel is popped.
  for (int x = 0; x < w; ++x) stack.insert(stack.end(), {{x, 0}, {x, h - 1}});
  for (int y = 0; y < h; ++y) stack.insert(stack.end(), {{0, y}, {w - 1, y}});
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (x < 0 || y < 0 || x >= w || y >= h || seen[size_t(y) * w + x] || !isKey(x, y)) continue;
    seen[size_t(y) * w + x] = 1;
    // The four neighbours are pushed unchecked. The check on pop handles the edges.
    stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  // Transparent pixels the fill never reached are holes enclosed by the drawing.
  int inside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (isKey(x, y) && !seen[size_t(y) * w + x]) ++inside;
  return inside;
}

}  // namespace

TEST(ResIds, TablesHoldExactlyTheirNumbers) {
  // The tables depend on scale, so they are built and checked at both scales.
  for (double scale : {1.0, 0.78125}) {
    SCOPED_TRACE(scale);
    // The globals are reset before each pass, so the second pass cannot see tables left by the
    // first.
    ResetGlobals();
    g_scale_x = scale;
    g_scale_y = scale;
    media::InitResIds();
    for (int i = 0; i < 20; ++i) {
      // At scale 1 the entries are 101 to 120. At the smaller scale the first two stay 101 and
      // 102, and entries 2 to 19 become 381 to 398.
      const int want = scale == 1.0 || i < 2 ? 101 + i : 379 + i;
      EXPECT_EQ(g_annu_pics[i], std::to_string(want)) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_logo_pics[i], std::to_string(123 + i));
    for (int f = 0; f < 180; ++f) EXPECT_EQ(g_face_ids[f], std::to_string(201 + f));
    for (int i = 0; i < 18; ++i) EXPECT_EQ(g_op_pics[i], std::to_string(141 + i));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g_dice_pics[i], std::to_string(161 + i));
    for (int d = 0; d < 4; ++d)
      for (int w = 0; w < 9; ++w) EXPECT_EQ(g_word_ids[d][w], std::to_string(980 + 10 * d + w));
    // Entries 0 to 9 are 191 to 200, and entries 10 to 19 are 401 to 410.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g_avatar_pics[i], std::to_string(i < 10 ? 191 + i : 391 + i));
    for (int i = 0; i < 11; ++i) EXPECT_EQ(g_dialog_pics[i], std::to_string(130 + i));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_compass_pics[i], std::to_string(126 + i));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_smalldice_pics[i], std::to_string(600 + i));
  }
  // The landmarks players and other code rely on.
  EXPECT_EQ(g_annu_pics[19], "398");
  EXPECT_EQ(g_face_ids[144], "345");
  EXPECT_EQ(g_face_ids[179], "380");
  EXPECT_EQ(g_word_ids[1][7], "997");
  EXPECT_EQ(g_word_ids[3][0], "1010");
  // Index 11 lies past the 11 entries checked in the loop and holds 690.
  EXPECT_EQ(g_dialog_pics[11], "690");
  EXPECT_EQ(g_avatar_pics[10], "401");
}

TEST(ResPic, EveryNumberLoadsIntoAnImageAtItsSizeAndFormat) {
  const auto expected = ExpectedSizes();
  ASSERT_EQ(expected.size(), 613u);
  // The embedded set is exactly these numbers.
  std::set<int> present;
  // Embedded file names are numbers. A non-numeric name would become 0 and show up as an extra
  // element.
  for (const QString& name : QDir(":/gif").entryList(QDir::Files)) present.insert(name.toInt());
  std::set<int> want;
  for (auto& [n, s] : expected) want.insert(n);
  EXPECT_EQ(present, want);

  platform::Form form;
  platform::Image image(&form);
  for (const auto& [n, size] : expected) {
    SCOPED_TRACE(n);
    // The size is checked on both the loaded picture and the control, because an Image without
    // Stretch resizes to its picture.
    ASSERT_TRUE(media::LoadResPic(n, "GIF", image));
    EXPECT_EQ(image.GetPicture().Width(), size.first);
    EXPECT_EQ(image.GetPicture().Height(), size.second);
    EXPECT_DOUBLE_EQ(image.Width(), size.first) << "an image without Stretch takes the picture's size";
    EXPECT_DOUBLE_EQ(image.Height(), size.second);
    const std::vector<uint8_t> b = Bytes(":/gif/" + std::to_string(n));
    ASSERT_GE(b.size(), 8u);
    const std::string head(b.begin(), b.begin() + 6);
    // The format is checked by signature: 777 must start with the JPEG bytes FF D8, 801 to 805
    // must have "PNG" at bytes 1 to 3, and all the others must carry the GIF89a header.
    if (n == 777) EXPECT_TRUE(b[0] == 0xFF && b[1] == 0xD8) << "JPEG";
    else if (n >= 801 && n <= 805) EXPECT_EQ(head.substr(1, 3), "PNG");
    else EXPECT_EQ(head, "GIF89a");
  }
}

// The standing and lying backs of every view have sizes of their own, not its faces' size.
TEST(ResPic, BacksDifferInSizeFromTheFacesOfTheirView) {
  for (int view = 0; view < 5; ++view) {
    // The first entry of each view: 201, 237, 273, 309, 345.
    const platform::Picture face = media::GetResPic(201 + 36 * view, "GIF");
    ASSERT_FALSE(face.IsNull()) << view;
    for (int entry : {7, 8}) {
      const platform::Picture back = media::GetResPic(201 + 36 * view + entry, "GIF");
      ASSERT_FALSE(back.IsNull());
      EXPECT_FALSE(back.Width() == face.Width() && back.Height() == face.Height())
          << "view " << view << " entry " << entry << " (" << 201 + 36 * view + entry << ")";
    }
  }
}

TEST(ResPic, AFailedLoadLeavesThePictureAsItWas) {
  platform::Form form;
  platform::Image image(&form);
  ASSERT_TRUE(media::LoadResPic(201, "GIF", image));
  const platform::Picture before = image.GetPicture();
  struct Bad {
    media::ResId id;
    const char* type;
  } const cases[] = {{100, "GIF"}, {0, "GIF"},      {-5, "GIF"},       {1053, "GIF"}, {"abc", "GIF"},
                     {"", "GIF"},  {"20 1", "GIF"}, {"../201", "GIF"}, {201, "BMP"},  {201, ""}};
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.id.number);
    EXPECT_FALSE(media::LoadResPic(c.id, c.type, image));
    EXPECT_FALSE(media::LoadResPic2(c.id, c.type, image));
    // SameAs requires the very same picture, so a failed load must not reassign it, even with
    // equal pixels.
    EXPECT_TRUE(image.GetPicture().SameAs(before));
    EXPECT_TRUE(media::GetResPic(c.id, c.type).IsNull());
  }
  platform::PictureBox box(&form);
  // A PictureBox that never held a picture stays without one after a failed load.
  EXPECT_FALSE(media::LoadResPic(100, "GIF", box));
  EXPECT_TRUE(box.GetPicture().IsNull());
}

TEST(ResPic, NumberAndItsTextNameTheSamePicture) {
  // A leading blank in the text still names the picture, and the type is accepted in lower case.
  for (const char* text : {"201", " 345", "1052"}) {
    const media::ResId id(text);
    const platform::Picture a = media::GetResPic(id.number, "GIF");
    const platform::Picture b = media::GetResPic(text, "gif");
    ASSERT_FALSE(a.IsNull()) << text;
    ASSERT_EQ(a.Width(), b.Width());
    // Pixels are sampled every third step in each direction.
    for (int y = 0; y < a.Height(); y += 3)
      for (int x = 0; x < a.Width(); x += 3) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << text;
  }
}

TEST(ResPic, KeyColoursAreExactAndOnlyOutsideTheDrawing) {
  // Picture-button pictures are cut out on pure white, the exchange tiles on pure red.
  std::vector<int> white;
  // Runs of numbers keyed on white, with 690 listed last.
  for (auto [a, b] : std::vector<std::pair<int, int>>{
           {101, 120}, {381, 398}, {130, 158}, {421, 424}, {445, 455}, {510, 515}, {520, 520}, {522, 523},
           {526, 540}, {542, 544}, {550, 554}, {560, 571}, {579, 582}, {610, 615}, {640, 667}, {765, 770},
           {772, 774}, {776, 776}, {780, 785}, {830, 831}, {909, 910}, {940, 941}, {690, 690}})
    for (int n = a; n <= b; ++n) white.push_back(n);
  auto check = [](int n, QRgb key) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> bytes = Bytes(":/gif/" + std::to_string(n));
    // The key is entry 0 of the global colour table, exactly, and the file's transparent colour:
    // controls that cut the key and plain image controls both leave the corners clear.
    ASSERT_GT(bytes.size(), 16u);
    // In a GIF, byte 10 is the packed field of the screen descriptor. Its top bit means a global
    // colour table follows, starting at offset 13.
    ASSERT_TRUE(bytes[10] & 0x80) << "a global colour table";
    // Bytes 13 to 15 are the red, green and blue of table entry 0, made opaque to compare with the
    // key.
    EXPECT_EQ(0xFF000000u | uint32_t(bytes[13]) << 16 | uint32_t(bytes[14]) << 8 | bytes[15], key);
    const QImage img = Decode(bytes);
    ASSERT_FALSE(img.isNull());
    // The key must be at the corner and absent at the centre.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "the corner is the key";
    EXPECT_EQ(KeyPixelsInside(img), 0);
    EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
  };
  for (int n : white) check(n, 0xFFFFFFFFu);
  // The exchange tiles 616 to 619 are keyed on pure red.
  for (int n = 616; n <= 619; ++n) check(n, 0xFFFF0000u);
}

TEST(ResPic, EmoticonsAreLoopingAnimations) {
  std::set<int> counts;
  for (int n = 668; n <= 685; ++n) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> b = Bytes(":/gif/" + std::to_string(n));
    QByteArray bytes(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    QBuffer buf(&bytes);
    QImageReader reader(&buf, "gif");
    ASSERT_TRUE(reader.supportsAnimation());
    const int frames = reader.imageCount();
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 43);
    // Qt reports -1 for an animation that loops forever.
    EXPECT_EQ(reader.loopCount(), -1) << "loops forever";
    counts.insert(frames);
    int read = 0;
    while (reader.canRead()) {
      const QImage f = reader.read();
      ASSERT_FALSE(f.isNull());
      EXPECT_EQ(f.size(), QSize(85, 85));
      // Each frame must carry a positive delay.
      EXPECT_GT(reader.nextImageDelay(), 0);
      ++read;
    }
    EXPECT_EQ(read, frames);
  }
  // Both the smallest and the largest frame count must occur among the emoticons.
  EXPECT_TRUE(counts.count(5) && counts.count(43)) << "the range 5 to 43 is used end to end";

  // gifsicle reads the same frame counts, both disposal methods and the loop extension.
  TempDir dir;
  // Looks for gifsicle on the PATH through the shell. Without it the rest of the test is skipped.
  FILE* probe = popen("command -v gifsicle", "r");
  char tmp[256];
  const bool have = probe && fgets(tmp, sizeof tmp, probe) != nullptr;
  if (probe) pclose(probe);
  if (!have) GTEST_SKIP() << "gifsicle missing";
  bool sawAsis = false, sawBackground = false;
  for (int n = 668; n <= 685; ++n) {
    const std::string path = dir.File(std::to_string(n) + ".gif");
    WriteBytes(path, Bytes(":/gif/" + std::to_string(n)));
    // Errors are sent to stdout too, so they appear in info when an expectation fails.
    FILE* p = popen(("gifsicle --info " + path + " 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string info;
    char line[512];
    while (fgets(line, sizeof line, p)) info += line;
    EXPECT_EQ(pclose(p), 0) << info;
    const std::vector<uint8_t> b = Bytes(":/gif/" + std::to_string(n));
    QByteArray bytes(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    QBuffer buf(&bytes);
    QImageReader reader(&buf, "gif");
    // The frame count gifsicle prints must match Qt's imageCount for the same bytes.
    EXPECT_NE(info.find(std::to_string(reader.imageCount()) + " images"), std::string::npos) << info;
    EXPECT_NE(info.find("loop forever"), std::string::npos) << info;
    // At least one emoticon must use "asis" disposal with transparency, and at least one must use
    // background disposal.
    sawAsis |= info.find("disposal asis") != std::string::npos && info.find("transparent") != std::string::npos;
    sawBackground |= info.find("disposal background") != std::string::npos;
  }
  EXPECT_TRUE(sawAsis);
  EXPECT_TRUE(sawBackground);
}

TEST(ResPic, WindowPicturesExistByNameAtTheirSizes) {
  const struct {
    const char* name;
    int w, h;
  } pics[] = {{"ok.gif", 51, 55},
              {"vip_badge.gif", 41, 35},
              {"countdown_3.gif", 100, 137},
              {"countdown_2.gif", 111, 133},
              {"countdown_1.gif", 80, 134},
              {"bank.gif", 55, 31},
              {"impeach.gif", 57, 51},
              {"kuang.gif", 339, 207},
              {"location.gif", 394, 39},
              {"host.gif", 70, 25},
              {"time_img.gif", 81, 38},
              {"xuanhuan.gif", 171, 64},
              {"speak_1.gif", 195, 125},
              {"speak_2.gif", 170, 128},
              {"speak_3.gif", 195, 125},
              {"beishu.gif", 50, 32},
              {"wealth.gif", 52, 32},
              {"pic1.jpg", 1024, 768},
              {"pic2.jpg", 800, 600}};
  for (const auto& p : pics) {
    SCOPED_TRACE(p.name);
    std::vector<uint8_t> b;
    ASSERT_TRUE(platform::ReadResource(std::string(":/win/") + p.name, b));
    const platform::Picture pic = platform::Picture::FromBytes(b);
    EXPECT_EQ(pic.Width(), p.w);
    EXPECT_EQ(pic.Height(), p.h);
  }
  // b starts non-empty, to show that a failed read clears it.
  std::vector<uint8_t> b = {1, 2};
  EXPECT_FALSE(platform::ReadResource(":/win/none.gif", b));
  EXPECT_TRUE(b.empty());
  // A real file-system path is refused even though the file may exist.
  EXPECT_FALSE(platform::ReadResource("/etc/hostname", b)) << "only embedded resources";

  // Decoded once and shared after; what is not embedded gives a null picture every time.
  EXPECT_TRUE(platform::ResourcePicture(":/win/ok.gif").SameAs(media::GetWindowPic("ok.gif")));
  EXPECT_EQ(platform::ResourcePicture(":/win/ok.gif").Width(), 51);
  // none.gif is asked for twice, so a failure must not be cached as a picture.
  for (const char* none : {":/win/none.gif", ":/win/none.gif", "/etc/hostname", ""})
    EXPECT_TRUE(platform::ResourcePicture(none).IsNull()) << none;
}

// An embedded picture takes its size from its header and decodes its pixels only when first
// used: the pixels must then be exactly those of decoding the bytes at once, at that size.
TEST(ResPic, EveryEmbeddedPictureDecodesOnFirstUseAsAtOnce) {
  int checked = 0;
  for (const char* folder : {":/gif", ":/win"}) {
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const std::string path = it.next().toStdString();
      SCOPED_TRACE(path);
      // Stored premultiplied, as every picture is.
      const QImage now = Decode(Bytes(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      const platform::Picture lazy = platform::ResourcePicture(path);
      // The lazy picture must be null exactly when Qt cannot decode the bytes.
      ASSERT_EQ(lazy.IsNull(), now.isNull());
      if (now.isNull()) continue;
      ASSERT_EQ(lazy.Width(), now.width());
      ASSERT_EQ(lazy.Height(), now.height());
      for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
          if (lazy.Pixel(x, y) != now.pixel(x, y)) FAIL() << "pixel " << x << "," << y << " differs";
      ++checked;
    }
  }
  // Both folders together must yield more than 500 decodable pictures.
  EXPECT_GT(checked, 500);
}
