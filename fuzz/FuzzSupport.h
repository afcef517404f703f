/*
 * Gives the fuzz targets a private folder and two ways to use an input: written out as a file or
 * viewed as text.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tv::fuzz {

// One scratch folder per fuzzing process, reused by every input.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    // mkdtemp fills in the XXXXXX in place, so the path has to be a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tv-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

// Truncating keeps the tail of a longer earlier input out of this one.
inline void write(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Copies nothing, so the view must not outlive data.
inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tv::fuzz
