// The name a player goes by on rows, cards and reports.
//
// Registration proposes an account name, which is a device id or a GUID (a launcher's sign-in makes it
// "provider:id"): fit to tell accounts apart, not to be read. A proposed name that reads as a name is kept; any other
// gets a readable one made from the account's id: the same at every login, and no two accounts share one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orbisk::sandbox {

struct Account;

// Whether a proposed account name reads as a player's name: 3 to 20 characters of letters, digits, spaces, '_' and
// '-', with a letter, and not an identifier (a GUID, a long run of hex digits, a "device-…" id).
bool ReadsAsName(std::string_view proposed);
// A readable name for an account id, such as "Bold Falcon".
std::string GeneratedName(std::int64_t accountId);
// The account's proposed name when it reads as one, else the generated name.
std::string PlayerName(const Account& account);
// The name of a lord that no account plays, such as "Rowena of Ravenmere", for his city's place among the map's
// cells: no two places below 65,536 share a name, and none is a player's, a played lord's or an alliance member's.
std::string FillerLordName(std::uint64_t place);

}  // namespace orbisk::sandbox
