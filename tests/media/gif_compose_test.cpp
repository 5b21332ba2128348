// GIF frame building and composition: every composed frame of the fixtures against the frames
// the standard tools compose, the cases that decide canvas and mask, transparency, disposal,
// mirroring and the stretch sizes; the emoticons against Qt's reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <functional>
#include <string>

#include "gif_bytes.h"
#include "gif_seen.h"
#include "media/gif_frames.h"
#include "platform/resources.h"
#include "temp_dir.h"

using giftest::Built;
using giftest::GifBytes;
using giftest::GlobalColour;
using giftest::Seen;

namespace {

// Reads the named file from the directory that MJ_GIF_FIXTURES names; the fixture GIFs and their
// reference PNG sheets sit side by side there.
std::vector<uint8_t> Fixture(const std::string& name) { return ReadBytes(std::string(MJ_GIF_FIXTURES) + "/" + name); }

// Composes frames 1 to Count() in ascending order and keeps a picture of each after composing it.
// The result is 0-based, so out[n - 1] holds frame n.
std::vector<QImage> ComposeAll(media::GifFrames& g) {
  std::vector<QImage> out;
  for (int n = 1; n <= g.Count(); ++n) {
    g.ComposeFrame(n);
    out.push_back(Seen(g));
  }
  return out;
}

// Pixels that differ; a transparent pixel matches any transparent pixel.
int Differences(const QImage& a, const QImage& b, std::string* first = nullptr) {
  // A size mismatch returns -1, so a wrongly sized picture can never pass as 0 differences.
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // When both pixels have alpha 0, their RGB bits are ignored. For example, 0x00FF0000 and
      // 0x00000000 count as the same pixel.
      const bool same = qAlpha(p) == 0 && qAlpha(q) == 0 ? true : p == q;
      // Only the first differing pixel is described in *first, because n++ == 0 holds just once.
      // Counting still goes on over the whole image.
      if (!same && n++ == 0 && first)
        *first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + QString::number(p, 16).toStdString() +
                 " != " + QString::number(q, 16).toStdString();
    }
  return n;
}

// Sets alpha to 0xFF on a 0xRRGGBB colour. For example, Opaque(0) is 0xFF000000, which is opaque
// black.
QRgb Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

}  // namespace

// Each fixture's PNG sheet holds its frames left to right, each c.width wide, so frame n + 1 is
// cut from x = n * c.width.
TEST(GifCompose, FixturesComposeAsTheToolsCoalesceThem) {
  struct Case {
    const char* name;
    int frames, width, height, loops;
  } cases[] = {
      {"disposals", 5, 40, 30, 0},
      {"local_tables", 3, 20, 12, 2},
      {"interlaced", 2, 23, 37, 0},
      {"offsets", 2, 50, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media::GifFrames g = Built(Fixture(std::string(c.name) + ".gif"));
    ASSERT_EQ(g.Count(), c.frames);
    EXPECT_EQ(g.Info().width, c.width);
    EXPECT_EQ(g.Info().height, c.height);
    EXPECT_EQ(g.Info().loopCount, c.loops);
    const QImage sheet(QString::fromStdString(std::string(MJ_GIF_FIXTURES) + "/" + c.name + ".png"));
    ASSERT_EQ(sheet.width(), c.width * c.frames);
    const std::vector<QImage> seen = ComposeAll(g);
    for (int n = 0; n < c.frames; ++n) {
      std::string where;
      const QImage want = sheet.copy(n * c.width, 0, c.width, c.height).convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(Differences(seen[size_t(n)], want, &where), 0) << "frame " << n + 1 << " first at " << where;
    }
    // From the last frame back to frame 1: the second pass gives the same pictures.
    EXPECT_EQ(ComposeAll(g).back(), seen.back());
  }
}

// p.blocks[4] is the fifth frame, so the cut keeps the first four frames whole and only a few
// bytes of the fifth frame's image data.
TEST(GifCompose, ACutLastFrameKeepsItsDecodedRowsAndIndexZeroAfter) {
  const std::vector<uint8_t> full = Fixture("disposals.gif");
  media::GifFrames whole = Built(full);
  media::ParsedGif p;
  ASSERT_EQ(media::ParseGIF(full.data(), full.size(), p), 5);
  // The last frame's code size byte, its first sub-block's size and three data bytes.
  const std::vector<uint8_t> cut(full.begin(), full.begin() + long(p.blocks[4].codeSizeAt + 5));
  media::GifFrames g = Built(cut);
  ASSERT_EQ(g.Count(), 5);
  const media::FrameInfo& f = g.Frame(5);
  int same = 0, zeros = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      // Each frame's indices start at column f.stripX of the strip, and row y is the frame's own
      // row.
      const uint8_t got = g.StripIndex(f.stripX + x, y), want = whole.StripIndex(f.stripX + x, y);
      // A pixel counts as same only until the first zero appears. After that, only zeros are
      // counted, so the totals add up only if matching pixels come first and zeros follow.
      if (zeros == 0 && got == want) ++same;
      else if (got == 0) ++zeros;
    }
  EXPECT_GT(same, 0);
  EXPECT_GT(zeros, 0);
  EXPECT_EQ(same + zeros, f.width * f.height) << "decoded pixels, then index 0 to the end";
  std::vector<QImage> a = ComposeAll(g), b = ComposeAll(whole);
  // Only frames 1 to 4 are compared, because frame 5 is the one that was cut.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(a[size_t(n)], b[size_t(n)]) << "frame " << n + 1;
}

