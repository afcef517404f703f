/*
 * Tells which type a saved key holds, or that the game does not know it. prefKind tries the one
 * text key first, then the two lists of exact names, and last the numbered families, where a stem
 * is followed by a number. runPrefs uses the answer to refuse unknown keys and values of the wrong
 * type.
 */
#include "app/PrefsKeys.h"

#include <array>

#include "shell/DesktopSettings.h"
#include "shell/Keys.h"

namespace tv {

namespace {

// An integer key left out of this list, and of the two below, counts as unknown and can be set
// only with --force.
constexpr std::array kIntegerKeys = {
    keys::Syokai, keys::Now,        keys::PorM, keys::SNow,   keys::Mission, keys::Sow,
    keys::SorM,   keys::SSNow,      keys::Tuto, keys::Coin,   keys::Coins,   keys::Skin,
    keys::Board,  keys::MaxTrick,   keys::BEST, keys::WR,     keys::BESTB,   keys::WRB,
    keys::BS,     keys::WS,         keys::TryB, keys::Reload, keys::DRCount, keys::TCount,
    keys::SE,     keys::BGMSintyoku};

// The desktop program's own settings, beside the game's keys.
constexpr std::array kDesktopKeys = {DesktopSettings::kFullscreenKey, DesktopSettings::kVSyncKey,
                                     DesktopSettings::kMusicKey, DesktopSettings::kEffectsKey};

constexpr std::array kIntegerStems = {keys::SkinAdsStem, keys::SkinStem, keys::BoardStem,
                                      keys::TrickSetStem, keys::TrickStem};

// The families' numbers are small and written unpadded: "Skin3", never "Skin03".
bool unpaddedNumber(std::string_view s) {
  // Accepts 0 to 99: "0" and "42" pass, "03" and "100" do not.
  if (s.empty() || s.size() > 2 || (s.size() > 1 && s[0] == '0')) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<PrefKind> prefKind(std::string_view key) {
  if (key == keys::Daily) return PrefKind::String;
  for (std::string_view k : kIntegerKeys)
    if (key == k) return PrefKind::Integer;
  for (std::string_view k : kDesktopKeys)
    if (key == k) return PrefKind::Integer;
  // The stem alone leaves an empty rest and does not match; "Skin3" leaves "3" and does.
  for (std::string_view stem : kIntegerStems)
    if (key.starts_with(stem) && unpaddedNumber(key.substr(stem.size()))) return PrefKind::Integer;
  return std::nullopt;
}

}  // namespace tv
