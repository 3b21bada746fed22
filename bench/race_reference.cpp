#include "bench/race_reference.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"

namespace bench {
namespace {

using engine::Random;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kFrameDelta = static_cast<float>(kFrame);  // scaled and unscaled: time scale 1
constexpr float kFixedDelta = 0.02f;
constexpr double kTolerance = 1e-6;  // the engine clock's: a wait of N frames ends on frame N

// The runner controller (RedLight/RunnerAnimator): state lengths, transition blends, the speed
// that separates running from standing.
constexpr float kStateLength[] = {2.0f, 0.7f, 1.6f, 1.2f};  // idle, run, die, win
constexpr float kToRun = 0.15f, kToIdle = 0.25f, kToWin = 0.2f, kToDie = 0.1f;
constexpr float kMoving = 0.05f;
// The guard controller: idle to aim on "Shot", back on "Idle".
constexpr float kToAim = 0.15f, kGuardToIdle = 0.3f;
// The level, the bots, the doll and its search.
constexpr float kStartDelay = 3.0f, kDollLead = 0.5f, kArmDelay = 0.5f, kSearchDelay = 0.5f;
constexpr float kStopDelay = 0.25f, kSearchStart = 0.25f, kBetweenKills = 0.1f, kSearchEnd = 0.5f;
constexpr float kShotFlight = 0.2f;
constexpr float kFacingAway = 178.0f, kFacing = 1.0f, kTurnTime = 0.5f;

json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return json::parse(in);
}

template <class T>
T Field(const json& j, const char* key, T fallback) {
  return j.is_object() && j.contains(key) ? j.at(key).get<T>() : fallback;
}

void Pair(const json& j, const char* key, float& a, float& b) {
  if (j.is_object() && j.contains(key)) {
    a = j.at(key).at(0).get<float>();
    b = j.at(key).at(1).get<float>();
  }
}

// An effect template as the level's builder reads it.
RaceSetup::Effect EffectOf(const std::filesystem::path& assets, const std::string& name) {
  RaceSetup::Effect e;
  if (name.empty()) return e;
  const json d = Read(assets / (name + ".json"));
  e.duration = Field(d, "duration", 5.0f);
  const float lifetime = Field(d, "lifetime", 0.4f), speed = Field(d, "speed", 2.0f);
  e.lifetimeMin = lifetime * 0.5f;
  e.lifetimeMax = lifetime;
  e.speedMin = speed * 0.5f;
  e.speedMax = speed;
  e.burst = Field(d, "particles", 12);
  e.rate = Field(d, "rate", 0.0f);
  return e;
}

// The animCount of the first behaviour of that type in a controller.
int32_t Variations(const json& controller, const char* type, int32_t fallback) {
  for (const json& s : controller.at("states"))
    for (const json& b : s.value("behaviours", json::array()))
      if (b.value("type", "") == type) return b.value("animCount", fallback);
  return fallback;
}

}  // namespace

RaceSetup RaceSetup::Load(const std::filesystem::path& assets, const char* level) {
  const json d = Read(assets / "Levels" / (std::string(level) + ".json"));
  RaceSetup s;
  const json& settings = d.at("levelSettings");
  s.bots = Field(settings, "botCount", s.bots);
  Pair(settings, "botIQ", s.iqMin, s.iqMax);
  s.runSpeed = Field(settings, "runSpeed", s.runSpeed);
  s.acceleration = Field(settings, "acceleration", s.acceleration);
  s.deceleration = Field(settings, "deceleration", s.deceleration);
  s.countInLine = Field(d, "countInLine", s.countInLine);
  s.lineDistance = Field(d, "lineDistance", s.lineDistance);
  Pair(d, "greenLightRange", s.greenMin, s.greenMax);
  s.time = Field(d, "time", s.time);
  s.trackLength = Field(d, "trackLength", s.trackLength);
  if (d.contains("playerStart")) s.playerZ = d.at("playerStart").at(2).get<float>();
  s.guards = d.contains("guards") ? static_cast<int32_t>(d.at("guards").size()) : 0;
  for (const json& prefab : d.at("botPrefabs")) {
    const json bot = Read(assets / (prefab.get<std::string>() + ".json"));
    s.hitPoints.push_back(bot.contains("hitPoints") ? static_cast<int32_t>(bot.at("hitPoints").size()) : 0);
    if (s.hitPoints.size() == 1) {
      const json runner = Read(assets / (bot.at("animator").get<std::string>() + ".json"));
      s.idleVariations = Variations(runner, "IdleController", s.idleVariations);
      s.deathVariations = Variations(runner, "DieController", s.deathVariations);
    }
  }
  s.muzzle = EffectOf(assets, Field<std::string>(d, "muzzlePrefab", ""));
  s.hit = EffectOf(assets, Field<std::string>(d, "bloodSmashNoBlood", ""));
  const json guard = Read(assets / (Field<std::string>(d, "guard", "RedLight/Guard") + ".json"));
  s.guardIdleVariations =
      Variations(Read(assets / (guard.at("animator").get<std::string>() + ".json")), "RandomAnimation", 3);
  return s;
}

