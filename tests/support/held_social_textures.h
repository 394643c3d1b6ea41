// Social pictures that the test answers: every request is held until the test answers it, which runs the handler
// only while the requester's owner lives (as the real source does).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/icons/social_texture_source.h"

namespace orbisk::test {

class HeldSocialTextures final : public ISocialTextureSource {
 public:
  struct Request {
    Lifetime owner;
    std::string socialId;
    Handler handler;
  };

  void GetSocialTexture2D(const Lifetime& owner, const std::string& socialId, Handler handler) override {
    requests.push_back({owner, socialId, std::move(handler)});
  }

  // Answers request `index` with `texture` under `answeredId` (the id asked for when empty).
  void Answer(size_t index, const std::shared_ptr<engine::Texture>& texture, const std::string& answeredId = {}) {
    const Request& request = requests.at(index);
    if (request.owner.IsTerminated()) return;
    request.handler(texture, answeredId.empty() ? request.socialId : answeredId);
  }

  std::vector<std::string> Asked() const {
    std::vector<std::string> ids;
    ids.reserve(requests.size());
    for (const auto& request : requests) ids.push_back(request.socialId);
    return ids;
  }

  std::vector<Request> requests;
};

}  // namespace orbisk::test
