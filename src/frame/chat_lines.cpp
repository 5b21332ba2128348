/*
 * Feeds the chat history and the two-line ticker. System lines and received chat lines both go
 * into the talk window's list, scrolled to the newest entry, and then into the ticker boxes
 * Sysmsg(0) and Sysmsg(1), cut to 45 UTF-8 characters. Received lines also have the receiver's own
 * name replaced and pass through the word filter; system lines skip both steps.
 */
#include "frame/chat_lines.h"

#include <array>

#include "core/globals.h"
#include "frame/talk_window.h"
#include "media/small_routines.h"
#include "platform/text.h"
#include "table/main_form.h"

namespace {
constexpr int16_t kHistoryWidth = 44;  // display columns, a double-byte character counting 2
constexpr size_t kTickerChars = 45;

// Four persons' names first, then the words. Order matters: "婊子养的" must go before "婊子" can
// take part of it.
constexpr std::array<const char*, 15> kFilterWords = {"赵无名", "钱不多", "孙有才", "李大嘴",   "法轮功",
                                                      "他妈的", "她妈的", "它妈的", "婊子养的", "婊子",
                                                      "淫",     "色情",   "黄色",   "shit",     "fuck"};

void AddToHistory(const std::string& text) {
  auto& list = Talk().Text1;
  AddWrappedText(list, text, kHistoryWidth);
  if (list.ListCount() > 0) list.SetTopIndex(list.ListCount() - 1);
}

bool IsBlank(const std::string& text) {
  for (char c : text)
    if (c != ' ') return false;
  return true;
}
}  // namespace

std::string FirstChars(const std::string& text, size_t n) {
  const auto chars = platform::Utf8Chars(text);
  std::string out;
  for (size_t i = 0; i < chars.size() && i < n; ++i) out += chars[i];
  return out;
}

std::string FilterChatText(const std::string& text) {
  std::string s = text;
  for (const char* word : kFilterWords) {
    const std::string w(word);
    // After each erase, the search resumes at the same place, so text joined by the erase is
    // checked again. Example: "淫淫" loses the first at 0, and the second, now at 0, is found next.
    for (size_t p = s.find(w); p != std::string::npos; p = s.find(w, p)) s.erase(p, w.size());
  }
  return s;
}

void AddTickerLine(const std::string& line) {
  auto& box = MainForm().Sysmsg;
  // When both boxes hold a line, the lower one moves up and the new line goes below. When only the
  // top holds one, the new line goes below; when the top is empty, the new line goes on top.
  // Example: after A, B, C the ticker shows B above C.
  if (box[1].ListCount() > 0) {
    const std::string up = box[1].List(0);
    box[0].Clear();
    box[0].AddItem(up);
    box[1].Clear();
    box[1].AddItem(line);
  } else if (box[0].ListCount() > 0) {
    box[1].Clear();
    box[1].AddItem(line);
  } else {
    box[0].Clear();
    box[0].AddItem(line);
  }
}

void AddSysMsg(std::string& text) {
  // Blank means empty or made only of ' ' characters.
  if (IsBlank(text)) return;
  AddToHistory(text);
  text = FirstChars(text, kTickerChars);
  AddTickerLine(text);
}

void AddChatLine(const std::string& received) {
  std::string line = received;
  // A player reads its own name as "你"; lines of the system keep every name.
  const std::string& own = Detail[0].username;
  // rfind with position 0 tests whether the line starts with "系统提示". Only the first occurrence of
  // the own name is replaced.
  if (!own.empty() && line.rfind("系统提示", 0) != 0) {
    const size_t p = line.find(own);
    if (p != std::string::npos) line.replace(p, own.size(), "你");
  }
  line = FilterChatText(line);
  AddToHistory(line);
  AddTickerLine(FirstChars(line, kTickerChars));
}
