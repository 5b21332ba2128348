#include "connection/socks5.h"

#include "connection/lobby_link.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/socket_events.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/log.h"
#include "platform/program_reset.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "table/main_form.h"
#include "wire/rings.h"

namespace {
// Handshake state: 0 idle, 2 waiting for the method choice, 4 for the verdict on user name and
// password, 6 for the connect reply; the steps that send (1, 3, 5) pass at once.
int state = 0;
bool in_reconnect = false;
std::vector<uint8_t> reply;  // the proxy's bytes of the current step

const char* const kRequestFailed = "请求代理失败！";
const char* const kAuthFailed = "代理服务器用户验证失败！";
const char* const kConnectFailed = "通过代理连接主站失败！";

platform::TcpSocket& Sock() { return Net().Winsock1; }

const char* StepMessage(int step) { return step == 2 ? kRequestFailed : step == 4 ? kAuthFailed : kConnectFailed; }

void Fail(const char* message);

// A proxy that accepts the connection and then says nothing would hold the handshake (and with it
// the start-up or the reconnection) for ever: each reply is awaited at most kProxyConnectMs.
platform::Timer& ReplyWait() {
  static platform::Timer t;
  if (!t.OnTimer)
    t.OnTimer = [] {
      ReplyWait().SetEnabled(false);
      if (state == 2 || state == 4 || state == 6) Fail(StepMessage(state));
    };
  return t;
}

// While start-up runs, the lobby's messages are not heard yet: a failure's message waits until
// start-up has finished, so that the lobby's reconnect order can reach the client while it shows.
bool hold_box = false;
std::string held_message;
platform::Timer& HeldBox() {
  static platform::Timer t;
  if (!t.OnTimer)
    t.OnTimer = [] {
      HeldBox().SetEnabled(false);
      const std::string message = std::move(held_message);
      held_message.clear();
      if (!message.empty()) platform::MsgBox(message);
    };
  return t;
}

// Everything is settled before the message shows: the box lets events run, and a lobby order
// carried out meanwhile starts a new connection and handshake, which nothing here may touch
// afterwards. During the reconnection the next attempt follows by itself, and a box per failed
// attempt would pile up: the failure is only logged there.
void Fail(const char* message) {
  ReplyWait().SetEnabled(false);
  Sock().Close();
  reply.clear();
  state = 0;
  platform::LogWarning("mj.connection", std::string("proxy handshake failed: ") + message);
  if (in_reconnect) return;
  if (hold_box) held_message = message;
  else platform::MsgBox(message);
}

bool Send(const std::vector<uint8_t>& bytes, int waitState) {
  reply.clear();
  state = waitState;
  ReplyWait().SetInterval(int(kProxyConnectMs));
  ReplyWait().SetEnabled(true);
  return Sock().SendData(bytes);
}

void SendConnect() {
  auto m = Socks5Connect(g_server_host, g_server_port);
  if (m.empty()) return Fail(kConnectFailed);
  Send(m, 6);
}

void Done(size_t used) {
  ReplyWait().SetEnabled(false);
  // The game server speaks only after the login: bytes that came with the proxy's reply are none
  // of its frames, and would shift every frame after them.
  if (reply.size() > used)
    platform::LogWarning("mj.connection", std::to_string(reply.size() - used) +
                                              " bytes after the proxy's reply, before the login frame, dropped");
  reply.clear();
  state = 0;
  g_proxy_done = kTrue;
  PostLobbyMessage(LOBBY_STATUS);
  auto& w = MainForm();
  w.Sysmsg[0].Clear();
  w.Sysmsg[0].AddItem("连接代理服务器成功！");
  // checkinf is this connection's login: queued frames follow it, never precede it.
  DropBytesBeforeLogin();
  Sock().SendData({checkinf.begin(), checkinf.end()});
  g_login_sent = kTrue;
  StartMasterTick();
}

void Judge() {
  const Socks5Verdict v = JudgeSocks5Reply(state, reply);
  if (v.kind == Socks5Verdict::kNeedMore) return;
  const char* failMessage = StepMessage(state);
  if (v.kind == Socks5Verdict::kRefused) return Fail(failMessage);
  // Before the next step the proxy has nothing more to say: bytes past its reply are a fault.
  if (state != 6 && reply.size() > v.used) return Fail(failMessage);
  if (state == 2 && v.kind == Socks5Verdict::kAccepted) {
    auto m = Socks5UserPass(g_proxy_user, g_proxy_pass);
    if (m.empty()) return Fail(kAuthFailed);
    Send(m, 4);
  } else if (state == 2 || state == 4) {
    SendConnect();
  } else {
    Done(v.used);
  }
}
}  // namespace

