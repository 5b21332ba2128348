// Fuzz target for the hand archive: byte 0 chooses the hand to open, the rest is the archive file.
// The hand is opened into the settlement board, the board is stored as the next hand (a rewrite
// of the whole file, as a settled hand does) and both hands are opened again. Beyond "no crash":
// the board's lists stay within their line cap and the reader's width, storing the next hand
// loses nothing of the hand opened (nor of the file's other bytes that were readable), and the
// stored hand opens as it was stored wherever its texts are plain (text that survives GBK, with
// no quotes or blanks around it, which the reader would drop).
#include <cstdio>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/program_reset.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"
#include "platform/text.h"
#include "results/hand_archive.h"
#include "results/result_windows.h"

namespace {

// What the board shows of a hand: the eight lists and the colours the archive stores.
struct Board {
  std::vector<std::vector<std::string>> lists;
  std::vector<platform::Color> colours;
  bool operator==(const Board&) const = default;
};

Board Read() {
  auto& b = score();
  Board out;
  for (int k = 0; k < 8; ++k) {
    std::vector<std::string> lines;
    for (int j = 0; j < b.State[k].ListCount(); ++j) lines.push_back(b.State[k].List(j));
    out.lists.push_back(std::move(lines));
  }
  for (int i = 0; i < 4; ++i) out.colours.push_back(b.State[i].ForeColor());
  for (int i = 0; i < 4; ++i) out.colours.push_back(b.ID[i].ForeColor());
  return out;
}

void CheckBounds(const Board& board) {
  for (const auto& lines : board.lists) {
    FUZZ_CHECK(lines.size() <= 5000, "a list longer than its cap");
    for (const auto& line : lines)
      FUZZ_CHECK(platform::Utf8ToGbk(line).size() <= 1023, "a line longer than the reader's buffer");
  }
}

// A value is stored trimmed, so a blank at either end (kept when the file had a zero after it)
// does not come back; an empty line shows as one blank, which does.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

bool Plain(const std::string& text) {
  if (text.empty()) return true;
  if (text.front() == '"' || text.front() == '\'' || text.back() == '"' || text.back() == '\'') return false;
  if (text != " " && (Blank(text.front()) || Blank(text.back()))) return false;
  return platform::GbkToUtf8(platform::Utf8ToGbk(text)) == text;
}

bool Plain(const Board& board) {
  for (const auto& lines : board.lists)
    for (const auto& line : lines)
      if (!Plain(line)) return false;
  return true;
}

}  // namespace

namespace fuzztarget {

int HandArchive(const uint8_t* data, size_t size) {
  fuzzapp::Ensure();  // the archive is in the user's folder, the run's own (see fuzz_app.h)
  // The board is made once and kept: each input starts from its lists empty and its colours as
  // made, all that opening a hand reads or keeps.
  static const std::vector<platform::Color> madeColours = [] {
    ResetProgram();
    fuzzapp::QuietProgram();
    return Read().colours;
  }();
  if (size < 1) return 0;
  auto& b = score();
  for (int k = 0; k < 8; ++k) b.State[k].Clear();
  for (int i = 0; i < 4; ++i) {
    b.State[i].SetForeColor(madeColours[size_t(i)]);
    b.ID[i].SetForeColor(madeColours[size_t(i + 4)]);
  }
  if (std::FILE* f = std::fopen(ScoreRecordPath().c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  // Hands 1 to 8 mostly, and now and then the numbers at the ends of the range.
  const int16_t hands[8] = {1, 2, 3, 4, 5, 0, -1, 32766};
  const int16_t hand = data[0] < 248 ? int16_t(1 + data[0] % 8) : hands[data[0] - 248];
  const int16_t next = int16_t(hand + 1);

  LoadScoreRecord(hand);
  const Board opened = Read();
  CheckBounds(opened);

  SaveScoreRecord(next);
  for (int k = 0; k < 8; ++k) score().State[k].Clear();
  LoadScoreRecord(hand);
  FUZZ_CHECK(Read() == opened, "storing another hand changed the one opened");

  for (int k = 0; k < 8; ++k) score().State[k].Clear();
  LoadScoreRecord(next);
  const Board stored = Read();
  CheckBounds(stored);
  if (next != 0 && Plain(opened)) FUZZ_CHECK(stored == opened, "a stored hand opens otherwise than it was stored");

  std::remove(ScoreRecordPath().c_str());
  return 0;
}

}  // namespace fuzztarget
