/*
 * Moves pictures between PNG files and tightly packed RGBA memory through libpng's simplified API.
 * Loading reads the header, fixes the output format, checks the dimensions and only then allocates
 * and decodes. libpng failures become exceptions carrying its message, and the guard frees its
 * state as they unwind.
 */
#include "platform/render/PngImage.h"

#include <cstring>
#include <stdexcept>

#include <png.h>

namespace tv {

namespace {

// The simplified libpng API keeps its state in a png_image that must be freed on
// every path out.
class PngImageGuard {
 public:
  PngImageGuard() {
    // libpng expects a zeroed structure with its version set; the null state pointer also lets the
    // destructor run when nothing was opened.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImageGuard() { png_image_free(&image); }
  PngImageGuard(const PngImageGuard&) = delete;
  PngImageGuard& operator=(const PngImageGuard&) = delete;
  png_image image;
};

}  // namespace

PngImage::PngImage(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  // Negative sides need their own test: -1 by -2 would wrap round to 8 bytes and match such a
  // buffer.
  if (width < 0 || height < 0 || rgba_.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("PngImage: pixel buffer does not match its size");
}

PngImage PngImage::load(const std::string& path) {
  PngImageGuard g;
  if (!png_image_begin_read_from_file(&g.image, path.c_str()))
    throw std::runtime_error("cannot read the PNG " + path + ": " + g.image.message);
  g.image.format = PNG_FORMAT_RGBA;
  // Content pictures larger than this are a mistake, not a texture.
  if (g.image.width > 8192 || g.image.height > 8192)
    throw std::runtime_error("the PNG " + path + " is larger than 8192 pixels a side");
  // The size follows from the format set above, so that must come first; at 8192 by 8192 it is 256
  // MiB.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(g.image));
  if (!png_image_finish_read(&g.image, nullptr, pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot decode the PNG " + path + ": " + g.image.message);
  return PngImage(static_cast<int>(g.image.width), static_cast<int>(g.image.height),
                  std::move(pixels));
}

void PngImage::save(const std::string& path) const {
  if (empty()) throw std::runtime_error("no picture to write to " + path);
  PngImageGuard g;
  g.image.width = static_cast<png_uint_32>(width_);
  g.image.height = static_cast<png_uint_32>(height_);
  g.image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&g.image, path.c_str(), 0, rgba_.data(), 0, nullptr))
    throw std::runtime_error("cannot write the PNG " + path + ": " + g.image.message);
}

}  // namespace tv
