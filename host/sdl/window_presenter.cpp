// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/window_presenter.hpp"

#include <SDL_syswm.h>
#ifndef _WIN32
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "host/common/png_file.hpp"
#include "host/sdl/crt_look.hpp"
#include "host/sdl/lines_overlay.hpp"
#include "host/sdl/pause_overlay.hpp"
#include "host/sdl/window_icon.hpp"

namespace host {

namespace {

// Opens the game's window and draws the newest frame in one of two ways, settled in Open: through
// an SDL renderer and its textures, or, on X11 without a GPU, by scaling straight into the
// window's surface. Afterwards software_ tells them apart, being set just when renderer_ is null.
// SetPicture, SetPaused and SetOverlay change what is to be shown, and it reaches the screen at
// the next Present. Textures are made when first needed and reused until a size, the lines or the
// device changes. Track and Tick look after the pointer and the place out of full screen.
constexpr const char* kTitle = "Dravick 2";

SDL_Rect ToSdl(const Rect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

constexpr Uint32 kPointerIdleMs = 2000;

// The area left free by panels and docks on the first display, then that display's whole mode,
// then a fixed size, so that Open has a desktop to centre on even when SDL reports neither.
Rect UsableDesktop() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0)
    return {bounds.x, bounds.y, bounds.w, bounds.h};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    return {0, 0, mode.w, mode.h};
  return {0, 0, 640, 480};
}

// Whole display bounds, unlike UsableDesktop, since a kept window may overlap a panel. A display
// that cannot be queried is skipped; with none left the list is empty and FitsDisplays turns the
// kept place down.
std::vector<Rect> Displays() {
  std::vector<Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0)
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

// The hero, from the icon the game installs, embedded in the program.
void SetHeroIcon(SDL_Window* window) {
  const RgbaImage icon = ReadPngRgba({kWindowIconPng, kWindowIconPng_size});
  // An icon that did not decode leaves the window with its default one; the game opens all the
  // same.
  if (icon.width <= 0)
    return;
  // The surface borrows icon.rgba instead of copying it, so icon must outlive the surface. The
  // cast is there because SDL takes a non-const pointer. A row is width * 4 bytes, four channels
  // of one byte each.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr)
    return;
  // SDL keeps its own copy of the icon, so the surface and the pixels behind it can go right
  // after.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// An X display without DRI (Xvfb, Xvnc, a remote display) has no GPU: OpenGL there is a
// software rasteriser that costs more time, memory and start-up than SDL's own drawing.
// NVIDIA's own driver offers no DRI but has a GPU; it shows itself by its GLX extension.
bool DrawsWithoutGpu(SDL_Window* window) {
#ifdef _WIN32
  (void)window;
  return false;  // Windows draws through Direct3D, with a GPU or Windows's own WARP
#else
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct it fills; unset, the query fails.
  SDL_VERSION(&info.version);
  // Under Wayland, or when SDL cannot say, a GPU is assumed and Open goes on to the renderer.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  int opcode = 0, event = 0, error = 0;
  Display* display = info.info.x11.display;
  // One extension of the three is enough to count as a GPU; only a display with none of them gets
  // the software drawing.
  for (const char* gpu_extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(display, gpu_extension, &opcode, &event, &error))
      return false;
  return true;
#endif
}

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open(const Presentation& presentation,
                                                       const std::optional<WindowGeometry>& kept,
                                                       std::string& error) {
  const Rect desktop = UsableDesktop();
  const Size size = InitialWindowSize({desktop.w, desktop.h}, presentation.square_pixels);
  // Centred within the usable area, whose own offset counts: a 1280x960 window on a 1920x1040 area
  // at (0, 40) goes to x 320 and y 40 + 40 = 80.
  Rect place{desktop.x + (desktop.w - size.w) / 2, desktop.y + (desktop.h - size.h) / 2, size.w,
             size.h};
  if (kept && FitsDisplays(kept->place, Displays()))
    place = kept->place;
  // With high DPI allowed, the drawable may have more pixels than the window's size says, which is
  // why Present asks for the renderer's output size.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // The windowed place is still passed to SDL and to the constructor, so leaving full screen and
  // Geometry both have one to use.
  if (presentation.fullscreen)
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr window(SDL_CreateWindow(kTitle, place.x, place.y, place.w, place.h, flags));
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), kLeastWindow.w, kLeastWindow.h);
  SetHeroIcon(window.get());
  const Uint32 vsync = presentation.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u;
  // A driver named in SDL_RENDER_DRIVER is the user's own choice and skips the GPU test.
  if (std::getenv("SDL_RENDER_DRIVER") == nullptr && DrawsWithoutGpu(window.get())) {
    // The picture is scaled into the window's own pixels, which must not go through
    // OpenGL either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint above must be set before this call, which creates the window's framebuffer. If no
    // surface comes, the code falls through and tries a renderer after all.
    if (SDL_GetWindowSurface(window.get()) != nullptr) {
      return std::unique_ptr<WindowPresenter>(
          new WindowPresenter(presentation, std::move(window), nullptr, place));
    }
  }
  // Acceleration first, with vsync if chosen; the software fallback is asked for without vsync, so
  // that this cannot be what makes it fail too.
  RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!renderer)
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // Nothing is drawn yet: the first picture is the game's newest frame, shown by the
  // host's loop at once.
  return std::unique_ptr<WindowPresenter>(
      new WindowPresenter(presentation, std::move(window), std::move(renderer), place));
}

