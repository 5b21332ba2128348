#include "results/hand_archive.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "media/ini.h"
#include "media/res_pic.h"
#include "platform/services.h"
#include "results/board_names.h"
#include "results/result_windows.h"

namespace {
// Key names carry one blank after each opening and before each closing parenthesis.
std::string Paren(int i) { return "( " + std::to_string(i) + " )"; }
std::string NameKey(int i) { return "name" + Paren(i); }
std::string PicKey(int i) { return "PicIndex" + Paren(i); }
std::string CountKey(int k) { return "count" + Paren(k); }
std::string LineKey(int k, int j) { return CountKey(k) + Paren(j); }
std::string ForeKey(int i) { return CountKey(i) + " ForeColor"; }
std::string IdColorKey(int i) { return CountKey(i) + " IdColor"; }

std::string Section(int16_t n) { return "juNum:" + std::to_string(n); }

// The number a stored value starts with, as the reader of whole numbers takes it; nothing when
// it starts with no digit (blanks and a sign may come first).
std::optional<int64_t> WholeNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') ++i;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  if (ec != std::errc() || end == text.data() + i) return std::nullopt;
  return v;
}

// A stored colour: a number 0 to &HFFFFFF.
std::optional<platform::Color> ColourOf(const std::string& text) {
  const auto v = WholeNumber(text);
  if (!v || *v < 0 || *v > 0xFFFFFF) return std::nullopt;
  return platform::Color(*v);
}

// A portrait index "0" to "19".
std::optional<int> PortraitOf(const std::string& text) {
  const auto v = WholeNumber(text);
  if (!v || *v < 0 || *v > 19) return std::nullopt;
  return int(*v);
}

// No list is restored with more lines than this: a count from a damaged file must not make the
// board build a million rows.
constexpr int64_t kMaxLines = 5000;
}  // namespace

std::string ScoreRecordPath() { return platform::UserDataFile("info.kv"); }

void SaveScoreRecord(int16_t n) {
  auto& b = score();
  std::vector<std::pair<std::string, std::string>> keys;
  for (int i = 0; i < 4; ++i) {
    keys.emplace_back(NameKey(i), g_board_seat[size_t(i)].name);
    keys.emplace_back(PicKey(i), g_board_seat[size_t(i)].picIndex);
  }
  for (int k = 0; k < 8; ++k) {
    const int count = b.State[k].ListCount();
    keys.emplace_back(CountKey(k), std::to_string(count));
    for (int j = 0; j < count; ++j) keys.emplace_back(LineKey(k, j), b.State[k].List(j));
  }
  for (int i = 0; i < 4; ++i) keys.emplace_back(ForeKey(i), std::to_string(b.State[i].ForeColor()));
  for (int i = 0; i < 4; ++i) keys.emplace_back(IdColorKey(i), std::to_string(b.ID[i].ForeColor()));
  classIniFile ini;
  ini.INIFileName(ScoreRecordPath());
  ini.WriteIniKeys(Section(n), keys);
}

void LoadScoreRecord(int16_t n) {
  if (n == 0) return;
  auto& b = score();
  classIniFile ini;
  ini.INIFileName(ScoreRecordPath());
  const std::string sec = Section(n);
  // The file is read twice in all (the fixed keys, then the lines), not once per key: a damaged
  // count would otherwise read a large archive tens of thousands of times.
  std::vector<std::string> keys;
  for (int i = 0; i < 4; ++i) keys.insert(keys.end(), {NameKey(i), PicKey(i), ForeKey(i), IdColorKey(i)});
  for (int k = 0; k < 8; ++k) keys.push_back(CountKey(k));
  const std::vector<std::string> fixed = ini.GetIniKeys(sec, keys);
  auto fixedOf = [&](const std::string& key) {
    return fixed[size_t(std::find(keys.begin(), keys.end(), key) - keys.begin())];
  };
  for (int i = 0; i < 4; ++i) {
    ShowBoardName(b.ID[i], fixedOf(NameKey(i)));
    if (const auto pic = PortraitOf(fixedOf(PicKey(i))))
      media::LoadResPic(g_avatar_pics[size_t(*pic)], "GIF", b.Tou[i]);
  }
  int64_t count = 0;  // a count that cannot be read keeps the one of the list before
  int counts[8];
  std::vector<std::string> lineKeys;
  for (int k = 0; k < 8; ++k) {
    if (const auto c = WholeNumber(fixedOf(CountKey(k)))) count = std::clamp<int64_t>(*c, 0, kMaxLines);
    counts[k] = int(count);
    for (int j = 0; j < counts[k]; ++j) lineKeys.push_back(LineKey(k, j));
  }
  const std::vector<std::string> lines = ini.GetIniKeys(sec, lineKeys);
  size_t next = 0;
  for (int k = 0; k < 8; ++k) {
    // Lines come back trimmed by the reader; an empty one shows as one blank.
    auto& list = b.State[k];
    list.Clear();
    for (int j = 0; j < counts[k]; ++j, ++next) list.AddItem(lines[next].empty() ? " " : lines[next]);
  }
  for (int i = 0; i < 4; ++i)
    if (const auto c = ColourOf(fixedOf(ForeKey(i)))) b.State[i].SetForeColor(*c);
  for (int i = 0; i < 4; ++i)
    if (const auto c = ColourOf(fixedOf(IdColorKey(i)))) b.ID[i].SetForeColor(*c);
}
