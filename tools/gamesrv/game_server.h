// Test game server: listens on 127.0.0.1, accepts clients (one at a time, or several at once: a
// spectator beside a player, a client that reconnects) and runs a script of frames to send,
// frames to expect (with fields to match), spans in which nothing may arrive, and waits. Waits
// run on the program's clock, so tests drive it on virtual time in the same process as the
// client. It speaks the wire and nothing else of the client: every field it writes or checks is
// its own code, so a wrong offset on one side shows.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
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
  enum Kind {
    kSend,        // bytes to the client: whole frames, pieces, garbage
    kExpect,      // the next frame of command cmd, passing over frames of other commands
    kExpectNext,  // the next frame, whatever it is (ignored commands passed over), must match
    kExpectNone,  // for ms, no frame may arrive (ignored commands passed over)
    kIgnore,      // from here on, frames of command cmd are passed over by the strict steps
    kRelay,       // from here on, frames of command cmd go back to every client, the sender too
    kWait,
    kClose,
    kClient,  // later steps talk to client n (1 the first accepted); 0 the latest
  } kind = kSend;
  std::vector<uint8_t> bytes;      // kSend
  int cmd = -1;                    // kExpect, kExpectNext, kIgnore, kRelay
  std::vector<FieldMatch> fields;  // kExpect, kExpectNext
  int64_t ms = 0;                  // kWait, kExpectNone
  int client = 0;                  // kClient
  int line = 0;                    // script line, for messages
};

struct ReceivedFrame {
  Frame bytes;
  int64_t atMs;    // platform::MonotonicMs() when it was whole
  int client = 1;  // 1 the first client accepted, 2 the second ...
};

// Parses the script text format (see script.cpp). Throws std::runtime_error with the line number
// on a bad line.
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
  // Stops accepting: connections are refused until Listen is called again (clients stay). The
  // port stays reserved for this server meanwhile, so Listen on it again cannot find it taken.
  void StopListening();

  // Script building; the script starts when a client connects (or at once when one is).
  GameServer& Send(const Frame& f);
  GameServer& SendBytes(const std::vector<uint8_t>& b);
  GameServer& Expect(int cmd, std::vector<FieldMatch> fields = {});
  GameServer& ExpectNext(int cmd, std::vector<FieldMatch> fields = {});
  GameServer& ExpectNone(int64_t ms);
  GameServer& Ignore(int cmd);
  // Every frame of this command a client sends goes at once, whole, to every connected client,
  // the sender included, as the server relays chat to every seat of a table.
  GameServer& Relay(int cmd);
  GameServer& Wait(int64_t ms);
  GameServer& Close();
  GameServer& Client(int n);
  void AddSteps(const std::vector<Step>& steps);

  // Sends bytes to the script's client now, outside the script.
  void SendNow(const std::vector<uint8_t>& b);
  // Drops the script's client's connection now.
  void CloseNow();

  bool ClientConnected() const;        // some client is connected
  int Clients() const;                 // clients connected now
  int ClientsAccepted() const;         // connections accepted so far
  bool Done() const;                   // every step has run
  const std::string& Failure() const;  // first mismatch, "" while none
  const std::vector<ReceivedFrame>& Received() const;
  // Bytes of an unfinished frame still waiting from the script's client.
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
