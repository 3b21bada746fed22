/*
 * Runs an Animator on a small controller written as JSON and checks its states, transitions,
 * behaviours, pose and root motion. The fixture parses the controller, hands it to an animator in
 * a test world and lets tests set parameters and step frames; Recorder behaviours write their
 * hooks to a global log that shows the order of entering and leaving. The last tests need no world
 * and look at how the parser reports faults and replaces unusable values.
 */
#include "engine/scene/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// The blend clips are listed out of threshold order, so poses come out right only if the
// thresholds are ordered. The transitions cover the ways to fire: by condition alone, by exit time
// alone (Wave to Idle), and by both together (Idle to Wave).
constexpr const char* kRunner = R"({
  "name": "Runner",
  "parameters": [
    {"name": "MoveSpeed", "type": "Float"}, {"name": "Die", "type": "Trigger"}, {"name": "Win", "type": "Trigger"},
    {"name": "IdleBlend", "type": "Float", "default": 0}, {"name": "Grounded", "type": "Bool", "default": true}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true,
     "blend": {"parameter": "IdleBlend", "clips": [{"clip": "Idle2", "threshold": 2}, {"clip": "Idle0", "threshold": 0},
                                                   {"clip": "Idle1", "threshold": 1}]},
     "behaviours": [{"type": "Recorder", "tag": "idle"}]},
    {"name": "Run", "length": 0.5, "rootMotion": [0, 0, 2], "behaviours": [{"type": "Recorder", "tag": "run"}]},
    {"name": "Die", "length": 2, "loop": false, "rootMotion": [0, 0, -1], "behaviours": [{"type": "Recorder", "tag": "die"}]},
    {"name": "Wave", "length": 1, "loop": false}
  ],
  "transitions": [
    {"from": "Any", "to": "Die", "duration": 0, "conditions": [{"parameter": "Die", "mode": "If"}]},
    {"from": "Idle", "to": "Run", "duration": 0.25, "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Run", "to": "Idle", "duration": 0, "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.1}]},
    {"from": "Idle", "to": "Wave", "exitTime": 0.5, "conditions": [{"parameter": "Win", "mode": "If"}]},
    {"from": "Wave", "to": "Idle", "exitTime": 1}
  ]
})";

// Global because the recorders are built by a registered factory that knows only their JSON. SetUp
// clears it so that one test does not see another's hooks.
std::vector<std::string> g_hooks;

// Records "<tag>.enter" and "<tag>.exit".
class Recorder : public StateMachineBehaviour {
 public:
  explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override { g_hooks.push_back(_tag + ".enter"); }
  void OnStateExit(Animator&, const AnimatorStateInfo&) override { g_hooks.push_back(_tag + ".exit"); }

 private:
  std::string _tag;
};

class AnimatorTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    g_hooks.clear();
    // Registered before the controller is parsed and set, because its states name this type. The
    // factory receives the behaviour's own JSON object and reads the tag from it.
    StateMachineBehaviour::RegisterType("Recorder", [](const nlohmann::json& d) {
      return std::make_unique<Recorder>(d.at("tag").get<std::string>());
    });
    controller = AnimatorController::Parse(kRunner, "Runner.json");
    ASSERT_NE(controller, nullptr);
    animator = world().CreateObject("runner")->AddComponent<Animator>();
    animator->SetController(controller);
  }
  std::string_view State() const { return animator->GetCurrentAnimatorStateInfo().name; }

  std::shared_ptr<const AnimatorController> controller;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndEntersItOnTheFirstUpdate) {
  EXPECT_EQ(State(), "Idle");
  // Setting the controller chooses the state, but its enter hook waits for the first update.
  EXPECT_TRUE(g_hooks.empty());
  Step();
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"idle.enter"}));
  // Idle is 1 s long, so one default step of 1/60 s is also 1/60 of its normalised time.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f / 60.0f, 1e-6f);
  EXPECT_TRUE(animator->GetBool("Grounded"));
}

