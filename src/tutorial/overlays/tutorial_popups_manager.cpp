/*
 * Routes messages to the two popups and keeps a big message from opening before the popup on show
 * is hidden. Showing goes through big() and small(), which make an overlay on first use, while
 * queries and Hide look only at existing instances, so asking never creates one.
 */
#include "tutorial/overlays/tutorial_popups_manager.h"

#include "model/localization/localization_terms.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "tutorial/overlays/tutorial_small_popup.h"

namespace orbisk {

engine::Handle<TutorialBigPopup> TutorialPopupsManager::big() { return TutorialBigPopup::GetInstance(); }

engine::Handle<TutorialSmallPopup> TutorialPopupsManager::small() { return TutorialSmallPopup::GetInstance(); }

bool TutorialPopupsManager::PopupIsVisible() const {
  auto bigPopup = TutorialBigPopup::ExistingInstance();
  auto smallPopup = TutorialSmallPopup::ExistingInstance();
  return (bigPopup && bigPopup->IsVisible()) || (smallPopup && smallPopup->IsVisible());
}

void TutorialPopupsManager::ShowSmallLocale(const std::string& localeKey, PopupPosition position) const {
  ShowSmall(LocalizationTerms::Get(localeKey), position);
}

void TutorialPopupsManager::ShowSmallText(const std::string& text, PopupPosition position) const {
  ShowSmall(text, position);
}

void TutorialPopupsManager::ShowSmall(const std::string& text, PopupPosition position) const {
  if (auto popup = small()) popup->Show(text, position);
}

void TutorialPopupsManager::ShowBigLocale(const std::string& localeKey, TutorialPopupActions actions) const {
  ShowBigText(LocalizationTerms::Get(localeKey), std::move(actions));
}

void TutorialPopupsManager::ShowBigText(const std::string& text, TutorialPopupActions actions) const {
  // Text and actions are captured by value because the small popup runs its callback only when its
  // slide out ends, after this call has returned. The manager itself is captured by pointer and
  // must outlive that slide.
  Hide([this, text, actions = std::move(actions)] { ShowBig(text, actions); });
}

void TutorialPopupsManager::ShowBig(const std::string& text, TutorialPopupActions actions) const {
  if (actions.empty())
    actions.emplace_back(TutorialPopupAction::Continue, [] {
      if (auto popup = big()) popup->Hide({});
    });
  if (auto popup = big()) popup->Show(text, actions);
}

void TutorialPopupsManager::Hide(const std::function<void()>& callback) const {
  auto bigPopup = TutorialBigPopup::ExistingInstance();
  auto smallPopup = TutorialSmallPopup::ExistingInstance();
  // Both states are read before any callback runs, because the callback may open a popup. With
  // nothing showing, ShowBigText's callback opens the big one at once; reading bigShows after that
  // would hide it again straight away.
  const bool bigShows = bigPopup && bigPopup->IsVisible();
  const bool smallShows = smallPopup && smallPopup->IsVisible();
  if (callback && !bigShows && !smallShows) callback();
  if (bigShows) bigPopup->Hide(callback);
  if (smallShows) smallPopup->Hide(callback);
}

}  // namespace orbisk
