/*
 * Types a message by redrawing the whole label at each step, moving the split between visible and
 * transparent text one character on. A new message and a skip both stop the running routine, since
 * it would otherwise go on drawing from the shared currentPosition.
 */
#include "ui/tutorial/tutorial_typed_text.h"

#include "core/utf8.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void TutorialTypedText::Describe(engine::Members<TutorialTypedText>& members) {
  members.Field("text", &TutorialTypedText::text)
      .Property("typeSpeed", &TutorialTypedText::typeSpeed)
      .ForCode()
      .Property(
          "textMessage", [](const TutorialTypedText& self) { return self.typedText; },
          [](TutorialTypedText& self, const std::string& value) { self.SetTextMessage(value); })
      .ForCode()
      .Property(
          "localeId", [](const TutorialTypedText&) { return std::string(); },
          [](TutorialTypedText& self, const std::string& value) { self.SetLocaleId(value); })
      .ForCode()
      .Action("SkipTextAnimation", &TutorialTypedText::SkipTextAnimation)
      .ForCode();
}

void TutorialTypedText::OnCreated() { text = OwnElement(*this, text); }

std::string TutorialTypedText::Typed(const std::string& message, int typed) {
  // The split is counted in characters and then turned into bytes, so a multi-byte character is
  // not cut in two. For "abc" and 1, "a" stays visible and "bc" goes inside the transparent
  // colour; a count without an offset leaves nothing hidden.
  const size_t split = Utf8::ByteOffset(message, typed < 0 ? 0 : static_cast<size_t>(typed)).value_or(message.size());
  return RichText::Escape(std::string_view(message).substr(0, split)) + "<color=#ffffff00>" +
         RichText::Escape(std::string_view(message).substr(split)) + "</color>";
}

void TutorialTypedText::SetTextMessage(std::string message) {
  typedText = std::move(message);
  currentPosition = 0;
  totalCount = static_cast<int>(Utf8::CharCount(typedText));
  if (_typing) StopRoutine(_typing);
  // On an inactive object the message is not typed: the label gets it whole and it counts as
  // finished.
  if (Object().ActiveInHierarchy()) {
    _typing = StartRoutine(TypeText());
  } else if (text) {
    text->SetText(typedText);
    currentPosition = totalCount;
  }
}

void TutorialTypedText::SetLocaleId(const std::string& term) { SetTextMessage(LocalizationTerms::Get(term)); }

void TutorialTypedText::SkipTextAnimation() {
  if (currentPosition >= totalCount) return;
  if (_typing) StopRoutine(_typing);
  currentPosition = totalCount;
  if (text) text->SetText(typedText);
}

engine::Routine TutorialTypedText::TypeText() {
  // The bound is inclusive: 3 characters take 4 passes, showing 0 to 3 of them, and leave
  // currentPosition at 4.
  while (currentPosition <= totalCount) {
    if (text) text->SetMarkup(Typed(typedText, currentPosition));
    ++currentPosition;
    co_await engine::WaitRealSeconds{typeSpeed};
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialTypedText)
