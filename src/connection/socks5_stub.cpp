// Stand-in until the proxy handshake is built: the proxy counts as unreachable, so the table
// stays unconnected, which is what an unreachable proxy leaves behind.
#include "connection/socks5.h"
#include "core/globals.h"
#include "platform/log.h"

void ConnectViaSocks5() {
  g_proxy_done = kFalse;
  platform::LogWarning("mj.connection", "proxy " + g_proxy_host + ":" + std::to_string(g_proxy_port) +
                                            " unreachable: proxy connections are not available");
}

void ReadProxyBytes(const std::vector<uint8_t>&) {}