// Taken together, the cases require this: a single frame, or disposal 2 on every frame, gets
// neither canvas nor mask. An opaque first frame covering the screen with disposal 1 gets a canvas
// only. Transparency in frame 1, a later disposal 2 or 3, or a first frame smaller than the screen
// needs both.
TEST(GifCompose, WhichGifsGetACanvasAndAMask) {
  struct Case {
    const char* name;
    std::function<GifBytes()> make;
    bool canvas, mask;
  } cases[] = {
      {"one frame", [] { return GifBytes().Control(1).Image(0, 0, 4, 4, 1).End(); }, false, false},
      {"every frame disposal 2",
       [] { return GifBytes().Control(2, 0, 1).Image(0, 0, 4, 4, 1).Control(2).Image(1, 1, 2, 2, 2).End(); }, false,
       false},
      {"disposal 1, no transparency, frame 1 covers all",
       [] { return GifBytes().Control(1).Image(0, 0, 4, 4, 1).Control(1).Image(1, 1, 2, 2, 2).End(); }, true, false},
      {"frame 1 transparent",
       [] { return GifBytes().Control(1, 0, 1).Image(0, 0, 4, 4, 1).Control(1).Image(1, 1, 2, 2, 2).End(); }, true,
       true},
      {"a later disposal 2",
       [] { return GifBytes().Control(1).Image(0, 0, 4, 4, 1).Control(2).Image(1, 1, 2, 2, 2).End(); }, true, true},
      {"a later disposal 3",
       [] { return GifBytes().Control(1).Image(0, 0, 4, 4, 1).Control(3).Image(1, 1, 2, 2, 2).End(); }, true, true},
      // The uncovered part must stay transparent, not turn black.
      {"frame 1 smaller than the GIF, opaque",
       [] { return GifBytes().Control(1).Image(0, 0, 2, 2, 1).Control(1).Image(2, 2, 2, 2, 2).End(); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media::GifFrames g = Built(c.make().bytes());
    ASSERT_GT(g.Count(), 0);
    EXPECT_EQ(g.HasCanvas(), c.canvas);
    EXPECT_EQ(g.HasMask(), c.mask);
  }

  // The default screen is 100 x 100. Frame 1 is 2 x 2 at (0, 0) and frame 2 is 2 x 2 at (2, 2), so
  // (3, 0) lies under neither frame.
  media::GifFrames g = Built(GifBytes().Control(1).Image(0, 0, 2, 2, 1).Control(1).Image(2, 2, 2, 2, 2).End().bytes());
  const std::vector<QImage> seen = ComposeAll(g);
  EXPECT_EQ(seen[0].pixel(0, 0), Opaque(GlobalColour(1)));
  EXPECT_EQ(qAlpha(seen[0].pixel(3, 3)), 0) << "uncovered by frame 1";
  EXPECT_EQ(qAlpha(seen[1].pixel(3, 0)), 0) << "uncovered by both frames";
  EXPECT_EQ(seen[1].pixel(3, 3), Opaque(GlobalColour(2)));
}

TEST(GifCompose, TransparencyIsAHoleOnlyInItsOwnFrame) {
  // Frame 1 (disposal 1) has index 5 as its hole; frame 2 paints index 5 opaque with the same
  // table, frame 3 has index 6 as its hole over frame 2.
  const std::vector<uint8_t> f1 = {5, 1, 5, 1}, f2 = {5, 5, 6, 6}, f3 = {6, 7, 6, 7};
  media::GifFrames g = Built(GifBytes()
                                 .Control(1, 0, 5)
                                 .Image(0, 0, 2, 2, f1)
                                 .Control(1)
                                 .Image(0, 0, 2, 2, f2)
                                 .Control(1, 0, 6)
                                 .Image(0, 0, 2, 2, f3)
                                 .End()
                                 .bytes());
  // Frame 3's indices are 6, 7 / 6, 7, so its holes are (0, 0) and (0, 1). There frame 2's indices
  // 5 and 6 show through, both drawn opaque.
  const std::vector<QImage> seen = ComposeAll(g);
  EXPECT_EQ(qAlpha(seen[0].pixel(0, 0)), 0);
  EXPECT_EQ(seen[0].pixel(1, 0), Opaque(GlobalColour(1)));
  EXPECT_EQ(seen[1].pixel(0, 0), Opaque(GlobalColour(5))) << "index 5 keeps its colour for other frames";
  EXPECT_EQ(seen[2].pixel(0, 0), Opaque(GlobalColour(5))) << "a hole shows the frame before";
  EXPECT_EQ(seen[2].pixel(1, 0), Opaque(GlobalColour(7)));
  EXPECT_EQ(seen[2].pixel(0, 1), Opaque(GlobalColour(6)));
}

TEST(GifCompose, IndicesBeyondTheTableDrawBlack) {
  // A global table of 4 entries; index 9 is a pixel beyond it, index 10 a transparent index
  // beyond it: both draw opaque black.
  const std::vector<uint8_t> px = {1, 9, 10, 3};
  // A size field of 1 gives a table of 2 << 1 = 4 entries, so only indices 0 to 3 have colours.
  // The image uses disposal 0 and marks index 10 as transparent.
  media::GifFrames g = Built(GifBytes(2, 2, 1).Control(0, 0, 10).Image(0, 0, 2, 2, px).End().bytes());
  g.ComposeFrame(1);
  const QImage seen = Seen(g);
  EXPECT_EQ(seen.pixel(0, 0), Opaque(GlobalColour(1)));
  EXPECT_EQ(seen.pixel(1, 0), Opaque(0));
  EXPECT_EQ(seen.pixel(0, 1), Opaque(0));
  EXPECT_EQ(seen.pixel(1, 1), Opaque(GlobalColour(3)));
}

TEST(GifCompose, DisposalThreeRestoresExactlyItsRectangle) {
  // 48 x 2: frame 1 has holes in columns 32-38; frame 2 (disposal 3) covers columns 7-38, a
  // rectangle whose right part lies past one 32-bit row of mask bits counted from column 7's
  // byte; frame 3 is one pixel elsewhere. After frame 2, columns 32-38 must be holes again.
  std::vector<uint8_t> f1(48 * 2, 1);
  for (int y = 0; y < 2; ++y)
    for (int x = 32; x <= 38; ++x) f1[size_t(y) * 48 + size_t(x)] = 0;
  media::GifFrames g = Built(GifBytes()
                                 .Control(1, 0, 0)
                                 .Image(0, 0, 48, 2, f1)
                                 .Control(3)
                                 .Image(7, 0, 32, 2, 4)
                                 .Control(1)
                                 .Image(0, 0, 1, 1, 5)
                                 .End()
                                 .bytes());
  const std::vector<QImage> seen = ComposeAll(g);
  // Frame 2 starts at column 7 and is 32 wide, so it ends at column 7 + 32 - 1 = 38.
  EXPECT_EQ(seen[1].pixel(38, 1), Opaque(GlobalColour(4)));
  for (int x = 0; x < 48; ++x) {
    const bool hole = x >= 32 && x <= 38;
    for (int y = 0; y < 2; ++y) {
      // After frame 3, (0, 0) is frame 3's index 5. Every other pixel must again be frame 1's:
      // holes in columns 32 to 38, index 1 elsewhere.
      const QRgb want = x == 0 && y == 0 ? Opaque(GlobalColour(5)) : hole ? 0 : Opaque(GlobalColour(1));
      EXPECT_EQ(seen[2].pixel(x, y), want) << "x " << x << " y " << y;
    }
  }
}

TEST(GifCompose, MirroringFlipsFramesAndMovesThem) {
  // 100 x 4: frame 1 fills it (disposal 1); frame 2 is 20 x 2 at (10, 1), its columns numbered.
  std::vector<uint8_t> patch;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 20; ++x) patch.push_back(uint8_t(100 + x + 20 * y));
  media::GifFrames g =
      Built(GifBytes().Control(1).Image(0, 0, 100, 4, 1).Control(1).Image(10, 1, 20, 2, patch).End().bytes());
  g.ComposeFrame(1);
  // Switching from style 0 to style 1 mirrors left to right, so frame 2's left becomes 100 - (10 +
  // 20) = 70.
  g.ApplyMirror(0, 1, 1, g.Count(), true);
  EXPECT_EQ(g.Frame(2).left, 70);
  EXPECT_EQ(g.Frame(2).top, 1);
  g.ComposeFrame(2);
  QImage seen = Seen(g);
  // Column 89 is 70 + 19, the patch's last column after mirroring, and it now holds patch column
  // 0, index 100.
  EXPECT_EQ(seen.pixel(89, 1), Opaque(GlobalColour(100))) << "the patch's first column, now its last";
  // (70, 2) is patch row 1 and, after mirroring, patch column 19, so the index is 100 + 19 + 20 =
  // 139.
  EXPECT_EQ(seen.pixel(70, 2), Opaque(GlobalColour(139)));
  EXPECT_EQ(seen.pixel(69, 1), Opaque(GlobalColour(1)));

  // Upside down as well (style 1 to 3): top becomes 4 - (1 + 2) = 1, rows swap.
  g.ApplyMirror(1, 3, 1, g.Count(), true);
  EXPECT_EQ(g.Frame(2).top, 1);
  // With rows swapped as well, patch row 0 moves down to screen row 2, and column 89 still holds
  // patch column 0.
  EXPECT_EQ(Seen(g).pixel(89, 2), Opaque(GlobalColour(100)));
  // And back to style 0: the original frames.
  g.ApplyMirror(3, 0, 1, g.Count(), true);
  EXPECT_EQ(g.Frame(2).left, 10);
  // Going back to style 0 must also restore the strip itself: row 0 at the frame's first column
  // holds index 100 again.
  EXPECT_EQ(g.StripIndex(g.Frame(2).stripX, 0), 100);
  EXPECT_EQ(Seen(g).pixel(10, 1), Opaque(GlobalColour(100)));
}

// The cases show what each mode does. Mode 0 clips to the available size at scale 1. Mode 1 scales
// both axes by the smaller ratio. Mode 2 stretches each axis on its own. Mode 3 only shrinks,
// uniformly. Mode 4 keeps the GIF size even when less space is available.
TEST(GifCompose, StretchModesGiveTheDrawingSizeRoundedHalfToEven) {
  struct Case {
    int mode, gifW, gifH, availW, availH;
    int w, h;
    float sx, sy;
  } cases[] = {
      {0, 85, 85, 200, 60, 85, 60, 1, 1},
      {1, 85, 85, 200, 100, 100, 100, 100.0f / 85, 100.0f / 85},
      {2, 85, 85, 200, 100, 200, 100, 200.0f / 85, 100.0f / 85},
      {3, 85, 85, 200, 100, 85, 85, 1, 1},
      {3, 85, 85, 200, 50, 50, 50, 50.0f / 85, 50.0f / 85},
      {4, 85, 85, 10, 10, 85, 85, 1, 1},
      // Halves: 0.5 x 5 = 2.5 gives 2, 0.5 x 7 = 3.5 gives 4.
      {1, 5, 2, 100, 1, 2, 1, 0.5f, 0.5f},
      {1, 7, 2, 100, 1, 4, 1, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.availW << "x" << c.availH);
    // w and h go in as the available space and come back as the drawing size.
    int w = c.availW, h = c.availH;
    // sx and sy start at 9, so a mode that left them unwritten would fail the checks below.
    float sx = 9, sy = 9;
    media::ScaleToStretchMode(c.mode, c.gifW, c.gifH, w, h, sx, sy);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_FLOAT_EQ(sx, c.sx);
    EXPECT_FLOAT_EQ(sy, c.sy);
  }
}

// Resources 668 to 685 are the 85 x 85 emoticons, which loop forever. Qt's reader is read in step
// with ComposeFrame, so its nth image is compared with our frame n.
TEST(GifCompose, EmoticonsComposeAsQtReadsThem) {
  for (int id = 668; id <= 685; ++id) {
    SCOPED_TRACE(id);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadResource(":/gif/" + std::to_string(id), bytes));
    media::GifFrames g = Built(bytes);
    ASSERT_GE(g.Count(), 5);
    ASSERT_LE(g.Count(), 43);
    EXPECT_EQ(g.Info().width, 85);
    EXPECT_EQ(g.Info().height, 85);
    EXPECT_EQ(g.Info().loopCount, 0);
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buf(&data);
    QImageReader reader(&buf, "gif");
    for (int n = 1; n <= g.Count(); ++n) {
      const QImage qt = reader.read().convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(qt.isNull()) << "frame " << n;
      g.ComposeFrame(n);
      std::string where;
      EXPECT_EQ(Differences(Seen(g), qt, &where), 0) << "frame " << n << " first at " << where;
    }
  }
}
