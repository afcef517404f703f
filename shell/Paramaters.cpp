/*
 * Gathers the separately named skater and board stats into four lists, so that a stat can be
 * fetched by a saved number. Awake builds the lists from whatever the single fields hold at that
 * moment, so a field changed afterwards does not reach its list. Readers then pass a list and a
 * number counted from 1 to at().
 */
#include "shell/Paramaters.h"

#include "platform/engine/Registry.h"

namespace tv {

void Paramaters::Awake() {
  // Position is meaning here: entry 0 belongs to number 1, so a swapped or missing name would
  // shift stats onto the wrong skater.
  SkinSpeed = {S1Speed, S2Speed,  S3Speed,  S4Speed,  S5Speed,  S6Speed,  S7Speed, S8Speed,
               S9Speed, S10Speed, S11Speed, S12Speed, S13Speed, S14Speed, S15Speed};
  SkinHeight = {S1Jump, S2Jump,  S3Jump,  S4Jump,  S5Jump,  S6Jump,  S7Jump, S8Jump,
                S9Jump, S10Jump, S11Jump, S12Jump, S13Jump, S14Jump, S15Jump};
  BoardSpeed = {B1Speed, B2Speed,  B3Speed,  B4Speed,  B5Speed,  B6Speed,  B7Speed, B8Speed,
                B9Speed, B10Speed, B11Speed, B12Speed, B13Speed, B14Speed, B15Speed};
  BoardAgility = {B1Agility,  B2Agility,  B3Agility,  B4Agility,  B5Agility,
                  B6Agility,  B7Agility,  B8Agility,  B9Agility,  B10Agility,
                  B11Agility, B12Agility, B13Agility, B14Agility, B15Agility};
}

int Paramaters::at(const std::vector<int>& list, int number) {
  // Checked first because front() on an empty vector is undefined; lists are empty until Awake has
  // run.
  if (list.empty()) return 0;
  // With 15 entries, 0 and 16 both read the first entry.
  if (number < 1 || number > static_cast<int>(list.size())) return list.front();
  // Number 4 reads index 3, so the default SkinSpeed gives 130.
  return list[static_cast<size_t>(number - 1)];
}

// The member's own name becomes the registered field name, so renaming a member also renames its
// field.
#define TV_STAT(name) t.field(#name, &Paramaters::name)
TV_COMPONENT(Paramaters) {
  TV_STAT(S1Speed); TV_STAT(S2Speed); TV_STAT(S3Speed); TV_STAT(S4Speed); TV_STAT(S5Speed);
  TV_STAT(S6Speed); TV_STAT(S7Speed); TV_STAT(S8Speed); TV_STAT(S9Speed); TV_STAT(S10Speed);
  TV_STAT(S11Speed); TV_STAT(S12Speed); TV_STAT(S13Speed); TV_STAT(S14Speed); TV_STAT(S15Speed);
  TV_STAT(S1Jump); TV_STAT(S2Jump); TV_STAT(S3Jump); TV_STAT(S4Jump); TV_STAT(S5Jump);
  TV_STAT(S6Jump); TV_STAT(S7Jump); TV_STAT(S8Jump); TV_STAT(S9Jump); TV_STAT(S10Jump);
  TV_STAT(S11Jump); TV_STAT(S12Jump); TV_STAT(S13Jump); TV_STAT(S14Jump); TV_STAT(S15Jump);
  TV_STAT(B1Speed); TV_STAT(B2Speed); TV_STAT(B3Speed); TV_STAT(B4Speed); TV_STAT(B5Speed);
  TV_STAT(B6Speed); TV_STAT(B7Speed); TV_STAT(B8Speed); TV_STAT(B9Speed); TV_STAT(B10Speed);
  TV_STAT(B11Speed); TV_STAT(B12Speed); TV_STAT(B13Speed); TV_STAT(B14Speed); TV_STAT(B15Speed);
  TV_STAT(B1Agility); TV_STAT(B2Agility); TV_STAT(B3Agility); TV_STAT(B4Agility);
  TV_STAT(B5Agility); TV_STAT(B6Agility); TV_STAT(B7Agility); TV_STAT(B8Agility);
  TV_STAT(B9Agility); TV_STAT(B10Agility); TV_STAT(B11Agility); TV_STAT(B12Agility);
  TV_STAT(B13Agility); TV_STAT(B14Agility); TV_STAT(B15Agility);
  t.field("SkinSpeed", &Paramaters::SkinSpeed);
  t.field("SkinHeight", &Paramaters::SkinHeight);
  t.field("BoardSpeed", &Paramaters::BoardSpeed);
  t.field("BoardAgility", &Paramaters::BoardAgility);
}
#undef TV_STAT

}  // namespace tv
