// The prize chests' lists by the chest each opens on, its first (a prize popup shows and claims the first of its
// list): what joins the lists that the popup is asked to show while it shows or waits, each chest once.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// Two lists open on the same chest when their first chests' ids are equal or both lack one; a list without a first
// chest opens on none.
bool OpensOnTheSameChest(const Ref<UserCustomPrizesList>& a, const Ref<UserCustomPrizesList>& b);
// Adds `list` to `lists` in place of the one that opens on the same chest (the newer state of that chest), else last.
void KeepPrizeList(std::vector<Ref<UserCustomPrizesList>>& lists, const Ref<UserCustomPrizesList>& list);

}  // namespace orbisk
