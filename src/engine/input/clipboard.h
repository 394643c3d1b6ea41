// The clipboard: the system's through SDL, or a stand-in that tests install.
#pragma once

#include <string>

namespace orbisk::engine {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual std::string Get() = 0;
  virtual void Set(const std::string& text) = 0;
};

// The system clipboard; reads as empty where there is none (no video driver).
class SdlClipboard final : public IClipboard {
 public:
  std::string Get() override;
  void Set(const std::string& text) override;
};

// A clipboard of the process's own.
class MemoryClipboard final : public IClipboard {
 public:
  std::string Get() override { return _text; }
  void Set(const std::string& text) override { _text = text; }

 private:
  std::string _text;
};

}  // namespace orbisk::engine
