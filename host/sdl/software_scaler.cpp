// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/software_scaler.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "host/sdl/crt_look.hpp"
#include "machine/default_palette.hpp"

namespace host {

namespace {

// Each byte of a and b mixed, b's share being weight / 256.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  // With weight 0 the result is exactly a, and equal pixels need no arithmetic. The weight must
  // not exceed 256, or `keep` would wrap around; MapAxis hands out at most 255.
  if (weight == 0 || a == b)
    return a;
  const std::uint32_t keep = 256 - weight;
  // Two bytes are mixed in one multiplication, each with 16 bits of room: 255 * 256 still fits, so
  // nothing carries into the neighbour. Bytes of 100 and 200 at weight 64 give (100 * 192 + 200 *
  // 64) / 256 = 125.
  const std::uint32_t even = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
  // The other two bytes were shifted down by 8 before the multiplication, so their products
  // already stand in their final place and need only the mask.
  const std::uint32_t odd = ((a >> 8 & 0x00FF00FFu) * keep + (b >> 8 & 0x00FF00FFu) * weight);
  return (even & 0x00FF00FFu) | (odd & 0xFF00FF00u);
}

// For each of `out` output pixels, the picture pixels it takes: the image is first blown
// up by `multiple` (nearest), then brought to `out` pixels, linearly when `smooth`.
void MapAxis(int out, int picture, int multiple, bool smooth, std::vector<int>& first,
             std::vector<int>& second, std::vector<std::uint32_t>& weight) {
  const int blown = picture * multiple;
  first.resize(static_cast<std::size_t>(out));
  second.resize(static_cast<std::size_t>(out));
  weight.resize(static_cast<std::size_t>(out));
  // Blown-up pixels per output pixel: a picture of 320 at multiple 3 is 960 wide, and for 1000
  // output pixels the step is 0.96.
  const double step = static_cast<double>(blown) / out;
  for (int i = 0; i < out; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (!smooth) {
      const int p = std::min(blown - 1, static_cast<int>(std::floor((i + 0.5) * step)));
      first[at] = second[at] = p / multiple;
      weight[at] = 0;
      continue;
    }
    // Texel centres, as the GPU samples them, clamped to the edges.
    const double u = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(blown - 1));
    // With the step of 0.96, output pixel 12 samples at 12.5 * 0.96 - 0.5 = 11.5: blown-up pixels
    // 11 and 12, thus picture pixels 3 and 4 at weight 128. Where both neighbours come from the
    // same picture pixel, first and second are equal and the weight has no effect.
    const int p = static_cast<int>(std::floor(u));
    const int q = std::min(p + 1, blown - 1);
    first[at] = p / multiple;
    second[at] = q / multiple;
    weight[at] = static_cast<std::uint32_t>(std::lround((u - p) * 256.0));
    // A fraction just below 1 rounds up to 256, which means the second pixel alone. It is stored
    // as a single pixel of weight 0, so that weights stay below 256 and the tests for unmixed taps
    // recognise it.
    if (weight[at] >= 256) {
      first[at] = second[at];
      weight[at] = 0;
    }
  }
}

}  // namespace

SoftwareScaler::SoftwareScaler(Scaling scaling, bool square_pixels)
    : scaling_(scaling), square_pixels_(square_pixels) {}

