// Percent-encoding for query values: every byte but letters, digits and "-._~" becomes %XX (upper-case hex).
#pragma once

#include <string>
#include <string_view>

namespace orbisk {

std::string PercentEncode(std::string_view text);

}  // namespace orbisk
