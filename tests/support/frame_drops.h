// Dropped frames in tests. The test main fails every test in which a received frame is dropped
// (its fields failed the frame reader's checks), unless the test holds an ExpectFrameDrops,
// which records the drops instead for the test to look at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ExpectFrameDrops {
 public:
  ExpectFrameDrops();
  ~ExpectFrameDrops();
  ExpectFrameDrops(const ExpectFrameDrops&) = delete;
  ExpectFrameDrops& operator=(const ExpectFrameDrops&) = delete;

  struct Drop {
    uint8_t cmd;
    std::string why;
  };
  const std::vector<Drop>& Drops() const { return drops_; }
  int Count() const { return int(drops_.size()); }

  // The hook the test main installs before every test.
  static void OnDrop(uint8_t cmd, const std::string& why);

 private:
  std::vector<Drop> drops_;
};
