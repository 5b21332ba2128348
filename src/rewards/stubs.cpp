// Stand-ins until the props component is built.
#include "core/globals.h"
#include "rewards/rewards_services.h"

void PropDll_Rec_MSG(Frame&) {}
void PropDll_rec_state(int16_t, bool, int16_t) {}
void ExitPropDll(int16_t&) {
  if (g_prop_state < 1) return;
  g_prop_state = 0;
  g_prop_poll = kFalse;
}
void PropDll_ClearUser(int16_t) {}
void ResetPropShow() {}
void PropDll_SetKeyDown(int) {}
// No component object is ever created yet: every call that needs one is skipped.
bool PropDllExists() { return false; }
void InitPropDll() {}
bool PropDll_SetUserinfo(const PlayerDetail&, const std::string&, uint8_t, int16_t) { return true; }
void PropDll_Ainit(const std::string&) {}
