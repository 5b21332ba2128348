// An in-process lobby for tests: owns the lobby endpoint of a title, records every record the
// client sends (with the platform clock's time at which it was read), sends records to the
// client and can be closed to make the lobby window vanish. Records arrive when events run
// (platform::vclock::RunUntilQuiet, Advance or DoEvents).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lobby_record.h"

class TestLobby {
 public:
  struct Heard {
    platform::LobbyRecord record;
    int64_t ms;  // platform::MonotonicMs() when the lobby read it
  };

  // Starts listening at once; Listening() tells whether the endpoint could be taken.
  explicit TestLobby(std::string title);
  ~TestLobby();
  TestLobby(const TestLobby&) = delete;
  TestLobby& operator=(const TestLobby&) = delete;

  const std::string& Title() const { return title_; }
  bool Listening() const;
  // Listens again after Close: the lobby started anew under the same title.
  bool Open();
  // Stops listening and closes every client connection: the window is gone.
  void Close();

  // Client connections the lobby has accepted and that are still open.
  int Clients() const;

  const std::vector<Heard>& HeardRecords() const;
  std::vector<platform::LobbyRecord> Records() const;  // the same without times
  const std::vector<uint8_t>& RawBytes() const;        // every byte received, in order
  void Clear();

  // Writes to every client connection; false when there is none.
  bool Send(uint32_t message, uint32_t wParam = 0, uint32_t lParam = 0);
  bool SendBytes(const std::vector<uint8_t>& bytes);

  struct Impl;

 private:
  std::string title_;
  std::unique_ptr<Impl> impl_;
};
