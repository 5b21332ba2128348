// The client's side of the props component: start and shutdown, the calls it hears, the label
// and system lines it shows, and the small routines the treasure boxes share.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/picture.h"
#include "platform/props_plugin.h"

// The component object while one exists (it may exist and not run); null otherwise.
platform::PropComponent* PropDll();
// True while the component may be called (g_prop_state > 0) and exists.
bool PropActive();

// Display width of a text: a double-byte GBK character counts 2, any other character 1.
int16_t TextByteLen(const std::string& text);
// Returns once ms milliseconds have passed, letting window events run meanwhile.
void DelayMs(int16_t ms);
// A system line of the component: into the chat history and, cut to 45 characters (in the
// caller's variable), into the two-line ticker. Unlike other system lines a blank one counts.
void AddPropSysMsg(std::string& text);
// The props label (kind-1 output): layout Width, Height, Left, Top; style interval ms, tick
// limit, font size, colour, alignment. With interval and limit of at least 1 it hides itself.
void ShowPropLabel(const std::string& text, const std::vector<int32_t>& layout, const std::vector<int32_t>& style);
// TimerProp's event: the label's timeout, or a step of the box count-up.
void TimerProp_Timer();

// The pictures of the box layout (null until the component gave them).
const platform::Picture& BaoClosedPic();
const platform::Picture& BaoOpenPic();

// The settlement of the hand the component held: the board is built and shown. Tests may watch
// each settlement through the observer (empty: nobody).
void SettlePropsHand();
void SetPropsSettleObserver(std::function<void()> observer);

// Treasure boxes.
void PlayBaoXiang();
void BaoCountdownStep();
void ImgProp_Click(int index);
void OpenChosenBao(int16_t box);
void OpenBao(int16_t box, bool toCentre, int16_t seat);
bool MoveBao(int32_t x1, int32_t y1, int32_t x2, int32_t y2, platform::Image& control);
void ShowBaoResult(int16_t step);
void BaoCountUpStep();
// Stops the countdown and the count-up; true when a box stage was under way (its hand is not
// settled yet).
bool StopBaoStage();
// The box images: 1 and up unloaded, 0 hidden and disabled.
void ClearBaoImages();
