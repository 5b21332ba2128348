// A decoded picture (GIF, PNG, JPEG, BMP), shared by value like the platform's picture objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Colours are numbers in the platform's BGR order: &H00BBGGRR.
using Color = uint32_t;
constexpr Color RGB(int r, int g, int b) { return Color(r & 0xFF) | Color(g & 0xFF) << 8 | Color(b & 0xFF) << 16; }

class Picture {
 public:
  Picture();
  // An undecodable buffer gives a null picture.
  static Picture FromBytes(const std::vector<uint8_t>& bytes);
  // Decodes a picture of at most maxWidth x maxHeight pixels: a larger one gives a null picture,
  // and the decoder is stopped before it allocates much more than such a picture takes (a few
  // bytes of header can ask for a picture of any size). `format` names the decoder ("gif");
  // empty: the content tells.
  static Picture FromBytesWithin(const std::vector<uint8_t>& bytes, int maxWidth, int maxHeight,
                                 const std::string& format = "");
  // Pixels as 0xAARRGGBB, row by row.
  static Picture FromArgb(int width, int height, const std::vector<uint32_t>& argb);

  bool IsNull() const;
  int Width() const;
  int Height() const;
  // 0xAARRGGBB of one pixel; 0 outside the picture.
  uint32_t Pixel(int x, int y) const;
  // A copy in which every pixel of exactly the key colour is transparent.
  Picture WithKeyColor(Color key) const;
  // A copy of part of the picture (clipped to it).
  Picture Crop(int x, int y, int w, int h) const;
  // Writes the picture as PNG (screenshots, review sheets).
  bool SavePng(const std::string& path) const;

  // The same decoded pixels (a shared copy).
  bool SameAs(const Picture& other) const { return impl_ == other.impl_; }

  struct Impl;
  const std::shared_ptr<const Impl>& impl() const { return impl_; }
  explicit Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

 private:
  std::shared_ptr<const Impl> impl_;
};

}  // namespace platform
