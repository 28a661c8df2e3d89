// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/frame_rgb.hpp"
#include "host/common/picture_layout.hpp"
#include "host/common/presentation.hpp"
#include "host/sdl/pause_overlay.hpp"
#include "host/sdl/software_scaler.hpp"
#include "host/sdl/window_geometry.hpp"
#include "machine/host.hpp"

namespace host {

// The game's window: shows the newest picture scaled to the window as the player chose,
// black until the first picture and around it. Main thread only.
class WindowPresenter {
 public:
  // Opens the window, at the kept place when it still fits the desktop, else centred;
  // nullptr, with the reason in `error`, when the desktop refuses.
  static std::unique_ptr<WindowPresenter> Open(const Presentation& presentation,
                                               const std::optional<WindowGeometry>& kept,
                                               std::string& error);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // The frame to show from now on; the start-up text screen shows black.
  void SetPicture(const machine::FrameView& frame);
  // Draws the window again (after a resize, an expose, a new picture).
  void Present();
  void ToggleFullscreen();
  // While paused the picture shows dimmed, with the word "Paused" over it.
  void SetPaused(bool paused);
  // The lines over the window's top-right corner (the timer, a notice); none for none.
  void SetOverlay(const std::vector<std::string>& lines);
  // The renderer lost its textures (a device reset): they are made again.
  void RecreateTextures();
  // Follows the window's moves and sizes, and the mouse pointer, which hides after two
  // seconds without a move (and always in full screen).
  void Track(const SDL_Event& event);
  // Time passes: the pointer may hide.
  void Tick();
  // Where the window stands out of full screen, and whether it is in full screen.
  WindowGeometry Geometry() const;
  SDL_Window* Window() const { return window_.get(); }

 private:
  struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
  using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
  using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;

  WindowPresenter(const Presentation& presentation, WindowPtr window, RendererPtr renderer,
                  Rect place);
  void UploadPicture();
  bool Fullscreen() const;
  void CopyPicture(const PictureLayout& layout, const SDL_Rect* target);
  void PresentCrt(const PictureLayout& layout);
  bool PrepareCrtTextures(const PictureLayout& layout);
  bool PrepareScaledTexture(Size size);
  void UpdateCursor();
  void PresentSoftware();
  void DrawPausedWord(Size output);
  void DrawOverlayLines(Size output);
  // `mask`'s letters at `place`, through `texture`, made from the mask when empty.
  void DrawLetters(const WordMask& mask, TexturePtr& texture, Rect place);

  Presentation presentation_;
  WindowPtr window_;
  RendererPtr renderer_;
  bool targets_supported_ = false;
  RgbImage picture_;
  bool have_picture_ = false;
  TexturePtr source_;  // the picture at its own size
  Size source_size_;
  TexturePtr scaled_;  // sharp scaling's whole-multiple blow-up
  Size scaled_size_;
  bool scaled_stale_ = true;
  // Without a GPU: no renderer, the picture scaled into the window's own pixels.
  std::optional<SoftwareScaler> software_;
  bool picture_new_ = false;
  // The CRT look on the GPU: the picture composed with its scanlines at the target's size.
  TexturePtr crt_, crt_glow_, crt_shade_, crt_glow_shade_;
  Size crt_size_;
  Rect windowed_place_;  // out of full screen
  Uint32 pointer_moved_ = 0;
  bool pointer_shown_ = true;
  bool paused_ = false;
  bool redraw_all_ = false;  // the whole window changes (the pause began or ended)
  TexturePtr paused_word_;
  std::vector<std::string> overlay_;
  WordMask overlay_mask_;
  TexturePtr overlay_texture_;  // the mask, made again when the lines change
  // Without a GPU: the window's pixels the overlay covers, put back before the next one.
  std::vector<std::uint8_t> under_overlay_;
  Rect under_overlay_place_;
  Size under_overlay_size_;
};

}  // namespace host
