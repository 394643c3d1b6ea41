// What the social manager asks of every social-account provider, and what the providers need from the game.
//
// Every operation answers through a task that resolves on the main thread. An operation that cannot proceed (no
// signed-in account, no token) rejects its task with InvalidOperationError rather than leaving it waiting, so that a
// caller's busy indicator always comes down; a success-only continuation simply does not run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "engine/scene/routine.h"
#include "protocol/forward.h"

namespace orbisk {

template <class T>
using SocialTask = std::shared_ptr<IPromiseTask<T>>;

struct SocialPicture {
  int32_t Width = 0, Height = 0;
  std::string Bytes;
};

class ISocialProvider {
 public:
  virtual ~ISocialProvider() = default;
  virtual bool IsLoggedIn() const = 0;
  // Starts the provider for one game lifetime.
  virtual void Init(const Lifetime& lifetime) = 0;
  // True on success; false when the player cancels or the sign-in fails.
  virtual SocialTask<bool> LogIn() = 0;
  virtual SocialTask<bool> LogOut() = 0;
  // The server's reply, success or not.
  virtual SocialTask<Ref<BoolAck>> Link() = 0;
  // Removes the link on the server, then signs out; a refusal is shown and keeps the player signed in.
  virtual SocialTask<bool> Unlink() = 0;
  virtual SocialTask<Ref<RegistrationResponse>> GetLoginToken() = 0;
  // Null when the account has no picture.
  virtual SocialTask<std::shared_ptr<const SocialPicture>> GetSocialAvatar(const std::string& socialId) = 0;
  virtual SocialTask<Ref<LinkedUserResponse>> CheckLinkedAccount() = 0;
};

// The game server's social-account requests; the application plugs in the network client.
class ISocialRequests {
 public:
  virtual ~ISocialRequests() = default;
  virtual SocialTask<Ref<BoolAck>> LinkFB(const FBRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<RegistrationResponse>> GetLoginTokenForFBUser(const FBRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<LinkedUserResponse>> CheckFBLinkedAccounts(const FBRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<BoolAck>> LinkGP(const GPRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<RegistrationResponse>> GetLoginTokenForGPUser(const GPRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<LinkedUserResponse>> CheckGPLinkedAccounts(const GPRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<BoolAck>> LinkGC(const GCRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<RegistrationResponse>> GetLoginTokenForGCUser(const GCRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<LinkedUserResponse>> CheckGCLinkedAccounts(const GCRegistrationRequest& request) = 0;
  virtual SocialTask<Ref<BoolAck>> UnlinkSocialAccount(const SocialId& request) = 0;
  virtual SocialTask<Ref<FBRedirectParamsResponse>> GetFBRedirectParams(const GetFBRedirectParamsRequest& request) = 0;
};

// What the providers read from and do to the game above them.
struct SocialContext {
  ISocialRequests* Requests = nullptr;
  IDispatcher* Dispatcher = nullptr;
  // The social ids of the player's start user info ("fb123", "gp456").
  std::function<std::vector<std::string>()> SocialIds;
  // Shows a refused request's error.
  std::function<void(ErrorMessageId)> ShowError;
  // Holds off the restart after a long pause while a sign-in dialog has the application in the background; the
  // hold ends when the handle is dropped.
  std::function<std::shared_ptr<void>()> HoldReload;
  // Runs a frame-stepped routine of a service on the game's routine host; none runs without one.
  std::function<void(engine::Routine)> StartRoutine;

  // The first social id with that prefix, or the empty text.
  std::string IdWithPrefix(std::string_view prefix) const;
  template <class T>
  SocialTask<T> Task() const {
    return PromiseTask<T>::Create(Dispatcher);
  }
  template <class T>
  SocialTask<T> Refused(std::string why) const {
    auto task = Task<T>();
    task->Reject(std::make_exception_ptr(InvalidOperationError(std::move(why))));
    return task;
  }
};

}  // namespace orbisk
