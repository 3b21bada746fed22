#pragma once
// The red-light race as plain arrays: the reference the engine's race frame is measured against.
// It plays the same race as the level built by the engine: the same draws from the engine's
// seeded generator in the same order (bot placement and skill, reactions, decisions, stops,
// shots, the effects' particles, the animators' idle and death picks), the same clocks (frame
// time, 50 Hz physics steps, real-time delayed calls, scaled waits of the doll's search), the
// light cycle, the doll's turn, the search that kills the caught one by one, and each runner's
// animator parameters and the states they select. What it leaves out is what no outcome reads:
// transforms beyond the distance run, particle motion, colours, texts, cameras and poses.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench {

// What happened to a bot, and in which frame (the world's frame count).
struct RaceEvent {
  enum class Kind : uint8_t { Finished, Eliminated };
  int64_t frame = 0;
  int32_t bot = 0;  // spawn order, from 0
  Kind kind = Kind::Finished;
  bool operator==(const RaceEvent&) const = default;
};

// The level's numbers the race depends on, read from its data.
struct RaceSetup {
  int32_t bots = 6;
  float iqMin = 40.0f, iqMax = 60.0f;
  float runSpeed = 4.0f, acceleration = 4.0f, deceleration = 6.0f;
  int32_t countInLine = 6;
  float lineDistance = 2.0f;
  float greenMin = 2.0f, greenMax = 4.0f;
  float time = 60.0f;
  float trackLength = 40.0f;
  float playerZ = 0.0f;
  int32_t guards = 0;
  std::vector<int32_t> hitPoints;  // per bot template
  struct Effect {
    float duration = 0.0f, rate = 0.0f;
    int32_t burst = 0;
    float lifetimeMin = 0.0f, lifetimeMax = 0.0f, speedMin = 0.0f, speedMax = 0.0f;
  } muzzle, hit;
  int32_t idleVariations = 4, deathVariations = 4, guardIdleVariations = 3;

  // The level "Levels/<name>" under an assets folder; throws with the file at fault.
  static RaceSetup Load(const std::filesystem::path& assets, const char* level);
};

class ReferenceRace {
 public:
  // Seeds the engine's generator, places the bots, plays the first frame and starts the race, as
  // the engine's level does when it is built and the start is pressed.
  ReferenceRace(const RaceSetup& setup, uint32_t seed);
  void Frame();

  const std::vector<RaceEvent>& events() const { return _events; }
  // A runner as the engine would show it: 0 is the player, 1 + i bot i.
  struct RunnerView {
    float z, target, moveSpeed, idleBlend, dieBlend;
    bool run;           // its decision
    const char* state;  // the animator's current state
    const char* next;   // the state it blends to, or ""
    bool caught, killed, won;
  };
  RunnerView runner(int32_t i) const;
  int32_t runners() const { return _n + 1; }
  int64_t frame() const { return _frame; }
  // The player was caught: the reference does not play a player's death (slow motion).
  bool unsupported() const { return _unsupported; }

 private:
  static constexpr int32_t kNone = -1;
  static constexpr int64_t kNever = -1;
  enum State : uint8_t { kIdle, kRun, kDie, kWin, kNoState = 0xFF };
  enum Light : uint8_t { kRed, kGreen };
  enum Phase : uint8_t { kNotStarted, kGreenPhase, kRedPhase, kDollPhase };

