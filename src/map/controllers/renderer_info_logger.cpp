/*
 * Builds one line of text about the sprite on the component's object and logs it at start. Report
 * compares the sprite's material with a default one, and ToDebugString joins the names of the
 * properties that differ.
 */
#include "map/controllers/renderer_info_logger.h"

#include <vector>

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

std::string StringExtensions::ToDebugString(const std::span<const std::string>* items, const std::string& begin,
                                            const std::string& separator, const std::string& end) {
  // A null pointer and an empty list read differently: the latter gives begin and end alone, such
  // as "{}". Items a and b give "{a, b}".
  if (!items) return "(null)";
  std::string text = begin;
  for (std::size_t i = 0; i < items->size(); ++i) text += (i ? separator : "") + (*items)[i];
  return text + end;
}

std::string RendererInfoLogger::Report() const {
  const auto renderer = GetComponent<engine::WorldSprite>();
  if (!renderer) return {};
  std::string material = "(null)", shader = "(null)";
  // Without a sprite name, both material and shader stay "(null)".
  if (!renderer->SpriteName().empty()) {
    // The material's keywords are the values it sets away from their initial ones.
    std::vector<std::string> keywords;
    const engine::Material plain;
    for (const auto& property : engine::Material::Properties()) {
      if (!(renderer->GetMaterial().Get(property.name) == plain.Get(property.name))) {
        keywords.emplace_back(property.name);
      }
    }
    const std::span<const std::string> list(keywords);
    material = renderer->SpriteName() + " shader keywords " + StringExtensions::ToDebugString(&list, "{", ", ", "}");
    shader = std::string(EnumName(renderer->GetMaterial().shader));
  }
  return "On " + Object().Name() + " renderer.material is " + material + " shader " + shader;
}

void RendererInfoLogger::OnStart() {
  // Report returns an empty text when there is no sprite; testing here keeps an empty line out of
  // the log.
  if (GetComponent<engine::WorldSprite>()) Log::Message(Report());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RendererInfoLogger)
