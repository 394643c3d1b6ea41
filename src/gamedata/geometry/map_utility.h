// Names and paths of the templates that show map objects, and the tests the map makes on a cell's object. The
// rules read only the object's type, level, monster kind and generator kind, so they take any cell record that
// carries those four fields (the full and the compact record alike).
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

template <class Record>
concept MapCellObjectRecord = requires(const Record& r) {
  { r.ObjectType } -> std::convertible_to<std::int32_t>;
  { r.ObjectLevel } -> std::convertible_to<std::int32_t>;
  { r.MonsterKindId } -> std::convertible_to<std::int32_t>;
  { r.GeneratorKind } -> std::convertible_to<std::int32_t>;
};

class MapUtility {
 public:
  // Levels above this share the look of this level.
  static constexpr std::int32_t MAX_LEVEL = 5;
  static constexpr std::string_view kResourcesFolder = "Assets/Resources";

  // The four fields the rules read.
  struct CellObject {
    std::int32_t objectType = 0;
    std::int32_t objectLevel = 0;
    std::int32_t monsterKindId = 0;
    std::int32_t generatorKind = 0;

    template <MapCellObjectRecord Record>
    static CellObject Of(const Record& r) {
      return {r.ObjectType, r.ObjectLevel, r.MonsterKindId, r.GeneratorKind};
    }
  };

  // Whether the id is the signed-in player's. The player's id lives with the player's state, above the game data,
  // so the caller passes it; false when either is absent.
  static bool IsPlayer(const Ref<UserId>& id, const Ref<UserId>& playerId);

  // A resource generator held by monsters.
  static bool IsCamp(const CellObject& object);
  template <MapCellObjectRecord Record>
  static bool IsCamp(const Ref<Record>& object) {
    return object && IsCamp(CellObject::Of(*object));
  }

  // The monster kind strings come from the game data.
  static std::string ToTemplateName(const CellObject& object, const GameDataStorage& data);
  static std::string GetTemplatePath(const CellObject& object, const GameDataStorage& data);
  // The template path as the resource loader names it: the resources folder and its "/" taken out.
  static std::string GetTemplateResourcesPath(const CellObject& object, const GameDataStorage& data,
                                              std::string_view resourcesFolder = kResourcesFolder);

  template <MapCellObjectRecord Record>
  static std::string ToTemplateName(const Record& object, const GameDataStorage& data) {
    return ToTemplateName(CellObject::Of(object), data);
  }
  template <MapCellObjectRecord Record>
  static std::string GetTemplatePath(const Record& object, const GameDataStorage& data) {
    return GetTemplatePath(CellObject::Of(object), data);
  }
  template <MapCellObjectRecord Record>
  static std::string GetTemplateResourcesPath(const Record& object, const GameDataStorage& data,
                                              std::string_view resourcesFolder = kResourcesFolder) {
    return GetTemplateResourcesPath(CellObject::Of(object), data, resourcesFolder);
  }
};

}  // namespace orbisk
