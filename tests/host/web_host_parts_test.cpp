// SPDX-License-Identifier: GPL-3.0-or-later
// The browser host's key table and pacing, tested natively: the page itself is tested in
// headless Chromium (web/tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/common/frame_rgb.hpp"
#include "host/web/code_keys.hpp"
#include "host/web/frame_rgba.hpp"
#include "host/web/page_actions.hpp"
#include "host/web/page_keys.hpp"
#include "host/web/wall_pacer.hpp"

namespace {

namespace keys = machine::keys;
using host::web::Cp437Of;
using host::web::KeyOfCode;

TEST(WebKeyCodes, NameThePcKeyAtTheirPlace) {
  const std::pair<const char*, machine::KeyId> table[] = {
      {"Escape", keys::kEscape},
      {"Digit1", keys::k1},
      {"Digit5", keys::k5},
      {"Digit0", 0x0B},
      {"KeyA", 0x1E},
      {"KeyQ", 0x10},  // right of Tab, whatever the layout prints on it
      {"KeyZ", 0x2C},
      {"Enter", keys::kReturn},
      {"NumpadEnter", machine::kExtendedKey | 0x1C},
      {"Backspace", keys::kBackspace},
      {"Space", keys::kSpace},
      {"ArrowUp", keys::kUp},
      {"ArrowDown", keys::kDown},
      {"ArrowLeft", keys::kLeft},
      {"ArrowRight", keys::kRight},
      {"ShiftLeft", keys::kLeftShift},
      {"ShiftRight", keys::kRightShift},
      {"ControlLeft", keys::kLeftCtrl},
      {"AltLeft", keys::kLeftAlt},
      {"AltRight", keys::kRightAlt},
      {"Backslash", 0x2B},
      {"IntlBackslash", 0x56},
      // The keypad by its own places (the README sends AZERTY players there).
      {"Numpad7", 0x47},
      {"Numpad8", 0x48},
      {"Numpad9", 0x49},
      {"Numpad4", 0x4B},
      {"Numpad5", 0x4C},
      {"Numpad6", 0x4D},
      {"Numpad1", 0x4F},
      {"Numpad2", 0x50},
      {"Numpad3", 0x51},
      {"Numpad0", 0x52},
      {"NumpadDecimal", 0x53},
      {"F1", 0x3B},
      {"Pause", keys::kPause},
  };
  for (const auto& [code, key] : table) {
    ASSERT_TRUE(KeyOfCode(code).has_value()) << code;
    EXPECT_EQ(*KeyOfCode(code), key) << code;
  }
}

TEST(WebKeyCodes, UnknownCodesNameNoKey) {
  for (const char* code : {"", "Key", "KeyAA", "Keya", "Digit", "Digit10", "Fn", "Lang1",
                           "MediaPlayPause", "escape"}) {
    EXPECT_FALSE(KeyOfCode(code).has_value()) << '"' << code << '"';
  }
}

TEST(WebKeyCodes, TypedCharactersGoToTheMachineInCodePage437) {
  EXPECT_EQ(Cp437Of(U'a'), 'a');
  EXPECT_EQ(Cp437Of(U'Z'), 'Z');
  EXPECT_EQ(Cp437Of(U'~'), '~');
  EXPECT_EQ(Cp437Of(U'ü'), 0x81);
  EXPECT_EQ(Cp437Of(U'é'), 0x82);
  EXPECT_EQ(Cp437Of(U'£'), 0x9C);
  EXPECT_EQ(Cp437Of(U'ß'), 0xE1);
  EXPECT_EQ(Cp437Of(U'è'), 0x8A);
  EXPECT_EQ(Cp437Of(U'ì'), 0x8D);
  // The PC shows its control characters as little pictures; typing one of those
  // pictures must not type the control character (Enter, Escape, Backspace).
  EXPECT_EQ(Cp437Of(U'♪'), 0);
  EXPECT_EQ(Cp437Of(U'←'), 0);
  EXPECT_EQ(Cp437Of(U'◘'), 0);
  EXPECT_EQ(Cp437Of(U'☺'), 0);
  // None in the PC's set, or a control character: the machine types the US character.
  EXPECT_EQ(Cp437Of(U'€'), 0);
  EXPECT_EQ(Cp437Of(U'\n'), 0);
  EXPECT_EQ(Cp437Of(0), 0);
}

TEST(WebPageKeys, DropRepeatsAndForgetHeldKeysWhenAllAreLetGo) {
  using Kind = machine::HostEvent::Kind;
  host::web::PageKeys page;
  const auto down = page.Key("ArrowRight", true, 0);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->kind, Kind::KeyDown);
  EXPECT_EQ(down->key, keys::kRight);
  EXPECT_FALSE(page.Key("ArrowRight", true, 0).has_value());  // the browser's repeat
  EXPECT_EQ(page.Key("KeyA", true, U'q')->character, 'q');    // an AZERTY layout's A
  EXPECT_FALSE(page.Key("KeyB", false, 0).has_value());       // never went down
  EXPECT_FALSE(page.Key("Lang1", true, 0).has_value());       // no PC key there
  // The tab lost the focus with the arrow held: on return its first press counts.
  EXPECT_EQ(page.ReleaseAll().kind, Kind::ReleaseAllKeys);
  EXPECT_FALSE(page.Key("ArrowRight", false, 0).has_value());
  const auto again = page.Key("ArrowRight", true, 0);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->kind, Kind::KeyDown);
}