  // A delayed call of the race clock: the frame its real-time delay runs out in, and its place
  // in creation order (calls due in one frame run in that order).
  struct Call {
    int64_t frame = kNever;
    uint64_t order = 0;
  };
  // The runner controller's parameters and playing state.
  struct RunnerAnimator {
    float moveSpeed = 0.0f, idleBlend = 0.0f, dieBlend = 0.0f;
    bool die = false, win = false;  // triggers
    State current = kIdle, next = kNoState;
    float time = 0.0f, nextTime = 0.0f, elapsed = 0.0f, duration = 0.0f;
    bool entered = false, recheck = true;
  };
  struct GuardAnimator {
    bool shot = false, idle = false;
    float idleBlend = 0.0f;
    uint8_t current = 0, next = kNoState;  // 0 idle, 1 aim
    float elapsed = 0.0f, duration = 0.0f;
    bool entered = false, recheck = true;
  };
  struct Runner {
    float z = 0.0f, speed = 0.0f, target = 0.0f;
    bool run = false, active = false, died = false, won = false, killed = false;
  };
  struct Bot {
    float iq = 0.0f;
    int32_t turn = 0, hitPoints = 0;
    bool correct = false, moving = false;
    Call react, stop, win;
  };
  struct Emitter {
    const RaceSetup::Effect* effect = nullptr;
    float elapsed = 0.0f, carry = 0.0f;
  };
  struct Wait {  // a routine's timed wait
    double wakeAt = 0.0;
    int64_t readyFrame = 0;
  };

  Call After(float seconds);
  bool Due(const Call& c) const { return c.frame == _frame; }
  Wait WaitFor(float seconds) const;
  bool Over(const Wait& w) const { return _frame >= w.readyFrame && _time >= w.wakeAt; }

  void Start();
  void Decide();
  void FixedStep();
  void MoveRunner(int32_t i, RunnerAnimator& animator);
  void BotCaught(int32_t i);
  void BotWon(int32_t i);
  void Update();
  void Routines();
  void SearchStep();
  void Kill(int32_t i);
  void Animators();
  void AdvanceRunner(RunnerAnimator& a);
  void AdvanceGuard(GuardAnimator& g);
  void Particles();
  void Emit(const RaceSetup::Effect& e, int32_t count);
  void Calls();
  void BotCalls(int32_t i, uint64_t before);
  void LightCall(int32_t which);
  void ChangeLight();
  void ScheduleNextChange();
  void TurnHead(float yaw);
  bool FacingAway() const { return _headYaw > kFacingAwayYaw; }
  void StepHead();

  static constexpr float kFacingAwayYaw = 178.0f - 0.5f;

  RaceSetup _setup;
  int32_t _n = 0;
  // Runner 0 is the player, runner 1 + i is bot i.
  std::vector<Runner> _runners;
  std::vector<RunnerAnimator> _animators;
  std::vector<Bot> _bots;
  std::vector<int32_t> _list;  // bots still in the race, as the spawner keeps them
  std::vector<GuardAnimator> _guards;
  std::vector<Emitter> _emitters;  // emitting effects in the order they were enabled
  std::vector<Wait> _shots;        // the flights of the shots fired, oldest first
  size_t _shotsDone = 0;
  std::vector<RaceEvent> _events;

  // Clocks, as the engine's world keeps them.
  int64_t _frame = 0;
  double _time = 0.0, _fixedTime = 0.0;
  uint64_t _calls = 0;

  // The level.
  Light _light = kRed;
  Phase _phase = kNotStarted;
  bool _levelActive = false, _held = false, _unsupported = false;
  int32_t _turn = 0;
  float _timeLeft = 0.0f;
  // The light cycle's calls: start, doll turn, change, arm, search.
  enum { kStart, kDollTurn, kChange, kArm, kSearch, kLightCalls };
  Call _lightCalls[kLightCalls];
  Light _coming = kRed;
  // The doll's head: a 0.5 s eased turn, started in the frame after it was asked for.
  float _headYaw = 1.0f, _headFrom = 1.0f, _headTo = 1.0f;
  double _headElapsed = 0.0;
  int64_t _headAsked = kNever;
  bool _headTurning = false;
  // The search routine.
  enum class Search : uint8_t { Off, Waiting, Killing, Closing } _search = Search::Off;
  Wait _searchWait;
  int32_t _searchIndex = 0;
};

}  // namespace bench
