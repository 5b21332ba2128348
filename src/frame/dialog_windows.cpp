#include "frame/dialog_windows.h"

#include <memory>

namespace {
std::unique_ptr<ExitWindow> g_exit;
std::unique_ptr<RuleWindow> g_rule;
std::unique_ptr<TalkWindow> g_talk;

template <class W>
W& Loaded(std::unique_ptr<W>& w) {
  if (!w) w = std::make_unique<W>();
  return *w;
}
}  // namespace

ExitWindow& frmExit() { return Loaded(g_exit); }
bool frmExitLoaded() { return g_exit != nullptr; }
void UnloadFrmExit() { g_exit.reset(); }

RuleWindow& frmrule() { return Loaded(g_rule); }
bool frmruleLoaded() { return g_rule != nullptr; }
void UnloadFrmrule() { g_rule.reset(); }

TalkWindow& Talk() { return Loaded(g_talk); }
bool TalkLoaded() { return g_talk != nullptr; }
void UnloadTalk() { g_talk.reset(); }
