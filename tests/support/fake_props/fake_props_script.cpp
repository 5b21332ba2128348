/*
 * Keeps one script for the whole process, which the fake component reads and writes, along with a
 * reset to the defaults and a prefix filter over the heard calls.
 */
#include "fake_props_script.h"

FakePropsScript& FakeProps() {
  static FakePropsScript s;
  return s;
}

void ResetFakeProps() { FakeProps() = FakePropsScript{}; }

std::vector<std::string> FakePropsScript::Calls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}