ReferenceRace::ReferenceRace(const RaceSetup& setup, uint32_t seed) : _setup(setup), _n(setup.bots) {
  Random::InitState(seed);
  const size_t n = static_cast<size_t>(_n);
  _runners.resize(n + 1);
  _animators.resize(n + 1);
  _bots.resize(n);
  _list.reserve(n);
  _guards.resize(static_cast<size_t>(setup.guards));
  _emitters.reserve(2 * n + 8);  // every shot's flash and hit may be live at once
  _shots.reserve(n);             // a bot is shot once
  _events.reserve(n);
  _runners[0].z = setup.playerZ;
  // The spawner: a template, a side offset and a depth for each, then skill and number.
  const int32_t perRow = setup.countInLine > 0 ? setup.countInLine : 6;
  int32_t row = 0;
  for (int32_t i = 1; i <= _n; ++i) {
    const int32_t prefab = Random::Range(0, static_cast<int32_t>(setup.hitPoints.size()));
    Random::Range(0.7f, 0.8f);  // side offset: the race runs along z only
    const float depth = Random::Range(0.0f, 1.5f) + setup.lineDistance * static_cast<float>(row);
    Bot& bot = _bots[static_cast<size_t>(i - 1)];
    bot.hitPoints = setup.hitPoints[static_cast<size_t>(prefab)];
    bot.iq = Random::Range(setup.iqMin, setup.iqMax);
    Random::Range(0, 999);  // the number on its back
    _runners[static_cast<size_t>(i)].z = -depth;
    _list.push_back(i - 1);
    if (i % perRow == 0) ++row;
  }
  _timeLeft = setup.time;
  Frame();  // the level's first frame: everything starts, the animators enter their states
  Start();
}

ReferenceRace::RunnerView ReferenceRace::runner(int32_t i) const {
  static constexpr const char* kNames[] = {"Idle", "Run", "Die", "Win"};
  const Runner& r = _runners[static_cast<size_t>(i)];
  const RunnerAnimator& a = _animators[static_cast<size_t>(i)];
  RunnerView v{};
  v.z = r.z;
  v.target = r.target;
  v.moveSpeed = a.moveSpeed;
  v.idleBlend = a.idleBlend;
  v.dieBlend = a.dieBlend;
  v.run = r.run;
  v.state = kNames[a.current];
  v.next = a.next == kNoState ? "" : kNames[a.next];
  v.caught = r.died;
  v.killed = r.killed;
  v.won = r.won;
  return v;
}

ReferenceRace::Call ReferenceRace::After(float seconds) {
  // A delayed call made in frame F is first stepped in F + 1 and fires in the frame its delay,
  // less one real frame per step, reaches zero.
  double left = seconds > 0.0f ? seconds : 0.0;
  int64_t frames = 1;
  for (left -= static_cast<double>(kFrameDelta); left > 0.0; left -= static_cast<double>(kFrameDelta))
    ++frames;
  return {_frame + frames, ++_calls};
}

ReferenceRace::Wait ReferenceRace::WaitFor(float seconds) const {
  return {_time + static_cast<double>(seconds) - kTolerance, _frame + 1};
}

