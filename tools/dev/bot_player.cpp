// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dev/bot_player.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

#include "machine/keys.hpp"
#include "play/game_values.hpp"

namespace replay_bot {

namespace {

// Level n draws its walls and monsters with image n MOD 4.
int StyleOf(int level) {
  return level % 4;
}

// The look ahead: plays of the future per plan, and passes played (at least, and beyond
// the plan's end); the share of plays a plan must live through.
constexpr int kPlays = 32;
constexpr int kPassesAhead = 16;
constexpr double kChanceNeeded = 0.9;
// Each decision without gold lowers the share needed by a step, down to the least;
// a hero stops and waits for at most so many decisions.
constexpr double kPatienceStep = 0.005, kLeastChance = 0.6;
constexpr int kLongestStay = 40;
// Decisions without gold after which the best way weighed is taken, however risky.
constexpr int kPatience = 150;
// The nearest gold cells weighed, and the cells tried to wander to, at each decision.
constexpr std::size_t kGoldsWeighed = 4;
constexpr int kWanderTries = 3;
// Cells free of monsters that a hero must be able to run to at the end of a play.
constexpr int kRoomToRun = 12;

constexpr std::array<Dir, 4> kMoves = {Dir::kLeft, Dir::kRight, Dir::kUp, Dir::kDown};

Cell Step(Cell c, Dir d) {
  switch (d) {
    case Dir::kLeft:
      return {c.col - 1, c.row};
    case Dir::kRight:
      return {c.col + 1, c.row};
    case Dir::kUp:
      return {c.col, c.row - 1};
    case Dir::kDown:
      return {c.col, c.row + 1};
    case Dir::kNone:
      break;
  }
  return c;
}

machine::KeyId ArrowKey(Dir d) {
  switch (d) {
    case Dir::kLeft:
      return machine::keys::kLeft;
    case Dir::kRight:
      return machine::keys::kRight;
    case Dir::kUp:
      return machine::keys::kUp;
    default:
      return machine::keys::kDown;
  }
}

// Floor division: the hero's pixel can lie left of or above a cell's.
int CellIndex(int offset) {
  return offset >= 0 ? offset / 8 : -((7 - offset) / 8);
}

}  // namespace

BotPlayer::BotPlayer(Images images, Goal goal)
    : images_(std::move(images)),
      goal_(goal),
      level_(goal.first_level),
      style_(StyleOf(goal.first_level)) {}

void BotPlayer::See(const machine::FrameView& frame, std::vector<machine::HostEvent>& keys) {
  retrace_ = frame.retrace;
  if (Finished())
    return;
  if (retrace_ >= goal_.give_up_at) {
    Lose("goal not reached by retrace " + std::to_string(goal_.give_up_at) + " (at level " +
         std::to_string(level_) + ")");
    return;
  }
  const Screen screen(frame);
  if (!typing_.empty()) {
    // One key event a retrace, as fast as a player types.
    keys.push_back(typing_.front());
    typing_.pop_front();
    seen_dark_ = seen_dark_ || screen.Dark();
    last_dac_ = screen.Dac();
    return;
  }
  switch (phase_) {
    case Phase::kMenu:
      SeeMenu(screen, keys);
      break;
    case Phase::kLevelStart:
      SeeLevelStart(screen, keys);
      break;
    case Phase::kPlay:
      SeePlay(screen, keys);
      break;
    case Phase::kAfterLevel:
      SeeAfterLevel(screen);
      break;
    case Phase::kComplete:
      SeeComplete(screen, keys);
      break;
    case Phase::kMenuAtLast:
      SeeMenuAtLast(screen, keys);
      break;
    case Phase::kLinger:
      if (retrace_ >= goal_retrace_ + goal_.linger)
        phase_ = Phase::kWon;
      break;
    case Phase::kWon:
    case Phase::kLost:
      break;
  }
  last_dac_ = screen.Dac();
}

// A fade has ended: something shows, and the colours did not change since the last frame.
bool BotPlayer::Steady(const Screen& screen) const {
  return !screen.Dark() && last_dac_ == screen.Dac();
}

// The menu shows its three bands of tiles.
bool BotPlayer::MenuShows(const Screen& screen) const {
  return screen.Shows(images_.walls[1], 0, 0) && screen.Shows(images_.walls[0], 0, 32) &&
         screen.Shows(images_.walls[2], 0, 192);
}

// "1" once the menu is up and its fade-in has ended: it starts the level the menu shows.
void BotPlayer::SeeMenu(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  if (Steady(screen) && MenuShows(screen)) {
    if (level_ > 1 && !password_typed_) {
      TypePassword(keys);
      phase_ = Phase::kLevelStart;
      seen_dark_ = false;
      return;
    }
    Press(machine::keys::k1, keys);
    phase_ = Phase::kLevelStart;
    seen_dark_ = false;
  }
}

// "2", the level's password as its level screens show it, and Enter: the level starts
// at once, without a fade-out.
void BotPlayer::TypePassword(std::vector<machine::HostEvent>& keys) {
  play::GameValues values;
  play::ResetLevelAndPasswords(values);
  const auto tap = [&](machine::KeyId key) {
    typing_.push_back({machine::HostEvent::Kind::KeyDown, key, 0});
    typing_.push_back({machine::HostEvent::Kind::KeyUp, key, 0});
  };
  tap(machine::keys::k2);
  for (const char c : play::PasswordOf(values, static_cast<float>(level_)))
    tap(*machine::KeyFromName(std::string(1, c)));
  tap(machine::keys::kReturn);
  password_typed_ = true;
  keys.push_back(typing_.front());
  typing_.pop_front();
}

// The level is there once the screen has gone black, its walls and the hero show and
// the fade-in has ended.
void BotPlayer::SeeLevelStart(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  Release(keys);
  if (screen.Dark()) {
    seen_dark_ = true;
    return;
  }
  if (!seen_dark_ || !Steady(screen))
    return;
  board_ = Board::Read(screen, images_.walls[static_cast<std::size_t>(style_)]);
  if (!board_)
    return;
  hero_ = FindHero(screen);
  if (!hero_)
    return;
  const std::optional<Cell> start = board_->CellAt(*hero_);
  if (!start)
    return;
  // A monster that has stepped already may stand on gold: its cell counts as gold until
  // it is seen without.
  gold_.clear();
  monsters_ = board_->CellsShowing(screen, images_.monsters[static_cast<std::size_t>(style_)]);
  for (const Cell& c : board_->CellsShowing(screen, images_.gold)) gold_.insert(c);
  gold_.insert(monsters_.begin(), monsters_.end());
  frames_without_hero_ = 0;
  motion_ = Dir::kNone;
  planned_at_ = start;
  planned_next_.reset();
  starting_since_.reset();
  stopped_ = true;
  patience_ = 0;
  gold_when_patient_ = gold_.size();
  going_for_.reset();
  wander_to_.reset();
  MeasureWays();
  phase_ = Phase::kPlay;
  SeePlay(screen, keys);
}

// The length of the shortest way between every two cells of the board.
void BotPlayer::MeasureWays() {
  const int cells = board_->Cols() * board_->Rows();
  ways_.assign(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells), kNoWay);
  for (int from = 0; from < cells; ++from) {
    const Cell start{from % board_->Cols(), from / board_->Cols()};
    if (board_->Wall(start))
      continue;
    std::uint16_t* row = &ways_[static_cast<std::size_t>(from) * static_cast<std::size_t>(cells)];
    row[from] = 0;
    std::deque<Cell> queue{start};
    while (!queue.empty()) {
      const Cell c = queue.front();
      queue.pop_front();
      const std::uint16_t here = row[c.row * board_->Cols() + c.col];
      for (const Dir d : kMoves) {
        const Cell next = Step(c, d);
        const int i = next.row * board_->Cols() + next.col;
        if (board_->Wall(next) || row[i] != kNoWay)
          continue;
        row[i] = static_cast<std::uint16_t>(here + 1);
        queue.push_back(next);
      }
    }
  }
}

