// Speech bubbles: small borderless windows over the table window, shaped by their picture, that
// fade in, stay, fade out and are then parked off-screen at opacity 0 (not mapped) for the next
// use; they never take the keys. Eight slots, one window each: 0-3 the quick-phrase bubbles of the
// four relative seats (each with its own design picture and a phrase label), 4-7 the score
// bubbles (relative seat + 4) whose picture the caller paints; those slide a short way while they
// show. Every bubble window is captioned "speakbox" and tagged "speak" followed by its slot.
#pragma once
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/timer.h"

struct SpeakBoxWindow {  // frmSpeakBox
  platform::Form form;
  std::string Tag;
  platform::Label labPhrase{&form};
  platform::Timer tmrFadeIn;

  // The fade of one showing (16-bit like the design's counters; the callers' values stay far
  // below their range): counter grows by fadeIn per step; the opacity follows it up to below
  // perc, holds until counter passes perc + showTime, then falls by fadeOut per step.
  int16_t slot = 0;
  int16_t counter = 0;
  int16_t perc = 0;
  int16_t fadeIn = 0;
  int16_t fadeOut = 0;
  int16_t showTime = 0;
  uint32_t slideStamp = 0;  // millisecond tick of the last slide step; 0 stops the slide
  int32_t opacity = 0;      // last opacity applied (for tests; the window shows it)

  SpeakBoxWindow();
  // Moves the window to the slot's place (a slot outside 0-7 leaves it where it is), sets the
  // phrase and starts the fade from 0. It does not show the window: callers make it visible
  // right after.
  void showMe(int seat, const std::string& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut, int16_t showTime);
  // One step of the fade (and of the slide, for slots 4-7).
  void FadeStep();

 private:
  void OnFadeTimer();
  int64_t fadeStartMs_ = 0;
  int64_t stepsDone_ = 0;
};

// Makes sure the slot has its window. Slots 0-3 take their design picture (picture ignored);
// slots 4-7 take the picture, and an existing window of such a slot is re-shaped to it. A new
// window is parked at its first parking place, made topmost and shown (off-screen, at opacity 0).
void NewSpeakBox(int slot, const platform::Picture& picture = platform::Picture());
// The window tagged "speak" & slot; null when the slot has none.
SpeakBoxWindow* FindSpeakBox(int slot);
// Gives an existing window a new picture, size and region (the pixels that differ from the key
// colour; key 0 takes the colour of the top-left pixel).
void ReShapeForm(SpeakBoxWindow& w, const platform::Picture& picture, platform::Color keyColour);
// Constant whole-window opacity 0-255; other values change nothing.
void SetWindowAlpha(SpeakBoxWindow& w, int alpha);
void SetTopMost(SpeakBoxWindow& w, bool onTop);

// Open bubble windows.
int SpeakBoxCount();
// Unloads every open window whose caption is "speakbox".
void UnloadSpeakBoxes();

// Gives the hand results their score bubbles (slots 4-7) through these windows.
void InstallSpeakBoxHooks();