void ReferenceRace::Start() {
  _levelActive = true;
  Decide();
  _phase = kRedPhase;
  _lightCalls[kStart] = After(kStartDelay);
}

void ReferenceRace::Decide() {
  // Every bot hears every light, whether it is still racing or not.
  for (Bot& bot : _bots) {
    if (bot.react.frame != kNever) _unsupported = true;  // the engine would keep both calls
    if (bot.turn != 0) bot.iq += 1.0f;
    bot.correct = bot.iq > static_cast<float>(Random::Range(0, 100));
    bot.moving = false;
    ++bot.turn;
    const float m = std::clamp(1.0f - bot.iq / 100.0f - 0.1f * static_cast<float>(bot.turn), 0.0f, 1.0f);
    bot.react = After(Random::Range(0.0f, m));
  }
}

void ReferenceRace::Frame() {
  ++_frame;
  _held = _light == kGreen && FacingAway();  // the careful player, from the last frame's doll
  _time += kFrame;
  while (_fixedTime + static_cast<double>(kFixedDelta) <= _time + kTolerance) {
    _fixedTime += static_cast<double>(kFixedDelta);
    FixedStep();
  }
  Update();
  Routines();
  Animators();
  Particles();
  Calls();
}

void ReferenceRace::FixedStep() {
  for (int32_t i = 0; i <= _n; ++i) MoveRunner(i, _animators[static_cast<size_t>(i)]);
}

void ReferenceRace::MoveRunner(int32_t i, RunnerAnimator& a) {
  Runner& r = _runners[static_cast<size_t>(i)];
  if (!r.active) return;
  const float rate = r.speed > r.target ? _setup.deceleration : _setup.acceleration;
  const float t = std::clamp(kFixedDelta * rate, 0.0f, 1.0f);
  r.speed = r.speed + (r.target - r.speed) * t;
  const float move = _setup.runSpeed > 0.0f ? r.speed / _setup.runSpeed : 0.0f;
  if (a.moveSpeed != move) {
    a.moveSpeed = move;
    a.recheck = true;
  }
  if (r.speed == 0.0f) return;
  if (_light == kRed && r.run) {
    if (i == 0) {
      if (!r.won) _unsupported = true;  // a caught player: slow motion, not modelled
    } else {
      BotCaught(i - 1);
    }
  }
  r.z = r.z + r.speed * kFixedDelta;
  if (r.won || r.z < _setup.trackLength) return;
  if (i > 0) {
    BotWon(i - 1);
  } else if (_levelActive) {  // a decided race is never won afterwards
    r.won = true;
    r.active = false;
    if (!a.win) a.recheck = true;
    a.win = true;
  }
}

void ReferenceRace::BotCaught(int32_t b) {
  Runner& r = _runners[static_cast<size_t>(b + 1)];
  Bot& bot = _bots[static_cast<size_t>(b)];
  if (!r.won) r.died = true;
  // From the third light on, a caught bot may stop itself a moment later.
  if (_turn < 3 || bot.stop.frame != kNever) return;
  if (Random::Range(0, _turn) == 0) return;
  bot.stop = After(kStopDelay);
}

void ReferenceRace::BotWon(int32_t b) {
  Runner& r = _runners[static_cast<size_t>(b + 1)];
  if (!r.died)
    r.won = true;
  else if (!r.won)
    return;
  if (auto it = std::find(_list.begin(), _list.end(), b); it != _list.end()) _list.erase(it);
  _events.push_back({_frame, b, RaceEvent::Kind::Finished});
  _bots[static_cast<size_t>(b)].win = After(Random::Range(0.1f, 0.3f));
}