int BotPlayer::Way(Cell a, Cell b) const {
  if (!board_->Inside(a) || !board_->Inside(b))
    return kNoWay;
  const auto cells = static_cast<std::size_t>(board_->Cols() * board_->Rows());
  return ways_[static_cast<std::size_t>(a.row * board_->Cols() + a.col) * cells +
               static_cast<std::size_t>(b.row * board_->Cols() + b.col)];
}

void BotPlayer::SeePlay(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  // The level's walls are gone: the next level is drawn, or the game-complete picture.
  // The level ends when the game says so, not when the bot believes the gold all taken.
  const Point wall = board_->FirstWall();
  if (!screen.Shows(images_.walls[static_cast<std::size_t>(style_)], wall.x, wall.y)) {
    Release(keys);
    ++level_;
    style_ = StyleOf(level_);
    seen_dark_ = false;
    phase_ = Phase::kAfterLevel;
    SeeAfterLevel(screen);
    return;
  }
  const std::optional<Point> seen = FindHero(screen);
  if (!seen) {
    // Only a monster's picture over him or the game-over screen hides the hero.
    if (++frames_without_hero_ > 30)
      Caught(keys);
    return;
  }
  frames_without_hero_ = 0;
  if (hero_ && *seen != *hero_) {
    const int dx = seen->x - hero_->x, dy = seen->y - hero_->y;
    if (dx != 0)
      motion_ = dx < 0 ? Dir::kLeft : Dir::kRight;
    else
      motion_ = dy < 0 ? Dir::kUp : Dir::kDown;
  }
  hero_ = seen;

  const std::vector<Cell> monsters =
      board_->CellsShowing(screen, images_.monsters[static_cast<std::size_t>(style_)]);
  TrackMonsters(monsters);
  UpdateGold(screen);

  const std::optional<Cell> at = board_->CellAt(*hero_);
  if (!at) {
    // Between two cells: he reads the keys next when he arrives, so decide now for there.
    const Point origin = board_->PixelOf({0, 0});
    const int dx = hero_->x - origin.x, dy = hero_->y - origin.y;
    Cell target{CellIndex(dx), CellIndex(dy)};
    if (dx % 8 != 0 && motion_ == Dir::kRight)
      ++target.col;
    if (dy % 8 != 0 && motion_ == Dir::kDown)
      ++target.row;
    if (planned_at_ == target)
      return;
    if (planned_next_ != target)
      ++surprises_;
    planned_at_ = target;
    starting_since_.reset();
    gold_.erase(target);  // taken on arrival
    const Dir heading = board_->Wall(Step(target, motion_)) ? Dir::kNone : motion_;
    const Dir choice = Choose(target, heading);
    Act(choice, heading, keys);
    planned_next_ = Step(target, choice);
    stopped_ = choice == Dir::kNone;
    return;
  }
  if (!stopped_ || *at != planned_at_)
    return;
  // Standing: he reads the keys every retrace, so a key held until he moves is read once.
  if (starting_since_) {
    if (retrace_ - *starting_since_ > 4) {
      Release(keys);
      starting_since_.reset();
    }
    return;
  }
  const Dir choice = Choose(*at, Dir::kNone);
  if (choice != Dir::kNone) {
    Act(choice, Dir::kNone, keys);
    planned_next_ = Step(*at, choice);
    starting_since_ = retrace_;
  }
}

