// System lines, the word filter, the ticker and the history's wrapping.
#include "frame/chat_lines.h"

#include "frame/chat_fixture.h"

namespace {

using chattest::ChatTable;

TEST(FilterChatText, DeletesEachWordInListOrder) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"fuck", ""},
      {"abcfuckdef", "abcdef"},    // inside a longer word
      {"FUCK Shit", "FUCK Shit"},  // case-sensitive
      {"婊子养的狗", "狗"},        // the longer word goes first
      {"你这婊子", "你这"},
      {"他妈的他妈的", ""},  // every occurrence
      {"黄淫色", ""},        // a deletion that joins pieces into a later word takes it too
      {"婊淫子", "婊子"},    // ... but never into an earlier one
      {"好牌", "好牌"},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterChatText(c.in), c.out) << c.in;
}

TEST_F(ChatTable, SystemLinesFillTheTickerNewestBelow) {
  std::string blank = "   ";
  AddSysMsg(blank);
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"", ""}));

  AddSysMsg("一");
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"一", ""}));
  AddSysMsg("二");
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"一", "二"}));
  AddSysMsg("三");
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"二", "三"}));
  EXPECT_EQ(History(), (std::vector<std::string>{"一", "二", "三"}));
}

// The history wraps at 44 display columns (a double-byte character counts 2) and keeps every
// character; the ticker and the caller's text are cut to 45 characters, whatever their width.
TEST_F(ChatTable, HistoryWrapsAt44AndTickerCutsAt45) {
  struct Case {
    std::string text;
    std::vector<std::string> history;
  } cases[] = {
      {std::string(60, 'a'), {std::string(45, 'a'), " " + std::string(15, 'a')}},
      {[] {
         std::string s;
         for (int i = 0; i < 30; ++i) s += "中";
         return s;
       }(),
       {[] {
          std::string s;
          for (int i = 0; i < 23; ++i) s += "中";
          return s;
        }(),
        [] {
          std::string s = " ";
          for (int i = 0; i < 7; ++i) s += "中";
          return s;
        }()}},
      {"ab中文cd" + std::string(50, 'x'), {"ab中文cd" + std::string(37, 'x'), " " + std::string(13, 'x')}},
  };
  for (auto& c : cases) {
    Talk().Text1.Clear();
    std::string text = c.text;
    AddSysMsg(text);
    EXPECT_EQ(History(), c.history) << c.text;
    EXPECT_EQ(text, FirstChars(c.text, 45));
    EXPECT_EQ(Ticker()[1].empty() ? Ticker()[0] : Ticker()[1], FirstChars(c.text, 45));
  }
}

TEST_F(ChatTable, OwnNameReadsYouOnceExceptInSystemLines) {
  struct Case {
    std::string own, line, shown;
  } cases[] = {
      {"阿丽", "阿丽说道: 阿丽好", "你说道: 阿丽好"},
      {"阿丽", "小波对阿丽说 ：嗨", "小波对你说 ：嗨"},
      {"阿丽", "系统提示：阿丽离开", "系统提示：阿丽离开"},
      {"", "说道: 好", "说道: 好"},            // an empty own name replaces nothing
      {"阿丽", "阿丽说道: fuck", "你说道: "},  // and the filter runs after the name
  };
  for (auto& c : cases) {
    Talk().Text1.Clear();
    Detail[0].username = c.own;
    AddChatLine(c.line);
    EXPECT_EQ(History(), std::vector<std::string>{c.shown}) << c.line;
  }
}

}  // namespace
