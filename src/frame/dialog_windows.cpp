/*
 * Holds the quit dialog, the rules window and the chat history, each loaded on first use. The
 * accessor loads its window, the Loaded test only reports, and Unload releases it.
 */
#include "frame/dialog_windows.h"

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
platform::LazyWindow<ExitWindow> exit_window("frmExit", kRankFrmExit);
platform::LazyWindow<RuleWindow> rule_window("frmrule", kRankFrmrule);
platform::LazyWindow<TalkWindow> talk_window("Talk", kRankTalk);
}  // namespace

ExitWindow& frmExit() { return exit_window(); }
bool frmExitLoaded() { return exit_window.Loaded(); }
void UnloadFrmExit() { exit_window.Unload(); }

RuleWindow& frmrule() { return rule_window(); }
bool frmruleLoaded() { return rule_window.Loaded(); }
void UnloadFrmrule() { rule_window.Unload(); }

// Chat_KeyPress checks TalkLoaded before clearing a long history, so a key press never creates the
// window just to empty it.
TalkWindow& Talk() { return talk_window(); }
bool TalkLoaded() { return talk_window.Loaded(); }
void UnloadTalk() { talk_window.Unload(); }
