// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A level link carries a level file and, when there is one, the recording that cleared
// it, in the fragment of a web address (after '#', so no server sees it):
//
//   d2.1.<base64url, no padding, of: zlib stream ‖ CRC-32 of the zlib stream, 4 bytes BE>
//
// The zlib stream (RFC 1950, as the browser's CompressionStream("deflate") writes it)
// inflates to the payload: a flags byte (bit 0: a recording follows; the other bits 0),
// the level file's length (4 bytes LE) and bytes, then, with bit 0, the recording's
// length and bytes. Nothing may follow. docs/level-links.md has the whole format.
//
// The rules live here once; the (de)compression is the caller's: zlib on the desktop
// (level_link_zlib.hpp), the browser's streams in the page. A link is untrusted input:
// every size is bounded before anything is allocated or inflated.
inline constexpr std::string_view kLinkPrefix = "d2.";
inline constexpr int kLinkVersion = 1;
inline constexpr std::size_t kMaxLinkChars = std::size_t{2} << 20;  // what a browser keeps
inline constexpr std::size_t kMaxLinkLevelBytes = std::size_t{64} << 10;
inline constexpr std::size_t kMaxLinkRecordingBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxLinkPayloadBytes =
    1 + 4 + kMaxLinkLevelBytes + 4 + kMaxLinkRecordingBytes;

struct LinkContent {
  std::string levels;                    // the level file, byte for byte
  std::optional<std::string> recording;  // the run that cleared it
};

// What reading a link gave: the content, or one line saying what is wrong with it.
struct LinkRead {
  enum class Status : std::uint8_t { kRead, kDamaged, kNewer, kNotALink };
  Status status = Status::kNotALink;
  std::string error;                   // for the player: "the link is damaged (...)"
  std::vector<std::uint8_t> deflated;  // OpenLink: the zlib stream to inflate
  LinkContent content;                 // DecodeLinkPayload
  bool ok() const { return status == Status::kRead; }
};

// The link's text from a whole address, "#fragment" or the bare fragment: what follows
// the first '#', else the text itself; blanks around it are dropped.
std::string_view LinkFragment(std::string_view text);

// The payload of `content` (to be deflated), or an error when a part is empty or too large.
std::optional<std::vector<std::uint8_t>> EncodeLinkPayload(const LinkContent& content,
                                                           std::string& error);
// The link's text around a zlib stream.
std::string SealLink(std::span<const std::uint8_t> deflated);

// Checks the text's prefix, version, characters, size and checksum; gives the zlib
// stream to inflate (at most kMaxLinkPayloadBytes).
LinkRead OpenLink(std::string_view text);
// Reads an inflated payload.
LinkRead DecodeLinkPayload(std::span<const std::uint8_t> payload);

// The pieces, for the tests and the tools.
std::string Base64UrlEncode(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view text);
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace host
