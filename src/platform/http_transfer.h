// The HTTP transfer control: one GET at a time, its answer kept whole until it is read in chunks.
// The control reports through its state event, always from the event loop of the UI thread and
// never from inside Execute: 12 when an answer has arrived complete (whatever its status: the
// caller reads the status and headers to tell a picture from a "404 not found"), 11 when the
// transfer failed (no answer, a refused or dropped connection, a body cut short, the time limit
// or the body limit passed). Only http and https addresses are fetched.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class HttpTransfer {
 public:
  static constexpr int kStateError = 11;
  static constexpr int kStateResponseCompleted = 12;

  HttpTransfer();
  ~HttpTransfer();  // cancels a running transfer; nothing is reported for it
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Starts the operation ("GET" is the only one) on the address, cancelling a running transfer
  // and forgetting the last answer. False, and no state event, when it cannot start: another
  // operation, or an address that is not http or https.
  bool Execute(const std::string& url, const std::string& operation = "GET");
  // Stops a running transfer; no state event follows for it.
  void Cancel();
  bool StillExecuting() const;

  // The last answer: its HTTP status (0 when none arrived), every header line as one text with
  // the status line first (lines ended by CR LF; "" when none arrived), one header's value ("" when
  // absent), and the length the answer announced (-1 when it announced none).
  int StatusCode() const;
  std::string GetHeader() const;
  std::string GetHeader(const std::string& name) const;
  int64_t ContentLength() const;
  // The next bytes of the body, at most size of them; empty once the whole body has been taken.
  std::vector<uint8_t> GetChunk(size_t size);
  // Why the last transfer failed, for the log.
  const std::string& ErrorText() const;

  // Limits of every later transfer: its whole duration on the program clock (virtual in tests;
  // default 30 s) and the size of its body (default 2 MiB).
  void SetTimeLimitMs(int64_t ms);
  void SetMaxBodyBytes(size_t bytes);

  std::function<void(int state)> OnStateChanged;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// For fuzzing and tests that must never reach a real host: while a peer is set, every transfer
// that starts is answered by it instead of the network. The peer gets the address and gives the
// answer and the program-clock milliseconds after which it arrives whole (reported as state 12,
// from the event loop); no answer leaves the transfer running until its time limit. Unset by the
// program reset.
struct HttpPeerAnswer {
  int status = 200;
  std::vector<uint8_t> body;
  int64_t delayMs = 0;
};
using HttpPeer = std::function<std::optional<HttpPeerAnswer>(const std::string& url)>;
void UseHttpPeer(HttpPeer peer);

}  // namespace platform