TEST_F(AnimatorTest, AFloatConditionBlendsIntoTheNextStateOverTheDuration) {
  Step();
  animator->SetFloat("MoveSpeed", 1.0f);
  Step(0.1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Run");
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"idle.enter", "run.enter"}));  // entered as the blend begins
  Step(0.1);
  // The blend begins at weight 0 on the update that fires it, so this is the first 0.1 s of 0.25:
  // 0.1 / 0.25 = 0.4. Two more steps reach 0.3 s and complete it.
  EXPECT_NEAR(animator->pose().transitionWeight, 0.4f, 1e-5f);
  Step(0.1);
  Step(0.1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(g_hooks.back(), "idle.exit");  // left once the blend is over
  // A parameter can also be set by the hash of its name, with the same effect as by the name.
  animator->SetFloat(Animator::StringToHash("MoveSpeed"), 0.0f);
  Step();
  EXPECT_EQ(State(), "Idle");
  // Run to Idle has a duration of 0 and switches within one update, yet the new state is still
  // entered before the old one is left.
  EXPECT_EQ(g_hooks,
            (std::vector<std::string>{"idle.enter", "run.enter", "idle.exit", "idle.enter", "run.exit"}));
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndIsConsumed) {
  Step();
  animator->SetTrigger("Die");
  Step();
  EXPECT_EQ(State(), "Die");
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"idle.enter", "die.enter", "idle.exit"}));
  Step();
  EXPECT_EQ(g_hooks.size(), 3u) << "the trigger was consumed; Any -> Die does not re-enter Die";
}

TEST_F(AnimatorTest, ExitTimeWaitsForThePointInTheLoop) {
  const double step = 0.125;  // exact in binary, so the exit time is met on a known frame
  Step(step);
  animator->SetTrigger("Win");  // Idle -> Wave only at normalised time 0.5 of a loop
  // Idle gains 0.125 a step: 0.25 and 0.375 here, then 0.5 on the next one. The trigger stays set
  // while it waits for the exit time.
  Step(step);
  Step(step);
  EXPECT_EQ(State(), "Idle");
  Step(step);  // reaches 0.5
  EXPECT_EQ(State(), "Wave");
  // Wave starts from 0 on the update that switches to it, so seven steps reach 0.875 and the
  // eighth reaches its end at 1.
  for (int i = 0; i < 7; ++i) Step(step);
  EXPECT_EQ(State(), "Wave");
  Step(step);
  EXPECT_EQ(State(), "Idle") << "Wave returns to Idle at its end";
}

