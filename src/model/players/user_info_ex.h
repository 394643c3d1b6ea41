// UserInfoEx: what the screens read off a player's public record: the avatar address of a linked Facebook account,
// the linked social ids, the kingdom's and the city's display names, and the alliance's punishment mark.
#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// The picture sizes of a Facebook avatar; the member names are sent as they are.
enum class FBIconType { small = 0, normal = 1, album = 2, large = 3, square = 4 };

namespace UserInfoEx {

// The account's picture: `graphBase` (the graph service's base address, a setting), the account id, "/picture?type="
// and the picture type, the account id and the type percent-encoded. Empty for a player without a Facebook id
// ("fb" and at least one more character), and for none.
std::string GetIconURL(const Ref<UserInfoCropped>& user, std::string_view pictureType, std::string_view graphBase);
std::string GetIconURL(const Ref<UserInfoCropped>& user, FBIconType iconType, std::string_view graphBase);
// The index of the first social id with the prefix; −1 when none. When none matches and `ownRecord` is given, an
// empty entry is appended to the player's own record and its index returned.
int GetSocialIdsIndex(const Ref<UserInfoCropped>& user, std::string_view socialPrefix, UserInfoCropped* ownRecord);
// The first social id of each network; empty when none.
std::string FbId(const Ref<UserInfoCropped>& user);
std::string GpId(const Ref<UserInfoCropped>& user);
std::string GcId(const Ref<UserInfoCropped>& user);
std::string VkId(const Ref<UserInfoCropped>& user);
std::string GetKingdomName(const UserInfoCropped& user);
std::string GetKingdomName(const UserShortInfo& user);
// The city's name without NUL characters; empty when there is none.
std::string GetCityName(const UserInfoCropped& user);
bool IsPunishedByAlliance(const UserInfoCropped& user);

}  // namespace UserInfoEx
}  // namespace orbisk
