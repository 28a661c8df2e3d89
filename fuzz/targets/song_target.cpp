// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/retrace.hpp"
#include "music/midi_port.hpp"
#include "music/song.hpp"

namespace fuzz_targets {

Outcome RunSongInput(const Workspace& workspace, Input input) {
  workspace.WriteGameFile("music/windmill.mid", input);
  InputMachine machine(workspace, std::nullopt);
  return machine.Run([](machine::Machine& m) {
    music::Music music;
    music::ProbeMidiPort(m, music.midi);
    music::AllNotesOff(m, music.midi);
    music::OpenSong(m, music.song);
    music::SongRewind(m, music.song);
    for (int tick = 0; tick < kSongTicks; ++tick) {
      // A retrace wait before every 32 ticks, as the play loop's passes make.
      if (tick % 32 == 0)
        gfx::WaitRetrace(m);
      // The menu rewinds the song while its tracks keep their last status.
      if (tick == kSongTicks / 2) {
        music::AllNotesOff(m, music.midi);
        music::SongRewind(m, music.song);
      }
      music::SongTick(m, music);
    }
  });
}

}  // namespace fuzz_targets
