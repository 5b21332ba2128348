// The props component: a plug-in library beside the program that shows props effects, answers
// the props frames of the server and runs the treasure boxes after a hand. The client calls it
// through this interface only; the plug-in implements it and is loaded at run time.
//
// Every call is made on the UI thread. Arguments the component fills are references; everything
// else is handed over by value or const reference, so the component cannot change the client's
// data behind its back. Pictures travel as the bytes of a picture file (PNG, GIF or JPEG).
// Header-only and free of Qt, so that a plug-in builds against it without the client's libraries.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Box layout of the treasure-box stage, in table-window units: Left and Top of the fifteen boxes
// (three groups of five), the centre the picked boxes fly to, the target of each relative seat,
// the label point (x = centre line, y = top), the count-up (ms per step, number of steps), and
// the closed and opened box pictures with their sizes (width, height).
struct PropBoxLayout {
  std::array<std::array<int32_t, 2>, 15> pos{};
  std::array<int32_t, 2> centre{};
  std::array<std::array<int32_t, 2>, 4> seatTarget{};
  std::array<int32_t, 2> labelPt{};
  std::array<int16_t, 2> timing{};
  std::vector<uint8_t> closedPic;
  std::array<int32_t, 2> closedSize{};
  std::vector<uint8_t> openPic;
  std::array<int32_t, 2> openSize{};
};

// One pending output of the component. kind 0 a system line (text); 1 a label (text, layout
// Width, Height, Left, Top; style interval ms, tick limit, font size, colour &H00BBGGRR,
// alignment); 2 a 272-byte frame for the server; 3 the avatar click of the seat in text;
// 4 the table key in text; 5 the avatar hover of the seat in text. The picture is kept, never
// shown.
struct PropOutput {
  std::vector<uint8_t> picture;
  std::string text;
  std::vector<uint8_t> frame;
  int16_t kind = -1;
  std::vector<int32_t> layout;
  std::vector<int32_t> style;
};

// A player handed to the component: nickname, seat name (account), seat bit, position (0 the own
// seat, else the relative seat 1-3), member flag, sex, tag text and figure code.
struct PropPlayer {
  std::string nickname;
  std::string seatName;
  uint8_t seatBit = 0;
  int16_t position = 0;
  bool vip = false;
  uint8_t sex = 0;
  std::string tag;
  std::string figure;
};

// The component's results of a hand, by relative seat (0 the own seat): each seat's props lines
// ("|"-separated parts), its props gold, and the box data: names[s] and boxItems[s] ("|"-
// separated); a seat takes part in the box stage when either text is not empty.
struct PropScore {
  std::array<std::string, 4> items;
  std::array<double, 4> gold{};
  std::array<std::string, 4> names;
  std::array<std::string, 4> boxItems;
};

class PropComponent {
 public:
  virtual ~PropComponent() = default;

  // Starts the component: account, the key text it may write back, the table window's handle,
  // the data name, layout mode (1 full size, 2 reduced) and the lobby's setting. Non-zero when
  // started.
  virtual int32_t Initdll(const std::string& account, std::string& key, const std::string& kind, uint64_t window,
                          const std::string& name, int16_t layoutMode, int16_t setting) = 0;
  // Fills the box layout; non-zero when the component runs treasure boxes.
  virtual int32_t GetBaoInfo(PropBoxLayout& layout) = 0;
  // -1 (True) when the component takes the player; anything else refuses it.
  virtual int16_t SetUserinfo(const PropPlayer& player) = 0;
  // kind 1 sound effects on (flag); 2 seat `position` 1-3 taken (flag) or left; 3 connection up
  // (flag) or lost.
  virtual void rec_state(int16_t kind, bool flag, int16_t position) = 0;
  virtual void ClearUser(int16_t position) = 0;
  virtual void Ainit(const std::string& name) = 0;
  // One received frame: the bytes as they came, 272 of them.
  virtual void Rec_MSG(const std::vector<uint8_t>& frame) = 0;
  virtual int32_t CheckSendBuff() = 0;
  virtual void GetSendBuff(PropOutput& out) = 0;
  // The hand is over; its results follow from GetScoreInfo, which returns 1 once they are ready.
  virtual void InitShowEnd() = 0;
  virtual int32_t GetScoreInfo(PropScore& score) = 0;
  virtual void ShowGif(int16_t which, bool on) = 0;
  virtual void InitShowNext(bool newHand) = 0;
  virtual void SetKeyDown(int16_t key) = 0;
  virtual void setbankstate(int16_t state) = 0;
  virtual void FixBuffPos() = 0;
  virtual void UpdataMyProp(bool on) = 0;
  // 1 at program end, else 0.
  virtual void InitExit(int16_t code) = 0;
};

// What a plug-in library offers: a maker of components.
class PropComponentFactory {
 public:
  virtual ~PropComponentFactory() = default;
  virtual std::unique_ptr<PropComponent> Create() = 0;
};

// The plug-in file under the program folder, as the client looks for it.
std::string PropPluginPath();
// Loads the plug-in library at path and makes a component. Null when the file is missing, cannot
// be loaded or offers another interface; `why` then says which.
std::unique_ptr<PropComponent> LoadPropComponent(const std::string& path, std::string& why);

}  // namespace platform

// Interface id of the plug-in libraries; a library built against another version of this header
// offers another id and is refused.
#define MJ_PROP_COMPONENT_IID "mj.table.PropComponentFactory/1"
