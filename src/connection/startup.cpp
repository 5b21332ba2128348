#include "connection/startup.h"

#include <string>

#include "connection/command_line.h"
#include "connection/lobby_link.h"
#include "connection/login_frame.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/seat_panels.h"
#include "connection/socket_events.h"
#include "connection/socks5.h"
#include "connection/table_close.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "core/state_media.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_events.h"
#include "frame/frame_hooks.h"
#include "frame/seat_change.h"
#include "frame/speak_boxes.h"
#include "frame/table_dialogs.h"
#include "frame/table_keys.h"
#include "frame/window_frame.h"
#include "match/match_services.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "platform/file_replace.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/text.h"
#include "play/claim_prompt.h"
#include "play/exchange_pick.h"
#include "play/own_discard.h"
#include "results/hand_archive.h"
#include "results/results_hooks.h"
#include "rewards/exchange_window.h"
#include "rewards/reward_display.h"
#include "rewards/rewards_services.h"
#include "rewards/stake_shop.h"
#include "table/main_form.h"
#include "table/table_hooks.h"
#include "table/table_services.h"
#include "wire/send_queue.h"

namespace {
constexpr double kSmallScale = 800.0 / 1024.0;  // 0.78125, also 600/768

// Fatal start-up path: nothing shown, the lobby restored, the end with the reason on stderr.
void StartupFailed(int number, const std::string& reason) {
  ReportError(number);
  if (RestoreLobbyOrEnd(platform::kExitBadCommandLine, reason))
    platform::EndProgram(platform::kExitBadCommandLine, reason);
}

// The single-instance lock: a copy that runs already, or a temp folder where no lock can be
// made, refuses the start with a box of its own. False when the start is refused.
bool TakeSingleInstance() {
  switch (platform::AcquireSingleInstance("mjtable-client")) {
    case platform::InstanceLock::kTaken: return true;
    case platform::InstanceLock::kHeld:
      platform::MsgBox("Zelvara麻将游戏已经运行！", 0, "警告");
      RestoreLobbyWindow();
      platform::EndProgram(platform::kExitAlreadyRunning, "another copy of the client is running");
      return false;
    case platform::InstanceLock::kCannotMake: break;
  }
  const std::string folder = platform::SingleInstanceFolder();
  platform::MsgBox("临时文件夹“" + folder + "”无法写入，Zelvara麻将游戏无法启动！", 0, "警告");
  RestoreLobbyWindow();
  platform::EndProgram(platform::kExitNoLockFolder, "the single-instance lock cannot be made in the temp folder " +
                                                        folder + " (it is missing or not writable)");
  return false;
}

}  // namespace

void ApplyScreenFit() {
  auto& w = MainForm();
  ScreenFit fit = FitScreen(platform::ScreenWidth(), platform::ScreenHeight());
  w.form.Move(fit.winLeft, fit.winTop, fit.winWidth, fit.winHeight);
  w.Pic1.Move(fit.picLeft, fit.picTop, fit.picWidth, fit.picHeight);
  if (fit.frame) DrawFormSkin();
  // A window as high as the screen has no title strip: the table surface covers the title row
  // that the frame's painting brought to the front.
  if (fit.frame && fit.picTop == 0)
    for (platform::Control* c :
         {static_cast<platform::Control*>(&w.ImgIcon), static_cast<platform::Control*>(&w.lcaption),
          static_cast<platform::Control*>(&w.LbMove), static_cast<platform::Control*>(&w.ImgMin[0]),
          static_cast<platform::Control*>(&w.Imgclose[0])})
      c->ZOrder(1);
  g_scale_x = g_scale_y = fit.scale;
  if (fit.scale < 1) {
    w.Pic1.Cls();
    w.Pic1.PaintPicture(w.Pic2.GetPicture(), 0, 0);
    w.Pic1.ZOrder(1);
    // The compass keeps its size and its pixel row. The banker marker takes its scaled row, which
    // under the compass's left edge would cover the lower half of the dial (where the player's own
    // wind stands); and the row under the dial belongs to the match button there. So the marker
    // stands right of the dial. The marker keeps its size, so its wind label keeps its unscaled
    // distance and stands over the same part of the marker as on the full layout.
    w.ZhiNan.Move(13 * g_scale_x, 96);
    w.Host.Move(w.ZhiNan.Left() + w.ZhiNan.Width() + 3, 176 * g_scale_y);
    w.Zhuang.Move(w.Host.Left() + (56 - 16), w.Host.Top());
    w.Time_Img.SetLeft(928 * g_scale_x);
    w.Number.SetLeft(976 * g_scale_x);
    w.Sysmsg[0].SetFontSize(8);
    w.Sysmsg[1].SetFontSize(8);
  }
}