// The level has ended: the next level is drawn on the screen as it is, or the screen
// goes black and the game-complete picture fades in.
void BotPlayer::SeeAfterLevel(const Screen& screen) {
  const int finished = level_ - 1;
  if (FindHero(screen) && Board::Read(screen, images_.walls[static_cast<std::size_t>(style_)])) {
    if (finished == goal_.levels) {
      ReachGoal();
    } else {
      phase_ = Phase::kLevelStart;
      seen_dark_ = false;
    }
    return;
  }
  if (screen.Dark()) {
    seen_dark_ = true;
    return;
  }
  if (!seen_dark_ || !Steady(screen))
    return;
  complete_retrace_ = retrace_;
  if (finished != goal_.levels) {
    Lose("the game ended after level " + std::to_string(finished) + " at retrace " +
         std::to_string(retrace_));
    return;
  }
  phase_ = Phase::kComplete;
}

// The game-complete picture waits for any key; the menu follows.
void BotPlayer::SeeComplete(const Screen&, std::vector<machine::HostEvent>& keys) {
  Press(machine::keys::kSpace, keys);
  phase_ = Phase::kMenuAtLast;
}

void BotPlayer::SeeMenuAtLast(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  Release(keys);
  if (Steady(screen) && MenuShows(screen))
    ReachGoal();
}

void BotPlayer::ReachGoal() {
  goal_retrace_ = retrace_;
  phase_ = Phase::kLinger;
}

