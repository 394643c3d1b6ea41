/*
 * Packs a research id and level into a ResearchInfoData and opens the general information window's
 * first tab with it.
 */
#include "ui/navigation/research_navigation.h"

#include "ui/navigation/navigator.h"

namespace orbisk {

bool OpenResearchInfo(const std::string& researchId, std::int32_t requiredLevel) {
  return Navigator::Current().OpenTab(WindowId::GeneralInformation, 0, ResearchInfoData{researchId, requiredLevel});
}

}  // namespace orbisk
