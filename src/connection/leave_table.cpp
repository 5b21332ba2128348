/*
 * Leaving a table clears the tick flags and clocks and stops the master tick and keep-alive. A
 * command 16 frame goes out only while the socket is connected, and after a short pause the speak
 * boxes are unloaded, reconnection is disallowed and the seat-change notice is hidden.
 */
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "frame/speak_boxes.h"
#include "media/small_routines.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

void ClearTickState() {
  g_send_pending = g_bytes_arrived = g_login_pending = g_blink_on = g_logged_in = kFalse;
  g_watch_ticks = 0;
  g_turn_clock_on = g_ready_clock_on = kFalse;
  g_bubble_on = kFalse;
}

void LeaveTable() {
  // The leave frame: command 16 with the own seat bit; every other byte, the token included, 0.
  FrameWriter leave;
  leave.u8(3, CMD_HAND_END).seat(custom[0].seat);

  ClearTickState();
  StopMasterTick();
  Net().TimerKeepAlive.SetEnabled(false);
  DBQS_flag = kFalse;
  DBQS_Num = 0;
  DBQ_click_time = 0;

  auto& sock = Net().Winsock1;
  if (sock.State() == platform::TcpSocket::kConnected) sock.SendData(leave.vec());
  // The pause runs whether or not the frame went out: 0.8 s after a rejoin, 0.4 s otherwise.
  WaitSeconds(g_rejoined ? 0.8f : 0.4f);

  UnloadSpeakBoxes();
  g_bCanRecon = kFalse;

  auto& w = MainForm();
  w.LblShuffle.SetVisible(false);
  w.ImgShuffle.SetVisible(false);
  w.TimerShuffle.SetEnabled(false);
  g_seat_change_flg = g_seat_change_wait = kFalse;
  w.WebBrowser2.SetVisible(false);
}