// The game-over screen took the hero; the menu's "1" plays the same level again.
void BotPlayer::Caught(std::vector<machine::HostEvent>& keys) {
  const std::string why = "the hero is gone: caught at retrace " + std::to_string(retrace_ - 30) +
                          " on level " + std::to_string(level_);
  if (losses_ >= goal_.losses_allowed) {
    Lose(why);
    return;
  }
  ++losses_;
  Release(keys);
  phase_ = Phase::kMenu;
}

std::optional<Point> BotPlayer::FindHero(const Screen& screen) const {
  auto search = [&](Point low, Point high) -> std::optional<Point> {
    for (const tools::Sprite& image : images_.heroes) {
      if (auto p = screen.Find(image, low, high))
        return p;
    }
    return std::nullopt;
  };
  // Near where he was (he moves at most two pixels a retrace), else anywhere.
  if (hero_) {
    if (auto p = search({hero_->x - 10, hero_->y - 10}, {hero_->x + 10, hero_->y + 10}))
      return p;
  }
  return search({0, 0}, {319, 199});
}

// The hero's picture, half on a cell beside his own, or a second monster on the same
// cell hides a monster: one that is not seen within a step of where it was keeps its
// last cell. Monsters step at most one cell a pass, and there are as many as at the start.
void BotPlayer::TrackMonsters(const std::vector<Cell>& seen) {
  std::vector<bool> seen_taken(seen.size(), false), known_taken(monsters_.size(), false);
  const auto pair_up = [&](int within) {
    for (std::size_t k = 0; k < monsters_.size(); ++k) {
      for (std::size_t i = 0; i < seen.size() && !known_taken[k]; ++i) {
        const int apart =
            std::abs(seen[i].col - monsters_[k].col) + std::abs(seen[i].row - monsters_[k].row);
        if (!seen_taken[i] && apart <= within) {
          monsters_[k] = seen[i];
          seen_taken[i] = known_taken[k] = true;
        }
      }
    }
  };
  pair_up(0);
  pair_up(1);
  pair_up(INT_MAX / 2);  // a misread: the nearest known one went there
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!seen_taken[i])
      monsters_.push_back(seen[i]);
  }
}

// Gold stays known while a monster or the hero covers it; a blank cell has lost it.
void BotPlayer::UpdateGold(const Screen& screen) {
  const tools::Sprite& monster = images_.monsters[static_cast<std::size_t>(style_)];
  std::erase_if(gold_, [&](const Cell& c) {
    const Point p = board_->PixelOf(c);
    if (screen.Shows(images_.gold, p.x, p.y) || screen.Shows(monster, p.x, p.y))
      return false;
    const bool under_hero = std::abs(hero_->x - p.x) < 8 && std::abs(hero_->y - p.y) < 8;
    return !under_hero || board_->CellAt(*hero_) == c;
  });
}

// Monsters step at the start of every pass, before the hero reads the keys, each with a
// roll of five: one tries a step sideways towards him, one up or down, the rest stay.
// A plan (the hero's cells, one a pass) is played out that many times against such
// monsters, the hero running, once it ends, where the nearest monster is farthest by
// the way through the maze; its worth is the share of plays that he lives through.
double BotPlayer::Survival(Cell at, const std::vector<Cell>& plan) {
  const int passes = std::max(kPassesAhead, static_cast<int>(plan.size()) + kPassesAhead / 2);
  int lived = 0;
  for (int play = 0; play < kPlays; ++play) {
    std::vector<Cell> monsters = monsters_;
    Cell hero = at;
    Dir dir = Dir::kNone;
    bool alive = true;
    for (int pass = 0; pass < passes && alive; ++pass) {
      for (Cell& m : monsters) {
        const auto roll = rollout_random_() % 5;
        if (roll == 1) {
          if (m.col < hero.col && !board_->Wall({m.col + 1, m.row}))
            ++m.col;
          if (m.col > hero.col && !board_->Wall({m.col - 1, m.row}))
            --m.col;
        } else if (roll == 2) {
          if (m.row < hero.row && !board_->Wall({m.col, m.row + 1}))
            ++m.row;
          if (m.row > hero.row && !board_->Wall({m.col, m.row - 1}))
            --m.row;
        }
        if (m == hero) {
          alive = false;
          break;
        }
      }
      if (!alive)
        break;
      if (static_cast<std::size_t>(pass) < plan.size()) {
        hero = plan[static_cast<std::size_t>(pass)];
        continue;
      }
      int farthest = -1;
      Dir choice = dir;
      for (const Dir d : kMoves) {
        const Cell next = Step(hero, d);
        if (board_->Wall(next))
          continue;
        int nearest = INT_MAX;
        for (const Cell& m : monsters) nearest = std::min(nearest, Way(next, m));
        // Ties go to the way he is going, as a hero that is not steered keeps on.
        if (nearest > farthest || (nearest == farthest && d == dir)) {
          farthest = nearest;
          choice = d;
        }
      }
      dir = choice;
      if (!board_->Wall(Step(hero, dir)))
        hero = Step(hero, dir);
    }
    lived += alive && RoomToRun(hero, monsters) ? 1 : 0;
  }
  return static_cast<double>(lived) / kPlays;
}

