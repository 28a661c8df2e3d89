// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/game_rig.hpp"

namespace game_test {

GameRig::GameRig(std::uint64_t stop_at, const std::string& levels, machine::MachineConfig config) {
  testing_support::WriteGameFolder(folder, levels);
  config.game_folder = folder.path();
  config.working_directory = folder.path();
  config.frame_limit = stop_at;
  config.seed = config.seed.value_or(5);
  t = std::make_unique<testing_support::TestMachine>(config);
  t->host.OnFrame([this](const machine::FrameView& view) {
    last_retrace = view.retrace;
    if (watch)
      watch(view);
    if (!wanted.contains(view.retrace))
      return;
    Frame& f = frames[view.retrace];
    f.width = view.width;
    f.height = view.height;
    f.pixels.assign(view.pixels.begin(), view.pixels.end());
    f.dac = *view.dac;
  });
}

void GameRig::Press(std::uint64_t retrace, machine::KeyId key) {
  t->host.Schedule(retrace, {machine::HostEvent::Kind::KeyDown, key, 0});
}

void GameRig::Release(std::uint64_t retrace, machine::KeyId key) {
  t->host.Schedule(retrace, {machine::HostEvent::Kind::KeyUp, key, 0});
}

void GameRig::Type(std::uint64_t retrace, machine::KeyId key) {
  Press(retrace, key);
  Release(retrace + 1, key);
}

int GameRig::Run() {
  return game::RunProgram(*t->m);
}

}  // namespace game_test
