/*
 * Drives InitFlow with scripted steps and checks their order, how a run ends and which answers are
 * ignored. Make turns pairs of name and answer into steps; when a step runs, it adds its name to
 * ran and its result to results, and the test answers through Last() as a slow step would. The
 * flow's callbacks fill finished and failures, so order, state and notifications can be compared
 * after each answer.
 */
#include "startup/init/init_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/logging/logger_util.h"

namespace zq {
namespace {

// A step that keeps its result for the test to answer, or answers inside Run when told to.
class ScriptedStep final : public IInitStep {
 public:
  // Later leaves the flow waiting until the test answers. The other two answer while Run is still
  // on the stack, which the flow has to cope with too.
  enum class Answer { Later, ContinueAtOnce, FailAtOnce };

  ScriptedStep(std::string name, std::vector<std::string>& ran,
               std::vector<std::optional<InitStepResult>>& results, Answer answer)
      : name_(std::move(name)), ran_(ran), results_(results), answer_(answer) {}

  std::string Name() const override { return name_; }
  void Run(InitStepResult result) override {
    // Recorded before answering, because an answer can start the next step inside this call and
    // the names would then be listed in the wrong order.
    ran_.push_back(name_);
    results_.push_back(result);
    if (answer_ == Answer::ContinueAtOnce) result.Continue();
    if (answer_ == Answer::FailAtOnce) result.Fail(ZqError(ZqErrorCode::Unknown, name_));
  }

 private:
  std::string name_;
  // Refers to the fixture's list, which outlives the steps because the flow owning them is local
  // to a test body.
  std::vector<std::string>& ran_;
  std::vector<std::optional<InitStepResult>>& results_;
  Answer answer_;
};

using Answer = ScriptedStep::Answer;

class InitFlowTest : public ::testing::Test {
 protected:
  void TearDown() override { LoggerUtil::ResetForTesting(); }

  std::shared_ptr<InitFlow> Make(const std::vector<std::pair<std::string, Answer>>& steps) {
    std::vector<std::unique_ptr<IInitStep>> made;
    for (const auto& [name, answer] : steps) {
      made.push_back(std::make_unique<ScriptedStep>(name, ran, results, answer));
    }
    auto flow = InitFlow::Make(std::move(made));
    flow->onFinished = [this] { ++finished; };
    flow->onFailed = [this](const IInitStep& step, const ZqError& error) {
      failures.push_back(step.Name() + ": " + error.errorDetails);
    };
    return flow;
  }

  // Needs a step that has run. Once an answer starts another step, this gives that newer step's
  // result.
  InitStepResult& Last() { return *results.back(); }

  std::vector<std::string> ran;
  std::vector<std::optional<InitStepResult>> results;
  int finished = 0;
  std::vector<std::string> failures;
};

TEST_F(InitFlowTest, EachStepStartsOnlyWhenThePreviousContinued) {
  auto flow =
      Make({{"login", Answer::Later}, {"versions", Answer::Later}, {"data", Answer::Later}});
  flow->Start();
  EXPECT_EQ(ran, std::vector<std::string>{"login"});
  EXPECT_EQ(flow->CurrentStep()->Name(), "login");

  Last().Continue();
  EXPECT_EQ(ran, (std::vector<std::string>{"login", "versions"}));
  EXPECT_EQ(flow->CurrentIndex(), 1u);
  EXPECT_EQ(finished, 0);

  // The two equal calls answer different steps: the first continues versions, which starts data,
  // and the second continues data.
  Last().Continue();
  Last().Continue();
  EXPECT_EQ(ran, (std::vector<std::string>{"login", "versions", "data"}));
  EXPECT_EQ(flow->State(), InitFlow::EState::Finished);
  EXPECT_EQ(flow->CurrentStep(), nullptr);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(failures.empty());
}

TEST_F(InitFlowTest, AFailedStepEndsTheFlowAndTheStepsAfterItNeverRun) {
  // The same outcome whether the failure comes inside Run or later.
  for (Answer answer : {Answer::FailAtOnce, Answer::Later}) {
    SCOPED_TRACE(static_cast<int>(answer));
    // Both passes share the fixture's records, so the first one's entries must go. The trace shows
    // 2 for FailAtOnce and 0 for Later.
    ran.clear();
    results.clear();
    failures.clear();
    finished = 0;
    auto flow =
        Make({{"login", Answer::ContinueAtOnce}, {"versions", answer}, {"data", Answer::Later}});
    flow->Start();
    // Uses the same details as the step's own failure inside Run, so the expectations below hold
    // for both passes.
    if (answer == Answer::Later) Last().Fail(ZqError(ZqErrorCode::Unknown, "versions"));
    EXPECT_EQ(ran, (std::vector<std::string>{"login", "versions"}));
    EXPECT_EQ(flow->State(), InitFlow::EState::Failed);
    EXPECT_EQ(flow->CurrentStep()->Name(), "versions");
    EXPECT_EQ(flow->Error().errorDetails, "versions");
    EXPECT_EQ(failures, std::vector<std::string>{"versions: versions"});
    EXPECT_EQ(finished, 0);

    // Later answers of the failed step change nothing.
    Last().Continue();
    Last().Fail(ZqError(ZqErrorCode::Unknown, "again"));
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(failures.size(), 1u);
  }
}

TEST_F(InitFlowTest, OnlyTheFirstAnswerOfAStepCounts) {
  auto flow =
      Make({{"login", Answer::Later}, {"versions", Answer::Later}, {"data", Answer::Later}});
  flow->Start();
  // Copied, since after Continue the last result belongs to the versions step.
  InitStepResult login = Last();
  login.Continue();
  // A second answer of the login must not be taken for the versions step's.
  login.Continue();
  login.Fail(ZqError(ZqErrorCode::Unknown, "late"));
  EXPECT_EQ(ran, (std::vector<std::string>{"login", "versions"}));
  // Versions is still waiting for its own answer, so the late ones neither finished nor failed the
  // flow.
  EXPECT_EQ(flow->State(), InitFlow::EState::Running);
  EXPECT_TRUE(failures.empty());
}

TEST_F(InitFlowTest, StepsThatAnswerAtOnceRunThroughWithinStart) {
  auto flow = Make({{"a", Answer::ContinueAtOnce}, {"b", Answer::ContinueAtOnce}});
  flow->Start();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(finished, 1);
  // Started once only.
  flow->Start();
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_EQ(finished, 1);

  // No steps (or only null ones): finished at once.
  std::vector<std::unique_ptr<IInitStep>> none;
  none.push_back(nullptr);
  auto empty = InitFlow::Make(std::move(none));
  empty->Start();
  EXPECT_EQ(empty->State(), InitFlow::EState::Finished);
  EXPECT_EQ(empty->StepCount(), 0u);
}

TEST_F(InitFlowTest, AnAnswerAfterTheFlowIsGoneIsDropped) {
  auto flow = Make({{"login", Answer::Later}, {"versions", Answer::Later}});
  flow->Start();
  InitStepResult login = Last();
  flow.reset();  // the Init scene went away (a restart) with the login under way
  login.Continue();
  login.Fail(ZqError(ZqErrorCode::Unknown, "late"));
  // The login copy and the entry in results outlive the flow. Had either kept it alive, Continue
  // would have started versions.
  EXPECT_EQ(ran, std::vector<std::string>{"login"});
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace zq
