// Lines of the chat history and the two-line system ticker: system lines of every subsystem,
// received chat lines, and the word filter that both pass through.
#pragma once
#include <string>

// Adds a system line: a blank text does nothing; otherwise the text goes to the chat history
// (wrapped at 44 display columns) and, cut to its first 45 characters, to the ticker. The text
// comes back cut to 45 characters.
void AddSysMsg(std::string& text);
inline void AddSysMsg(std::string&& text) { AddSysMsg(text); }

// A received chat line (the receive step's last step): the receiver's own name read as "你"
// (once, not in lines of the system), filtered, into the history and the ticker.
void AddChatLine(const std::string& line);

// The text with every filter word deleted, word by word in the list's order, case-sensitive.
std::string FilterChatText(const std::string& text);

// The ticker rule: the newest line goes below the one before it; a new line pushes the lower
// line up. Each box holds one line.
void AddTickerLine(const std::string& line);

// The text cut to its first n characters.
std::string FirstChars(const std::string& text, size_t n);
