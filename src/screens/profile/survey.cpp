/*
 * Runs the survey popup: it fetches a survey, shows its questions one at a time and submits the
 * chosen answers before moving on. Show clears the old state and requests the survey, and
 * FillQuestion then sets up the question at _surveyIndex and rebinds the view. The answer rows
 * made for it register themselves in _answers through SetupAnswer, and their taps come back to
 * SelectAnswer. IsNextBtnEnabled and SendAnswer both work from _answers, so it must hold only the
 * current question's items. An accepted submission advances the index and calls FillQuestion
 * again, which closes the popup after the last question.
 */
#include "screens/profile/survey.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/ui/input_field.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// --- one answer ---

void SurveyItem::Describe(engine::Members<SurveyItem>& members) {
  // RaisePropertyChanged uses these same names further down, so a property has to be renamed in
  // both places. Comment is bound both ways, with typed text coming in through OnInput.
  members.Field("_input", &SurveyItem::_input)
      .Property("IsOn", &SurveyItem::IsOn, &SurveyItem::SetIsOn)
      .Property("Id", &SurveyItem::Id)
      .ForCode()
      .Property("Comment", &SurveyItem::Comment, &SurveyItem::OnInput)
      .Property("CommentEnable", &SurveyItem::CommentEnable)
      .Property("CharLeft", &SurveyItem::CharLeft)
      .Property("Description", &SurveyItem::Description)
      .Property("IsEmpty", &SurveyItem::IsEmpty)
      .ForCode()
      .Property("ShowChoice", &SurveyItem::ShowChoice)
      .Action("Click", &SurveyItem::Click);
}

// Everything left from a previous answer is wiped, the field's text included, so an item can be
// used again for another question. Either callback may be null; Click and OnInput check before
// calling.
void SurveyItem::Init(const Ref<SurveyQuestionAnswerEntry>& data, std::function<void(SurveyItem&)> onClick,
                      std::function<void()> onInput) {
  _data = data;
  _onClick = std::move(onClick);
  _onInput = std::move(onInput);
  _comment.clear();
  _active = false;
  if (_input) _input->SetTextWithoutNotify({});
  MakeBindReadyAndRebindAll();
}

// Dropping the callbacks along with the data means that a late tap or keystroke on a cleared item
// no longer reaches the popup.
void SurveyItem::Clear() {
  _data = nullptr;
  _comment.clear();
  _active = false;
  _onClick = nullptr;
  _onInput = nullptr;
  if (_input) _input->SetTextWithoutNotify({});
  RebindAll();
}

void SurveyItem::SetIsOn(bool on) {
  // SelectAnswer calls this on every answer of a radio question, and only the ones that really
  // change are rebound.
  if (_active == on) return;
  _active = on;
  RebindAll();
}

void SurveyItem::OnInput(const std::string& text) {
  // Text equal to the stored comment ends here, so a binding that writes the same value back
  // raises no further notifications.
  if (_comment == text) return;
  _comment = text;
  RaisePropertyChanged("Comment");
  RaisePropertyChanged("CharLeft");
  RaisePropertyChanged("IsEmpty");
  // Lets the popup recheck its Next button, which depends on whether a chosen answer's comment is
  // empty.
  if (_onInput) _onInput();
}

void SurveyItem::Click() {
  if (_onClick) _onClick(*this);
}

// The count never drops below zero: a limit of 200 with a length of 30 gives "170", and a length
// over the limit gives "0". Without an input field the limit is taken as 0, so the result is "0"
// too.
std::string SurveyItem::CharLeft() const {
  const int limit = _input ? _input->CharacterLimit() : 0;
  const int length = _input ? static_cast<int>(_input->GetText().size()) : static_cast<int>(_comment.size());
  return std::to_string(std::max(0, limit - length));
}

std::string SurveyItem::Description() const {
  // An item without an answer entry takes the localized title for a custom answer.
  if (!_data) return LocalizationTerms::Get("SurveyCustomAnswerTitle");
  return std::string(_data->Description.Value());
}

// --- the popup ---