void ReferenceRace::Update() {
  if (_levelActive && !_runners[0].won) {
    if (_timeLeft <= 0.0f) {  // time is up: the race is lost, the next change is called off
      _levelActive = false;
      _lightCalls[kStart].frame = _lightCalls[kChange].frame = kNever;
    } else {
      _timeLeft -= kFrameDelta;
    }
  }
  Runner& player = _runners[0];
  if (player.active && _phase != kDollPhase) {
    player.run = _held;
    player.target = _held ? _setup.runSpeed : 0.0f;
  }
  for (int32_t b = 0; b < _n; ++b) {
    Runner& r = _runners[static_cast<size_t>(b + 1)];
    const Bot& bot = _bots[static_cast<size_t>(b)];
    bool run = r.run;
    if (!bot.moving) {
      run = false;
    } else if (!_levelActive || !r.active) {
      continue;  // keeps its last decision
    } else if (!bot.correct && _light == kRed) {
      run = true;
    } else if (bot.iq < static_cast<float>(Random::Range(0, 100))) {
      run = false;
    } else {
      run = _light == kGreen;
    }
    r.run = run;
    r.target = run ? _setup.runSpeed : 0.0f;
  }
}

void ReferenceRace::Routines() {
  // The search resumes before the shots it fired (it started first).
  if (_search != Search::Off && Over(_searchWait)) SearchStep();
  for (; _shotsDone < _shots.size() && Over(_shots[_shotsDone]); ++_shotsDone)
    if (_setup.hit.burst > 0 || _setup.hit.rate > 0.0f) _emitters.push_back({&_setup.hit});
}

void ReferenceRace::SearchStep() {
  switch (_search) {
    case Search::Waiting:
      _searchIndex = static_cast<int32_t>(_list.size()) - 1;
      _search = Search::Killing;
      break;
    case Search::Killing: --_searchIndex; break;
    case Search::Closing:
      _search = Search::Off;
      ScheduleNextChange();
      for (GuardAnimator& g : _guards) {
        if (!g.idle) g.recheck = true;
        g.idle = true;
      }
      return;
    case Search::Off: return;
  }
  if (_runners[0].died && !_runners[0].killed) _unsupported = true;  // the player would be shot
  // From the last bot to the first; a bot that finishes meanwhile leaves the list.
  for (; _searchIndex >= 0; --_searchIndex) {
    if (_searchIndex >= static_cast<int32_t>(_list.size())) continue;
    const int32_t b = _list[static_cast<size_t>(_searchIndex)];
    if (!_runners[static_cast<size_t>(b + 1)].died) continue;
    _list.erase(_list.begin() + _searchIndex);
    Kill(b);
    _searchWait = WaitFor(kBetweenKills);
    return;
  }
  _search = Search::Closing;
  _searchWait = WaitFor(kSearchEnd);
}

void ReferenceRace::Kill(int32_t b) {
  Runner& r = _runners[static_cast<size_t>(b + 1)];
  RunnerAnimator& a = _animators[static_cast<size_t>(b + 1)];
  r.killed = true;
  r.active = false;
  if (!a.die) a.recheck = true;
  a.die = true;
  _events.push_back({_frame, b, RaceEvent::Kind::Eliminated});
  // The shot: a hit point, a guard to fire it, its flash, and its hit when the flight is over.
  if (const int32_t points = _bots[static_cast<size_t>(b)].hitPoints; points > 0) Random::Range(0, points);
  if (_setup.guards > 0) {
    Random::Range(0, _setup.guards);
    if (_setup.muzzle.burst > 0 || _setup.muzzle.rate > 0.0f) _emitters.push_back({&_setup.muzzle});
  }
  _shots.push_back(WaitFor(kShotFlight));
}

void ReferenceRace::Animators() {
  // In the order they were enabled: the bots (made while the level wakes), the guards, the player.
  for (int32_t b = 0; b < _n; ++b) AdvanceRunner(_animators[static_cast<size_t>(b + 1)]);
  for (GuardAnimator& g : _guards) AdvanceGuard(g);
  AdvanceRunner(_animators[0]);
}

