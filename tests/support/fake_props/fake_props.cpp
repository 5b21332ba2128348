// The scriptable fake props component: answers from FakeProps(), logs every call there.
#include <QObject>

#include "fake_props_script.h"
#include "platform/props_plugin_qt.h"

namespace {
// Call lines show a flag as "1" or "0", as in "ShowGif 3 1".
std::string B(bool v) { return v ? "1" : "0"; }
void Log(const std::string& line) { FakeProps().calls.push_back(line); }

// Every override first appends its line to FakeProps().calls and then answers from that shared
// script, so a test sets the answers before the client calls and reads the lines afterwards.
class FakeComponent : public platform::PropComponent {
 public:
  // Making a component writes no call line; only `made` counts it, while destruction logs
  // "destroyed".
  FakeComponent() { ++FakeProps().made; }
  ~FakeComponent() override { Log("destroyed"); }
  int32_t Initdll(const std::string& account, std::string& key, const std::string&, uint64_t, const std::string&,
                  int16_t layoutMode, int16_t setting) override {
    // Only the account, layout mode and setting are logged; the other three arguments are ignored.
    Log("Initdll " + account + " " + std::to_string(layoutMode) + " " + std::to_string(setting));
    auto& s = FakeProps();
    int32_t r = 1;
    // Queued results are used up one per call: with initResults {0, 1} the calls answer 0, then 1,
    // then the default 1 from then on.
    if (!s.initResults.empty()) {
      r = s.initResults.front();
      s.initResults.pop_front();
    }
    // The key is overwritten with keyToWrite whatever result is returned.
    key = s.keyToWrite;
    return r;
  }
  int32_t GetBaoInfo(platform::PropBoxLayout& layout) override {
    Log("GetBaoInfo");
    // The layout is copied even when baoResult reports a failure.
    layout = FakeProps().layout;
    return FakeProps().baoResult;
  }
  int16_t SetUserinfo(const platform::PropPlayer& p) override {
    Log("SetUserinfo " + p.nickname + " " + p.seatName + " " + std::to_string(p.seatBit) + " " +
        std::to_string(p.position) + " " + B(p.vip) + " " + std::to_string(p.sex) + " " + p.tag + " " + p.figure);
    return FakeProps().userinfoResult;
  }
  void rec_state(int16_t kind, bool flag, int16_t position) override {
    Log("rec_state " + std::to_string(kind) + " " + B(flag) + " " + std::to_string(position));
  }
  void ClearUser(int16_t p) override { Log("ClearUser " + std::to_string(p)); }
  void Ainit(const std::string& name) override { Log("Ainit " + name); }
  void Rec_MSG(const std::vector<uint8_t>& frame) override {
    // Logs the byte at index 3 as a number, or -1 when the frame has at most three bytes, as in
    // "Rec_MSG 7"; the whole frame is kept in `frames` either way.
    Log("Rec_MSG " + std::to_string(frame.size() > 3 ? frame[3] : -1));
    FakeProps().frames.push_back(frame);
  }
  int32_t CheckSendBuff() override {
    Log("CheckSendBuff");
    // Reports how many outputs are queued without taking any.
    return int32_t(FakeProps().outputs.size());
  }
  void GetSendBuff(platform::PropOutput& out) override {
    Log("GetSendBuff");
    auto& s = FakeProps();
    // The hook runs before the empty check, so an output it queues is handed over by this same
    // call.
    if (s.onGetSendBuff) s.onGetSendBuff();
    // With nothing queued, `out` is left as the caller passed it.
    if (s.outputs.empty()) return;
    out = s.outputs.front();
    s.outputs.pop_front();
  }
  void InitShowEnd() override { Log("InitShowEnd"); }
  int32_t GetScoreInfo(platform::PropScore& score) override {
    Log("GetScoreInfo");
    auto& s = FakeProps();
    int32_t r = s.scoreResult;
    if (!s.scoreResults.empty()) {
      r = s.scoreResults.front();
      s.scoreResults.pop_front();
    }
    // The score is filled only on 1: with scoreResults {0} and scoreResult 1, the first call
    // answers 0 and leaves `score` alone, and the next answers 1 and fills it.
    if (r == 1) score = s.score;
    return r;
  }
  void ShowGif(int16_t n, bool on) override { Log("ShowGif " + std::to_string(n) + " " + B(on)); }
  void InitShowNext(bool on) override { Log("InitShowNext " + B(on)); }
  void SetKeyDown(int16_t k) override { Log("SetKeyDown " + std::to_string(k)); }
  void setbankstate(int16_t s) override { Log("setbankstate " + std::to_string(s)); }
  void FixBuffPos() override { Log("FixBuffPos"); }
  void UpdataMyProp(bool on) override { Log("UpdataMyProp " + B(on)); }
  void InitExit(int16_t code) override { Log("InitExit " + std::to_string(code)); }
};
}  // namespace

class FakePropsPlugin : public QObject, public platform::PropComponentFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID MJ_PROP_COMPONENT_IID)
  Q_INTERFACES(platform::PropComponentFactory)

 public:
  // Each Create makes a fresh component, which raises `made` by one.
  std::unique_ptr<platform::PropComponent> Create() override { return std::make_unique<FakeComponent>(); }
};

#include "fake_props.moc"
