#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/EngineSystem.h"

namespace tv {

class AudioDevice;
class AudioSource;
class Mixer;

// Every audio source of the world on one mixer and one sound device. The device is opened
// only with a window and only if the machine has one; otherwise the sources run on the
// same clock in silence. That clock (frame time, unaffected by the time scale) decides
// when a clip has ended in both cases, so the game behaves the same with and without sound.
class AudioSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 600;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  bool hasDevice() const { return device_ != nullptr; }
  // A mixer with no sound device, pulled by the caller (its mix()) in step with the loop:
  // what a player would hear, rendered where nothing can play it. With a device, its mixer.
  Mixer& mixWithoutDevice();
  const AudioDevice* device() const { return device_.get(); }
  SoundBank& bank() { return bank_; }
  size_t sourceCount() const { return sources_.size(); }
  // Clips kept until the mixer has let go of them.
  size_t retiredClips() const { return retired_.size(); }
  // The player's two volumes, 0..1, over every source's own volume.
  void setVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  // What the mixer is given for `source`.
  float heardVolume(const AudioSource& source) const;

  void beginFrame() override;
  void endFrame() override;
  void releaseUnusedAssets() override;

 private:
  friend class AudioSource;

  void add(AudioSource& source);
  void remove(AudioSource& source);
  // Sets the source's clip length, and its PCM when there is a device. Throws ContentError.
  void load(AudioSource& source);
  void played(AudioSource& source);
  void paused(AudioSource& source);
  void resumed(AudioSource& source);
  void stopped(AudioSource& source);
  // Keeps `clip` until the mixer has applied every command queued so far.
  void retire(std::shared_ptr<const AudioClip> clip);
  void collect();
  void reportOnce(const std::string& key, const std::string& message);

  SoundBank bank_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<AudioDevice> device_;  // closed first on the way out
  std::vector<AudioSource*> sources_;
  std::vector<int> freeVoices_;
  std::vector<std::pair<uint64_t, std::shared_ptr<const AudioClip>>> retired_;
  std::set<std::string> reported_;
  float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace tv