// At the end of a play: a hero in a blind alley with a monster at its mouth lives only
// until the monster comes in, so he must have room to run, cells that no monster is
// next to.
bool BotPlayer::RoomToRun(Cell hero, const std::vector<Cell>& monsters) const {
  const auto near_monster = [&](Cell c) {
    return std::any_of(monsters.begin(), monsters.end(),
                       [&](const Cell& m) { return Way(c, m) <= 1; });
  };
  std::set<Cell> seen{hero};
  std::deque<Cell> queue{hero};
  while (!queue.empty()) {
    if (static_cast<int>(seen.size()) >= kRoomToRun)
      return true;
    const Cell c = queue.front();
    queue.pop_front();
    for (const Dir d : kMoves) {
      const Cell next = Step(c, d);
      if (board_->Wall(next) || seen.contains(next) || near_monster(next))
        continue;
      seen.insert(next);
      queue.push_back(next);
    }
  }
  return false;
}

// The move to make on arriving at `at`. The nearest gold cells are weighed by the plays
// of the way to each; the nearest whose way the hero lives through often enough wins.
// When none does, a monster guards the ways: he wanders to a cell picked at random, so
// that the monsters follow and let the ways free (waiting near one keeps it where it
// is), and with no safe way there either he takes the move that he lives through most.
Dir BotPlayer::Choose(Cell at, Dir heading) {
  Reach reach = Explore(at, heading);
  Weighing weighing{ChanceNeeded()};
  GoingForFirst(reach);
  if (const std::optional<Dir> move = TowardsGold(reach, weighing))
    return *move;
  if (const std::optional<Dir> move = Wander(reach, weighing))
    return *move;
  if (patience_ > kPatience && !weighing.boldest.empty())
    return reach.FirstMove(weighing.boldest);
  return SafestMove(reach, heading);
}

// Breadth first from the moves in their order, each cell with the one it came from.
BotPlayer::Reach BotPlayer::Explore(Cell at, Dir heading) const {
  Reach reach{at, {}, {}, {}, {}};
  if (heading != Dir::kNone)
    reach.order.push_back(heading);
  for (const Dir d : kMoves) {
    if (d != heading && !board_->Wall(Step(at, d)))
      reach.order.push_back(d);
  }
  std::deque<Cell> queue;
  for (const Dir d : reach.order) {
    const Cell next = Step(at, d);
    reach.came_from.emplace(next, at);
    queue.push_back(next);
  }
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    reach.reached.push_back(c);
    if (gold_.contains(c) && reach.golds.size() < kGoldsWeighed)
      reach.golds.push_back(c);
    for (const Dir d : kMoves) {
      const Cell next = Step(c, d);
      if (board_->Wall(next) || next == at || reach.came_from.contains(next))
        continue;
      reach.came_from.emplace(next, c);
      queue.push_back(next);
    }
  }
  return reach;
}

std::vector<Cell> BotPlayer::Reach::WayTo(Cell target) const {
  std::vector<Cell> plan;
  for (Cell c = target; c != at; c = came_from.at(c)) plan.push_back(c);
  std::reverse(plan.begin(), plan.end());
  return plan;
}

Dir BotPlayer::Reach::FirstMove(const std::vector<Cell>& plan) const {
  for (const Dir d : kMoves) {
    if (Step(at, d) == plan.front())
      return d;
  }
  return Dir::kNone;
}

