/*
 * Holds the spellings of the keys under which progress and settings are saved, so that code naming
 * a key shares one constant instead of repeating the text. Single values are read by their key
 * alone, while members of a family get theirs from numbered(), which joins a stem and a number. A
 * changed spelling would not fail to compile; it would just stop matching what saved games hold.
 */
#pragma once

#include <string>
#include <string_view>

// The saved-progress key vocabulary. Keys are case-sensitive and spelled exactly as saved
// games already hold them; numbered families are a stem plus an unpadded decimal number.
namespace tv::keys {

inline constexpr std::string_view Syokai = "Syokai";
inline constexpr std::string_view Now = "Now";
inline constexpr std::string_view PorM = "PorM";
inline constexpr std::string_view SNow = "SNow";
inline constexpr std::string_view Mission = "Mission";
inline constexpr std::string_view Sow = "Sow";
inline constexpr std::string_view SorM = "SorM";
inline constexpr std::string_view SSNow = "SSNow";
inline constexpr std::string_view Tuto = "Tuto";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Skin = "Skin";
inline constexpr std::string_view Board = "Board";
inline constexpr std::string_view MaxTrick = "MaxTrick";
inline constexpr std::string_view BEST = "BEST";
inline constexpr std::string_view WR = "WR";
inline constexpr std::string_view BESTB = "BESTB";
inline constexpr std::string_view WRB = "WRB";
inline constexpr std::string_view BS = "BS";
inline constexpr std::string_view WS = "WS";
inline constexpr std::string_view TryB = "TryB";
inline constexpr std::string_view Reload = "Reload";
inline constexpr std::string_view Daily = "Daily";
inline constexpr std::string_view DRCount = "DRCount";
inline constexpr std::string_view TCount = "TCount";
// Inverted flag: 0 means sound on, and SoundController drops its cues for a nonzero value.
inline constexpr std::string_view SE = "SE";
// Written by SoundController::Awake: 1 when it starts source 0, 0 when sound is off.
inline constexpr std::string_view BGMSintyoku = "BGMSintyoku";

// Stems of the numbered families.
inline constexpr std::string_view SkinStem = "Skin";
// Same text as Board, but the family keys carry a number: "Board" and "Board3" are separate
// entries.
inline constexpr std::string_view BoardStem = "Board";
inline constexpr std::string_view SkinAdsStem = "SkinAds";
inline constexpr std::string_view TrickStem = "Trick";
inline constexpr std::string_view TrickSetStem = "TrickSet";

// "Skin" + 3 is "Skin3".
inline std::string numbered(std::string_view stem, int n) {
  // The number is not checked, so 0 gives "Skin0".
  return std::string(stem) + std::to_string(n);
}

}  // namespace tv::keys
