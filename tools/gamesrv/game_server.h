// Test game server: listens on 127.0.0.1, accepts one client and runs a script of frames to
// send, frames to expect (with fields to match) and waits. Waits run on the program's clock, so
// tests drive it on virtual time in the same process as the client.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wire/frame_writer.h"

namespace gamesrv {

// One field of an expected frame: width 1 (byte), 2 (16-bit big-endian) or 4 (32-bit LE).
struct FieldMatch {
  size_t offset = 0;
  int width = 1;
  uint32_t value = 0;
};

struct Step {
  enum Kind { kSend, kExpect, kWait, kClose } kind = kSend;
  std::vector<uint8_t> bytes;      // kSend: any bytes (whole frames, pieces, garbage)
  int cmd = -1;                    // kExpect: command byte 3
  std::vector<FieldMatch> fields;  // kExpect
  int64_t ms = 0;                  // kWait
  int line = 0;                    // script line, for messages
};

struct ReceivedFrame {
  Frame bytes;
  int64_t atMs;  // platform::MonotonicMs() when it was whole
};

// Parses the script text format (see scripts/README.txt). Throws std::runtime_error with the
// line number on a bad line.
std::vector<Step> ParseScript(const std::string& text);

class GameServer {
 public:
  GameServer();
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one); returns the port, 0 on failure.
  uint16_t Listen(uint16_t port = 0);
  uint16_t Port() const;

  // Script building; the script starts when the client connects (or at once when it already is).
  GameServer& Send(const Frame& f);
  GameServer& SendBytes(const std::vector<uint8_t>& b);
  // Waits for the next frame of that command (frames of other commands are passed over).
  GameServer& Expect(int cmd, std::vector<FieldMatch> fields = {});
  GameServer& Wait(int64_t ms);
  GameServer& Close();
  void AddSteps(const std::vector<Step>& steps);

  // Sends bytes to the client now, outside the script.
  void SendNow(const std::vector<uint8_t>& b);
  // Drops the client's connection now.
  void CloseNow();

  bool ClientConnected() const;
  bool Done() const;                  // every step has run
  const std::string& Failure() const;  // first mismatch, "" while none
  const std::vector<ReceivedFrame>& Received() const;
  // Bytes of an unfinished frame still waiting.
  size_t PartialBytes() const;

  // Called with each line the server logs (frames in and out, mismatches); none by default.
  void SetLog(void (*log)(const std::string& line));

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A frame with command, seat and values filled (token 0).
Frame MakeFrame(int cmd, uint8_t seat = 0, std::array<int16_t, 4> values = {});

}  // namespace gamesrv
