#include "services/translation/machine_translation.h"

#include <utility>

namespace orbisk {

namespace {
std::shared_ptr<IMachineTranslation>& Installed() {
  static std::shared_ptr<IMachineTranslation> service;
  return service;
}

// The strings and the callback are taken by value because the coroutine outlives the call that
// started it; references would dangle across the wait.
engine::Routine AnswerNextFrame(std::string text, std::string target, std::function<void(std::string)> done) {
  co_await engine::NextFrame{};
  if (done) done(StandInMachineTranslation::Translated(text, target));
}
}  // namespace

IMachineTranslation* MachineTranslation::Current() noexcept { return Installed().get(); }

// Drops this holder's share of the previous service, so a pointer from Current must not be kept
// across an Install.
void MachineTranslation::Install(std::shared_ptr<IMachineTranslation> service) { Installed() = std::move(service); }

void MachineTranslation::Translate(std::string text, std::string target, std::function<void(std::string)> done) {
  if (auto* service = Current())
    service->Translate(std::move(text), std::string(IMachineTranslation::kAutoDetect), std::move(target),
                       std::move(done));
}

void StandInMachineTranslation::Translate(std::string text, std::string source, std::string target,
                                          std::function<void(std::string)> done) {
  (void)source;
  if (_start) _start(AnswerNextFrame(std::move(text), std::move(target), std::move(done)));
}

std::string StandInMachineTranslation::Translated(std::string_view text, std::string_view target) {
  std::string out = "[";
  out += target;
  out += "] ";
  out += text;
  return out;
}

}  // namespace orbisk
