// The network log's view of a request, reply or push record: its text form, in which secrets are masked.
#pragma once

#include <string>

#include "core/net_logs.h"
#include "protocol/protocol_value.h"

namespace orbisk {

// The text form of any record of the two services; a type without one shows its name, an empty value nothing.
std::string RecordText(const ProtocolValue& record);

class RecordLogValue final : public INetLogValue {
 public:
  explicit RecordLogValue(const ProtocolValue& record) : _record(record) {}
  std::string MaskedText() const override { return RecordText(_record); }

 private:
  const ProtocolValue& _record;
};

}  // namespace orbisk
