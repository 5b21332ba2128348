// The script of the fake props component: what its calls answer and the list of the calls it
// heard. A shared library of its own, so that the test program and the fake plug-in loaded by the
// client see the one script.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/props_plugin.h"

struct FakePropsScript {
  // Answers. Initdll takes the front of initResults while there is one, else 1.
  std::deque<int32_t> initResults;
  std::string keyToWrite = "fake-key";
  int32_t baoResult = 1;
  platform::PropBoxLayout layout;
  int16_t userinfoResult = -1;
  std::deque<platform::PropOutput> outputs;
  // GetScoreInfo takes the front of scoreResults while there is one, else scoreResult, and fills
  // `score` when it answers 1.
  std::deque<int32_t> scoreResults;
  int32_t scoreResult = 1;
  platform::PropScore score;
  // Runs inside every GetSendBuff, before the output is handed over.
  std::function<void()> onGetSendBuff;

  // What was heard, one line a call: "Initdll <account> <mode> <setting>", "GetBaoInfo",
  // "SetUserinfo <nickname> <seat name> <seat bit> <position> <vip 0/1> <sex> <tag> <figure>",
  // "rec_state <kind> <flag 0/1> <position>", "ClearUser <p>", "Ainit <name>", "Rec_MSG <cmd>",
  // "CheckSendBuff", "GetSendBuff", "InitShowEnd", "GetScoreInfo", "ShowGif <n> <0/1>",
  // "InitShowNext <0/1>", "SetKeyDown <k>", "setbankstate <s>", "FixBuffPos",
  // "UpdataMyProp <0/1>", "InitExit <code>", "destroyed".
  std::vector<std::string> calls;
  std::vector<std::vector<uint8_t>> frames;  // every Rec_MSG frame, as handed over
  int made = 0;                              // components made

  // The calls heard that start with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const;
};

FakePropsScript& FakeProps();
void ResetFakeProps();
