// Opening a list of all eighteen languages (the chat's translations, an alliance's language): the language chosen
// so far and what runs with the one applied.
#pragma once

#include <cstdint>
#include <functional>

namespace orbisk {

struct LanguageChoice {
  // A LanguageKind value; the list's choice as the player picks.
  std::int32_t Selected = 0;
  std::function<void(std::int32_t)> OnSelectAction;
};

}  // namespace orbisk
