// The hand numbers a table keeps: the hands its history's rows name and the hands its archive holds
// a board of, so that a test compares both with the hands it saw settled.
#pragma once
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "results/hand_archive.h"
#include "results/result_windows.h"
#include "support/list_lines.h"

namespace testsupport {

// The hand number of each history row, in order (-1 for a row that shows no number).
inline std::vector<int> HistoryHands() {
  std::vector<int> out;
  for (const std::string& row : ListLines(Hero().Num)) {
    const size_t at = row.find_first_not_of(' ');
    out.push_back(
        at != std::string::npos && std::isdigit(static_cast<unsigned char>(row[at])) ? std::stoi(row.substr(at)) : -1);
  }
  return out;
}

// The hand number of each section of the archive, in the file's order.
inline std::vector<int> ArchivedHands() {
  std::vector<int> out;
  std::ifstream in(ScoreRecordPath(), std::ios::binary);
  const std::string head = "[juNum:";
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, head.size(), head) == 0) out.push_back(std::atoi(line.c_str() + head.size()));
  return out;
}

// Every seat's final lines on the settlement board as it stands, seat by seat.
inline std::vector<Lines> BoardFinalLines() {
  std::vector<Lines> out;
  for (int k = 4; k < 8; ++k) out.push_back(ListLines(score().State[k]));
  return out;
}

// The final lines of hand n's board as the archive gives it back.
inline std::vector<Lines> ArchivedFinalLines(int16_t n) {
  LoadScoreRecord(n);
  return BoardFinalLines();
}

}  // namespace testsupport