// A null renderer selects the software way for the presenter's whole life. The pointer counts as
// just moved, so in a window it shows for the first two seconds.
WindowPresenter::WindowPresenter(const Presentation& presentation, WindowPtr window,
                                 RendererPtr renderer, Rect place)
    : presentation_(presentation),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      windowed_place_(place),
      pointer_moved_(SDL_GetTicks()) {
  if (!renderer_)
    software_.emplace(presentation.scaling, presentation.square_pixels);
  SDL_RendererInfo info;
  // Without a renderer the && stops before info is read. Sharp scaling by way of scaled_ and the
  // CRT look on the GPU both depend on this flag, and their Prepare methods return false without
  // it.
  targets_supported_ = renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                       (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  // Hides the pointer at once when the window opens in full screen, without waiting for the first
  // Tick.
  UpdateCursor();
}

WindowPresenter::~WindowPresenter() {
  // Textures belong to the renderer, the renderer to the window: free them in that order.
  crt_.reset();
  crt_glow_.reset();
  crt_shade_.reset();
  crt_glow_shade_.reset();
  scaled_.reset();
  source_.reset();
  paused_word_.reset();
  overlay_texture_.reset();
  renderer_.reset();
  window_.reset();
}

// The software scaler is given every frame, text screens too. The renderer way uploads only
// graphics; for the rest have_picture_ alone turns Present black, while the old texture stays for
// reuse.
void WindowPresenter::SetPicture(const machine::FrameView& frame) {
  have_picture_ = frame.graphics && frame.width > 0 && frame.height > 0;
  if (software_) {
    software_->SetFrame(frame);
    picture_new_ = true;
    return;
  }
  if (!have_picture_)
    return;
  // picture_ stays in memory after the upload, so RecreateTextures can fill a new texture without
  // another frame from the game.
  FrameToRgb(frame, picture_);
  UploadPicture();
}

void WindowPresenter::UploadPicture() {
  const Size size{picture_.width, picture_.height};
  // A texture cannot change its size, so a frame of other dimensions needs a new one; frames of
  // the same size reuse it.
  if (!source_ || size != source_size_) {
    source_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24,
                                    SDL_TEXTUREACCESS_STREAMING, size.w, size.h));
    source_size_ = size;
    if (source_)
      SDL_SetTextureScaleMode(source_.get(), SDL_ScaleModeNearest);
  }
  // The last argument is the bytes in a row: RGB24 has three a pixel, so 320 pixels make 960.
  if (source_)
    SDL_UpdateTexture(source_.get(), nullptr, picture_.rgb.data(), picture_.width * 3);
  // scaled_ now holds the previous picture; PrepareScaledTexture draws it again when it is next
  // needed.
  scaled_stale_ = true;
}

// Only the picture is uploaded again here. The others are left empty, which makes their Prepare
// and Draw methods build them at the next Present. The software way has no textures to lose.
void WindowPresenter::RecreateTextures() {
  if (software_)
    return;
  source_.reset();
  scaled_.reset();
  crt_.reset();
  crt_glow_.reset();
  crt_shade_.reset();
  crt_glow_shade_.reset();
  paused_word_.reset();
  overlay_texture_.reset();
  if (have_picture_)
    UploadPicture();
}