void SoftwareScaler::SetFrame(const machine::FrameView& frame) {
  // A frame that is not graphics, has no DAC or holds too few pixels counts as no picture, and is
  // shown as black.
  const bool picture = frame.graphics && frame.width > 0 && frame.height > 0 && frame.dac &&
                       frame.pixels.size() >= static_cast<std::size_t>(frame.width * frame.height);
  if (!picture || !dac_ || *dac_ != *frame.dac ||
      picture_size_ != Size{frame.width, frame.height}) {
    // A new palette or size: every row may differ.
    SetPicture(picture ? FrameToRgb(frame) : RgbImage{});
    // This must follow SetPicture, which resets `dac_`. Without a picture `dac_` stays empty, so
    // the next frame takes the whole conversion again.
    if (picture) {
      indices_.assign(frame.pixels.begin(), frame.pixels.end());
      dac_ = *frame.dac;
    }
    return;
  }
  const auto w = static_cast<std::size_t>(frame.width);
  // Existing flags are kept, so changes from several frames add up until Draw has shown them.
  changed_.resize(static_cast<std::size_t>(frame.height), false);
  std::array<Rgb8, 256> colour{};
  // The palette is converted only once a row is found to differ; a frame identical to the last
  // costs just the comparisons.
  bool colours_ready = false;
  for (std::size_t y = 0; y < static_cast<std::size_t>(frame.height); ++y) {
    const std::uint8_t* now = &frame.pixels[y * w];
    if (std::memcmp(&indices_[y * w], now, w) == 0)
      continue;
    if (!colours_ready) {
      colour = DacColours(*frame.dac);
      colours_ready = true;
    }
    std::memcpy(&indices_[y * w], now, w);
    std::uint8_t* out = &rgb_[y * w * 3];
    for (std::size_t x = 0; x < w; ++x, out += 3) {
      const auto& c = colour[now[x]];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
    }
    changed_[y] = true;
  }
}

void SoftwareScaler::SetPicture(const RgbImage& picture) {
  dac_.reset();  // the next frame is converted whole
  const Size size{picture.width, picture.height};
  const std::size_t bytes = static_cast<std::size_t>(std::max(0, size.w * size.h)) * 3;
  // Data too short for the stated size is treated as an empty picture. A 320 by 200 picture needs
  // 192000 bytes; with fewer, the size becomes zero and no bytes are copied.
  if (size != picture_size_ || picture.rgb.size() < bytes) {
    picture_size_ = picture.rgb.size() < bytes ? Size{} : size;
    rgb_.assign(picture.rgb.begin(),
                picture.rgb.begin() + static_cast<std::ptrdiff_t>(picture_size_.w > 0 ? bytes : 0));
    all_changed_ = true;
    return;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(size.w) * 3;
  changed_.resize(static_cast<std::size_t>(size.h), false);
  for (int y = 0; y < size.h; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * row_bytes;
    if (std::memcmp(&rgb_[at], &picture.rgb[at], row_bytes) != 0) {
      std::memcpy(&rgb_[at], &picture.rgb[at], row_bytes);
      changed_[static_cast<std::size_t>(y)] = true;
    }
  }
}

// Rebuilds all that depends on the layout: the taps for columns and rows, the column runs and the
// shades. The size and channels are remembered so that the next Draw can tell whether they still
// hold.
void SoftwareScaler::Prepare(Size size, Channels channels) {
  output_ = size;
  channels_ = channels;
  layout_ = LayOutPicture(picture_size_, size, scaling_, square_pixels_);
  const Rect& t = layout_.target;
  std::vector<int> first, second;
  std::vector<std::uint32_t> weight;
  columns_.clear();
  rows_.clear();
  row_shades_.clear();
  // Leaving `columns_` empty is the sign for "no picture": the clearing then blackens every row
  // and the picture loop draws none.
  if (picture_size_.w <= 0 || t.w <= 0 || t.h <= 0)
    return;
  const int kx = std::max(1, layout_.prescaled.w / picture_size_.w);
  const int ky = std::max(1, layout_.prescaled.h / picture_size_.h);
  MapAxis(t.w, picture_size_.w, kx, layout_.smooth, first, second, weight);
  for (std::size_t i = 0; i < first.size(); ++i)
    columns_.push_back({first[i], second[i], weight[i]});
  whole_columns_ =
      std::all_of(columns_.begin(), columns_.end(), [](const Tap& c) { return c.weight == 0; });
  // Neighbouring columns with the same source are merged into runs. Only `first` is looked at, so
  // the runs are valid only when `whole_columns_` is true, and DrawRow uses them only then.
  column_runs_.clear();
  for (const Tap& c : columns_) {
    if (!column_runs_.empty() && column_runs_.back().source == c.first)
      ++column_runs_.back().count;
    else
      column_runs_.push_back({c.first, 1});
  }
  MapAxis(t.h, picture_size_.h, ky, layout_.smooth, first, second, weight);
  for (std::size_t i = 0; i < first.size(); ++i) rows_.push_back({first[i], second[i], weight[i]});
  PrepareShades();
}

void SoftwareScaler::PrepareShades() {
  row_shades_.assign(rows_.size(), -1);
  shade_tables_.clear();
  if (scaling_ != Scaling::kCrt)
    return;
  // The shades repeat with the picture rows: one table for each shade seen.
  std::vector<double> shades;
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    const double shade = CrtLook::Shade(static_cast<int>(y), layout_.target.h, picture_size_.h);
    if (shade >= 1.0)
      continue;
    const auto seen = std::find(shades.begin(), shades.end(), shade);
    // When the shade is new, `seen` is the end, and its index is the one the two push_backs below
    // fill. Both vectors grow together, so one index serves both.
    row_shades_[y] = static_cast<int>(seen - shades.begin());
    if (seen == shades.end()) {
      shades.push_back(shade);
      shade_tables_.push_back(CrtLook::Table(shade));
    }
  }
}

