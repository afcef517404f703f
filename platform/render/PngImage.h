#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// An 8-bit RGBA picture, rows top to bottom, read from and written to PNG files.
class PngImage {
 public:
  PngImage() = default;
  PngImage(int width, int height, std::vector<uint8_t> rgba);

  // Throws std::runtime_error naming the file when it cannot be read or is no PNG.
  static PngImage load(const std::string& path);
  // Throws std::runtime_error naming the file when it cannot be written.
  void save(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  std::vector<uint8_t>& rgba() { return rgba_; }
  // Channel values of one pixel, x from the left and y from the top.
  const uint8_t* pixel(int x, int y) const {
    return &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace tv