// First half of sharp scaling: the picture is blown up to `size` with hard pixel edges, and the
// caller then stretches the result smoothly to the target. On false the caller must draw from
// source_ instead. Needs a source_ that exists, which Present checks.
bool WindowPresenter::PrepareScaledTexture(Size size) {
  if (!targets_supported_)
    return false;
  if (!scaled_ || size != scaled_size_) {
    scaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_TARGET, size.w, size.h));
    scaled_size_ = size;
    // A new texture has no defined contents, so it must be drawn even if the picture has not
    // changed.
    scaled_stale_ = true;
    if (!scaled_)
      return false;
    SDL_SetTextureScaleMode(scaled_.get(), SDL_ScaleModeLinear);
  }
  if (scaled_stale_) {
    // An earlier fallback in CopyPicture or PresentCrt may have left the source on linear, which
    // would blur the blow-up.
    SDL_SetTextureScaleMode(source_.get(), SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_.get(), scaled_.get());
    SDL_RenderCopy(renderer_.get(), source_.get(), nullptr, nullptr);
    // Back to the window: a target left set would send the caller's next draws into scaled_.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    scaled_stale_ = false;
  }
  return true;
}

// Copies the part of `rect` that lies on the surface between the surface's pixels and
// `saved` (rect.w * rect.h 32-bit pixels, rows top first): into `saved` when `save`.
static void CopyRect(std::uint8_t* saved, Rect rect, std::uint8_t* pixels, int pitch, Size size,
                     bool save) {
  // Saving and restoring clip in the same way, so with an unchanged surface size each pixel
  // returns to where it came from. Parts of the rectangle off the surface are left alone on both
  // sides.
  for (int y = 0; y < rect.h; ++y) {
    const int sy = rect.y + y;
    if (sy < 0 || sy >= size.h)
      continue;
    // With rect.x -2 and a width of 10, x0 is 0 and x1 is 8: eight pixels are copied, starting two
    // pixels into the saved row.
    const int x0 = std::max(0, rect.x), x1 = std::min(size.w, rect.x + rect.w);
    if (x1 <= x0)
      continue;
    std::uint8_t* on_surface = pixels + static_cast<std::ptrdiff_t>(sy) * pitch + x0 * 4;
    std::uint8_t* kept = saved + (static_cast<std::ptrdiff_t>(y) * rect.w + (x0 - rect.x)) * 4;
    const auto bytes = static_cast<std::size_t>(x1 - x0) * 4;
    if (save)
      std::memcpy(kept, on_surface, bytes);
    else
      std::memcpy(on_surface, kept, bytes);
  }
}

