// KingdomCellObjectClientEx and its neighbours: what the map's popups read off a map object (its name key, name,
// description and art), a march (its visual record) and a monster descriptor (its name and description).
#pragma once

#include <cstdint>
#include <string>

#include "assets/resources/game_async_resources_provider.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

namespace KingdomCellObjectClientEx {

// The term of the object's name; "westeland" for none, an empty cell, a hall and any unknown type.
std::string GetNameKey(const GameDataStorage& data, const KingdomCellObjectRpc* cell);
// The object's display name. A hall's comes from `hall`, the record held of it (none: the text of its key).
std::string GetName(const GameDataStorage& data, const KingdomCellObjectRpc* cell,
                    const Ref<AllianceHallInfoCropped>& hall = {});
std::string GetDescription(const GameDataStorage& data, const KingdomCellObjectRpc* cell);
IconPreloader::Sprite GetIcon(const IconPreloader& icons, const KingdomCellObjectRpc* cell);
IconPreloader::Sprite GetIcon(const IconPreloader& icons, const GameDataStorage& data,
                              const MonsterBattleReport& report);
// Null unless the object is a monster; an NPC monster shows the art of monster kind 1.
IconPreloader::Sprite GetBigIcon(const IconPreloader& icons, const GameDataStorage& data,
                                 const KingdomCellObjectRpc& cell);
IconPreloader::Sprite GetBigBackground(const IconPreloader& icons, const GameDataStorage& data,
                                       const KingdomCellObjectRpc& cell);
// The name of the monster's skeletal template: its kind up to the first "_", lower case, and "_spine".
std::string GetMonsterSkeletalTemplateName(const GameDataStorage& data, const KingdomCellObjectRpc& cell);
// That template, asked of the game's resources.
assets::AsyncTemplate& GetMonsterSkeletalTemplate(assets::GameAsyncResourcesProvider& resources,
                                                  const GameDataStorage& data, const KingdomCellObjectRpc& cell);
// Whether an object of that type is a resource deposit (an ordinary one or one among ruins), where troops gather.
bool IsDeposit(std::int32_t objectType);
inline bool IsDeposit(const KingdomCellObjectRpc* cell) { return cell && IsDeposit(cell->ObjectType); }
// The term of the button that sends troops to take an object of that type: they gather at a deposit and capture
// anything else.
std::string CaptureActionKey(std::int32_t objectType);
// Whether two objects look the same; alliance and march ids must be the very same records.
bool EqualsVisualTo(const Ref<KingdomCellObjectRpc>& cell, const Ref<KingdomCellObjectRpc>& other);

}  // namespace KingdomCellObjectClientEx

namespace MarchInfoEx {

// `myAlliance` is the player's alliance id, none without one.
Ref<MarchVisualData> ToVisualData(const MarchInfo& march, const Ref<AllianceId>& myAlliance);

}  // namespace MarchInfoEx

namespace MonsterDescriptionEx {

inline std::string GetNameKey(const MonsterDescriptor& monster) { return monster.MonsterKind.Value(); }
std::string GetName(const MonsterDescriptor& monster);
inline std::string GetDescriptionKey(const MonsterDescriptor& monster) {
  return monster.MonsterKind.Value() + "_description";
}
std::string GetDescription(const MonsterDescriptor& monster);

}  // namespace MonsterDescriptionEx
}  // namespace orbisk