std::vector<uint8_t> Socks5Greeting() { return {5, 2, 0, 2}; }

std::vector<uint8_t> Socks5UserPass(const std::string& user, const std::string& pass) {
  const auto u = platform::Utf8ToGbk(user);
  const auto p = platform::Utf8ToGbk(pass);
  if (u.empty() || u.size() > 255 || p.empty() || p.size() > 255) return {};
  std::vector<uint8_t> m{1, uint8_t(u.size())};
  m.insert(m.end(), u.begin(), u.end());
  m.push_back(uint8_t(p.size()));
  m.insert(m.end(), p.begin(), p.end());
  return m;
}

std::vector<uint8_t> Socks5Connect(const std::string& host, uint16_t port) {
  std::vector<uint8_t> m{5, 1, 0, 1};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t digits = 0;
    unsigned v = 0;
    while (at < host.size() && host[at] >= '0' && host[at] <= '9' && digits < 3) {
      v = v * 10 + unsigned(host[at++] - '0');
      ++digits;
    }
    if (digits == 0 || v > 255) return {};
    m.push_back(uint8_t(v));
    if (i < 3 && (at >= host.size() || host[at++] != '.')) return {};
  }
  if (at != host.size()) return {};
  m.push_back(uint8_t(port >> 8));
  m.push_back(uint8_t(port & 255));
  return m;
}

void ConnectViaSocks5(bool reconnecting) {
  if (!NetControlsExist()) InitNetControls();
  platform::AddResetStep("proxy handshake", [] {
    ReplyWait().SetEnabled(false);
    HeldBox().SetEnabled(false);
    state = 0;
    reply.clear();
    in_reconnect = false;
    hold_box = false;
    held_message.clear();
  });
  // A lobby order carried out while this call waits for the proxy starts a newer one, which
  // owns the socket from then on: this one gives way without a word.
  static int newest = 0;
  const int mine = ++newest;
  in_reconnect = reconnecting;
  // A reconnection keeps what was queued during the outage; only the start of a frame the old
  // connection never finished goes.
  if (reconnecting) DropPartialRecvFrame();
  else ResetNetBuffers();
  g_proxy_done = kFalse;
  state = 0;
  reply.clear();
  ReplyWait().SetEnabled(false);

  auto& sock = Sock();
  if (sock.State() != platform::TcpSocket::kClosed) sock.Close();
  sock.RemoteHost = g_proxy_host;
  sock.RemotePort = g_proxy_port;
  sock.Connect();
  // Window events run while the proxy is reached; a proxy that never answers or refuses the
  // connection ends the wait.
  const int64_t until = platform::MonotonicMs() + kProxyConnectMs;
  for (;;) {
    if (newest != mine) return;
    const int s = sock.State();
    if (s == platform::TcpSocket::kConnected) break;
    if (s == platform::TcpSocket::kError || s == platform::TcpSocket::kClosed || platform::MonotonicMs() >= until) {
      Fail(kRequestFailed);
      return;
    }
    platform::DoEvents();
  }
  g_reconnecting = kTrue;
  Send(Socks5Greeting(), 2);
  g_logged_in = kTrue;
  g_watch_ticks = 0;
}

void HoldProxyFailureBox() { hold_box = true; }

void ReleaseProxyFailureBox() {
  hold_box = false;
  if (held_message.empty()) return;
  HeldBox().SetInterval(1);
  HeldBox().SetEnabled(true);
}

void ProxyConnectionClosed() {
  if (state == 2 || state == 4 || state == 6) return Fail(StepMessage(state));
  state = 0;
}

void ReadProxyBytes(const std::vector<uint8_t>& bytes) {
  if (state != 2 && state != 4 && state != 6) return;
  reply.insert(reply.end(), bytes.begin(), bytes.end());
  Judge();
}
