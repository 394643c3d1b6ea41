/*
 * Masks every non-empty secret with the same three characters, hiding even its length.
 */
#include "protocol/text_form.h"

namespace orbisk {

std::string MaskSecret(std::string_view secret) { return secret.empty() ? std::string() : std::string("***"); }

}  // namespace orbisk
