#include "frame/chat_receive.h"

#include "core/globals.h"
#include "frame/chat_lines.h"
#include "frame/emoticons.h"
#include "frame/phrase_window.h"
#include "frame/speak_boxes.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "table/main_form.h"

namespace {
constexpr int16_t kFlashSteps = 8;

void Flash(const ReceivedChat& c) {
  if (c.rel > 0) g_chat_blink = kFlashSteps;
}

void TextLine(const ReceivedChat& c) {
  AddChatLine(c.line);
  Flash(c);
}

// The phrase in the bubble of `slot`, spoken with the profile of `speaker` on the named seat's
// channel. Seated players (path A) need a hand dealt at this table; a spectator does not.
void Phrase(const ReceivedChat& c, bool seated) {
  const std::string phrase = PhraseOf(c.kind, c.number);
  const int slot = seated ? c.rel : c.named;
  if (phrase.empty() || MainForm().form.WindowState() != 0 || (seated && !g_table_started)) return;
  NewSpeakBox(c.named);
  MainForm().Chat.SetFocus();
  if (SpeakBoxWindow* box = FindSpeakBox(slot)) {
    box->showMe(slot, phrase, 210, 8, 4, 2000);
    box->form.SetVisible(true);
  }
  if (g_sound_flg) {
    const PlayerDetail& who = Detail[size_t(slot)];
    const std::string kindMark = c.kind == 1 ? "0010" : seated ? "a" : "0020";
    PlaySeatVoice(VoiceFile(who, kindMark + std::to_string(c.number) + ".wav"), int16_t(c.named));
  }
}

void Emoticon(const ReceivedChat& c, bool seated) {
  if (c.named == 0) AddSysMsg("您使用动态表情，消耗50金币!");
  if (!seated && c.named == 0) return;
  ShowEmoticon(c.number, c.named);
  if (c.number >= 1 && c.number <= 18) Flash(c);
}
}  // namespace

void ShowReceivedChat(const ReceivedChat& c) {
  const bool seated = custom[0].seat != 0;
  if (!seated && c.rel != 0) {  // watching: a frame of any seat but the watched one is a line
    TextLine(c);
    return;
  }
  switch (c.kind) {
    case 1:
    case 2:
      Phrase(c, seated);
      TextLine(c);
      break;
    case 3: Emoticon(c, seated); break;
    default: TextLine(c); break;
  }
}

void ChatButtonBlinkStep() {
  auto& w = MainForm();
  if (!w.AnNiu.Exists(1)) return;
  if (g_chat_blink > 0) {
    --g_chat_blink;
    media::LoadResPic(g_annu_pics[g_chat_blink % 2 == 0 ? 3 : 2], "GIF", w.AnNiu[1]);
  } else {
    media::LoadResPic(g_annu_pics[2], "GIF", w.AnNiu[1]);
  }
}
