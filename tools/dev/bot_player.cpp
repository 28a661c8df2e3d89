#include "tools/dev/bot_player.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

#include "machine/keys.hpp"

namespace replay_bot {

namespace {

// Level n draws its walls and monsters with image n MOD 4.
constexpr int kLevel1Style = 1, kLevel2Style = 2;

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

BotPlayer::BotPlayer(Images images, std::uint64_t linger, std::uint64_t give_up_at)
    : images_(std::move(images)), linger_(linger), give_up_at_(give_up_at) {}

void BotPlayer::See(const machine::FrameView& frame, std::vector<machine::HostEvent>& keys) {
  retrace_ = frame.retrace;
  if (Finished())
    return;
  if (retrace_ >= give_up_at_) {
    Lose("level 2 not reached by retrace " + std::to_string(give_up_at_));
    return;
  }
  const Screen screen(frame);
  switch (phase_) {
    case Phase::kMenu:
      SeeMenu(screen, keys);
      break;
    case Phase::kLevel1:
      SeeLevel1(screen, keys);
      break;
    case Phase::kPlay:
      SeePlay(screen, keys);
      break;
    case Phase::kLevel2:
      SeeLevel2(screen);
      break;
    case Phase::kLinger:
      if (retrace_ >= level2_retrace_ + linger_)
        phase_ = Phase::kWon;
      break;
    case Phase::kWon:
    case Phase::kLost:
      break;
  }
  last_dac_ = screen.Dac();
}

// The menu is up when its three bands of tiles show and its fade-in has ended.
void BotPlayer::SeeMenu(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  const bool steady = !screen.Dark() && last_dac_ == screen.Dac();
  if (steady && screen.Shows(images_.walls[1], 0, 0) && screen.Shows(images_.walls[0], 0, 32) &&
      screen.Shows(images_.walls[2], 0, 192)) {
    Press(machine::keys::k1, keys);
    phase_ = Phase::kLevel1;
  }
}

// Level 1 is there once its walls and the hero show and the fade-in has ended.
void BotPlayer::SeeLevel1(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  Release(keys);
  if (screen.Dark() || last_dac_ != screen.Dac())
    return;
  board_ = Board::Read(screen, images_.walls[kLevel1Style]);
  if (!board_)
    return;
  hero_ = FindHero(screen);
  if (!hero_)
    return;
  const std::optional<Cell> start = board_->CellAt(*hero_);
  if (!start)
    return;
  for (const Cell& c : board_->CellsShowing(screen, images_.gold)) gold_.insert(c);
  monsters_ = board_->CellsShowing(screen, images_.monsters[kLevel1Style]);
  planned_at_ = start;
  stopped_ = true;
  phase_ = Phase::kPlay;
  SeePlay(screen, keys);
}

void BotPlayer::SeePlay(const Screen& screen, std::vector<machine::HostEvent>& keys) {
  const std::optional<Point> seen = FindHero(screen);
  if (!seen) {
    // Only a monster's picture over him or the game-over screen hides the hero.
    if (++frames_without_hero_ > 30)
      Lose("the hero is gone: caught at retrace " + std::to_string(retrace_ - 30));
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

  const std::vector<Cell> monsters = board_->CellsShowing(screen, images_.monsters[kLevel1Style]);
  if (!monsters.empty() || monsters_.empty())
    monsters_ = monsters;  // a monster hidden for a frame keeps its last cell
  UpdateGold(screen);
  if (gold_.empty()) {
    Release(keys);
    phase_ = Phase::kLevel2;
    return;
  }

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

void BotPlayer::SeeLevel2(const Screen& screen) {
  if (!FindHero(screen))
    return;
  if (Board::Read(screen, images_.walls[kLevel2Style])) {
    level2_retrace_ = retrace_;
    phase_ = Phase::kLinger;
  }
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

// Gold stays known while a monster or the hero covers it; a blank cell has lost it.
void BotPlayer::UpdateGold(const Screen& screen) {
  const tools::Sprite& monster = images_.monsters[kLevel1Style];
  std::erase_if(gold_, [&](const Cell& c) {
    const Point p = board_->PixelOf(c);
    if (screen.Shows(images_.gold, p.x, p.y) || screen.Shows(monster, p.x, p.y))
      return false;
    const bool under_hero = std::abs(hero_->x - p.x) < 8 && std::abs(hero_->y - p.y) < 8;
    return !under_hero || board_->CellAt(*hero_) == c;
  });
}

int BotPlayer::Danger(Cell c) const {
  int nearest = INT_MAX;
  for (const Cell& m : monsters_) {
    nearest = std::min(nearest, std::abs(m.col - c.col) + std::abs(m.row - c.row));
  }
  return nearest;
}

// Monsters step before the hero reads the keys, at most one cell a pass. The first cell
// of a move must stay three steps clear of every monster as they stand now, the rest of
// the path two; the nearest gold by such a path wins. With no such path he goes where
// the monsters are farthest.
Dir BotPlayer::Choose(Cell at, Dir heading) const {
  std::vector<Dir> order;
  if (heading != Dir::kNone)
    order.push_back(heading);
  for (const Dir d : kMoves) {
    if (d != heading && !board_->Wall(Step(at, d)))
      order.push_back(d);
  }

  // Breadth first, remembering each cell's first step.
  std::map<Cell, Dir> first;
  std::deque<Cell> queue;
  for (const Dir d : order) {
    const Cell next = Step(at, d);
    if (Danger(next) < 3)
      continue;
    if (gold_.contains(next))
      return d;
    first.emplace(next, d);
    queue.push_back(next);
  }
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    for (const Dir d : kMoves) {
      const Cell next = Step(c, d);
      if (board_->Wall(next) || next == at || first.contains(next) || Danger(next) < 2)
        continue;
      if (gold_.contains(next))
        return first.at(c);
      first.emplace(next, first.at(c));
      queue.push_back(next);
    }
  }

  Dir best = heading;  // kNone: stay, for a hero that a wall has stopped
  int best_danger = Danger(heading == Dir::kNone ? at : Step(at, heading));
  for (const Dir d : order) {
    const int danger = Danger(Step(at, d));
    if (danger > best_danger) {
      best = d;
      best_danger = danger;
    }
  }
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