TEST_F(AnimatorTest, PoseWeightsTheBlendClipsByTheFloat) {
  struct Case {
    float blend;
    // Outside the thresholds the nearest clip plays alone. Between two of them the weights follow
    // the distance: 1.5 lies halfway from 1 to 2, giving 0.5 each. Exactly on the middle threshold
    // the lower clip stays listed with weight 0.
    std::vector<std::pair<std::string, float>> clips;
  } cases[] = {{-1.0f, {{"Idle0", 1}}},
               {0.25f, {{"Idle0", 0.75f}, {"Idle1", 0.25f}}},
               {1.0f, {{"Idle0", 0}, {"Idle1", 1}}},
               {1.5f, {{"Idle1", 0.5f}, {"Idle2", 0.5f}}},
               {7.0f, {{"Idle2", 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    animator->SetFloat("IdleBlend", c.blend);
    Step();
    const auto& clips = animator->pose().clips;
    ASSERT_EQ(clips.size(), c.clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
      EXPECT_EQ(clips[i].clip, c.clips[i].first);
      EXPECT_NEAR(clips[i].weight, c.clips[i].second, 1e-5f);
    }
  }
}

// The pose is what the animator held when it last advanced: a blend value set afterwards shows
// from the next update on, as the renderer draws between the two.
TEST_F(AnimatorTest, PoseShowsTheBlendAsItWasWhenTheAnimatorLastAdvanced) {
  animator->SetFloat("IdleBlend", 1.0f);
  Step();
  ASSERT_EQ(animator->pose().clips.size(), 2u);
  EXPECT_EQ(animator->pose().clips[1].clip, "Idle1");
  EXPECT_NEAR(animator->pose().clips[1].weight, 1.0f, 1e-6f);
  animator->SetFloat("IdleBlend", 2.0f);
  // No update has run since the new value was set, so the pose must still hold the old clips.
  ASSERT_EQ(animator->pose().clips.size(), 2u);
  EXPECT_EQ(animator->pose().clips[1].clip, "Idle1");
  Step();
  ASSERT_EQ(animator->pose().clips.size(), 1u);
  EXPECT_EQ(animator->pose().clips[0].clip, "Idle2");
}

// Transitions are checked only after something changed, so every way a condition can come to
// hold is tried: a value set, a state entered with the value already holding (through a blend's
// end or a jump), and no transition from a value set again unchanged.
TEST_F(AnimatorTest, TransitionsFireOnTheFirstUpdateTheirConditionsHoldHoweverTheyCameToHold) {
  Step();
  animator->SetFloat("MoveSpeed", 1.0f);
  Step();
  EXPECT_TRUE(animator->IsInTransition()) << "a value set";
  // Longer than the 0.25 s blend, so Run is now the current state and not just the next one.
  RunSeconds(0.5);
  EXPECT_EQ(State(), "Run");
  EXPECT_FALSE(animator->IsInTransition());
  animator->SetFloat("MoveSpeed", 1.0f);  // unchanged
  StepFrames(3);
  EXPECT_EQ(State(), "Run");
  animator->SetFloat("MoveSpeed", 0.0f);
  Step();
  EXPECT_EQ(State(), "Idle");
  // Below 0.1, so it meets the Less condition but not Greater. That lets the later jump to Run
  // find its way out without another change of a parameter.
  animator->SetFloat("MoveSpeed", 0.05f);  // holds for Run -> Idle, not for Idle -> Run
  StepFrames(3);
  EXPECT_EQ(State(), "Idle");
  // Run waits for no exit time, so only its entry makes it look at its transitions.
  animator->Play("Run");
  Step();
  EXPECT_EQ(State(), "Idle") << "a state jumped to with its condition already holding";
}

TEST_F(AnimatorTest, RootMotionMovesTheBodyOnlyWhenSwitchedOn) {
  animator->Play("Die");
  // Half a second in Die, whose root motion would move the body if it were applied.
  StepFrames(30);
  EXPECT_EQ(animator->transform().position(), Vectors::zero);
  animator->applyRootMotion = true;
  animator->transform().SetEulerAngles({0, 90, 0});  // forward is +x now
  // One second at -1 along the body's own z, which the turn has laid on world x, so x ends at -1.
  // With the earlier 30 frames this makes 1.5 s, still inside the state's 2 s.
  StepFrames(60);
  const Vector3 p = animator->transform().position();
  EXPECT_NEAR(p.x, -1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, ABehaviourThatDestroysItsAnimatorStopsTheUpdateSafely) {
  class Killer : public StateMachineBehaviour {
   public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { DestroyImmediate(&a.gameObject()); }
  };
  // The raw pointer dangles once the object is destroyed, so the checks after the step go through
  // a Ref, which then reads as empty.
  Ref<Animator> ref = animator;
  ASSERT_TRUE(animator->AddStateBehaviour("Die", std::make_unique<Killer>()));
  animator->SetTrigger("Die");
  // The enter hook destroys the animator in the middle of its own update. The update must not
  // touch its members after that hook returns.
  Step();
  EXPECT_FALSE(ref);
  Step();  // the registry no longer holds it
}

TEST_F(AnimatorTest, ABehaviourIsCalledOnlyForTheHooksItNames) {
  // Counts every hook, whichever it names; a hook it does not name must never reach it.
  class Counter : public StateMachineBehaviour {
   public:
    explicit Counter(uint8_t hooks) : _hooks(hooks) {}
    // A mask of the hooks this behaviour wants. It is set per case, while the counters below would
    // still show a call that the mask leaves out.
    uint8_t Hooks() const override { return _hooks; }
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++enters; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++exits; }
    int enters = 0, updates = 0, exits = 0;

   private:
    uint8_t _hooks;
  };
  struct Case {
    uint8_t hooks;
    int enters, exits;
    bool updates;
  };
  for (const Case c :
       {Case{StateMachineBehaviour::kAllHooks, 1, 1, true}, Case{StateMachineBehaviour::kOnExit, 0, 1, false},
        Case{StateMachineBehaviour::kOnEnter | StateMachineBehaviour::kOnUpdate, 1, 0, true}}) {
    SCOPED_TRACE(static_cast<int>(c.hooks));
    // Setting the controller again puts the animator back into Idle with its enter hook still to
    // come, so each case starts from the same point.
    animator->SetController(controller);
    auto owned = std::make_unique<Counter>(c.hooks);
    // Taken before ownership moves to the animator; the reference is used while the animator still
    // holds the behaviour.
    Counter& counter = *owned;
    ASSERT_TRUE(animator->AddStateBehaviour("Idle", std::move(owned)));
    StepFrames(5);
    animator->SetFloat("MoveSpeed", 1.0f);
    StepFrames(30);  // through the blend into Run: Idle exits at its end
    ASSERT_EQ(State(), "Run");
    EXPECT_EQ(counter.enters, c.enters);
    EXPECT_EQ(counter.exits, c.exits);
    // Compared as yes or no, since the number of updates depends on how many frames Idle lasts
    // through the blend.
    EXPECT_EQ(counter.updates > 0, c.updates);
  }
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
  animator->SetFloat("Speed", 1.0f);
  animator->SetFloat("Speed", 2.0f);
  animator->SetTrigger("MoveSpeed");  // wrong type
  // One for the unknown name, though it was set twice, and one for setting a Float as a trigger.
  EXPECT_EQ(log().Count(LogType::Warning), 2u);
  EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
}

TEST(AnimatorController, FaultsNameTheSourceAndGiveNoController) {
  // Held in a named string because the case table keeps only a pointer to its characters.
  const std::string kTooDeep = std::string(200, '[') + std::string(200, ']');
  struct Case {
    const char* name;
    const char* json;
    const char* expected;  // part of the error
  } cases[] = {
      {"malformed", R"({"states": [)", "line 1, column 13"},
      {"no states", R"({"states": []})", "at least one state"},
      {"unknown target",
       R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "unknown state \"B\""},
      {"unknown parameter",
       R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "X"}]}]})",
       "unknown parameter \"X\""},
      {"nameless state", R"({"states": [{"length": 2}]})", "states[0]: needs the text field 'name'"},
      {"too deep", kTooDeep.c_str(), "nested deeper than 128 levels"},
      {"never fires",
       R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "neither conditions nor an exit time"},
  };
  CapturingLogSink sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.json, "Bad.json", &error), nullptr);
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // One logged error per case: a fault is neither missed nor reported twice. The same text also
  // reaches the caller through `error`.
  EXPECT_EQ(sink.Count(LogType::Error), std::size(cases));
}