namespace {
void ApplyCommandLine(const CommandLineFields& c) {
  custom[0].name = c.account;
  g_prop_user = c.account;
  g_server_host = c.serverHost;
  g_server_port = c.serverPort;
  g_room_name = c.roomName;
  auto& loc = MainForm().Location;
  if (g_scale_x < 1) loc.SetFontSize(10);
  if (platform::Utf8Length(c.roomName) > 10) loc.SetFontSize(loc.GetFont().size - 2);
  loc.SetCaption(c.roomName);
  if (c.watch) Detail[0].playerId = c.watchedId;
  g_watch_flg = c.watch ? kTrue : kFalse;
  g_conn_type = c.connType;
  g_proxy_host = c.proxyHost;
  g_proxy_port = c.proxyPort;
  g_proxy_user = c.proxyUser;
  // The handshake sends the names in GBK, so their lengths are GBK bytes (a Chinese character is two),
  // not characters; the command line has already refused anything past 255 bytes.
  g_proxy_user_len = uint8_t(platform::Utf8ToGbk(c.proxyUser).size());
  g_proxy_pass = c.proxyPass;
  g_proxy_pass_len = uint8_t(platform::Utf8ToGbk(c.proxyPass).size());
  g_caption_flg = c.captionFlg;
  g_lobby_title = c.lobbyTitle;
  g_caption_text = c.captionText;
  g_prop_param1 = c.propParam1;
  g_prop_param2 = c.propParam2;
  g_goods_site = c.site;
  g_goods_base = c.baseFolder;
  G_MatchID = c.matchId;
}
}  // namespace

ScreenFit FitScreen(int sw, int sh) {
  ScreenFit f{};
  if (sh > 768) {
    f.winHeight = 796;  // 1040 x 796: the 1024 x 768 table in an 8-pixel border and a 20-pixel title
    f.picTop = 20;
    f.picHeight = 768;
  } else {
    f.winHeight = sh;
    f.picHeight = sh;
  }
  if (sw > 1024) {
    f.winWidth = 1040;
    f.picLeft = 8;
    f.picWidth = 1024;
  } else {
    f.winWidth = sw;
    f.picWidth = sw;
  }
  f.frame = sh > 768 || sw > 1024;
  f.scale = (sw >= 1024 && sh >= 768) ? 1.0 : kSmallScale;
  return f;
}

void ConnectDirect() {
  if (!NetControlsExist()) InitNetControls();
  auto& sock = Net().Winsock1;
  // A fresh connection starts with empty rings: leftovers of the old one are no frames.
  ResetNetBuffers();
  sock.RemoteHost = g_server_host;
  sock.RemotePort = g_server_port;
  if (sock.State() != platform::TcpSocket::kClosed) sock.Close();
  sock.Connect();
  StartMasterTick();
  g_login_pending = kTrue;
  g_login_ticks = 0;
}

void ConnectToServer() {
  if (!NetControlsExist()) InitNetControls();
  StopMasterTick();
  g_proxy_done = kTrue;
  if (g_conn_type == 0) {
    ConnectDirect();
  } else if (g_conn_type == 5) {
    g_login_pending = kFalse;
    ConnectViaSocks5();
  }
}

void InstallTableHooks() {
  TableHooks().hideChatWindows = [] {
    if (TalkLoaded()) Talk().form.Hide();
    if (huifuLoaded()) huifu().form.Hide();
  };
  FrameHooks().tellPropsSound = [](bool on) {
    if (g_prop_state > 0) PropDll_rec_state(1, on);
  };
  TableHooks().tableKeyDown = [](int key, int shift) { Pic1_KeyDown(key, shift); };
  TableHooks().propKeyDown = [](int key) {
    if (g_prop_state > 0) PropDll_SetKeyDown(key);
  };
  TableHooks().refreshChipInput = [](bool force) { RefreshChipInput(force); };
  TableHooks().startSeatChange = StartSeatChangeDisplay;
  // Every way a hand comes to the table (its start for a player or a spectator, the restore of
  // one in play) ends what the last hand left open or waiting; a restore that goes on with the
  // hand in play keeps what the player opened during it.
  TableHooks().handStarted = PutAwayLastHand;
  // The table waits for the settlement of a hand the props component held (see
  // PrepareTableWhenOthersReady).
  TableHooks().propsHandSettled = PrepareTableWhenOthersReady;
  InstallSpeakBoxHooks();
  ResultsHooks().exitProps = [] {
    int16_t code = 0;
    ExitPropDll(code);
  };
}

void InstallFrameHooks() {
  auto& h = FrameHooks();
  h.leaveTable = LeaveTable;
  h.resetTable = ResetTable;
  h.loadScoreRecord = LoadScoreRecord;
  h.restoreLobbyWindow = RestoreLobbyWindow;
  h.minimizeLobbyWindow = MinimizeLobbyWindow;
  h.findLobbyWindow = FindLobbyWindow;
  h.stopMasterTick = StopMasterTick;
  h.socketConnected = [] { return NetControlsExist() && Net().Winsock1.State() == platform::TcpSocket::kConnected; };
  h.refreshChipInput = RefreshChipInput;
  h.rewardPanel = [](RewardPanel p) -> platform::Control* {
    auto& r = MainForm().rewards;
    return p == RewardPanel::Buy        ? static_cast<platform::Control*>(&r.Pic_buy)
           : p == RewardPanel::ChipInfo ? static_cast<platform::Control*>(&r.Pic_chipinfo)
                                        : static_cast<platform::Control*>(&r.Pic_prizesort);
  };
  h.propSetKeyDown = [](int& key) { PropDll_SetKeyDown(key); };
  h.propSetBankState = PropDll_setbankstate;
  h.propFixBuffPos = PropDll_FixBuffPos;
  h.propUpdataMyProp = PropDll_UpdataMyProp;
  h.skipRewardShow = SkipRewardShow;
  h.hideJadeExchange = [] {
    if (exchangeFrmLoaded()) exchangeFrm().form.Hide();
  };
  h.exitPropDll = [] {
    int16_t code = 0;
    ExitPropDll(code);
  };
}