// Draws output row y, which must lie within the target. The rows are blended and shaded at the
// picture's width, and only the last step widens the result to the target's columns.
void SoftwareScaler::DrawRow(std::uint8_t* pixels, int pitch, int y) {
  const Rect& t = layout_.target;
  const Tap& row = rows_[static_cast<std::size_t>(y - t.y)];
  const auto w = static_cast<std::size_t>(picture_size_.w);
  const std::uint32_t* source = &packed_[static_cast<std::size_t>(row.first) * w];
  if (row.weight != 0 && row.first != row.second) {
    const std::uint32_t* below = &packed_[static_cast<std::size_t>(row.second) * w];
    blended_.resize(w);
    for (std::size_t x = 0; x < w; ++x) blended_[x] = Mix(source[x], below[x], row.weight);
    source = blended_.data();
  }
  if (const int shade = row_shades_[static_cast<std::size_t>(y - t.y)]; shade >= 0) {
    // The CRT look's shade goes on the picture's row before it is widened, so each
    // picture pixel goes through the table once. Every byte does: the unused one is 0
    // and stays 0.
    const auto& table = shade_tables_[static_cast<std::size_t>(shade)];
    shaded_.resize(w);
    const auto* in = reinterpret_cast<const std::uint8_t*>(source);
    auto* bytes = reinterpret_cast<std::uint8_t*>(shaded_.data());
    for (std::size_t i = 0; i < w * 4; ++i) bytes[i] = table[in[i]];
    source = shaded_.data();
  }
  auto* out =
      reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + t.x;
  if (whole_columns_) {
    for (const ColumnRun& run : column_runs_) {
      std::fill_n(out, run.count, source[run.source]);
      out += run.count;
    }
    return;
  }
  for (const Tap& c : columns_) *out++ = Mix(source[c.first], source[c.second], c.weight);
}

SoftwareScaler::Rows SoftwareScaler::Draw(std::uint8_t* pixels, int pitch, Size size,
                                          Channels channels, bool everything) {
  // Returning here leaves the change flags alone, so what is pending is still drawn by the next
  // call that has a usable surface.
  if (size.w <= 0 || size.h <= 0 || pitch < size.w * 4)
    return {};
  everything = everything || all_changed_ || size != output_ || !(channels == channels_) ||
               LayOutPicture(picture_size_, size, scaling_, square_pixels_) != layout_;
  if (everything) {
    Prepare(size, channels);
    packed_.resize(static_cast<std::size_t>(std::max(0, picture_size_.w * picture_size_.h)));
    // Every row is flagged so that PackChangedRows fills the whole of `packed_` anew, as the
    // channels or the picture's size may be different.
    changed_.assign(static_cast<std::size_t>(std::max(0, picture_size_.h)), true);
  }
  // Packing comes before drawing, since DrawRow reads only `packed_`; the flags are cleared after
  // both have used them.
  PackChangedRows();
  Rows drawn;
  if (everything) {
    ClearAroundPicture(pixels, pitch, size);
    drawn = {0, size.h};
  }
  const Rows rows = DrawPictureRows(pixels, pitch, size, everything);
  if (!everything)
    drawn = rows;
  std::fill(changed_.begin(), changed_.end(), false);
  all_changed_ = false;
  return drawn;
}

