// Opening the academy's screens and a research's information.
#pragma once

#include <cstdint>
#include <string>

namespace orbisk {

// What the general information window shows for a research: that research, at the level asked for (-1: the next).
struct ResearchInfoData {
  std::string researchId;
  std::int32_t requiredLevel = -1;
  friend bool operator==(const ResearchInfoData&, const ResearchInfoData&) = default;
};

// The general information window on the research's tab; false when it cannot open.
bool OpenResearchInfo(const std::string& researchId, std::int32_t requiredLevel = -1);

}  // namespace orbisk
