// Connection through a SOCKS5 proxy.
#pragma once
#include <cstdint>
#include <vector>

// Connects to the proxy and runs the handshake; the handshake itself sends checkinf and starts
// the master tick once the proxy has connected through to the game server.
void ConnectViaSocks5();
// Bytes that arrive while the handshake runs (g_proxy_done False).
void ReadProxyBytes(const std::vector<uint8_t>& bytes);
