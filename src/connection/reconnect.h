// Reconnection after a lost connection: the hidden retry controller frmReconnect, one attempt,
// and the give-up after 2001 attempts.
#pragma once
#include "core/globals.h"
#include "platform/controls.h"
#include "platform/timer.h"

// The retry controller, never shown: TimerReconnect counts the seconds before the first attempt
// (there are none, so it ends on its first event), TimerCount makes one attempt every 3 s.
struct ReconnectWindow {
  platform::Form form;
  platform::Label lbTime{&form};
  platform::Image imgOK{&form};
  platform::Image imgCancel{&form};
  platform::Timer TimerReconnect;
  platform::Timer TimerCount;
  ReconnectWindow();
};

// The connection watch's hand-over: loads the controller and starts it afresh, counters at 0.
void LoadReconnectWindow();
bool frmReconnectLoaded();
ReconnectWindow& frmReconnect();
void UnloadFrmReconnect();

// One attempt on `frame` (always checkinf, which it turns into the reconnect frame for good):
// close, then connect again directly or through the proxy; the master tick sends the frame.
void ReconnectServer(FrameBytes& frame);

// True from an attempt until the server's reconnect reply.
bool ReconnectReplyAwaited();
// The reply has come (or the wait is over).
void ReconnectReplyDone();
