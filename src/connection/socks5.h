// Connection through a SOCKS5 proxy with user name and password: three request-and-reply steps
// on the socket before any frame. Every reply is read whole (the connect reply with its bound
// address and port) before it is judged as accepted; bytes past it came before the login frame
// and are dropped (the game server speaks only after the login).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Connects to the proxy and starts the handshake; when the proxy has connected through to the
// game server, the handshake sends checkinf and starts the master tick. A reconnection keeps the
// rings (frames queued during the outage stay queued); a fresh connection empties them. The wait
// for the proxy's socket, and then for each of its replies, is bounded (kProxyConnectMs on the
// program clock). A failure closes the socket and shows its step's message (only logged during
// the reconnection); a lobby order carried out while the message is open, or while the wait for
// the proxy lets events run, starts a new call that owns the socket from then on.
void ConnectViaSocks5(bool reconnecting = false);
// Start-up holds a failure's message back while the lobby's messages cannot be heard yet, and
// releases it at its end: the message then shows from the event loop, and the lobby's reconnect
// order is carried out while it is open.
void HoldProxyFailureBox();
void ReleaseProxyFailureBox();
// Bytes that arrive while the handshake runs (g_proxy_done False).
void ReadProxyBytes(const std::vector<uint8_t>& bytes);
// The proxy closed the connection before its reply was whole: the step fails with its message.
void ProxyConnectionClosed();

constexpr int64_t kProxyConnectMs = 15000;

// The three messages to the proxy; empty when the step cannot be sent (a user name or password
// of 0 or more than 255 bytes in GBK; a host that is not four dotted numbers 0-255).
std::vector<uint8_t> Socks5Greeting();
std::vector<uint8_t> Socks5UserPass(const std::string& user, const std::string& pass);
std::vector<uint8_t> Socks5Connect(const std::string& host, uint16_t port);

// Judging a reply that has come so far: more bytes needed, accepted (the reply's length is
// `used`), or refused. `step` is 2 (method choice), 4 (user and password verdict) or 6 (connect).
struct Socks5Verdict {
  enum Kind { kNeedMore, kNoAuth, kAccepted, kRefused } kind = kNeedMore;
  size_t used = 0;
};
Socks5Verdict JudgeSocks5Reply(int step, const std::vector<uint8_t>& bytes);
