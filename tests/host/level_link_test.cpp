// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/level_link.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "host/common/level_link_zlib.hpp"

namespace {

using host::LinkRead;

// Turns level files and recordings into links and back, and checks which texts the decoder
// refuses. A link is the prefix "d2.1." followed by base64url text that holds a deflated payload
// under a checksum. Round trips go through EncodeLink and DecodeLink; the tests of malformed
// content build a payload by hand and run it through Deflate and SealLink, which gets it past the
// checksum to the checks behind it.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// compress2 takes the buffer's capacity in size and puts the real length there, hence the resize
// after it. EXPECT is used because ASSERT cannot leave a function that returns a value.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  EXPECT_EQ(compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 6), Z_OK);
  out.resize(size);
  return out;
}

const std::string kLevels = "1\r\n###\r\n#S.#\r\n###\r\n2Q\r\n";
// One line ends in CR LF and the other in LF alone, so a link that normalised line ends would fail
// the comparison.
const std::string kRecording = "seed 7\r\n400 down 1\n401 up 1\n";

TEST(LevelLink, RoundTripsTheFileAndTheRecordingByteForByte) {
  for (const bool with_recording : {false, true}) {
    SCOPED_TRACE(with_recording);
    host::LinkContent content{kLevels, std::nullopt};
    if (with_recording)
      content.recording = kRecording;
    std::string error;
    const std::string link = host::EncodeLink(content, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(link.starts_with("d2.1."));
    for (const std::string& given :
         {link, "https://example.org/editor.html#" + link, "#" + link + "\n"}) {
      const LinkRead read = host::DecodeLink(given);
      ASSERT_TRUE(read.ok()) << read.error;
      EXPECT_EQ(read.content.levels, kLevels);
      EXPECT_EQ(read.content.recording, content.recording);
    }
  }
}

TEST(LevelLink, Base64UrlAndCrcAreTheStandardOnes) {
  // The last pair traced: 0xFB 0xFF splits into the sextets 62, 63 and 60, which are '-', '_' and
  // '8'; the standard alphabet with padding would give "+/8=".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},        {"f", "Zg"},        {"fo", "Zm8"},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"\xfb\xff", "-_8"}};
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(host::Base64UrlEncode(Bytes(plain)), coded);
    EXPECT_EQ(host::Base64UrlDecode(coded), Bytes(plain));
  }
  // Padding, the other alphabet, a lone sextet and stray low bits are not links' base64url.
  for (const std::string_view bad : {"Zg==", "+/8", "Zm9vY", "Zh", "Zm 9v"})
    EXPECT_FALSE(host::Base64UrlDecode(bad)) << bad;
  EXPECT_EQ(host::Crc32(Bytes("123456789")), 0xCBF43926u);
}

TEST(LevelLink, RefusesDamagedTruncatedForeignAndNewerLinks) {
  std::string error;
  const std::string link = host::EncodeLink({kLevels, kRecording}, error);
  std::string flipped = link;
  // Puts in a different letter of the same alphabet, so the text is still valid base64url and it
  // takes the checksum to notice.
  flipped[link.size() / 2] = flipped[link.size() / 2] == 'A' ? 'B' : 'A';
  // substr(5) cuts off "d2.1.", so in the cases with another prefix the version alone differs. The
  // last text is five characters over kMaxLinkChars.
  const struct {
    std::string text;
    LinkRead::Status status;
    std::string_view error_part;
  } cases[] = {
      {"", LinkRead::Status::kNotALink, "not a Dravick 2 level link"},
      {"https://example.org/#other", LinkRead::Status::kNotALink, "not a Dravick 2 level link"},
      {"d2.9." + link.substr(5), LinkRead::Status::kNewer, "newer Dravick 2"},
      {"d2.x." + link.substr(5), LinkRead::Status::kDamaged, "no version"},
      {"d2.1", LinkRead::Status::kDamaged, "no version"},
      {"d2.1.", LinkRead::Status::kDamaged, "cut short"},
      {flipped, LinkRead::Status::kDamaged, "damaged"},
      {link.substr(0, link.size() - 7), LinkRead::Status::kDamaged, "damaged"},
      {link + "=", LinkRead::Status::kDamaged, "does not belong"},
      {"d2.1." + std::string(host::kMaxLinkChars, 'A'), LinkRead::Status::kDamaged, "longer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const LinkRead read = host::DecodeLink(c.text);
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.error.find(c.error_part), std::string::npos) << read.error;
  }
}

// A checksum only says the link arrived as sealed; its content is held to the format.
TEST(LevelLink, RefusesSealedContentThatBreaksTheFormat) {
  // The seal is computed over the bytes given, so the checksum matches and the refusal has to come
  // from the checks on the payload.
  const auto sealed = [](std::span<const std::uint8_t> payload) {
    return host::SealLink(Deflate(payload));
  };
  // Zeros deflate to a small fraction of their length, so it is the inflated size that goes over
  // the limit.
  const std::vector<std::uint8_t> zeros(host::kMaxLinkPayloadBytes + 100, 0);
  // A payload is a flag byte, a four-byte length with the low byte first, then the levels; flag 1
  // announces a recording after them. {0x00, 9, 0, 0, 0, '1'} thus promises nine bytes and brings
  // one.
  const std::vector<std::vector<std::uint8_t>> payloads = {
      {},
      {0x02, 1, 0, 0, 0, '1'},         // a flag this version does not know
      {0x00, 0, 0, 0, 0},              // an empty level file
      {0x00, 9, 0, 0, 0, '1'},         // longer than what follows
      {0x00, 1, 0, 0, 0, '1', 'x'},    // bytes after the content
      {0x01, 1, 0, 0, 0, '1'},         // a recording announced, none there
      {0x00, 0xFF, 0xFF, 0xFF, 0xFF},  // a size past every limit
      zeros,                           // inflates past the largest payload
  };
  for (const auto& payload : payloads) {
    const LinkRead read = host::DecodeLink(sealed(payload));
    EXPECT_EQ(read.status, LinkRead::Status::kDamaged) << payload.size();
    EXPECT_FALSE(read.error.empty());
  }
  // Not zlib at all, though sealed.
  EXPECT_EQ(host::DecodeLink(host::SealLink(Bytes("plain bytes"))).status,
            LinkRead::Status::kDamaged);
}

TEST(LevelLink, RefusesToCarryEmptyOrOversizedParts) {
  std::string error;
  EXPECT_TRUE(host::EncodeLink({"", std::nullopt}, error).empty());
  EXPECT_FALSE(error.empty());
  // Without this the second check could pass on the first call's message.
  error.clear();
  EXPECT_TRUE(host::EncodeLink({kLevels, std::string(host::kMaxLinkRecordingBytes + 1, 'x')}, error)
                  .empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