// A value that cannot be used keeps its default and is named; the controller is still built.
TEST(AnimatorController, AnUnusableValueIsNamedAndKeepsItsDefault) {
  CapturingLogSink sink;
  auto c = AnimatorController::Parse(
      R"({"parameters": [{"name": "P", "type": "Float", "default": 1e300}],
          "states": [{"name": "A", "length": "long", "speed": 1e9}],
          "transitions": [{"from": "A", "to": "A", "duration": -1,
                           "conditions": [{"parameter": "P", "mode": "Around", "threshold": 2}]}]})",
      "Odd.json");
  // None of these faults is structural. The states and names are sound and the transition has a
  // condition, so a controller can still be built.
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->parameters[0].defaultValue, 0.0f);
  EXPECT_FLOAT_EQ(c->states[0].length, 1.0f);
  EXPECT_FLOAT_EQ(c->states[0].speed, 1.0f);
  EXPECT_FLOAT_EQ(c->transitions[0].duration, 0.0f);
  // An unknown mode falls back to If, while the valid threshold beside it is kept: one bad field
  // does not discard its neighbours.
  EXPECT_EQ(c->transitions[0].conditions[0].mode, AnimatorConditionMode::If);
  EXPECT_FLOAT_EQ(c->transitions[0].conditions[0].threshold, 2.0f);
  // Each message gives the path to the field with its array index, the value found, and the range,
  // type or names accepted.
  for (const char* line : {
           "Odd.json: field 'parameters[0].default': 1e+300 is out of range [-3.4028234663852886e+38, "
           "3.4028234663852886e+38]",
           "Odd.json: field 'states[0].length': must be a number, but is string",
           "Odd.json: field 'states[0].speed': 1000000000 is out of range [-100, 100]",
           "Odd.json: field 'transitions[0].duration': -1 is out of range [0, 86400]",
           "Odd.json: field 'transitions[0].conditions[0].mode': unknown value 'Around' (one of If, IfNot, "
           "Greater, Less, Equals, NotEqual)",
       }) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(sink.Contains(line));
  }
  // Five unusable values, five errors: the fields simply left out are not reported.
  EXPECT_EQ(sink.Count(LogType::Error), 5u);
}

}  // namespace
}  // namespace engine
