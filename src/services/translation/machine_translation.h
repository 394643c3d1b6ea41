// MachineTranslation: the platform's machine translation of texts that players write (chat lines, wall messages,
// private messages). The source "auto" lets the service detect the language; the target is a two-letter code. The
// answer comes later, on the main thread, and only once; a service may never answer.
//
// The program installs one service for its life (`Install`); without one, nothing is translated. The stand-in of
// this build answers a frame later with the text marked by its target code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/routine.h"

namespace orbisk {

class IMachineTranslation {
 public:
  static constexpr std::string_view kAutoDetect = "auto";

  virtual ~IMachineTranslation() = default;
  // `done` receives the translation; it runs on the main thread, never within this call.
  virtual void Translate(std::string text, std::string source, std::string target,
                         std::function<void(std::string)> done) = 0;
};

class MachineTranslation {
 public:
  // The installed service; none while nothing is installed.
  static IMachineTranslation* Current() noexcept;
  static void Install(std::shared_ptr<IMachineTranslation> service);
  // Translates from a detected language through the installed service; without one `done` is never called.
  static void Translate(std::string text, std::string target, std::function<void(std::string)> done);
};

// Answers at the next frame with "[target] text".
class StandInMachineTranslation final : public IMachineTranslation {
 public:
  // `start` runs a routine on the frame loop.
  explicit StandInMachineTranslation(std::function<void(engine::Routine)> start) : _start(std::move(start)) {}
  void Translate(std::string text, std::string source, std::string target,
                 std::function<void(std::string)> done) override;

  static std::string Translated(std::string_view text, std::string_view target);

 private:
  std::function<void(engine::Routine)> _start;
};

}  // namespace orbisk
