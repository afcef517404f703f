/*
 * Looks sounds up by name, rendering or measuring each from its JSON description on first request.
 * Lengths sit in their own map, so they remain known after releaseUnused() has dropped the clip.
 */
#include "platform/audio/SoundBank.h"

#include <iterator>

#include "platform/audio/SoundSynth.h"
#include "platform/engine/Content.h"

namespace tv {

std::shared_ptr<const AudioClip> SoundBank::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const json& doc = content_.document("sounds", name);
  auto clip = std::make_shared<AudioClip>(
      SoundSynth::render(doc, content_.pathOf("sounds", name), kSampleRate));
  clip->name = std::string(name);
  lengths_[std::string(name)] = clip->length();
  return clips_.emplace(std::string(name), std::move(clip)).first->second;
}

double SoundBank::length(std::string_view name) {
  if (auto it = lengths_.find(name); it != lengths_.end()) return it->second;
  const json& doc = content_.document("sounds", name);
  const double seconds = SoundSynth::length(doc, content_.pathOf("sounds", name), kSampleRate);
  lengths_.emplace(std::string(name), seconds);
  return seconds;
}

void SoundBank::releaseUnused() {
  // A count of 1 means the map holds the last reference; erase() returns the following entry,
  // which keeps the walk valid.
  for (auto it = clips_.begin(); it != clips_.end();)
    it = it->second.use_count() == 1 ? clips_.erase(it) : std::next(it);
}

}  // namespace tv
