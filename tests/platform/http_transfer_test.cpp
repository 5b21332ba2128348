/*
 * Tests HttpTransfer against a local test server and against an in-memory peer. Each test starts a
 * GET with Execute, then pumps events or advances the virtual clock until one state event arrives.
 * It then checks the status, the announced length and the body, which is read back in chunks. The
 * Transfer helper records every state event, so a test can require exactly one event and none from
 * inside Execute. Time limits and peer delays run on platform::vclock, so they are checked to the
 * millisecond. The last test installs a peer with UseHttpPeer and relies on ResetPlatform to
 * remove it before a real server is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/http_transfer.h"
#include "platform/program_reset.h"
#include "support/http_server.h"
#include "support/pump.h"

using platform::HttpTransfer;
using testsupport::HttpServer;

namespace {

std::vector<uint8_t> Body(size_t n) {
  std::vector<uint8_t> b(n);
  // Each byte is i*7+3 kept to 8 bits, so a chunk that is lost, repeated or out of place changes
  // the content; for example, byte 37 is 262 mod 256 = 6.
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 7 + 3);
  return b;
}

// One transfer and what its state event said.
struct Transfer {
  HttpTransfer t;
  std::vector<int> states;
  Transfer() {
    // The handler captures this, so moving or copying a Transfer after construction would leave
    // the handler writing into the old object.
    t.OnStateChanged = [this](int s) { states.push_back(s); };
  }
  bool Start(const std::string& url) {
    const bool ok = t.Execute(url, "GET");
    // The check runs straight after Execute returns, so any event raised synchronously inside
    // Execute fails the test even when the start succeeds.
    EXPECT_TRUE(states.empty()) << "no state event from inside Execute";
    return ok;
  }
  bool Wait() {
    // Returns whatever PumpUntil reports for the condition that at least one state event has been
    // recorded.
    return PumpUntil([&] { return !states.empty(); });
  }
  // The body read the way the pump reads it: a first chunk of 10240 bytes, then 4096 at a time.
  std::vector<uint8_t> ReadAll() {
    std::vector<uint8_t> all = t.GetChunk(10240);
    // An empty chunk ends the loop, so the first empty GetChunk is taken as the end of the body.
    for (auto c = t.GetChunk(4096); !c.empty(); c = t.GetChunk(4096)) all.insert(all.end(), c.begin(), c.end());
    return all;
  }
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

TEST(HttpTransfer, CompleteAnswersOfEveryStatusAndFraming) {
  HttpServer server;
  const std::vector<uint8_t> body = Body(25000);
  server.Serve("/p.gif", body, 200, "image/gif");
  const std::string errPage = "<html><body>Internal Server Error</body></html>";
  // Only the length of this page is compared, so it must match the page the test server sends for
  // a path it does not serve.
  const size_t notFoundPage = std::string("<html><body><h1>404 Not Found</h1></body></html>").size();
  server.Serve("/err.gif", errPage, 500);
  server.Serve("/chunked.gif", body);
  server.Misbehave("/chunked.gif", HttpServer::Fault::Chunked);
  server.Serve("/nolength.gif", body);
  server.Misbehave("/nolength.gif", HttpServer::Fault::NoLength);
  server.Serve("/short.gif", body);
  server.Misbehave("/short.gif", HttpServer::Fault::ShortLength);
  struct Case {
    const char* path;
    int status;
    size_t bodySize;
    int64_t announced;
  } cases[] = {
      {"/p.gif", 200, body.size(), int64_t(body.size())},
      {"/missing.gif", 404, notFoundPage, int64_t(notFoundPage)},
      {"/err.gif", 500, errPage.size(), int64_t(errPage.size())},
      {"/chunked.gif", 200, body.size(), -1},
      {"/nolength.gif", 200, body.size(), -1},
      // The announced length is what the answer holds: the rest is not part of it.
      {"/short.gif", 200, body.size() / 2, int64_t(body.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Transfer r;
    ASSERT_TRUE(r.Start(server.Url(c.path)));
    EXPECT_TRUE(r.t.StillExecuting());
    ASSERT_TRUE(r.Wait());
    EXPECT_EQ(r.states, std::vector<int>{HttpTransfer::kStateResponseCompleted});
    EXPECT_FALSE(r.t.StillExecuting());
    EXPECT_EQ(r.t.StatusCode(), c.status);
    // -1 is expected where the answer names no length (chunked, or no Content-Length). For
    // short.gif the announced 12500 bytes are all that ReadAll returns.
    EXPECT_EQ(r.t.ContentLength(), c.announced);
    const std::vector<uint8_t> got = r.ReadAll();
    EXPECT_EQ(got.size(), c.bodySize);
    // Only the 200 answers carry body; the 404 and 500 pages are checked by size alone.
    if (c.status == 200) {
      EXPECT_TRUE(std::equal(got.begin(), got.end(), body.begin()));
    }
    // Once the body is drained, further reads keep returning empty.
    EXPECT_TRUE(r.t.GetChunk(4096).empty());
  }
  Transfer r;
  r.Start(server.Url("/missing.gif"));
  ASSERT_TRUE(r.Wait());
  // The header is lowercased so that only the text matters, not its case. Position 0 shows that
  // GetHeader() with no name starts with the status line.
  EXPECT_EQ(Lower(r.t.GetHeader()).find("http/1.1 404 not found\r\n"), 0u);
  EXPECT_EQ(r.t.GetHeader("content-type"), "text/html");
}

TEST(HttpTransfer, FailuresEndInTheErrorState) {
  HttpServer server;
  const std::vector<uint8_t> body = Body(4000);
  server.Serve("/cut.gif", body);
  server.Misbehave("/cut.gif", HttpServer::Fault::CutBody);
  server.Serve("/closed.gif", body);
  server.Misbehave("/closed.gif", HttpServer::Fault::Close);
  // 3 << 20 is 3145728 bytes, which the notes below place above the default body limit.
  server.Serve("/big.gif", Body(3 << 20));
  server.Serve("/bigchunks.gif", Body(3 << 20));
  server.Misbehave("/bigchunks.gif", HttpServer::Fault::Chunked);
  const std::string urls[] = {
      server.Url("/cut.gif"),
      server.Url("/closed.gif"),
      server.Url("/big.gif"),        // announces more than the body limit
      server.Url("/bigchunks.gif"),  // announces nothing, and passes the limit as it comes
      "http://127.0.0.1:" + std::to_string(HttpServer::ClosedPort()) + "/p.gif",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    Transfer r;
    ASSERT_TRUE(r.Start(url));
    ASSERT_TRUE(r.Wait());
    // Every failure here, whether a cut body, a closed connection, an oversized body or a refused
    // connection, gives exactly one kStateError event and a non-empty ErrorText.
    EXPECT_EQ(r.states, std::vector<int>{HttpTransfer::kStateError});
    EXPECT_FALSE(r.t.ErrorText().empty());
    EXPECT_FALSE(r.t.StillExecuting());
  }
}

TEST(HttpTransfer, AServerThatNeverAnswersMeetsTheTimeLimit) {
  HttpServer server;
  server.Serve("/stall.gif", Body(10));
  server.Misbehave("/stall.gif", HttpServer::Fault::Stall);
  Transfer r;
  r.t.SetTimeLimitMs(30000);
  ASSERT_TRUE(r.Start(server.Url("/stall.gif")));
  // This waits until the server has the request, so the clock advances begin with the transfer
  // pending there. 29999 ms stays under the 30000 limit, and one more reaches it.
  PumpUntil([&] { return server.Hits("/stall.gif") > 0; });
  platform::vclock::Advance(29999);
  EXPECT_TRUE(r.states.empty());
  platform::vclock::Advance(1);
  EXPECT_EQ(r.states, std::vector<int>{HttpTransfer::kStateError});
}

TEST(HttpTransfer, CancelAndAddressesThatAreNotFetched) {
  HttpServer server;
  server.Serve("/p.gif", Body(100));
  Transfer r;
  for (const char* url : {"ftp://127.0.0.1/p.gif", "file:///etc/passwd", "c:\\res\\p.gif", "", "http://"})
    EXPECT_FALSE(r.Start(url)) << url;
  // PUT is refused at Execute, before any connection.
  EXPECT_FALSE(r.t.Execute(server.Url("/p.gif"), "PUT"));
  ASSERT_TRUE(r.Start(server.Url("/p.gif")));
  r.t.Cancel();
  EXPECT_FALSE(r.t.StillExecuting());
  // A bounded wait shows that no late event follows a Cancel.
  PumpUntil([&] { return !r.states.empty(); }, 200);
  EXPECT_TRUE(r.states.empty());
  // A handler may destroy the control that reports to it.
  auto owned = std::make_unique<HttpTransfer>();
  bool reported = false;
  owned->OnStateChanged = [&](int) {
    reported = true;
    // The transfer is destroyed from inside its own report, which the transfer must survive.
    owned.reset();
  };
  ASSERT_TRUE(owned->Execute(server.Url("/p.gif")));
  EXPECT_TRUE(PumpUntil([&] { return reported; }));
}

// The in-memory peer in place of the network: its answer comes whole after its time on the
// program's clock, a held transfer meets the time limit, a cancel stops either, and the program
// reset takes the peer away.
TEST(HttpTransfer, TheInMemoryPeerAnswersOnTheProgramClock) {
  std::vector<std::string> asked;
  // The peer records every URL it is asked. It holds held.xml with no answer, answers gone.xml
  // with 404 and answers all others with 200, each after 300 ms.
  platform::UseHttpPeer([&](const std::string& url) -> std::optional<platform::HttpPeerAnswer> {
    asked.push_back(url);
    if (url.ends_with("/held.xml")) return std::nullopt;
    platform::HttpPeerAnswer a;
    a.status = url.ends_with("/gone.xml") ? 404 : 200;
    a.body = Body(20000);
    a.delayMs = 300;
    return a;
  });
  Transfer r;
  ASSERT_TRUE(r.Start("http://peer.invalid/m.xml"));
  EXPECT_TRUE(r.t.StillExecuting());
  // At 299 ms nothing has come; the answer arrives whole at exactly 300.
  platform::vclock::Advance(299);
  EXPECT_TRUE(r.states.empty());
  platform::vclock::Advance(1);
  ASSERT_EQ(r.states, std::vector<int>{HttpTransfer::kStateResponseCompleted});
  EXPECT_FALSE(r.t.StillExecuting());
  EXPECT_EQ(r.t.StatusCode(), 200);
  EXPECT_EQ(r.t.ContentLength(), 20000);
  EXPECT_EQ(r.ReadAll(), Body(20000));

  Transfer gone, held, cancelled, big;
  ASSERT_TRUE(gone.Start("http://peer.invalid/gone.xml"));
  ASSERT_TRUE(cancelled.Start("http://peer.invalid/m.xml"));
  // A 1000-byte limit against the 20000-byte answer ends in kStateError when the answer lands at
  // 300 ms.
  big.t.SetMaxBodyBytes(1000);
  ASSERT_TRUE(big.Start("http://peer.invalid/m.xml"));
  held.t.SetTimeLimitMs(5000);
  ASSERT_TRUE(held.Start("http://peer.invalid/held.xml"));
  cancelled.t.Cancel();
  platform::vclock::Advance(300);
  EXPECT_EQ(gone.states, std::vector<int>{HttpTransfer::kStateResponseCompleted});
  EXPECT_EQ(gone.t.StatusCode(), 404);
  EXPECT_TRUE(cancelled.states.empty());
  EXPECT_EQ(big.states, std::vector<int>{HttpTransfer::kStateError});
  EXPECT_TRUE(held.states.empty());
  EXPECT_TRUE(held.t.StillExecuting());
  // held started with a 5000 ms limit, and 300 + 4700 reaches it exactly.
  platform::vclock::Advance(4700);
  EXPECT_EQ(held.states, std::vector<int>{HttpTransfer::kStateError});
  // Five: the first m.xml plus four more. The cancelled transfer still counts, so the peer is
  // asked at Execute, before the Cancel.
  EXPECT_EQ(asked.size(), 5u);

  platform::ResetPlatform();
  HttpServer server;
  server.Serve("/real.xml", Body(10));
  Transfer real;
  ASSERT_TRUE(real.Start(server.Url("/real.xml")));
  ASSERT_TRUE(real.Wait());
  EXPECT_EQ(real.ReadAll(), Body(10));
  // The count is unchanged after ResetPlatform, so the peer was no longer consulted for the real
  // request.
  EXPECT_EQ(asked.size(), 5u);
}
