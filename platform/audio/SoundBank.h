#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace tv {

class Content;

// The game's synthesised sounds by name (content/sounds/NAME.json), each rendered once and
// kept while anything holds it.
class SoundBank {
 public:
  static constexpr int kSampleRate = 48000;

  explicit SoundBank(Content& content) : content_(content) {}

  // Renders on first use. Throws ContentError for a missing or broken description.
  std::shared_ptr<const AudioClip> clip(std::string_view name);
  // The clip's length in seconds without rendering it (for runs without sound).
  double length(std::string_view name);
  // Drops rendered clips nothing else holds.
  void releaseUnused();
  size_t renderedCount() const { return clips_.size(); }

 private:
  Content& content_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::map<std::string, double, std::less<>> lengths_;
};

}  // namespace tv
