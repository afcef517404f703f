#pragma once

#include <string>
#include <string_view>

namespace tv {

inline constexpr std::string_view kStoreFileName = "progress.db";

// Where saved progress lives: $XDG_DATA_HOME/tarvello, else $HOME/.local/share/tarvello,
// else ./tarvello-data.
std::string defaultDataDir();

}  // namespace tv
