/*
 * Hands a term, a text and a picture name on to the label and image of a column. The term and the
 * picture name are also kept here, so they can be set before those parts exist; a text lives in
 * the label alone.
 */
#include "ui/widgets/message.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void Message::Describe(engine::Members<Message>& members) {
  members.Base<Column>()
      .Field("label", &Message::label)
      .Field("picture", &Message::picture)
      .Property("term", &Message::Term, &Message::SetTerm)
      .Property("text", &Message::Text, &Message::SetText)
      .Property("icon", &Message::Picture, &Message::SetPicture);
}

void Message::SetTerm(const std::string& term) {
  _term = term;
  if (label) label->SetTerm(term);
}

const std::string& Message::Text() const {
  static const std::string none;
  return label ? label->GetText() : none;
}

void Message::SetText(const std::string& text) {
  if (label) label->SetText(text);
}

void Message::OnCreated() {
  Column::OnCreated();
  // Empty values are skipped, so a term or sprite the template gave the parts themselves is not
  // wiped.
  if (!_term.empty() && label) label->SetTerm(_term);
  if (!_picture.empty() && picture) picture->SetSpriteName(_picture);
}

void Message::SetPicture(const std::string& sprite) {
  _picture = sprite;
  if (picture) picture->SetSpriteName(sprite);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Message)
