#pragma once

#include <optional>
#include <string_view>

namespace tv {

// The kind of every key the game keeps in its saved progress, so that a hand edit cannot
// store what the game would read as 0.
enum class PrefKind { Integer, String };

// Known keys and the numbered families ("Skin3", "TrickSet1"); nullopt for an unknown key.
std::optional<PrefKind> prefKind(std::string_view key);

}  // namespace tv