constexpr machine::MachineTime kFrame = 359'200;  // 800 x 449 dots

TEST(WebWallPacer, KeepsTheMachineOnThePagesClock) {
  host::web::WallPacer pacer;
  EXPECT_DOUBLE_EQ(pacer.DueAt(5 * kFrame, 1000.0), 1000.0);  // the first call ties them
  EXPECT_NEAR(pacer.DueAt(6 * kFrame, 1000.0), 1014.268, 1e-3);
  EXPECT_NEAR(pacer.DueAt(75 * kFrame, 1500.0), 1000.0 + 70 * 14.268, 1e-2);
  // A little behind (a slow frame): still due when it was, so the machine catches up.
  EXPECT_NEAR(pacer.DueAt(76 * kFrame, 2050.0), 1000.0 + 71 * 14.268, 1e-2);
  EXPECT_EQ(pacer.Resyncs(), 0);
}

TEST(WebWallPacer, PutsAMachineFarBehindBackOnTheClock) {
  host::web::WallPacer pacer;
  pacer.DueAt(0, 0.0);
  // A busy page: no frames for five seconds. The machine is put back, not raced.
  EXPECT_DOUBLE_EQ(pacer.DueAt(kFrame, 5000.0), 5000.0);
  EXPECT_EQ(pacer.Resyncs(), 1);
  EXPECT_NEAR(pacer.DueAt(2 * kFrame, 5000.0), 5014.268, 1e-3);
  EXPECT_EQ(pacer.Resyncs(), 1);
}

TEST(WebWallPacer, GoesOnFromWhereAPauseStoodItOnce) {
  host::web::WallPacer pacer;
  pacer.DueAt(0, 0.0);
  // Paused for two seconds after the first frame: the next is due a frame after the
  // pause, neither put back nor two seconds later still.
  pacer.Delay(2000.0);
  EXPECT_NEAR(pacer.DueAt(kFrame, 2010.0), 2014.268, 1e-3);
  EXPECT_NEAR(pacer.DueAt(2 * kFrame, 2014.268), 2028.536, 1e-3);
  EXPECT_EQ(pacer.Resyncs(), 0);
}

TEST(WebWallPacer, PutsItBackOnlyPastSevenFramesBehind) {
  // Due at 1014.268 ms: 99 ms behind is caught up, 101 ms behind is put back.
  for (const auto& [now, resyncs] : {std::pair{1113.0, 0}, std::pair{1116.0, 1}}) {
    host::web::WallPacer pacer;
    pacer.DueAt(0, 1000.0);
    pacer.DueAt(kFrame, now);
    EXPECT_EQ(pacer.Resyncs(), resyncs) << now << " ms";
  }
}

}  // namespace

namespace {

TEST(PageActions, ThePagesKeysAndButtonsAskForTheWindowsActions) {
  using host::HostAction;
  const host::HostActions actions;
  struct Case {
    std::string_view code, key;
    bool ctrl, alt, shift;
    HostAction action;
  };
  const Case cases[] = {
      {"Pause", "Pause", false, false, false, HostAction::kTogglePause},
      {"F12", "F12", false, false, false, HostAction::kScreenshot},
      {"Enter", "Enter", false, true, false, HostAction::kToggleFullscreen},
      {"Semicolon", "m", true, false, false, HostAction::kToggleMute},  // AZERTY's M
      {"KeyM", "M", true, false, true, HostAction::kToggleMute},
      {"Equal", "+", true, false, true, HostAction::kVolumeUp},
      {"NumpadSubtract", "-", true, false, false, HostAction::kVolumeDown},
      {"KeyM", "m", false, false, false, HostAction::kNone},
      {"Enter", "Enter", false, false, false, HostAction::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::web::ActionOfPageKey(actions, c.code, c.key, c.ctrl, c.alt, c.shift), c.action)
        << c.code;
  }
  EXPECT_EQ(host::web::PadButtonOfStandardGamepad(9), host::PadButton::kStart);
  EXPECT_EQ(host::web::PadButtonOfStandardGamepad(12), host::PadButton::kDpadUp);
  EXPECT_EQ(host::web::PadButtonOfStandardGamepad(16), host::PadButton::kGuide);
  for (int none : {-1, 6, 7, 17})
    EXPECT_EQ(host::web::PadButtonOfStandardGamepad(none), std::nullopt);
}

}  // namespace

namespace {

// A 320x200 frame whose pixels run through every palette index, the palette through
// every 6-bit level in each of its three colours.
host::FrameCopy EveryColourFrame() {
  host::FrameCopy frame;
  frame.graphics = true;
  frame.width = 320;
  frame.height = 200;
  frame.pixels.resize(320 * 200);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
  for (std::size_t i = 0; i < frame.dac.size(); ++i) {
    frame.dac[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 5) % 64),
                    static_cast<std::uint8_t>(63 - i % 64)};
  }
  return frame;
}