void SurveyContent::Describe(engine::Members<SurveyContent>& members) {
  members.Base<PopupContent>()
      .Field("_defaultInput", &SurveyContent::_defaultInput)
      .Property("QuestionType", &SurveyContent::QuestionType)
      .ForCode()
      .Property("IsLastQuestion", &SurveyContent::IsLastQuestion)
      .Property("QuestionCount", &SurveyContent::QuestionCount)
      .Property("QuestionTitle", &SurveyContent::QuestionTitle)
      .Property("SurveyDescription", &SurveyContent::SurveyDescription)
      .Property("QuestionDescription", &SurveyContent::QuestionDescription)
      .Property("Loot", &SurveyContent::Loot)
      .Property("AnswersCollection", &SurveyContent::AnswersCollection)
      .Property("IsNextBtnEnabled", &SurveyContent::IsNextBtnEnabled)
      .Property("IsSending", &SurveyContent::IsSending)
      .ForCode()
      .Property("IsLoading", &SurveyContent::IsLoading)
      .Property("IsEmpty", &SurveyContent::IsEmpty)
      .Property("HasQuestion", &SurveyContent::HasQuestion)
      .Property("ShowAnswerList", &SurveyContent::ShowAnswerList)
      .Property("HasReward", &SurveyContent::HasReward)
      .Action("SetupAnswer", &SurveyContent::SetupAnswer)
      .Action("SetupReward", &SurveyContent::SetupReward)
      .Action("SendAnswer", &SurveyContent::SendAnswer)
      .Action("CompleteSurvey", &SurveyContent::CompleteSurvey);
}

SurveyQuestionType SurveyContent::QuestionType() const {
  // With no current question the type falls back to CommentOnly, so callers that need a real
  // question must check _currentQuestion themselves.
  return _currentQuestion ? _currentQuestion->QuestionType : SurveyQuestionType::CommentOnly;
}

bool SurveyContent::IsLastQuestion() const { return _survey && _surveyIndex + 1 == _survey->Questions.size(); }

std::string SurveyContent::QuestionCount() const {
  const std::size_t count = _survey ? _survey->Questions.size() : 0;
  // The "C" in this key is the Cyrillic letter U+0421, written as an escape because it looks just
  // like the Latin one. Retyping the key with a Latin C makes a different key.
  return Format(LocalizationTerms::Get("Survey\u0421ounter"), static_cast<std::int64_t>(_surveyIndex + 1),
                static_cast<std::int64_t>(count));
}

std::string SurveyContent::QuestionTitle() const {
  if (!_survey) return {};
  return Format(LocalizationTerms::Get("SurveyQuestion"), static_cast<std::int64_t>(_surveyIndex + 1));
}

std::string SurveyContent::SurveyDescription() const { return _survey ? _survey->Description : std::string(); }

std::string SurveyContent::QuestionDescription() const {
  return _currentQuestion ? std::string(_currentQuestion->Description.Value()) : std::string();
}

Collection SurveyContent::Loot() const {
  std::vector<Ref<SlotItem>> slots;
  if (!_survey || _survey->Reward.empty() || !Game::HasData()) return Collection::Of(slots, Same<SlotItem, SlotItem>);
  try {
    if (auto container = Game::Data().GetLootContainer(_survey->Reward)) {
      for (const auto& slot : container->Slots)
        if (slot) slots.push_back(slot);
    }
  } catch (const std::exception&) {
    // If reading the reward throws, slots already gathered are dropped too, so the popup shows no
    // reward rather than part of one.
    slots.clear();
  }
  return Collection::Of(slots, Same<SlotItem, SlotItem>);
}

Collection SurveyContent::AnswersCollection() const {
  std::vector<Ref<SurveyQuestionAnswerEntry>> answers;
  if (!_currentQuestion) return Collection::Of(answers, Same<SurveyQuestionAnswerEntry, SurveyQuestionAnswerEntry>);
  for (const auto& answer : _currentQuestion->Answers) {
    if (!answer) continue;
    // A rating's comment is typed in the field apart from the ratings.
    if (_currentQuestion->QuestionType == SurveyQuestionType::Rate && Same(answer, _comment)) continue;
    answers.push_back(answer);
  }
  return Collection::Of(answers, Same<SurveyQuestionAnswerEntry, SurveyQuestionAnswerEntry>);
}

