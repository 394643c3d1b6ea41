// GelfPublisher: hands records to the log collector over a UdpTransport.
//
// The collector's name and the machine's own IPv4 address (part of each chunked record's id) are looked up once,
// on a thread of its own, which then makes the transport; records published before that is done, or when it failed,
// are lost. Publish is safe from any thread and never throws.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "game/gelf_message.h"
#include "game/udp_transport.h"

namespace orbisk {

class IGelfPublisher {
 public:
  virtual ~IGelfPublisher() = default;
  virtual const std::string& RemoteHostname() const noexcept = 0;
  virtual int RemoteHostPort() const noexcept = 0;
  virtual void Publish(const GelfMessage& message) = 0;
};

class GelfPublisher final : public IGelfPublisher {
 public:
  // Starts looking up the collector at once.
  GelfPublisher(std::string remoteHostname, int remoteHostPort);
  ~GelfPublisher() override;
  GelfPublisher(const GelfPublisher&) = delete;
  GelfPublisher& operator=(const GelfPublisher&) = delete;

  const std::string& RemoteHostname() const noexcept override { return _remoteHostname; }
  int RemoteHostPort() const noexcept override { return _remoteHostPort; }
  void Publish(const GelfMessage& message) override;
  // True once the collector's address is known.
  bool Ready() const noexcept { return _udpTransport.load(std::memory_order_acquire) != nullptr; }
  // Blocks until the lookup has ended, for tests.
  void WaitForLookup();

 private:
  void Resolve();

  std::string _remoteHostname;
  int _remoteHostPort;
  IpEndPoint _ipEndPoint;
  // Written once by the lookup, after the endpoint.
  std::atomic<const UdpTransport*> _udpTransport{nullptr};
  std::unique_ptr<UdpTransport> _ownedTransport;
  std::thread _resolver;
};

}  // namespace orbisk
