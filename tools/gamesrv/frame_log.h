// The frame log: one readable line per frame, both ways, with the command's name and the fields
// that matter for it; notes of the table (timeouts, refused moves) go in between.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "wire/frame_writer.h"

namespace gamesrv {

// "CMD_DISCARD" for 2; "CMD_75" for a number without a name.
std::string CommandName(int cmd);
// The fields of a frame in words, e.g. "CMD_DISCARD seat=4 turn=7 tile=C5".
std::string DescribeFrame(const Frame& f, bool fromClient);

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Also writes every line to the file (created anew); false when it cannot be opened.
  bool OpenFile(const std::string& path);
  void Sent(const Frame& f);      // server to client
  void Received(const Frame& f);  // client to server
  void Note(const std::string& text);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void Add(const std::string& line);
  std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
};

}  // namespace gamesrv
