// TutorialTypedText: the big tutorial popup's message, typed out one character at a time. The part not yet typed is
// laid out but transparent, so the lines never move while the text grows. A tap (SkipTextAnimation) shows the rest
// at once. The message is shown as written, never read as markup.
#pragma once

#include <string>

#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/text.h"

namespace orbisk {

class TutorialTypedText : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<TutorialTypedText>& members);

  // The label on the same object when left empty.
  engine::Handle<engine::ui::Text> text;
  std::string typedText;
  // Seconds per character.
  float typeSpeed = 0.02f;
  // Characters typed so far, and in all.
  int currentPosition = 0;
  int totalCount = 0;

  // Starts typing the message from its first character.
  void SetTextMessage(std::string message);
  // Types the text of the term.
  void SetLocaleId(const std::string& term);
  // Stops typing and shows the whole message; nothing once typing has finished.
  void SkipTextAnimation();
  bool IsTyping() const noexcept { return currentPosition < totalCount; }
  // A tap on the label skips the typing.
  void OnPointerClick(engine::PointerEvent&) override { SkipTextAnimation(); }

  // The label's markup with the first `typed` characters of `message` visible.
  static std::string Typed(const std::string& message, int typed);

 protected:
  void OnCreated() override;

 private:
  engine::Routine TypeText();
  engine::RoutineHandle _typing;
};

}  // namespace orbisk