// The order matters: put back what the overlay hid, draw the picture, dim it if paused, save what
// the new overlay will hide, then draw the overlay. Saving any later would store the letters
// themselves, and they would stay on screen as ghosts.
void WindowPresenter::PresentSoftware() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  // Drawing writes 32-bit pixels, so a surface of another depth is left alone. The flags below
  // stay set, and the next call tries again.
  if (surface == nullptr || surface->format->BytesPerPixel != 4)
    return;
  // The shifts come from the surface, as the place of red, green and blue in a pixel differs
  // between displays.
  const SoftwareScaler::Channels channels{surface->format->Rshift, surface->format->Gshift,
                                          surface->format->Bshift};
  if (SDL_MUSTLOCK(surface))
    SDL_LockSurface(surface);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const Size surface_size{surface->w, surface->h};
  // The overlay changes with every retrace (the timer): put back what it covered, so that
  // only the picture's changed rows and the overlay's own need drawing.
  const Rect covered = under_overlay_place_;
  // Pixels saved from a surface of another size do not belong on this one and are dropped.
  if (!under_overlay_.empty() && under_overlay_size_ == surface_size)
    CopyRect(under_overlay_.data(), covered, pixels, surface->pitch, surface_size, false);
  under_overlay_.clear();
  // A new picture needs only its changed rows; anything else (an expose, a resize) all.
  // While paused the dimmed picture is drawn anew each time: it is drawn over.
  SoftwareScaler::Rows rows =
      software_->Draw(static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                      {surface->w, surface->h}, channels, !picture_new_ || paused_ || redraw_all_);
  if (paused_) {
    DrawPauseOverlay(static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                     {surface->w, surface->h}, channels);
    // The dimming touches the whole surface, so every row must be sent, whatever the scaler
    // reported.
    rows = {0, surface->h};
  }
  // Widens `rows` to take in r: rows 100 to 150 with a rectangle from 8 to 24 become 8 to 150. One
  // span is sent, including unchanged rows between.
  const auto take_rows = [&rows](Rect r) {
    if (r.w <= 0 || r.h <= 0)
      return;
    rows = rows.Empty()
               ? SoftwareScaler::Rows{r.y, r.y + r.h}
               : SoftwareScaler::Rows{std::min(rows.top, r.y), std::max(rows.bottom, r.y + r.h)};
  };
  // The old overlay's rows changed when its pixels were put back, even if no new overlay follows.
  take_rows(covered);
  under_overlay_place_ = {};
  if (!overlay_.empty()) {
    const Rect place = PlaceOfLines(surface_size, overlay_mask_.size);
    // Negative sides count as zero, since cast to size_t they would ask for a huge buffer.
    under_overlay_.resize(static_cast<std::size_t>(std::max(0, place.w)) *
                          static_cast<std::size_t>(std::max(0, place.h)) * 4);
    CopyRect(under_overlay_.data(), place, pixels, surface->pitch, surface_size, true);
    under_overlay_place_ = place;
    under_overlay_size_ = surface_size;
    DrawMask(pixels, surface->pitch, surface_size, channels, overlay_mask_, place);
    take_rows(place);
  }
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  // Cleared only after a full draw; an early return above leaves them for the next call.
  picture_new_ = false;
  redraw_all_ = false;
  if (rows.Empty())
    return;
  // An overlay's rectangle can reach past the surface, but the update must stay within it. Nothing
  // left after the cut means nothing to send.
  rows = {std::max(0, rows.top), std::min(surface->h, rows.bottom)};
  if (rows.Empty())
    return;
  const SDL_Rect changed{0, rows.top, surface->w, rows.bottom - rows.top};
  SDL_UpdateWindowSurfaceRects(window_.get(), &changed, 1);
}

// Draws the whole window anew each time on the renderer way, since the back buffer's contents are
// not defined after a present. Picture first, then the pause's dimming, then the overlay, so that
// the overlay's lines stay bright.
void WindowPresenter::Present() {
  if (software_) {
    PresentSoftware();
    return;
  }
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  // With no picture, or a texture that could not be made, the cleared black remains.
  if (have_picture_ && source_) {
    Size output;
    SDL_GetRendererOutputSize(r, &output.w, &output.h);
    const PictureLayout layout =
        LayOutPicture(source_size_, output, presentation_.scaling, presentation_.square_pixels);
    const SDL_Rect target = ToSdl(layout.target);
    // If the CRT textures cannot be had, the picture is still shown, by plain scaling.
    if (presentation_.scaling == Scaling::kCrt && PrepareCrtTextures(layout)) {
      PresentCrt(layout);
    } else {
      CopyPicture(layout, &target);
    }
  }
  if (paused_ || !overlay_.empty()) {
    Size output;
    SDL_GetRendererOutputSize(r, &output.w, &output.h);
    if (paused_)
      DrawPausedWord(output);
    DrawOverlayLines(output);
  }
  SDL_RenderPresent(r);
}

void WindowPresenter::SetOverlay(const std::vector<std::string>& lines) {
  // The same lines again cost nothing: mask and texture are kept, so callers may call this as
  // often as they like.
  if (lines == overlay_)
    return;
  overlay_ = lines;
  overlay_mask_ = MaskOfLines(overlay_);
  // DrawLetters takes an existing texture as it is, so the old one must go or the old text would
  // stay.
  overlay_texture_.reset();
}

// The texture is made from the mask only while it is empty; a caller whose mask changes must reset
// it first. If it cannot be made, the letters are left out and the next Present tries again.
void WindowPresenter::DrawLetters(const WordMask& mask, TexturePtr& texture, Rect place) {
  SDL_Renderer* r = renderer_.get();
  if (!texture) {
    // The letters as a texture once, white on their shadow, clear around.
    std::vector<Uint32> argb(mask.pixels.size());
    // Mask value 2 becomes opaque white, 1 opaque dark grey and the rest fully clear, alpha being
    // the top byte.
    for (std::size_t i = 0; i < argb.size(); ++i)
      argb[i] = mask.pixels[i] == 2 ? 0xFFFFFFFFu : mask.pixels[i] == 1 ? 0xFF202020u : 0u;
    texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    mask.size.w, mask.size.h));
    if (!texture)
      return;
    SDL_UpdateTexture(texture.get(), nullptr, argb.data(), mask.size.w * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  }
  const SDL_Rect target = ToSdl(place);
  SDL_RenderCopy(r, texture.get(), nullptr, &target);
}

