// A small HTTP server on 127.0.0.1 for tests: it listens on a free port, answers GET requests
// with the bodies and statuses a test sets up, and can misbehave on demand. It runs on the
// test's own event loop (the virtual clock's RunUntilQuiet drives it). Unknown paths get a 404
// page. Every answer closes its connection.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class HttpServer {
 public:
  enum class Fault {
    Close,        // closes the connection without answering
    Stall,        // reads the request and never answers
    CutBody,      // announces the whole body, sends half of it and closes
    Chunked,      // sends the body in chunks of the chunked transfer coding, no length announced
    ShortLength,  // announces half the body's length and sends all of it
    NoLength,     // announces no length; the body ends where the connection closes
    Slow,         // announces the whole body and sends it in four pieces, 40 real ms apart
  };

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  uint16_t Port() const;
  // "http://127.0.0.1:<port>" followed by the path ("/x.gif").
  std::string Url(const std::string& path) const;

  void Serve(const std::string& path, std::vector<uint8_t> body, int status = 200,
             const std::string& contentType = "application/octet-stream");
  void Serve(const std::string& path, const std::string& body, int status = 200,
             const std::string& contentType = "text/html");
  void Misbehave(const std::string& path, Fault fault);
  // GET requests received for the path so far.
  int Hits(const std::string& path) const;

  // A port on 127.0.0.1 where nothing listens: connecting to it is refused.
  static uint16_t ClosedPort();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
