#include "connection/master_tick.h"

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "connection/reconnect.h"
#include "connection/socket_events.h"
#include "connection/tick_duties.h"
#include "core/globals.h"
#include "match/match_services.h"
#include "platform/services.h"
#include "rewards/rewards_services.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {
bool in_pass = false;
bool stop_asked = false;  // StopMasterTick during the running pass

bool Connected() { return Net().Winsock1.State() == platform::TcpSocket::kConnected; }

// Every fourth pass while the login (or reconnect) frame waits and no whole frame of the old
// connection waits unread. The bytes of an unfinished frame do not count: they never become a
// frame by themselves, so they would hold the login back for ever.
void LoginSend() {
  if (g_login_ticks >= 4 && g_login_pending && !RecvFrameWaiting()) {
    PostLobbyMessage(LOBBY_CONNECT);
    if (Connected()) {
      g_reconnecting = kTrue;
      checkinf[frame::kToken] = g_session_token[0];
      checkinf[frame::kToken + 1] = g_session_token[1];
      DropBytesBeforeLogin();
      Net().Winsock1.SendData({checkinf.begin(), checkinf.end()});
      g_login_sent = kTrue;
      g_logged_in = kTrue;
      g_watch_ticks = 0;
      g_login_pending = kFalse;
      g_login_ticks = 0;
    }
    if (g_prop_state > 0) PropDll_rec_state(3, true);
  }
  if (g_login_ticks >= 4) g_login_ticks = 0;
}

// At most one queued frame per pass, and none before this connection's login frame.
void SendPump() {
  if (g_send_ticks >= 1 && g_send_pending) {
    if (SendRingUsed() < kFrameSize || !Connected() || !g_login_sent) {
      g_send_pending = kFalse;
      g_send_ticks = 0;
    } else {
      Frame f;
      for (auto& b : f) {
        b = g_send_ring[size_t(g_send_read)];
        g_send_read = (g_send_read + 1) % kRingSize;
      }
      // Props frames that must wait for the next hand are parked instead of sent.
      const unsigned kind = (unsigned(f[8]) << 8 | f[9]) / 8;
      if (f[3] == CMD_PROP_USE && g_prop_hold1 && kind == 129) {
        g_prop_hold1 = kFalse;
        g_prop_hold_buf1 = f;
      } else if (f[3] == CMD_PROP_USE && !g_in_game_flg && g_prop_hold2 && kind == 386) {
        g_prop_hold2 = kFalse;
        g_prop_hold_buf2 = f;
      } else {
        Net().Winsock1.SendData({f.begin(), f.end()});
      }
      g_send_ticks = 0;
    }
  }
  if (g_send_ticks >= 1) g_send_ticks = 0;
}

// One frame every second pass, and on the very next pass again while whole frames wait.
void ReceivePump() {
  if (g_recv_ticks >= 2 && g_bytes_arrived) {
    if (RecvFrameWaiting()) {
      const int32_t head = g_recv_read;
      if (!ReadServerMsg()) {
        // A frame the intake dropped goes no further.
      } else if (g_hold_quit && Rinfo.cmd == CMD_PLAYER_LEAVE) {
        // The leave waits at the ring's head, and everything behind it, until the hold ends.
        g_recv_read = head;
        if (Rinfo.seat != custom[0].seat && !Net().TimerKeepAlive.Enabled()) Net().TimerKeepAlive.SetEnabled(true);
      } else {
        MsgDecode(Rinfo);
      }
      PullWaitingBytes();
    }
    g_recv_ticks = RecvFrameWaiting() ? 1 : 0;
  }
  if (g_recv_ticks >= 2) g_recv_ticks = 0;
}

// Once logged in: a socket that is no longer connected is handed to the reconnection, or ends
// the program when the lobby is gone (false then).
bool CheckConnection() {
  if (!g_logged_in || Connected()) return true;
  if (g_prop_state > 0) PropDll_rec_state(3, false);
  if (!FindLobbyWindow()) {
    platform::EndProgram();
    return false;
  }
  if (g_bCanRecon) {
    g_seated_flg = kFalse;
    g_logged_in = kFalse;
    g_watch_ticks = 0;
    LoadReconnectWindow();
  }
  return true;
}

// Every second pass.
void ConnectionWatch() {
  if (g_watch_ticks >= 2 && g_logged_in) {
    if (!CheckConnection()) return;
    g_watch_ticks = 0;
  }
  if (g_watch_ticks >= 2) g_watch_ticks = 0;
}

void Pass() {
  ++g_send_ticks;
  ++g_recv_ticks;
  ++g_login_ticks;
  ++g_blink_ticks;
  ++g_watch_ticks;
  ++g_bubble_ticks;

  refreshLeftTime();
  if (g_bonus_roll) RollBonusDigits();
  if (g_jade_show) JadeTimerStep();
  if (g_score_pending) ScoreFormWaitStep();
  if (g_finish_on) FinishRewardShowStep();
  ++DBQS_Num;
  if (g_prize_roll) RollPrizeLabels();

  LoginSend();
  SendPump();
  ReceivePump();

  if (g_blink_ticks >= 8) {
    if (g_blink_on) BlinkDuty();
    g_blink_ticks = 0;
  }
  TurnClockDuty();
  ReadyClockDuty();
  ConnectionWatch();
  BubbleDuty();
  PropsDuty();
  EmoticonAndBadgeDuty();
}
}  // namespace

void TimerBong_Timer() {
  Net().TimerBong.SetEnabled(false);  // no second pass while callees let events run
  in_pass = true;
  stop_asked = false;
  Pass();
  in_pass = false;
  if (!stop_asked && NetControlsExist()) Net().TimerBong.SetEnabled(true);
}

void StartMasterTick() {
  stop_asked = false;
  if (!in_pass) Net().TimerBong.SetEnabled(true);
}

void StopMasterTick() {
  if (in_pass) stop_asked = true;
  Net().TimerBong.SetEnabled(false);
}

void ConnectionLost() {
  if (MasterTickRunning()) CheckConnection();
}

void ResetMasterTick() { in_pass = stop_asked = false; }

bool MasterTickRunning() { return NetControlsExist() && (Net().TimerBong.Enabled() || (in_pass && !stop_asked)); }
