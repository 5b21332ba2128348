// What the generator draws: one picture (or animation) with the way it is to be written.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "quantize.h"

namespace artgen {

enum class Format { Gif, Jpeg, Png };

struct Art {
  std::vector<QImage> frames;  // one for a still picture
  std::vector<int> delaysCs;   // per frame, animations only
  std::vector<int> disposals;  // per frame, animations only
  Cut cut = Cut::Opaque;
  QRgb key = 0;
  // Frames after the first keep only the pixels that changed (disposal 1 over transparency).
  bool onlyChanges = false;
};

struct Entry {
  int number = 0;    // numbered resource; 0 for a window picture
  std::string name;  // window picture file name with extension, e.g. "ok.gif"
  int width = 0, height = 0;
  Format format = Format::Gif;
  std::function<Art()> draw;
};

// A numbered picture of the given size, drawn by `draw`.
inline Entry Numbered(int number, int w, int h, std::function<Art()> draw) {
  Entry e;
  e.number = number;
  e.width = w;
  e.height = h;
  e.draw = std::move(draw);
  return e;
}

// A window picture by file name, of the given size, drawn by `draw`.
inline Entry Named(std::string name, int w, int h, std::function<Art()> draw, Format f = Format::Gif) {
  Entry e;
  e.name = std::move(name);
  e.width = w;
  e.height = h;
  e.format = f;
  e.draw = std::move(draw);
  return e;
}

constexpr QRgb kWhiteKey = 0xFFFFFFFFu;
constexpr QRgb kRedKey = 0xFFFF0000u;

// Still picture helpers.
inline Art Still(QImage img, Cut cut = Cut::Opaque, QRgb key = 0) {
  Art a;
  a.frames.push_back(std::move(img));
  a.cut = cut;
  a.key = key;
  return a;
}
// A still, opaque window picture.
inline Entry NamedStill(std::string name, int w, int h, std::function<QImage()> draw) {
  return Named(std::move(name), w, h, [draw = std::move(draw)] { return Still(draw()); });
}

// Catalogue families, one function per source file.
void AddButtons(std::vector<Entry>& out);
void AddTiles(std::vector<Entry>& out);
void AddTableArt(std::vector<Entry>& out);   // compass, dice, digits, bubbles, exchange tiles
void AddPeopleArt(std::vector<Entry>& out);  // portraits, badges, cards, marks, jade, goods
void AddEmoticons(std::vector<Entry>& out);
void AddSheets(std::vector<Entry>& out);      // PNG sprite sheets and the JPEG background
void AddDialogArt(std::vector<Entry>& out);   // dialog backgrounds by name
void AddWindowArt(std::vector<Entry>& out);   // window pictures by name
void AddChatArt(std::vector<Entry>& out);     // chat windows, phrase bubbles and tabs
void AddFrameArt(std::vector<Entry>& out);    // window frame skin, title buttons, icon, quit dialog
void AddMatchArt(std::vector<Entry>& out);    // match panels, their buttons and backgrounds
void AddRewardsArt(std::vector<Entry>& out);  // bag, jade exchange, prize and shop panels

// Encodes an Art in the entry's format.
std::vector<uint8_t> Encode(const Entry& e, const Art& art);

}  // namespace artgen
