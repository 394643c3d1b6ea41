// IWebSocketBinding: the platform's WebSocket client as the WebSocket transport uses it: binary messages only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace orbisk {

class IWebSocketBinding {
 public:
  virtual ~IWebSocketBinding() = default;
  // Begins opening the socket; Connecting() reads true until it is open or has failed.
  virtual void Connect() = 0;
  virtual bool Connecting() const = 0;
  // Sends one binary message.
  virtual void Send(ByteView message) = 0;
  // The next message received, if any.
  virtual std::optional<Bytes> Recv() = 0;
  virtual void Close() = 0;
  // The text of the last failure, if any.
  virtual std::optional<std::string> Error() const = 0;
};

// Makes the binding of a URI.
using WebSocketBindingFactory = std::function<std::unique_ptr<IWebSocketBinding>(const std::string& uri)>;

// Throws ArgumentError "Unsupported protocol: <scheme>" unless the URI's scheme is "ws" or "wss".
void CheckWebSocketScheme(std::string_view uri);

// The binding of builds without a WebSocket client: it connects at once and always reports "websocket not
// supported", so a transport over it fails right after Connect.
class PlaceholderWebSocketBinding final : public IWebSocketBinding {
 public:
  explicit PlaceholderWebSocketBinding(std::string_view uri) { CheckWebSocketScheme(uri); }

  void Connect() override {}
  bool Connecting() const override { return false; }
  void Send(ByteView) override {}
  std::optional<Bytes> Recv() override { return std::nullopt; }
  void Close() override {}
  std::optional<std::string> Error() const override { return "websocket not supported"; }
};

}  // namespace orbisk
