// TCP client socket control with the platform's states and events. State numbers: 0 closed,
// 1 open, 2 listening, 3 connection pending, 4 resolving host, 5 host resolved, 6 connecting,
// 7 connected, 8 peer is closing, 9 error. Events run on the UI thread from the event loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TcpSocket {
 public:
  enum State {
    kClosed = 0,
    kOpen = 1,
    kListening = 2,
    kConnectionPending = 3,
    kResolvingHost = 4,
    kHostResolved = 5,
    kConnecting = 6,
    kConnected = 7,
    kClosing = 8,
    kError = 9
  };

  TcpSocket();
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  std::string RemoteHost;
  uint16_t RemotePort = 0;

  // Starts connecting to RemoteHost:RemotePort; the outcome arrives as a state change or an
  // error event. False (nothing started) when the socket is not closed.
  bool Connect();
  // Drops the connection at once and discards unread bytes; the state becomes 0.
  void Close();
  int State() const;

  // Queues every byte, in order, for sending. False when not connected.
  bool SendData(const std::vector<uint8_t>& bytes);
  // Bytes received and not yet read.
  int64_t BytesReceived() const;
  // Takes up to maxLen waiting bytes (all of them when maxLen < 0).
  std::vector<uint8_t> GetData(int64_t maxLen = -1);
  // The most received bytes the socket keeps unread (0, the start value: no limit). Past it the
  // rest waits in the system's buffers, where TCP slows the sender down, and comes in, with a
  // data-arrival event, once GetData has taken every byte waiting here. Holds for this and later
  // connections.
  void SetReadLimit(int64_t bytes);

  std::function<void(int64_t bytesTotal)> OnDataArrival;
  std::function<void()> OnConnect;
  std::function<void()> OnClose;
  std::function<void(int number, const std::string& description)> OnError;

  // The in-memory peer (see UseMemoryPeer): the peer sends these bytes; they wait with the
  // socket's other received bytes and a data-arrival event announces them at once. Ignored
  // unless the socket is connected to the in-memory peer.
  void PeerSend(const std::vector<uint8_t>& bytes);
  // Bytes this socket has sent to the in-memory peer since it connected.
  int64_t PeerReceivedCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// For fuzzing and tests that must never reach a real host: while on, every socket that starts to
// connect is connected to an in-memory peer instead of the network (the connect event follows
// from the event loop), whatever host and port it names. Bytes it sends are counted and dropped;
// the peer's bytes come from PeerSend. Off by default and after the program reset.
void UseMemoryPeer(bool on);

}  // namespace platform
