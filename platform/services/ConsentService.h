#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"

namespace tv {

class ConsentStorage;

enum class ConsentAnswer { Unanswered, No, Yes };

struct ConsentSection {
  std::string id;
  std::string title;
  std::string description;
  bool initiallyOn = true;
};

struct ConsentForm {
  std::vector<ConsentSection> sections;
  std::vector<std::string> privacyPolicyLinks;
};

// The consent component: whether consent rules apply to this player (a setting), the
// stored answer per section, and the dialog that asks for it (template "ConsentDialog").
class ConsentService : public EngineSystem {
 public:
  static constexpr int kOrder = 16;
  static constexpr const char* kFileName = "consent.db";

  explicit ConsentService(World& world);
  ~ConsentService() override;

  bool rulesApply() const { return rulesApply_; }
  void setRulesApply(bool apply) { rulesApply_ = apply; }

  ConsentAnswer answer(std::string_view section);
  void setAnswer(std::string_view section, bool yes);

  // Puts the dialog over everything; `closed` runs once the player has closed it and
  // the toggles' final positions are stored. One dialog at a time: a second call while
  // one is open is refused with a debug line.
  void showDialog(const ConsentForm& form, std::function<void()> closed);
  bool dialogOpen() const { return static_cast<bool>(dialog_); }

  // Opens a privacy page in the desktop's browser: https pages through the game's URL
  // opener, or a page shipped in the content folder; anything else is refused with a
  // debug line. A headless run opens nothing.
  void openLink(const std::string& url);

 private:
  ConsentStorage& storage();

  bool rulesApply_ = true;
  std::unique_ptr<ConsentStorage> storage_;
  ObjectHandle dialog_;
};

}  // namespace tv
