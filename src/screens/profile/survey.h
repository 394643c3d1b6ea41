// The survey that the server offers, one question at a time: a single choice, several choices, a rating with a
// comment beside it, or a comment alone. Each question's answers go to the server when the player moves on; the
// popup closes after the last. The reward of the survey shows as item cards.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericItemWidget;

namespace engine::ui {
class InputField;
}

// One answer of the current question: chosen or not, with the comment typed for it when it takes one.
class SurveyItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SurveyItem>& members);

  SurveyItem() = default;
  SurveyItem(const SurveyItem& other) : BindableBehaviour(other), _input(other._input) {}

  engine::Handle<engine::ui::InputField> _input;

  void Init(const Ref<SurveyQuestionAnswerEntry>& data, std::function<void(SurveyItem&)> onClick,
            std::function<void()> onInput);
  void Clear();
  void OnInput(const std::string& text);
  void Click();

  const Ref<SurveyQuestionAnswerEntry>& Data() const noexcept { return _data; }
  bool IsOn() const noexcept { return _active; }
  void SetIsOn(bool on);
  std::uint32_t Id() const noexcept { return _data ? _data->Id : 0; }
  const std::string& Comment() const noexcept { return _comment; }
  bool CommentEnable() const noexcept { return _data && _data->CommentEnable != 0; }
  std::string CharLeft() const;
  std::string Description() const;
  bool IsEmpty() const noexcept { return _comment.empty(); }
  // Only an answer of the list is tapped to choose it.
  bool ShowChoice() const noexcept { return static_cast<bool>(_onClick); }

 private:
  Ref<SurveyQuestionAnswerEntry> _data;
  bool _active = false;
  std::string _comment;
  std::function<void(SurveyItem&)> _onClick;
  std::function<void()> _onInput;
};

class SurveyContent : public PopupContent {
 public:
  static void Describe(engine::Members<SurveyContent>& members);

  SurveyContent() = default;
  SurveyContent(const SurveyContent& other) : PopupContent(other), _defaultInput(other._defaultInput) {}

  engine::Handle<SurveyItem> _defaultInput;

  SurveyQuestionType QuestionType() const;
  bool IsLastQuestion() const;
  std::string QuestionCount() const;
  std::string QuestionTitle() const;
  std::string SurveyDescription() const;
  std::string QuestionDescription() const;
  Collection Loot() const;
  Collection AnswersCollection() const;
  bool IsNextBtnEnabled() const;
  // Whether the current question's answers are on their way and the popup waits for the reply.
  bool IsSending() const noexcept { return _sending; }
  // Until the server's survey arrives; a survey that is absent or has no question shows as empty.
  bool IsLoading() const noexcept { return _loading; }
  bool IsEmpty() const noexcept { return !_loading && !_currentQuestion; }
  bool HasQuestion() const noexcept { return _currentQuestion != nullptr; }
  // A comment alone is typed in the field apart; the other kinds show their answers to choose.
  bool ShowAnswerList() const { return QuestionType() != SurveyQuestionType::CommentOnly; }
  bool HasReward() const { return !Loot().Items().empty(); }

  void SetupAnswer(const CollectionRow& row);
  void SetupReward(const CollectionRow& row);
  void SelectAnswer(SurveyItem& item);
  void SendAnswer();
  void CompleteSurvey();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillQuestion();

  Ref<SurveyEntry> _survey;
  Ref<SurveyQuestionEntry> _currentQuestion;
  std::size_t _surveyIndex = 0;
  std::vector<engine::Handle<SurveyItem>> _answers;
  Ref<SurveyQuestionAnswerEntry> _comment;
  engine::Handle<GenericItemWidget> _previewedWidget;
  bool _sending = false;
  bool _loading = false;
};

}  // namespace orbisk