void WindowPresenter::DrawOverlayLines(Size output) {
  if (overlay_.empty() || overlay_mask_.size.w <= 0)
    return;
  DrawLetters(overlay_mask_, overlay_texture_, PlaceOfLines(output, overlay_mask_.size));
}

void WindowPresenter::DrawPausedWord(Size output) {
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  // An alpha of 128 of 255 halves what is there: a level of 200 drops to about 100. This must come
  // before the word, or it would be dimmed too.
  SDL_SetRenderDrawColor(r, 0, 0, 0, 128);
  SDL_RenderFillRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  // The mask is made each time for its size, but the word is constant, so its texture can be
  // reused.
  const WordMask mask = MaskOfWord(kPausedWord);
  DrawLetters(mask, paused_word_, PlaceOfWord(output, mask.size));
}

// On the software way a new picture redraws only its changed rows. Without redraw_all_, the rest
// would stay dimmed when a pause ends.
void WindowPresenter::SetPaused(bool paused) {
  if (paused_ != paused)
    redraw_all_ = true;
  paused_ = paused;
}

void WindowPresenter::CopyPicture(const PictureLayout& layout, const SDL_Rect* target) {
  if (layout.smooth && PrepareScaledTexture(layout.prescaled)) {
    SDL_RenderCopy(renderer_.get(), scaled_.get(), nullptr, target);
  } else {
    // Sharp scaling without render targets degrades to smooth scaling of the picture.
    SDL_SetTextureScaleMode(source_.get(),
                            layout.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_.get(), source_.get(), nullptr, target);
  }
}

// Makes the four textures of the CRT look for the target's size, or keeps those it has. On false,
// Present falls back to CopyPicture.
bool WindowPresenter::PrepareCrtTextures(const PictureLayout& layout) {
  if (!targets_supported_)
    return false;
  const Size size{layout.target.w, layout.target.h};
  if (crt_ && size == crt_size_)
    return true;
  crt_size_ = size;
  SDL_Renderer* r = renderer_.get();
  crt_.reset(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.w, size.h));
  crt_glow_.reset(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.w, size.h));
  // Each output row's shade, and the glow's share of it, as one column to stretch across.
  crt_shade_.reset(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, 1, size.h));
  crt_glow_shade_.reset(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, 1, size.h));
  if (!crt_ || !crt_glow_ || !crt_shade_ || !crt_glow_shade_) {
    // crt_ stands for the whole set in the check above, so emptying it makes the next call try
    // again.
    crt_.reset();
    return false;
  }
  std::vector<std::uint8_t> shade(static_cast<std::size_t>(size.h) * 3);
  std::vector<std::uint8_t> glow(shade.size());
  for (int y = 0; y < size.h; ++y) {
    const double m = CrtLook::Shade(y, size.h, source_size_.h);
    const auto at = static_cast<std::size_t>(y) * 3;
    // A shade of 1 gives 255 and leaves the row as it is, with a glow of 0; the darker the row,
    // the larger its glow's share. All three channels get the same value, so colours keep their
    // hue.
    const auto lit = static_cast<std::uint8_t>(std::lround(m * 255));
    const auto glowing = static_cast<std::uint8_t>(std::lround((1 - m) * CrtLook::kGlow * 255));
    for (std::size_t c = 0; c < 3; ++c) {
      shade[at + c] = lit;
      glow[at + c] = glowing;
    }
  }
  // The column is one pixel wide, so a row is 3 bytes.
  SDL_UpdateTexture(crt_shade_.get(), nullptr, shade.data(), 3);
  SDL_UpdateTexture(crt_glow_shade_.get(), nullptr, glow.data(), 3);
  for (SDL_Texture* t : {crt_.get(), crt_glow_.get(), crt_shade_.get(), crt_glow_shade_.get()})
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // Set once here, as these modes belong to the textures: the shades multiply what lies under
  // them, the glow is added to it.
  SDL_SetTextureBlendMode(crt_shade_.get(), SDL_BLENDMODE_MOD);
  SDL_SetTextureBlendMode(crt_glow_shade_.get(), SDL_BLENDMODE_MOD);
  SDL_SetTextureBlendMode(crt_glow_.get(), SDL_BLENDMODE_ADD);
  return true;
}

