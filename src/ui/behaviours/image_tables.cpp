/*
 * Looks up sprite names by boost kind, and sprites by name. EnumToImageMap copies its children's
 * entries into `images` once, on creation, and joins a list held by the stage, which
 * SpriteNameOnStage reads without needing a table at hand. Both kinds of lookup scan in order and
 * give nullopt when nothing matches.
 */
#include "ui/behaviours/image_tables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "protocol/city/name_or_number.h"
#include "protocol/enum_info.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

// The tables of a stage in the order they were made.
struct ImageTables {
  // Handles rather than pointers, so that readers can tell when a table is gone.
  std::vector<engine::Handle<EnumToImageMap>> made;
};

}  // namespace

void EnumImage::Describe(engine::Members<EnumImage>& members) {
  // Templates name the kind ("MarchSpeedPercent"); a number is taken as it stands.
  members.Property("imageName", &EnumImage::imageName)
      .Property(
          "kind", [](const EnumImage& self) { return NameOrNumber(self.kind); },
          [](EnumImage& self, const std::string& name) {
            if (auto kind = ParseEnum<BoostKind>(name)) {
              self.kind = *kind;
              return;
            }
            int32_t number = 0;
            auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
            // The whole text has to be a number: "12" passes, while "12x", an empty text or a
            // value beyond int32_t throws. The number is not compared with the named kinds.
            if (error != std::errc() || end != name.data() + name.size()) {
              throw ArgumentError("'" + name + "' is not a BoostKind");
            }
            self.kind = static_cast<BoostKind>(number);
          });
}

void EnumToImageMap::Describe(engine::Members<EnumToImageMap>& members) { (void)members; }

void EnumToImageMap::OnCreated() {
  for (const auto& child : Object().Children()) {
    // Children without an EnumImage are skipped. Names and kinds are copied, so a later change to
    // a child does not reach the table.
    if (auto entry = child->GetComponent<EnumImage>()) images.push_back({entry->imageName, entry->kind});
  }
  Stage().Local<ImageTables>().made.push_back(engine::HandleOf(*this));
}

void EnumToImageMap::OnDestroyed() {
  // Sweeps out dead handles along with this table; the others keep their order, which decides the
  // table that answers.
  std::erase_if(Stage().Local<ImageTables>().made,
                [this](const engine::Handle<EnumToImageMap>& table) { return !table || table.Get() == this; });
}

std::optional<std::string> EnumToImageMap::SpriteNameOnStage(BoostKind kind) {
  if (!engine::Stage::HasCurrent()) return std::nullopt;
  for (const auto& table : engine::Stage::Current().Local<ImageTables>().made) {
    // The first live table's answer is final: when it lacks the kind, later tables are not asked.
    if (const EnumToImageMap* found = table.Get()) return found->GetSpriteName(kind);
  }
  return std::nullopt;
}

std::optional<std::string> EnumToImageMap::GetSpriteName(BoostKind kind) const {
  for (const Entry& entry : images) {
    if (entry.kind == kind) return entry.imageName;
  }
  return std::nullopt;
}

std::optional<engine::Sprite> SpriteAtlasData::GetSprite(std::string_view name) const {
  std::string lower(name);
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedSprite& entry : spriteList) {
    if (entry.name == lower) return entry.sprite;
  }
  return std::nullopt;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::EnumImage)
ORBISK_REGISTER_COMPONENT(orbisk::EnumToImageMap)
