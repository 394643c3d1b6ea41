// IBindersNotifier: what a binder asks of the object it binds to: to take it on while it is enabled and let it go
// after, and whether it binds at once when enabled. The bindable base is what implements it.
#pragma once

namespace orbisk {

class Binder;

class IBindersNotifier {
 public:
  virtual void AttachBinder(Binder& binder) = 0;
  virtual void DetachBinder(Binder& binder) = 0;
  virtual bool ReadyForBind() const = 0;

 protected:
  IBindersNotifier() = default;
  IBindersNotifier(const IBindersNotifier&) = default;
  IBindersNotifier& operator=(const IBindersNotifier&) = default;
  ~IBindersNotifier() = default;
};

}  // namespace orbisk
