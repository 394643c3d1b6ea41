// Message: a column with a picture and a text that its includer names (term="Mail_Empty", icon="icon_mail"): the
// loading and empty states of lists, and any block that says one thing. Templates: Widgets/LoadingState,
// Widgets/EmptyState.
#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/stack.h"

namespace orbisk {

class Message : public Column {
 public:
  static void Describe(engine::Members<Message>& members);

  engine::Handle<engine::ui::Text> label;
  engine::Handle<engine::ui::Image> picture;

  const std::string& Term() const { return _term; }
  void SetTerm(const std::string& term);
  const std::string& Text() const;
  void SetText(const std::string& text);
  const std::string& Picture() const { return _picture; }
  void SetPicture(const std::string& sprite);

 protected:
  // The includer's term and picture arrive before the parts are wired; they are applied again once they are.
  void OnCreated() override;

 private:
  std::string _term, _picture;
};

}  // namespace orbisk
