// Player: the state of one account while the sandbox runs, held as the snapshot that GetFullState returns, so that
// whatever a handler changes shows in the next login. It is made from the new-account city on first use and kept
// in memory only.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"

namespace orbisk::sandbox {

struct Player {
  Account Account;
  Ref<UserFullState> State;
};

}  // namespace orbisk::sandbox
