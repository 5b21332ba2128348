// One HTTP GET of a whole body into bytes, in the background; completion or failure is reported
// on the UI thread, from the event loop (never from inside Start). A failure is anything that
// does not end in a 2xx answer with its whole body: an address that cannot be fetched, a refused
// or dropped connection, an error status, or a transfer that stalls past the timeout.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class HttpGet {
 public:
  HttpGet();
  ~HttpGet();  // cancels a running transfer, reporting nothing
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Starts fetching the address (cancelling one still running). False, and nothing reported
  // later, when it cannot start: not an http or https address.
  bool Start(const std::string& url);
  // Stops a running transfer; nothing is reported for it.
  void Cancel();
  bool Running() const;

  std::function<void(const std::vector<uint8_t>& body)> OnComplete;
  std::function<void(const std::string& why)> OnFailure;

  // Longest time a transfer may go without receiving anything (real milliseconds).
  static void SetStallTimeoutMs(int ms);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
