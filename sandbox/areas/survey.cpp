// The survey that every player is offered once: four questions, one of each kind, in English or Russian as the
// client asks. Each question's answers are taken once; the last one answered grants the survey's reward and the
// snapshot stops offering the survey.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"

namespace orbisk::sandbox {
namespace {

// Serves a fixed table of questions and takes the answers one question at a time. GetNextSurvey
// builds its reply from the questions whose ids are not yet in the player's SurveyAnswered, and
// CreateSubmitedAnswers adds an id there once the whole submission has passed its checks.
// HaveSurvey in the player's state gates both calls and is cleared together with the reward. Only
// question ids are recorded here, not the answers chosen.
constexpr std::uint32_t kSurveyId = 1;
constexpr std::string_view kReward = "Loot1070001";

struct AnswerText {
  std::uint32_t id;
  std::string_view en;
  std::string_view ru;
  // True for an answer that comes with free text. The client is told so, and Answers then insists
  // on a comment that is not empty.
  bool comment;
};

struct QuestionText {
  std::uint32_t id;
  SurveyQuestionType type;
  std::string_view en;
  std::string_view ru;
  std::array<AnswerText, 4> answers;
  // How many of the four slots are in use. The others are zero-filled and must not be read:
  // question 14 has one answer, so loops stop at count, not at the array's size.
  std::size_t count;
};

// The reward is due when a player has as many answered ids as this table has rows, so question ids
// must be unique.
constexpr std::array<QuestionText, 4> kQuestions = {{
    {11,
     SurveyQuestionType::Radio,
     "How did you hear of the game?",
     "Как вы узнали об игре?",
     {{{111, "From a friend", "От друга", false},
       {112, "From an advertisement", "Из рекламы", false},
       {113, "In the store", "В магазине", false},
       {114, "Elsewhere", "Иначе", true}}},
     4},
    {12,
     SurveyQuestionType::CheckBox,
     "What do you enjoy most?",
     "Что вам нравится больше всего?",
     {{{121, "Building the city", "Строить город", false},
       {122, "Battles", "Сражения", false},
       {123, "Alliances", "Альянсы", false},
       {124, "Events", "События", false}}},
     4},
    {13,
     SurveyQuestionType::Rate,
     "How would you rate the game?",
     "Как вы оцените игру?",
     {{{131, "One star", "Одна звезда", false},
       {132, "Three stars", "Три звезды", false},
       {133, "Five stars", "Пять звёзд", false},
       {134, "", "", true}}},
     4},
    {14,
     SurveyQuestionType::CommentOnly,
     "What should we add next?",
     "Что нам добавить дальше?",
     {{{141, "", "", true}}},
     1},
}};

SurveyEntry Survey(bool russian, const std::vector<std::uint32_t>& answered) {
  SurveyEntry survey;
  survey.Id = kSurveyId;
  survey.Description =
      russian ? "Расскажите нам об игре и получите награду." : "Tell us about the game and earn a reward.";
  survey.Reward = std::string(kReward);
  for (const auto& text : kQuestions) {
    // Answered questions are left out, so with 11 and 13 answered the reply holds 12 and 14, and a
    // survey broken off resumes where it stopped.
    if (std::ranges::find(answered, text.id) != answered.end()) continue;
    auto question = MakeRef<SurveyQuestionEntry>();
    question->Id = text.id;
    question->SurveyId = kSurveyId;
    question->QuestionType = text.type;
    question->Description = std::string(russian ? text.ru : text.en);
    for (std::size_t i = 0; i < text.count; ++i) {
      auto answer = MakeRef<SurveyQuestionAnswerEntry>();
      answer->Id = text.answers[i].id;
      answer->QuestionId = text.id;
      answer->Description = std::string(russian ? text.answers[i].ru : text.answers[i].en);
      answer->CommentEnable = text.answers[i].comment ? 1 : 0;
      question->Answers.push_back(answer);
    }
    survey.Questions.push_back(question);
  }
  return survey;
}

// The pointer leads into the constant table and stays valid for the whole run. An unknown id gives
// null.
const QuestionText* QuestionOf(std::uint32_t id) {
  const auto it = std::ranges::find(kQuestions, id, &QuestionText::id);
  return it == kQuestions.end() ? nullptr : &*it;
}

bool Answers(const QuestionText& question, const SubmitedAnswer& answer) {
  for (std::size_t i = 0; i < question.count; ++i) {
    // The matching id decides at once. Answer 112 passes without a comment, 114 fails without one,
    // and question 14 can be answered only through 141 with some text.
    if (question.answers[i].id == answer.AnswerId) return !question.answers[i].comment || !answer.Comment.empty();
  }
  return false;
}

void GrantReward(CallContext& call, Player& player) {
  PayLoot(player, call.World().GameData().Bundle(), kReward, call.Now(), call.Pushes());
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Survey) {
  table.On<rpc::GetNextSurvey>([](CallContext& call, const Culture& culture) {
    auto& player = call.CurrentPlayer();
    if (!player.State || !player.State->HaveSurvey) return SurveyEntry{};
    // Only the exact code "ru" gives Russian; any other culture gets English.
    return Survey(culture.TwoLetterCode == "ru", player.SurveyAnswered);
  });

  // One question's answers, all for the same question of the offered survey and by the signed-in player.
  table.On<rpc::CreateSubmitedAnswers>([](CallContext& call, const SubmitedAnswers& request) {
    auto& player = call.CurrentPlayer();
    // The first answer is tested for null here because the next line reads the question's id from
    // it.
    if (request.Answers.empty() || !request.Answers.front() || !player.State || !player.State->HaveSurvey)
      return Ack(false, ErrorMessageId::InvalidRequest);
    const std::uint32_t questionId = request.Answers.front()->QuestionId;
    const QuestionText* question = QuestionOf(questionId);
    // A question already answered is refused, which keeps each id in SurveyAnswered just once.
    if (!question || std::ranges::find(player.SurveyAnswered, questionId) != player.SurveyAnswered.end())
      return Ack(false, ErrorMessageId::InvalidRequest);
    const std::int64_t self = call.SignedInAccount().Id;
    // Every answer is checked before anything is stored, so one bad answer refuses the whole
    // submission and the player can send the question again.
    for (const auto& answer : request.Answers) {
      if (!answer || answer->SurveyId != kSurveyId || answer->QuestionId != questionId || answer->UserId != self ||
          !Answers(*question, *answer))
        return Ack(false, ErrorMessageId::InvalidRequest);
    }
    // Only a check box takes several answers: 121 and 123 together pass for question 12, while two
    // ratings for question 13 are refused.
    const bool single = question->type != SurveyQuestionType::CheckBox;
    if (single && request.Answers.size() != 1) return Ack(false, ErrorMessageId::InvalidRequest);
    player.SurveyAnswered.push_back(questionId);
    // The recorded ids are distinct and come from the table, so comparing sizes is enough to know
    // that the fourth and last question has been answered.
    if (player.SurveyAnswered.size() == kQuestions.size()) {
      // With the flag down both handlers turn the player away, so this branch, and the reward with
      // it, is reached once.
      player.State->HaveSurvey = false;
      GrantReward(call, player);
    }
    return Ack(true);
  });
}

}  // namespace orbisk::sandbox
