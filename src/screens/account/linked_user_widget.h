// LinkedUserWidget: the summary of one game account, as shown when choosing between two: name, influence (in a
// colour when one is given), citadel level, kingdom, alliance, and when the account was made and linked: the dates
// only where the server gave the account's start, as it does when two accounts are compared. The alliance is fetched
// with the player's public record; until it comes, or when it never does, the account reads as one without an
// alliance.
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget;

class LinkedUserWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LinkedUserWidget>& members);

  // Shows the account; a reply to an earlier Init is dropped.
  void Init(Ref<LinkedUser> user);
  // A colour name of the UI ("green", "red"), or empty for the usual colour.
  void SetColorTag(std::string tag);

  std::string Name() const;
  RichText Influence() const;
  std::string CitadelLevel() const;
  std::string KingdomName() const;
  std::string Alliance() const;
  bool IsAnAlliance() const;
  // The server told when the account was made: the card shows that date and the linking's.
  bool HasDates() const;
  std::string DateUserRegistered() const;
  std::string DateUserLinked() const;
  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _linkedUserInfoCropped; }

  engine::Handle<GenericAllianceBannerWidget> bannerWidget;

 protected:
  void OnDestroyed() override;

 private:
  void ShowBanner();

  Ref<LinkedUser> _linkedUser;
  Ref<UserInfoCropped> _linkedUserInfoCropped;
  std::string _colorTag;
  std::optional<LifetimeDefinition> _request;
};

}  // namespace orbisk
