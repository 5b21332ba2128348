// A laid-out table for the hand-result tests: the picture tables and both layout halves, the
// connection's controls, the own seat at bit 1 (so relative seat r is seat bit 1 << (4 - r) & 15,
// see Bit), and the score bubbles recorded instead of shown. The archive is in the case's own
// user's folder (the test main gives each case one).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "media/res_pic.h"
#include "platform/services.h"
#include "results/hand_archive.h"
#include "results/result_windows.h"
#include "results/results_hooks.h"
#include "support/frame_drops.h"
#include "support/list_lines.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/frame_writer.h"

struct BubbleCall {
  int slot;
  platform::Picture picture;
};

class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    media::InitResIds();
    InitNetControls();
    InitTableLayout();
    InitTableControls();
    custom[0].seat = 1;
    ResultsHooks().resetBubble = [this](int slot) { resets.push_back(slot); };
    ResultsHooks().showBubble = [this](int slot, const platform::Picture& p) { shown.push_back({slot, p}); };
    ResultsHooks().exitProps = [this] { ++propsExits; };
  }
  void TearDown() override {
    ResultsHooks() = {};
    UnloadTableWindows();
    DestroyNetControls();
  }

  // The seat bit of relative seat r, seen from the own seat bit 1.
  static uint8_t Bit(int r) { return uint8_t(1 << ((4 - r) & 3)); }
  // Runs a frame through the intake and the dispatcher, as the receive pump does.
  static void Deliver(const Frame& f) {
    wiretest::Arrive(f);
    if (ReadServerMsg()) MsgDecode(Rinfo);
  }
  static std::vector<std::string> ListLines(const platform::ListBox& list) { return testsupport::ListLines(list); }
  std::vector<int> ShownSlots() const {
    std::vector<int> out;
    for (const auto& b : shown) out.push_back(b.slot);
    return out;
  }
  static std::string ArchivePath() { return ScoreRecordPath(); }

  std::vector<int> resets;
  std::vector<BubbleCall> shown;
  int propsExits = 0;
};

// One seat's line of a win as the server writes it.
struct HuLine {
  int relSeat = 0;
  int units = 0;      // signed: item 2 and bytes 86-87
  int64_t total = 0;  // the seat's hand total in units
  uint32_t pattern = 0;
  bool dealtIn = false, selfDraw = false;
  int roots = 0;
  bool pig = false, ready = true;
  uint32_t readyPattern = 0;
  int endUnits = 0;  // signed: byte 111 and bytes 112-113
  int32_t base = 100;
  int coinUnit = 1;  // item 14
};

inline Frame HuFrame(uint8_t seatBit, const HuLine& l) {
  FrameWriter w;
  w.cmd(17).seat(seatBit);
  w.value(2, int16_t(l.total < 0 ? 0 : 1));
  w.i64le(16, l.total < 0 ? -l.total : l.total);
  w.u16be(86, uint16_t(l.units < 0 ? -l.units : l.units));
  for (size_t i = 0; i < 4; ++i) {
    w.u8(94 + i, uint8_t(l.pattern >> (24 - 8 * i)));
    w.u8(100 + i, uint8_t(l.readyPattern >> (24 - 8 * i)));
  }
  w.u8(98, l.pig ? 1 : 0).u8(99, l.ready ? 0 : 1);
  w.u32le(106, 0);
  for (size_t i = 0; i < 4; ++i) w.u8(106 + i, uint8_t(uint32_t(l.base) >> (24 - 8 * i)));
  w.u8(111, l.endUnits < 0 ? 0 : 1).u16le(112, uint16_t(l.endUnits < 0 ? -l.endUnits : l.endUnits));
  const uint8_t items[5][2] = {{2, uint8_t(l.units < 0 ? 0 : 1)},
                               {7, uint8_t(l.dealtIn ? 1 : 0)},
                               {8, uint8_t(l.roots)},
                               {11, uint8_t(l.selfDraw ? 1 : 0)},
                               {14, uint8_t(l.coinUnit)}};
  for (size_t k = 0; k < 5; ++k) w.u8(116 + 2 * k, items[k][0]).u8(117 + 2 * k, items[k][1]);
  return w.frame();
}

inline Frame SeatResultFrame(uint8_t seatBit, int64_t coins, int64_t subtotal = 0, bool capped = false,
                             const std::string& note = "") {
  FrameWriter w;
  w.cmd(9).seat(seatBit).value(1, 1);
  w.i64le(16, coins).u8(24, capped ? 1 : 0).u8(25, 1).i64le(26, subtotal);
  if (!note.empty()) w.gbk(216, note, 20);
  return w.frame();
}

inline Frame HandEndFrame(int16_t which, uint8_t seats = 0, uint8_t byte11 = 1, uint8_t byte13 = 0) {
  FrameWriter w;
  w.cmd(16).seat(seats).value(1, byte11).value(2, byte13).value(3, which);
  return w.frame();
}
