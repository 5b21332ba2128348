/*
 * Holds one phrase window and one emoticon picker, each loaded on first use; the Loaded tests let
 * callers such as imgword2_Click hide an open window without creating it.
 */
#include "frame/chat_windows.h"

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
platform::LazyWindow<PhraseWindow> phrase_window("huifu", kRankHuifu);
platform::LazyWindow<PickerWindow> picker_window("frmBiaoqing", kRankFrmBiaoqing);
}  // namespace

PhraseWindow& huifu() { return phrase_window(); }
bool huifuLoaded() { return phrase_window.Loaded(); }
void UnloadHuifu() { phrase_window.Unload(); }

PickerWindow& frmBiaoqing() { return picker_window(); }
bool frmBiaoqingLoaded() { return picker_window.Loaded(); }
void UnloadFrmBiaoqing() { picker_window.Unload(); }
