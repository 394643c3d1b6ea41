// MemberBinder: the binder that a template's "{Member}" attribute makes. It writes the view-model's member into the
// attribute's own member (of a component of the element, or of the object itself: active, name).
#pragma once

#include "ui/binding/binder.h"

namespace orbisk {

class MemberBinder : public Binder {
 public:
  static void Describe(engine::Members<MemberBinder>& members);

  MemberBinder() = default;
  MemberBinder(const MemberBinder&) = default;

  // The element written: a component of the binder's object (empty for the object's own members) and the member.
  engine::Handle<engine::Component> element;
  const engine::MemberInfo* elementMember = nullptr;

 protected:
  void Resolve() override;
  void Bind(bool init) override;
  bool StaysAttachedWhileInactive() const override;

 private:
  std::function<std::any()> _get;
};

}  // namespace orbisk