// Monsters that wait behind walls wait for as long as the hero does: the longer no gold
// is taken, the more risk he takes.
double BotPlayer::ChanceNeeded() {
  if (gold_.size() < gold_when_patient_) {
    patience_ = 0;
    gold_when_patient_ = gold_.size();
  }
  const double needed =
      std::max(kLeastChance, kChanceNeeded - kPatienceStep * static_cast<double>(patience_));
  ++patience_;
  return needed;
}

// The gold he set out for comes first, so that two of the same distance do not make him
// turn to and fro.
void BotPlayer::GoingForFirst(Reach& reach) const {
  std::vector<Cell>& golds = reach.golds;
  if (going_for_ && gold_.contains(*going_for_) && reach.came_from.contains(*going_for_) &&
      std::find(golds.begin(), golds.end(), *going_for_) == golds.end())
    golds.insert(golds.begin(), *going_for_);
  else if (going_for_) {
    const auto it = std::find(golds.begin(), golds.end(), *going_for_);
    if (it != golds.end())
      std::rotate(golds.begin(), it, it + 1);
  }
}

// Whether the hero lives through `plan` often enough; the boldest plan is kept.
bool BotPlayer::Weigh(Cell at, const std::vector<Cell>& plan, Weighing& weighing) {
  const double chance = Survival(at, plan);
  if (chance > weighing.boldest_chance) {
    weighing.boldest = plan;
    weighing.boldest_chance = chance;
  }
  return chance >= weighing.needed;
}

std::optional<Dir> BotPlayer::TowardsGold(const Reach& reach, Weighing& weighing) {
  for (const Cell& gold : reach.golds) {
    const std::vector<Cell> plan = reach.WayTo(gold);
    if (Weigh(reach.at, plan, weighing)) {
      wander_to_.reset();
      going_for_ = gold;
      return reach.FirstMove(plan);
    }
  }
  going_for_.reset();
  return std::nullopt;
}

std::optional<Dir> BotPlayer::Wander(const Reach& reach, Weighing& weighing) {
  if (wander_to_ && (*wander_to_ == reach.at || !reach.came_from.contains(*wander_to_)))
    wander_to_.reset();
  for (int tries = 0; tries < kWanderTries; ++tries) {
    if (!wander_to_ && !reach.reached.empty())
      wander_to_ = reach.reached[wander_random_() % reach.reached.size()];
    if (!wander_to_)
      break;
    if (Weigh(reach.at, reach.WayTo(*wander_to_), weighing))
      return reach.FirstMove(reach.WayTo(*wander_to_));
    wander_to_.reset();
  }
  return std::nullopt;
}

// The single step he lives through most; a hero that a wall has stopped may also stay
// where he is, for a while.
Dir BotPlayer::SafestMove(const Reach& reach, Dir heading) {
  Dir best = heading;
  double best_chance = -1;
  for (const Dir d : reach.order) {
    const double chance = Survival(reach.at, {Step(reach.at, d)});
    if (chance > best_chance) {
      best = d;
      best_chance = chance;
    }
  }
  if (heading == Dir::kNone && patience_ < kLongestStay &&
      Survival(reach.at, {reach.at}) > best_chance)
    return Dir::kNone;
  return best;
}

void BotPlayer::Act(Dir choice, Dir heading, std::vector<machine::HostEvent>& keys) {
  Release(keys);
  if (choice != Dir::kNone && choice != heading)
    Press(ArrowKey(choice), keys);
}

void BotPlayer::Press(machine::KeyId key, std::vector<machine::HostEvent>& keys) {
  keys.push_back({machine::HostEvent::Kind::KeyDown, key, 0});
  held_ = key;
}

void BotPlayer::Release(std::vector<machine::HostEvent>& keys) {
  if (held_)
    keys.push_back({machine::HostEvent::Kind::KeyUp, *held_, 0});
  held_.reset();
}

void BotPlayer::Lose(std::string why) {
  failure_ = std::move(why);
  phase_ = Phase::kLost;
}

void BotHost::FrameTaken(const machine::FrameView& frame) {
  player_.See(frame, keys_);
}

void BotHost::TakeEvents(std::uint64_t, std::vector<machine::HostEvent>& out) {
  out.insert(out.end(), keys_.begin(), keys_.end());
  keys_.clear();
  if (player_.Finished())
    out.push_back({machine::HostEvent::Kind::Quit, 0, 0});
}

}  // namespace replay_bot
