// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/frame_mailbox.hpp"
#include "rig/graphics_frame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Picture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(320 * 200, 0);
  machine::DacPalette dac = machine::DefaultPalette();
  machine::FrameView View(std::uint64_t retrace) const {
    return rig::GraphicsFrame(320, 200, pixels, dac, retrace);
  }
};

TEST(FrameMailbox, PostsOnlyChangedPicturesAndHandsOverTheNewest) {
  host::FrameMailbox mailbox;
  host::FrameCopy taken;
  Picture picture;
  EXPECT_FALSE(mailbox.TakeNewest(taken));

  EXPECT_TRUE(mailbox.Post(picture.View(1)));
  EXPECT_FALSE(mailbox.Post(picture.View(2)));  // the same picture a retrace later
  picture.pixels[100] = 7;
  EXPECT_TRUE(mailbox.Post(picture.View(3)));
  picture.dac[7] = {1, 2, 3};  // a palette change alone is a new picture
  EXPECT_TRUE(mailbox.Post(picture.View(4)));

  ASSERT_TRUE(mailbox.TakeNewest(taken));
  EXPECT_EQ(taken.retrace, 4u);  // frames 1 and 3 were never shown: only the newest counts
  EXPECT_EQ(taken.pixels[100], 7);
  EXPECT_EQ(taken.dac[7], (machine::Rgb6{1, 2, 3}));
  const machine::FrameView view = taken.View();
  EXPECT_EQ(view.pixels.size(), 320u * 200u);
  EXPECT_EQ(view.dac, &taken.dac);
  EXPECT_FALSE(mailbox.TakeNewest(taken));

  machine::FrameView text;  // back to a different mode is a change too
  EXPECT_TRUE(mailbox.Post(text));
}

}  // namespace