void ReferenceRace::AdvanceRunner(RunnerAnimator& a) {
  a.entered = true;  // the idle state has nothing to do on entry
  const auto advance = [](float& time, State s) {
    time += kFrameDelta / kStateLength[s];
    if (time < 0.0f) time = 0.0f;
  };
  if (a.next != kNoState) {
    advance(a.time, a.current);
    advance(a.nextTime, a.next);
    a.elapsed += kFrameDelta;
    if (a.elapsed < a.duration) return;
    const State left = a.current;
    a.current = a.next;
    a.time = a.nextTime;
    a.next = kNoState;
    a.recheck = true;
    if (left == kIdle) a.idleBlend = static_cast<float>(Random::Range(0, _setup.idleVariations));
    return;
  }
  advance(a.time, a.current);
  if (!a.recheck) return;
  a.recheck = false;
  State to = kNoState;
  float blend = 0.0f;
  if (a.current != kDie && a.die) {
    to = kDie;
    blend = kToDie;
    a.die = false;
  } else if ((a.current == kIdle || a.current == kRun) && a.win) {
    to = kWin;
    blend = kToWin;
    a.win = false;
  } else if (a.current == kIdle && a.moveSpeed > kMoving) {
    to = kRun;
    blend = kToRun;
  } else if (a.current == kRun && a.moveSpeed < kMoving) {
    to = kIdle;
    blend = kToIdle;
  } else {
    return;
  }
  a.recheck = true;
  a.next = to;
  a.nextTime = 0.0f;
  a.elapsed = 0.0f;
  a.duration = blend;
  if (to == kDie) {
    a.dieBlend = static_cast<float>(Random::Range(0, _setup.deathVariations));
  }
}

void ReferenceRace::AdvanceGuard(GuardAnimator& g) {
  const auto pickIdle = [&] {
    g.idleBlend = static_cast<float>(Random::Range(0, _setup.guardIdleVariations));
  };
  if (!g.entered) {
    g.entered = true;
    pickIdle();
  }
  if (g.next != kNoState) {
    g.elapsed += kFrameDelta;
    if (g.elapsed < g.duration) return;
    g.current = g.next;
    g.next = kNoState;
    g.recheck = true;
    return;
  }
  if (!g.recheck) return;
  g.recheck = false;
  if (g.current == 0 && g.shot) {
    g.shot = false;
    g.next = 1;
    g.duration = kToAim;
  } else if (g.current == 1 && g.idle) {
    g.idle = false;
    g.next = 0;
    g.duration = kGuardToIdle;
    pickIdle();
  } else {
    return;
  }
  g.recheck = true;
  g.elapsed = 0.0f;
}

void ReferenceRace::Particles() {
  size_t out = 0;
  for (Emitter e : _emitters) {
    const RaceSetup::Effect& fx = *e.effect;
    const float before = e.elapsed;
    e.elapsed += kFrameDelta;
    const float after = e.elapsed;
    bool emitting = true;
    if (after > 0.0f) {
      const float from = std::max(before, 0.0f), end = std::min(after, fx.duration);
      if (end > from) {
        if (from <= 0.0f) Emit(fx, fx.burst);  // the burst at the start
        e.carry += std::max(fx.rate, 0.0f) * (end - from);
        if (const int whole = static_cast<int>(std::floor(e.carry)); whole > 0) {
          e.carry -= static_cast<float>(whole);
          Emit(fx, whole);
        }
      }
      emitting = after < fx.duration;
    }
    if (emitting) _emitters[out++] = e;
  }
  _emitters.resize(out);
}

void ReferenceRace::Emit(const RaceSetup::Effect& e, int32_t count) {
  // What a particle takes from the generator: a direction in the sphere, a radius, a lifetime and
  // a speed.
  for (int32_t i = 0; i < count; ++i) {
    Random::OnUnitSphere();
    Random::Value();
    if (e.lifetimeMin != e.lifetimeMax) Random::Range(e.lifetimeMin, e.lifetimeMax);
    if (e.speedMin != e.speedMax) Random::Range(e.speedMin, e.speedMax);
  }
}

void ReferenceRace::Calls() {
  // Delayed calls run in the order they were made; the bots' own calls touch only their bot, so
  // only their order against the light cycle's calls matters.
  int32_t due[kLightCalls];
  int32_t count = 0;
  for (int32_t c = 0; c < kLightCalls; ++c)
    if (Due(_lightCalls[c])) due[count++] = c;
  for (int32_t k = 1; k < count; ++k)  // into creation order
    for (int32_t j = k; j > 0 && _lightCalls[due[j]].order < _lightCalls[due[j - 1]].order; --j)
      std::swap(due[j], due[j - 1]);
  for (int32_t k = 0; k < count; ++k) {
    const uint64_t order = _lightCalls[due[k]].order;
    for (int32_t b = 0; b < _n; ++b) BotCalls(b, order);
    if (Due(_lightCalls[due[k]])) LightCall(due[k]);
  }
  for (int32_t b = 0; b < _n; ++b) BotCalls(b, UINT64_MAX);
  StepHead();
}