// The picture in the output's channels, row by row as it changed.
void SoftwareScaler::PackChangedRows() {
  const auto w = static_cast<std::size_t>(std::max(0, picture_size_.w));
  for (std::size_t y = 0; y < changed_.size(); ++y) {
    if (!changed_[y])
      continue;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t* p = &rgb_[(y * w + x) * 3];
      // With red at 16, green at 8 and blue at 0, the colour (255, 128, 0) becomes 0x00FF8000.
      packed_[y * w + x] = std::uint32_t{p[0]} << channels_.red |
                           std::uint32_t{p[1]} << channels_.green |
                           std::uint32_t{p[2]} << channels_.blue;
    }
  }
}

// Black around the picture; the picture's own rows are drawn by DrawPictureRows.
void SoftwareScaler::ClearAroundPicture(std::uint8_t* pixels, int pitch, Size size) const {
  const Rect& t = layout_.target;
  const bool drawn_below = !columns_.empty();
  for (int y = 0; y < size.h; ++y) {
    std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    if (!drawn_below || y < t.y || y >= t.y + t.h) {
      std::memset(line, 0, static_cast<std::size_t>(size.w) * 4);
      continue;
    }
    // Only the strips left and right are cleared. In a window 1000 wide with the target at 20 and
    // 960 wide, that is 80 bytes at the start and 80 from byte 3920.
    std::memset(line, 0, static_cast<std::size_t>(t.x) * 4);
    std::memset(line + static_cast<std::ptrdiff_t>(t.x + t.w) * 4, 0,
                static_cast<std::size_t>(size.w - t.x - t.w) * 4);
  }
}

// The target's rows that show a changed picture row, or all of them; the rows drawn.
SoftwareScaler::Rows SoftwareScaler::DrawPictureRows(std::uint8_t* pixels, int pitch, Size size,
                                                     bool everything) {
  // Blown up by a whole multiple, most output rows repeat the one above: copied.
  auto same_taps = [](const Tap& a, const Tap& b) {
    // A tap shows a single picture row when its weight is 0 or both its rows are the same;
    // `second` and `weight` then do not matter to the comparison.
    const bool a_single = a.weight == 0 || a.first == a.second;
    const bool b_single = b.weight == 0 || b.first == b.second;
    return a.first == b.first &&
           (a_single ? b_single : !b_single && a.second == b.second && a.weight == b.weight);
  };
  const Rect& t = layout_.target;
  Rows drawn;
  int last_drawn = -1;
  for (int y = std::max(0, t.y); y < std::min(size.h, t.y + t.h) && !columns_.empty(); ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y - t.y)];
    if (!everything && !changed_[static_cast<std::size_t>(row.first)] &&
        !changed_[static_cast<std::size_t>(row.second)])
      continue;
    // The row above can be copied only if this pass drew it, from the same taps and with the same
    // shade, as the CRT look may shade repeats of one picture row differently. With the target at
    // row 0, the test against t.y keeps the initial -1 from being used as an index.
    if (last_drawn == y - 1 && last_drawn >= t.y &&
        same_taps(row, rows_[static_cast<std::size_t>(last_drawn - t.y)]) &&
        row_shades_[static_cast<std::size_t>(y - t.y)] ==
            row_shades_[static_cast<std::size_t>(last_drawn - t.y)]) {
      std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y) * pitch + t.x * 4;
      std::memcpy(line, line - pitch, static_cast<std::size_t>(t.w) * 4);
    } else {
      DrawRow(pixels, pitch, y);
    }
    last_drawn = y;
    // The result is one span from the first to the last row drawn, including untouched rows
    // between: drawing rows 10 and 50 gives [10, 51).
    drawn.top = drawn.Empty() ? y : std::min(drawn.top, y);
    drawn.bottom = y + 1;
  }
  return drawn;
}

}  // namespace host