TEST(WebFrameRgba, HasTheColoursEveryHostShowsAndAnOpaqueAlpha) {
  const host::FrameCopy frame = EveryColourFrame();
  const host::RgbImage rgb = host::FrameToRgb(frame.View());
  host::web::RgbaPicture picture;
  picture.Show(frame);
  ASSERT_EQ(picture.Width(), 320);
  ASSERT_EQ(picture.Height(), 200);
  const std::vector<std::uint8_t>& rgba = picture.Rgba();
  ASSERT_EQ(rgba.size(), rgb.rgb.size() / 3 * 4);
  for (std::size_t i = 0; i < rgb.rgb.size() / 3; ++i) {
    const std::vector<std::uint8_t> want = {rgb.rgb[i * 3], rgb.rgb[i * 3 + 1], rgb.rgb[i * 3 + 2],
                                            0xFF};
    const std::vector<std::uint8_t> got(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4),
                                        rgba.begin() + static_cast<std::ptrdiff_t>(i * 4 + 4));
    ASSERT_EQ(got, want) << "pixel " << i;
  }
}

TEST(WebFrameRgba, ShowsOpaqueBlackWhereTheFrameHasNoPixels) {
  host::FrameCopy text_screen;  // the start-up text screen: no picture of ours
  host::FrameCopy short_copy = EveryColourFrame();
  short_copy.pixels.resize(320 * 10);  // shorter than its geometry
  host::FrameCopy small = EveryColourFrame();
  small.width = 16;
  small.height = 2;
  small.pixels.resize(32);
  host::web::RgbaPicture picture;  // one through all of them, as the page's host keeps it
  picture.Show(EveryColourFrame());
  struct Case {
    const char* what;
    const host::FrameCopy& frame;
    int width, height;
    std::size_t first_black;  // the first pixel that must be black, then all after it
  };
  const Case cases[] = {
      {"text screen", text_screen, 320, 200, 0},
      {"short copy", short_copy, 320, 200, 320 * 10},
      {"small picture", small, 16, 2, 32},
  };
  const std::uint8_t black[4] = {0, 0, 0, 0xFF};
  for (const Case& c : cases) {
    picture.Show(c.frame);
    const std::vector<std::uint8_t>& rgba = picture.Rgba();
    EXPECT_EQ(picture.Width(), c.width) << c.what;
    EXPECT_EQ(picture.Height(), c.height) << c.what;
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(c.width * c.height * 4)) << c.what;
    for (std::size_t i = c.first_black; i < rgba.size() / 4; ++i) {
      ASSERT_TRUE(std::equal(black, black + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i * 4)))
          << c.what << ", pixel " << i;
    }
  }
}

TEST(WebFrameRgba, SaysTheRectangleThatChangedAndConvertsOnlyThat) {
  host::web::RgbaPicture picture;
  host::FrameCopy frame = EveryColourFrame();
  // What a picture that converts the whole frame shows.
  const auto whole = [](const host::FrameCopy& of) {
    host::web::RgbaPicture fresh;
    fresh.Show(of);
    return fresh.Rgba();
  };
  EXPECT_EQ(picture.Show(frame), (host::Rect{0, 0, 320, 200}));  // the first
  EXPECT_EQ(picture.Show(frame), host::Rect{});                  // the same again
  // Two pixels changed, far apart: the rectangle holds both, and the picture is the
  // frame's, as if converted whole.
  frame.pixels[10 * 320 + 300] ^= 1;
  frame.pixels[50 * 320 + 20] ^= 1;
  frame.pixels[50 * 320 + 21] ^= 3;
  EXPECT_EQ(picture.Show(frame), (host::Rect{20, 10, 281, 41}));
  EXPECT_EQ(picture.Rgba(), whole(frame));
  // Back as it was: the same rectangle again.
  frame.pixels[10 * 320 + 300] ^= 1;
  frame.pixels[50 * 320 + 20] ^= 1;
  frame.pixels[50 * 320 + 21] ^= 3;
  EXPECT_EQ(picture.Show(frame), (host::Rect{20, 10, 281, 41}));
  EXPECT_EQ(picture.Rgba(), whole(frame));
  // A new palette (a fade's step) changes all; so does a picture of another size, and
  // the text screen after a picture.
  frame.dac[frame.pixels[199 * 320 + 319]].g ^= 1;
  EXPECT_EQ(picture.Show(frame), (host::Rect{0, 0, 320, 200}));
  EXPECT_EQ(picture.Rgba(), whole(frame));
  frame.width = 160;
  frame.pixels.resize(160 * 200);
  EXPECT_EQ(picture.Show(frame), (host::Rect{0, 0, 160, 200}));
  EXPECT_EQ(picture.Rgba(), whole(frame));
  EXPECT_EQ(picture.Show(host::FrameCopy{}), (host::Rect{0, 0, 320, 200}));
  EXPECT_EQ(picture.Show(host::FrameCopy{}), host::Rect{});
}

}  // namespace
