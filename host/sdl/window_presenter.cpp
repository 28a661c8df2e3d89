// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/window_presenter.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

#include <utility>
#include "host/common/pause_overlay.hpp"

namespace host {

namespace {

constexpr const char* kTitle = "Dravick 2";

SDL_Rect ToSdl(const Rect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

Size UsableDesktop() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0)
    return {bounds.w, bounds.h};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    return {mode.w, mode.h};
  return {640, 480};
}

// An X display without DRI (Xvfb, Xvnc, a remote display) has no GPU: OpenGL there is a
// software rasteriser that costs more time, memory and start-up than SDL's own drawing.
// NVIDIA's own driver offers no DRI but has a GPU; it shows itself by its GLX extension.
bool DrawsWithoutGpu(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  int opcode = 0, event = 0, error = 0;
  Display* display = info.info.x11.display;
  for (const char* gpu_extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(display, gpu_extension, &opcode, &event, &error))
      return false;
  return true;
}

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open(const Presentation& presentation,
                                                       std::string& error) {
  const Size size = InitialWindowSize(UsableDesktop());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (presentation.fullscreen)
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr window(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                    size.h, flags));
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), 320, 240);
  const Uint32 vsync = presentation.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u;
  if (std::getenv("SDL_RENDER_DRIVER") == nullptr && DrawsWithoutGpu(window.get())) {
    // The picture is scaled into the window's own pixels, which must not go through
    // OpenGL either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window.get()) != nullptr) {
      return std::unique_ptr<WindowPresenter>(
          new WindowPresenter(presentation, std::move(window), nullptr));
    }
  }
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
      new WindowPresenter(presentation, std::move(window), std::move(renderer)));
}

WindowPresenter::WindowPresenter(const Presentation& presentation, WindowPtr window,
                                 RendererPtr renderer)
    : presentation_(presentation), window_(std::move(window)), renderer_(std::move(renderer)) {
  if (!renderer_)
    software_.emplace(presentation.scaling, presentation.square_pixels);
  SDL_RendererInfo info;
  targets_supported_ = renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                       (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  UpdateCursor();
}

WindowPresenter::~WindowPresenter() {
  // Textures belong to the renderer, the renderer to the window: free them in that order.
  scaled_.reset();
  source_.reset();
  paused_word_.reset();
  renderer_.reset();
  window_.reset();
}

void WindowPresenter::SetPicture(const machine::FrameView& frame) {
  have_picture_ = frame.graphics && frame.width > 0 && frame.height > 0;
  if (software_) {
    software_->SetFrame(frame);
    picture_new_ = true;
    return;
  }
  if (!have_picture_)
    return;
  FrameToRgb(frame, picture_);
  UploadPicture();
}

void WindowPresenter::UploadPicture() {
  const Size size{picture_.width, picture_.height};
  if (!source_ || size != source_size_) {
    source_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24,
                                    SDL_TEXTUREACCESS_STREAMING, size.w, size.h));
    source_size_ = size;
    if (source_)
      SDL_SetTextureScaleMode(source_.get(), SDL_ScaleModeNearest);
  }
  if (source_)
    SDL_UpdateTexture(source_.get(), nullptr, picture_.rgb.data(), picture_.width * 3);
  scaled_stale_ = true;
}

void WindowPresenter::RecreateTextures() {
  if (software_)
    return;
  source_.reset();
  scaled_.reset();
  paused_word_.reset();
  if (have_picture_)
    UploadPicture();
}

bool WindowPresenter::PrepareScaledTexture(Size size) {
  if (!targets_supported_)
    return false;
  if (!scaled_ || size != scaled_size_) {
    scaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_TARGET, size.w, size.h));
    scaled_size_ = size;
    scaled_stale_ = true;
    if (!scaled_)
      return false;
    SDL_SetTextureScaleMode(scaled_.get(), SDL_ScaleModeLinear);
  }
  if (scaled_stale_) {
    SDL_SetTextureScaleMode(source_.get(), SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_.get(), scaled_.get());
    SDL_RenderCopy(renderer_.get(), source_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    scaled_stale_ = false;
  }
  return true;
}

void WindowPresenter::PresentSoftware() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr || surface->format->BytesPerPixel != 4)
    return;
  const SoftwareScaler::Channels channels{surface->format->Rshift, surface->format->Gshift,
                                          surface->format->Bshift};
  if (SDL_MUSTLOCK(surface))
    SDL_LockSurface(surface);
  // A new picture needs only its changed rows; anything else (an expose, a resize) all.
  // While paused the dimmed picture is drawn anew each time: it is drawn over.
  SoftwareScaler::Rows rows =
      software_->Draw(static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                      {surface->w, surface->h}, channels, !picture_new_ || paused_ || redraw_all_);
  if (paused_) {
    DrawPauseOverlay(static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                     {surface->w, surface->h}, channels);
    rows = {0, surface->h};
  }
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  picture_new_ = false;
  redraw_all_ = false;
  if (rows.Empty())
    return;
  const SDL_Rect changed{0, rows.top, surface->w, rows.bottom - rows.top};
  SDL_UpdateWindowSurfaceRects(window_.get(), &changed, 1);
}

void WindowPresenter::Present() {
  if (software_) {
    PresentSoftware();
    return;
  }
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (have_picture_ && source_) {
    Size output;
    SDL_GetRendererOutputSize(r, &output.w, &output.h);
    const PictureLayout layout =
        LayOutPicture(source_size_, output, presentation_.scaling, presentation_.square_pixels);
    const SDL_Rect target = ToSdl(layout.target);
    if (layout.smooth && PrepareScaledTexture(layout.prescaled)) {
      SDL_RenderCopy(r, scaled_.get(), nullptr, &target);
    } else {
      // Sharp scaling without render targets degrades to smooth scaling of the picture.
      SDL_SetTextureScaleMode(source_.get(),
                              layout.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      SDL_RenderCopy(r, source_.get(), nullptr, &target);
    }
  }
  if (paused_) {
    Size output;
    SDL_GetRendererOutputSize(r, &output.w, &output.h);
    DrawPausedWord(output);
  }
  SDL_RenderPresent(r);
}

void WindowPresenter::DrawPausedWord(Size output) {
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 128);
  SDL_RenderFillRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const WordMask mask = MaskOfWord(kPausedWord);
  if (!paused_word_) {
    // The word as a texture once, white letters on their shadow, clear around.
    std::vector<Uint32> argb(mask.pixels.size());
    for (std::size_t i = 0; i < argb.size(); ++i)
      argb[i] = mask.pixels[i] == 2 ? 0xFFFFFFFFu : mask.pixels[i] == 1 ? 0xFF202020u : 0u;
    paused_word_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         mask.size.w, mask.size.h));
    if (!paused_word_)
      return;
    SDL_UpdateTexture(paused_word_.get(), nullptr, argb.data(), mask.size.w * 4);
    SDL_SetTextureBlendMode(paused_word_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(paused_word_.get(), SDL_ScaleModeNearest);
  }
  const SDL_Rect place = ToSdl(PlaceOfWord(output, mask.size));
  SDL_RenderCopy(r, paused_word_.get(), nullptr, &place);
}

void WindowPresenter::SetPaused(bool paused) {
  if (paused_ != paused)
    redraw_all_ = true;
  paused_ = paused;
}

void WindowPresenter::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  presentation_.fullscreen = !fullscreen;
  UpdateCursor();
}

void WindowPresenter::UpdateCursor() {
  // The game has no use for the mouse; in full screen its pointer would only be in the way.
  SDL_ShowCursor(presentation_.fullscreen ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace host