void LayOutTableWindow() {
  media::InitResIds();
  InitTableLayout();
  initMatchData();
  initPrizeChipUI();
}

void LayOutTableControls() {
  InitTableControls();
  initJadeUI();
}

void InstallTableInput() {
  InstallTableHooks();
  InstallFrameHooks();
  InstallFrameEvents();
  InstallTileInput();
  InstallDialogEvents();
  InstallClaimInput();
  InstallExchangeInput();
}

void Form_Load() {
  LoadMainForm();
  if (!NetControlsExist()) InitNetControls();
  auto& w = MainForm();

  if (!TakeSingleInstance()) return;
  // No other copy writes in the user's folder now: a scratch file there is one that a copy ended
  // in the middle of a write left, and nothing else will ever remove it.
  platform::RemoveLeftScratchFiles(platform::UserDataPath());
  RestoreLobbyWindow();
  ResetNetBuffers();
  g_hold_quit = kFalse;
  g_fast_turn = kFalse;
  g_turn_secs = 8;

  w.titleBtnNormal = kTrue;
  ApplyScreenFit();
  g_seat_change_texts = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....", "正在随机换座中....."};
  g_seat_change_step = 0;
  w.TimerShuffle.SetEnabled(false);

  g_send_pending = g_bytes_arrived = g_login_pending = g_logged_in = kFalse;
  g_blink_on = kFalse;
  g_watch_ticks = 0;
  g_reconnecting = kFalse;
  g_bCanRecon = kFalse;

  g_music_flg = kTrue;
  g_sound_opt1 = kTrue;
  g_sound_flg = kTrue;
  g_table_cleared = g_ready_flg = kFalse;
  g_hand_no = 0;
  g_can_buy_flg = kFalse;
  g_buy_smoke_num = 0;
  g_start_buy_flg = kFalse;
  g_last_image = g_blink_image = -1;
  G_MatchType = 0;

  StartUpSound();
  LayOutTableWindow();

  CommandLineFields c;
  switch (ParseCommandLine(platform::CommandLine(), c)) {
    case CommandLineResult::kEmpty:
      platform::MsgBox("本游戏需从游戏大厅中启动！", 0, "警告");
      platform::EndProgram(platform::kExitNotFromLobby, "no command line: the lobby starts the client with one");
      return;
    case CommandLineResult::kBad: StartupFailed(13, "the lobby's command line is not valid"); return;
    case CommandLineResult::kOk: break;
  }
  ApplyCommandLine(c);

  G_MatchType = GetMatchType(G_MatchID);
  ShowMainFormByMatchType();

  InitGoodsPicPath();
  if (!GetAllGoods()) {
    platform::MsgBox("请检查Korvani大厅配置文件！", 0, "警告");
    platform::EndProgram(platform::kExitNoGoodsCatalogue,
                         "the goods catalogue in the lobby's data folder " + c.baseFolder + " cannot be read");
    return;
  }
  LoadGoodsWindow();

  w.Sysmsg[0].Clear();
  w.Sysmsg[0].AddItem("正在连接服务器...");

  if (!BuildLoginFrame(c.account, c.password)) {
    StartupFailed(5, "the account or the password has a character that the login cannot carry");
    return;
  }
  c.password.clear();
  // The lobby's messages are heard only from the end of start-up on: a proxy that fails now
  // shows its message then, when the lobby's reconnect order can reach the client.
  HoldProxyFailureBox();
  ConnectToServer();

  if (!RestoreLobbyOrEnd(platform::kExitNoLobby, "no lobby window titled \"" + g_lobby_title + "\" is open")) return;
  w.form.Show();
  if (g_caption_flg) {
    w.form.SetCaption(g_caption_text);
    g_turn_secs = 1;
    g_fast_turn = kTrue;
  } else {
    g_lobby_title = "Korvani山庄";  // the lobby window's own caption
  }
  LayOutTableControls();
  InstallTableInput();
  custom[0].seat = 0;
  g_rejoined = kFalse;
  g_table_closed = kFalse;
  InstallTableWndProc();
  ReleaseProxyFailureBox();
}

void Form_Unload() {
  RemoveTableWndProc();
  ShutDownSound();
  UnloadOtherWindows();
  if (g_prop_state > 0) {
    int16_t code = 1;
    ExitPropDll(code);
  }
  ReleasePropDll();
  if (NetControlsExist()) {
    StopMasterTick();
    Net().TimerKeepAlive.SetEnabled(false);
  }
  UnloadMainForm();
  platform::ReleaseSingleInstance();
  platform::EndProgram();
}
