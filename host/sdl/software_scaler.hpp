// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/frame_rgb.hpp"
#include "host/common/picture_layout.hpp"
#include "host/common/presentation.hpp"
#include "machine/host.hpp"

namespace host {

// Scales the picture on the CPU into a window's own 32-bit pixels, for displays that
// draw without a GPU: as the GPU path scales it (nearest to the whole multiple, then
// linear to the window, for sharp scaling), with black around it. Only the rows whose
// picture rows changed are drawn again, so a frame in which the hero moves costs a few
// rows rather than the window.
class SoftwareScaler {
 public:
  // Where red, green and blue stand in a 32-bit pixel: byte-aligned shifts (0, 8, 16, 24).
  struct Channels {
    int red = 16, green = 8, blue = 0;
    friend bool operator==(const Channels&, const Channels&) = default;
  };
  // The output rows drawn, [top, bottom); empty when nothing changed.
  struct Rows {
    int top = 0, bottom = 0;
    bool Empty() const { return bottom <= top; }
  };

  SoftwareScaler(Scaling scaling, bool square_pixels);

  // The picture to show from now on; an empty one (width 0) shows black.
  void SetPicture(const RgbImage& picture);
  // The same for a frame as the machine took it: while the DAC stays as it was, only the
  // rows whose palette indices changed are converted.
  void SetFrame(const machine::FrameView& frame);
  // Draws into `pixels`: `size` pixels, `pitch` bytes a row. Everything when `everything`
  // is set or the size or the channels changed since the last call, else only what the
  // pictures since then changed.
  Rows Draw(std::uint8_t* pixels, int pitch, Size size, Channels channels, bool everything);

 private:
  struct Tap {
    int first = 0, second = 0;  // picture columns or rows
    std::uint32_t weight = 0;   // of the second, in 256ths
  };
  void Prepare(Size size, Channels channels);
  void PrepareShades();
  void PackChangedRows();
  void ClearAroundPicture(std::uint8_t* pixels, int pitch, Size size) const;
  Rows DrawPictureRows(std::uint8_t* pixels, int pitch, Size size, bool everything);
  void DrawRow(std::uint8_t* pixels, int pitch, int y);

  Scaling scaling_;
  bool square_pixels_;
  Size picture_size_;
  std::vector<std::uint8_t> rgb_;      // the picture as given
  std::vector<std::uint8_t> indices_;  // the last frame's palette indices, and its DAC
  std::optional<machine::DacPalette> dac_;
  std::vector<std::uint32_t> packed_;  // the picture in the output's channels
  std::vector<bool> changed_;          // picture rows changed since the last Draw
  bool all_changed_ = true;
  Size output_;
  Channels channels_;
  PictureLayout layout_;
  std::vector<Tap> columns_, rows_;  // for each output column and row of the target
  struct ColumnRun {
    int source = 0, count = 0;  // `count` output columns showing picture column `source`
  };
  bool whole_columns_ = false;          // no column is mixed from two
  std::vector<ColumnRun> column_runs_;  // then the columns as runs
  std::vector<std::uint32_t> blended_;  // one picture row, blended between two
  // The CRT look: for each output row of the target its shade's table, or -1 for none.
  std::vector<int> row_shades_;
  std::vector<std::array<std::uint8_t, 256>> shade_tables_;
  std::vector<std::uint32_t> shaded_;  // one picture row through its shade's table
};

}  // namespace host
