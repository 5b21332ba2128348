/*
 * Answers the lobby's messages to the table window. A status query gets a posted reply of in-game,
 * idle or reconnecting. An idle order leaves and resets the table, and a connect order reopens the
 * connection by g_conn_type.
 */
#include "connection/lobby_link.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/socks5.h"
#include "connection/startup.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "table/main_form.h"
#include "wire/send_queue.h"

namespace {
bool Connected() { return Net().Winsock1.State() == platform::TcpSocket::kConnected; }

// The lobby's leave: the leave frame only on a live connection, the reset in any case.
void LeaveForLobby() {
  // On a closed socket the leave frame cannot go out, so only the reset runs.
  if (Connected()) {
    g_logged_in = kFalse;
    g_watch_ticks = 0;
    LeaveTable();
  }
  ResetTable();
}

void ConnectAgain() {
  // Set True first, as ConnectToServer does; the proxy path clears it while its handshake runs.
  g_proxy_done = kTrue;
  g_reconnecting = kTrue;
  if (g_conn_type == 0) {
    ConnectDirect();
  } else if (g_conn_type == 5) {
    g_login_pending = kFalse;
    ConnectViaSocks5();
  }
  auto& w = MainForm();
  g_btn_down[2] = kFalse;
  media::LoadResPic(g_annu_pics[4], "GIF", w.AnNiu[2]);
  w.Time_Img.SetVisible(false);
  w.Number.SetVisible(false);
}
}  // namespace

int32_t TableWndProc(uint32_t message, uint32_t, uint32_t) {
  switch (message) {
    case LOBBY_IN_GAME:
      if (FindLobbyWindow()) PostLobbyMessage(g_in_game_flg ? LOBBY_IN_GAME : LOBBY_IDLE);
      break;
    case LOBBY_STATUS:
      if (!FindLobbyWindow()) break;
      // A reconnection is reported first, even while a hand is in play; only an idle table is left
      // and reset before its reply.
      if (g_reconnecting) {
        PostLobbyMessage(LOBBY_RECONNECTING);
      } else if (g_in_game_flg) {
        PostLobbyMessage(LOBBY_IN_GAME);
      } else {
        LeaveForLobby();
        PostLobbyMessage(LOBBY_IDLE);
      }
      break;
    case LOBBY_IDLE: LeaveForLobby(); break;
    case LOBBY_CONNECT: ConnectAgain(); break;
    default: platform::LogDebug("mj.connection", "lobby message " + std::to_string(message) + " ignored"); break;
  }
  return 0;
}