void ReferenceRace::BotCalls(int32_t b, uint64_t before) {
  Bot& bot = _bots[static_cast<size_t>(b)];
  Runner& r = _runners[static_cast<size_t>(b + 1)];
  for (;;) {
    Call* next = nullptr;
    for (Call* c : {&bot.react, &bot.stop, &bot.win})
      if (Due(*c) && c->order < before && (!next || c->order < next->order)) next = c;
    if (!next) return;
    next->frame = kNever;
    if (next == &bot.react) {
      bot.moving = true;
      continue;
    }
    bot.moving = false;
    r.run = false;
    r.target = 0.0f;
    if (next == &bot.win) {  // stands, cheers, and is out of the race
      RunnerAnimator& a = _animators[static_cast<size_t>(b + 1)];
      if (a.moveSpeed != 0.0f || a.idleBlend != 0.0f || !a.win) a.recheck = true;
      a.moveSpeed = 0.0f;
      a.idleBlend = 0.0f;
      a.win = true;
      r.active = false;
    }
  }
}

void ReferenceRace::LightCall(int32_t which) {
  _lightCalls[which].frame = kNever;
  switch (which) {
    case kStart:
      TurnHead(kFacingAway);
      ChangeLight();
      for (Runner& r : _runners) r.active = true;
      break;
    case kDollTurn: TurnHead(_coming == kGreen ? kFacingAway : kFacing); break;
    case kChange: ChangeLight(); break;
    case kArm:
      _phase = kDollPhase;
      for (GuardAnimator& g : _guards) {
        if (!g.shot) g.recheck = true;
        g.shot = true;
      }
      _lightCalls[kSearch] = After(kSearchDelay);
      break;
    case kSearch:
      _search = Search::Waiting;
      _searchWait = WaitFor(kSearchStart);
      break;
    default: break;
  }
}

void ReferenceRace::ChangeLight() {
  const Light old = _light;
  _light = old == kGreen ? kRed : kGreen;
  _phase = old == kGreen ? kRedPhase : kGreenPhase;
  Decide();
  ++_turn;
  if (_light == kGreen)
    ScheduleNextChange();
  else
    _lightCalls[kArm] = After(kArmDelay);
}

void ReferenceRace::ScheduleNextChange() {
  const float r = Random::Range(_setup.greenMin, _setup.greenMax);
  const bool green = _light == kGreen;
  const float change = green ? r : r * 0.5f;
  const float turnAt = green ? std::max(r - kDollLead, 0.0f) : change;
  _coming = green ? kRed : kGreen;
  _lightCalls[kDollTurn] = After(turnAt);
  _lightCalls[kChange] = After(change);
}

void ReferenceRace::TurnHead(float yaw) {
  _headTo = yaw;
  _headAsked = _frame;
  _headTurning = true;
  _headElapsed = -1.0;  // not started: it reads where the head is at its first step
}

void ReferenceRace::StepHead() {
  if (!_headTurning || _headAsked >= _frame) return;
  if (_headElapsed < 0.0) {
    _headFrom = _headYaw;
    _headElapsed = 0.0;
  }
  const double total = static_cast<double>(kTurnTime);
  _headElapsed = std::min(_headElapsed + static_cast<double>(kFrameDelta), total);
  float p = 1.0f;
  if (_headElapsed < total) p = std::clamp(static_cast<float>(_headElapsed) * (1.0f / kTurnTime), 0.0f, 1.0f);
  const float k = 1.0f - (1.0f - p) * (1.0f - p);  // out-quad
  _headYaw = _headFrom + (_headTo - _headFrom) * k;
  if (_headElapsed >= total) _headTurning = false;
}

}  // namespace bench