// At least one answer must be chosen, and each chosen one that takes a comment must have text.
// With two boxes ticked and one of their comments empty, the button stays off. A rating's separate
// comment field is not in _answers, so leaving it empty does not block the button.
bool SurveyContent::IsNextBtnEnabled() const {
  if (_sending) return false;
  bool any = false;
  for (const auto& item : _answers) {
    if (!item || !item->IsOn()) continue;
    any = true;
    if (item->CommentEnable() && item->IsEmpty()) return false;
  }
  return any;
}

void SurveyContent::SetupAnswer(const CollectionRow& row) {
  const auto* answer = std::any_cast<Ref<SurveyQuestionAnswerEntry>>(&row.element);
  auto item = row.row ? row.row->GetComponent<SurveyItem>() : engine::Handle<SurveyItem>{};
  // Only new rows are set up. Running Init again on a row already shown would wipe its choice and
  // typed comment, and would add it to _answers twice.
  if (!row.isNew || !answer || !item) return;
  item->Init(
      *answer, [this](SurveyItem& chosen) { SelectAnswer(chosen); },
      [this] { RaisePropertyChanged("IsNextBtnEnabled"); });
  _answers.push_back(item);
}

void SurveyContent::SetupReward(const CollectionRow& row) {
  const auto* slot = std::any_cast<Ref<SlotItem>>(&row.element);
  auto card = row.row ? row.row->GetComponent<GenericItemWidget>() : engine::Handle<GenericItemWidget>{};
  if (!row.isNew || !slot || !*slot || !card) return;
  card->Init(**slot);
  card->AddClick(Showing(), [this, card] {
    if (!card) return;
    // The earlier card takes this card's state before this card flips, which keeps at most one
    // name open. With A open and B closed, a tap on B closes A and opens B. A second tap on B
    // first gives B its own state, which changes nothing, and then closes it.
    if (_previewedWidget) _previewedWidget->SetNamePreviewOpened(card->IsNamePreviewOpened());
    card->SetNamePreviewOpened(!card->IsNamePreviewOpened());
    _previewedWidget = card;
  });
  card->MakeBindReadyAndRebindAll();
}

void SurveyContent::SelectAnswer(SurveyItem& item) {
  switch (QuestionType()) {
    case SurveyQuestionType::Radio:
    case SurveyQuestionType::Rate:
      // The tapped answer is switched on and the others off by id, so tapping a chosen answer
      // again leaves it chosen.
      for (const auto& other : _answers)
        if (other) other->SetIsOn(other->Id() == item.Id());
      break;
    case SurveyQuestionType::CheckBox: item.SetIsOn(!item.IsOn()); break;
    // Reached from typing rather than from a tap. The item stays on if the text is erased again,
    // and the empty comment check then holds the Next button back.
    case SurveyQuestionType::CommentOnly: item.SetIsOn(true); break;
  }
  RaisePropertyChanged("IsNextBtnEnabled");
}