// The same as the software scaler's CRT look, with the blend modes every renderer has:
// the glow c * c * (1 - shade) * kGlow is the picture times itself times the glow's
// column, added to the picture times the shade's column.
void WindowPresenter::PresentCrt(const PictureLayout& layout) {
  SDL_Renderer* r = renderer_.get();
  // Must come before the first SDL_SetRenderTarget below, because PrepareScaledTexture sets the
  // target back to the window when it is done.
  SDL_Texture* picture =
      layout.smooth && PrepareScaledTexture(layout.prescaled) ? scaled_.get() : source_.get();
  if (picture == source_.get())
    SDL_SetTextureScaleMode(source_.get(),
                            layout.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetRenderTarget(r, crt_glow_.get());
  SDL_RenderCopy(r, picture, nullptr, nullptr);
  // Drawn over itself with MOD, a level of 200 becomes 200 * 200 / 255, about 157: bright parts
  // keep most of their glow, dark ones lose it.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(r, picture, nullptr, nullptr);
  // The picture is copied plainly below and in later frames; left on MOD it would multiply with
  // what the target already holds.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, crt_glow_shade_.get(), nullptr, nullptr);

  // The glow must be finished by now, as it is a source here. The shade goes on before the glow,
  // or it would darken the glow as well.
  SDL_SetRenderTarget(r, crt_.get());
  SDL_RenderCopy(r, picture, nullptr, nullptr);
  SDL_RenderCopy(r, crt_shade_.get(), nullptr, nullptr);
  SDL_RenderCopy(r, crt_glow_.get(), nullptr, nullptr);

  SDL_SetRenderTarget(r, nullptr);
  const SDL_Rect target = ToSdl(layout.target);
  SDL_SetTextureBlendMode(crt_.get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, crt_.get(), nullptr, &target);
}

// Asks the window itself. The desktop full screen flag contains the bit tested here, so one test
// covers both kinds.
bool WindowPresenter::Fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowPresenter::ToggleFullscreen() {
  const bool fullscreen = Fullscreen();
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  // Must be set before UpdateCursor, which goes by this field and not by the window's flags.
  presentation_.fullscreen = !fullscreen;
  UpdateCursor();
}

void WindowPresenter::Track(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    pointer_moved_ = SDL_GetTicks();
    UpdateCursor();
    return;
  }
  // Moves and sizes in full screen are the display's, not the window's; taking them would lose the
  // place to return to.
  if (event.type != SDL_WINDOWEVENT || Fullscreen())
    return;
  if (event.window.event == SDL_WINDOWEVENT_MOVED ||
      event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // Position and size are both asked of the window, as each event carries only one of them.
    Rect place;
    SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
    SDL_GetWindowSize(window_.get(), &place.w, &place.h);
    // The place asked for at start is the frame's, which the window manager's title bar
    // and borders stand around the picture: kept so, the window does not creep each run.
    int top = 0, left = 0, bottom = 0, right = 0;
    // With a 4-pixel left border and a 30-pixel title bar, a picture at (104, 130) is kept as
    // (100, 100). Where borders cannot be told, the position stays as reported.
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0) {
      place.x -= left;
      place.y -= top;
    }
    windowed_place_ = place;
  }
}

// A resting mouse sends no events, so the pointer hides only if this is called regularly.
void WindowPresenter::Tick() {
  UpdateCursor();
}

WindowGeometry WindowPresenter::Geometry() const {
  return {windowed_place_, Fullscreen()};
}

// The unsigned difference stays right when SDL's millisecond counter wraps round to 0. The pointer
// still shows at 1999 ms and hides at 2000. SDL is called only on a change, so this may run at
// every tick.
void WindowPresenter::UpdateCursor() {
  // The game has no use for the mouse: its pointer hides after a while without a move,
  // and in full screen at once.
  const bool shown = !presentation_.fullscreen && SDL_GetTicks() - pointer_moved_ < kPointerIdleMs;
  if (shown == pointer_shown_)
    return;
  pointer_shown_ = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace host