void SurveyContent::Show(const std::any& data) {
  // The same popup may be shown more than once, so the last survey's question, answers and sending
  // state are cleared before anything is bound.
  _surveyIndex = 0;
  _survey = nullptr;
  _currentQuestion = nullptr;
  _comment = nullptr;
  _answers.clear();
  _previewedWidget = {};
  _sending = false;
  if (_defaultInput) {
    _defaultInput->Clear();
    _defaultInput->Object().SetActive(false);
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // Set before the first bind so that the view starts out as loading. Without a client there is
  // nothing to wait for, and it starts as not loading.
  _loading = rpc != nullptr;
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
  if (!rpc) return;
  auto culture = MakeRef<Culture>();
  culture->TwoLetterCode = LocalizationTerms::Language();
  rpc->GetNextSurvey(culture)->Then(Showing(), [this](const Ref<SurveyEntry>& reply) {
    _loading = false;
    // A reply without questions counts as no survey: _survey stays null and the rebind just ends
    // the loading state.
    if (!reply || reply->Questions.empty()) {
      RebindAll();
      return;
    }
    _survey = reply;
    FillQuestion();
  });
}

void SurveyContent::FillQuestion() {
  // Also the normal end of a survey: with three questions, the third accepted answer moves the
  // index to 3 and the popup closes.
  if (!_survey || _surveyIndex >= _survey->Questions.size()) {
    CloseSelf();
    return;
  }
  // One input field serves all questions, so it is emptied and hidden first and comes back only
  // for the types that use it.
  if (_defaultInput) {
    _defaultInput->Clear();
    _defaultInput->Object().SetActive(false);
  }
  _currentQuestion = _survey->Questions[_surveyIndex];
  _answers.clear();
  _comment = nullptr;
  if (_currentQuestion) {
    // The first answer that takes a comment is the one tied to the shared field. It must be found
    // before the rebind, because AnswersCollection leaves it out of a rating's list.
    const auto it = std::ranges::find_if(_currentQuestion->Answers, [](const Ref<SurveyQuestionAnswerEntry>& answer) {
      return answer && answer->CommentEnable != 0;
    });
    if (it != _currentQuestion->Answers.end()) _comment = *it;
  }
  RebindAll();
  if (!_comment || !_defaultInput) return;
  if (QuestionType() == SurveyQuestionType::Rate) {
    _defaultInput->Object().SetActive(true);
    // No callbacks are given and the field is not added to _answers: a rating's comment is
    // optional, and SendAnswer reads it straight from the field.
    _defaultInput->Init(_comment, nullptr, nullptr);
  } else if (QuestionType() == SurveyQuestionType::CommentOnly) {
    _defaultInput->Object().SetActive(true);
    // There is no row to tap in this type, so typing is what chooses the answer. The field joins
    // _answers so that the button check and SendAnswer treat it like any other item.
    _defaultInput->Init(_comment, nullptr, [this, item = _defaultInput] {
      if (item) SelectAnswer(*item);
    });
    _answers.push_back(_defaultInput);
  }
  RaisePropertyChanged("IsNextBtnEnabled");
}

void SurveyContent::SendAnswer() {
  // A second tap before the reply would send the same answers again and skip the next question.
  if (_sending || !_survey || !_currentQuestion || !IsNextBtnEnabled()) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  const auto& own = State().StartUserInfo();
  const std::int64_t userId = own && own->UserId ? own->UserId->Id : 0;
  auto request = MakeRef<SubmitedAnswers>();
  for (const auto& item : _answers) {
    if (!item || !item->IsOn()) continue;
    auto answer = MakeRef<SubmitedAnswer>();
    answer->UserId = userId;
    answer->SurveyId = _survey->Id;
    answer->QuestionId = _currentQuestion->Id;
    answer->AnswerId = item->Id();
    // A rating is sent with the text of the shared field, since its own row does not hold that
    // comment. Other types send each item's own comment.
    answer->Comment =
        QuestionType() == SurveyQuestionType::Rate && _defaultInput ? _defaultInput->Comment() : item->Comment();
    request->Answers.push_back(answer);
  }
  // Set before the call goes out. IsNextBtnEnabled returns false from here until the reply, which
  // blocks both SendAnswer and CompleteSurvey.
  _sending = true;
  RaisePropertyChanged("IsNextBtnEnabled");
  rpc->CreateSubmitedAnswers(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    // On a refusal the question and its choices stay as they are and the button comes back, so the
    // player can send again.
    if (!ack || !ack->Result) {
      RaisePropertyChanged("IsNextBtnEnabled");
      return;
    }
    ++_surveyIndex;
    FillQuestion();
  });
}

void SurveyContent::CompleteSurvey() {
  // SendAnswer makes these checks as well, but the survey flag changes before it runs. Without
  // them here, a tap with nothing chosen would clear the flag and send nothing.
  if (_sending || !IsNextBtnEnabled()) return;
  State().SetHaveSurvey(false);
  SendAnswer();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SurveyItem)
ORBISK_REGISTER_COMPONENT(orbisk::SurveyContent)
