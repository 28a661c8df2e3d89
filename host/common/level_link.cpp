// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/level_link.hpp"

#include <array>
#include <charconv>

namespace host {

namespace {

// Packs a level file and an optional recording into link text and reads it back. EncodeLinkPayload
// lays out a flag byte and length-prefixed parts, and SealLink adds a checksum, the prefix and a
// version around the bytes it is given. OpenLink and DecodeLinkPayload undo these in reverse; the
// compression between the two stages is the caller's step. The checksum covers the compressed
// bytes, so damage shows before they are expanded. Readers report failures through a status and an
// error text.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t kHasRecording = 0x01;
constexpr std::size_t kCrcBytes = 4;

// Precomputes the eight shift steps for each byte value, for the standard CRC-32 in its reflected
// form, low bit first.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '-')
    return 62;
  if (c == '_')
    return 63;
  return -1;
}

// Lowest byte first, as TakePart reads it: 300 becomes 2C 01 00 00.
void PutLength(std::vector<std::uint8_t>& out, std::size_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}

LinkRead Damaged(std::string why) {
  LinkRead read;
  read.status = LinkRead::Status::kDamaged;
  read.error = "the link is damaged (" + std::move(why) + ")";
  return read;
}

// Reads a length and that many bytes at `at`, within `limit`.
bool TakePart(std::span<const std::uint8_t> payload, std::size_t& at, std::size_t limit,
              std::string& part) {
  if (payload.size() - at < 4)
    return false;
  std::size_t n = 0;
  for (int i = 0; i < 4; ++i)
    n |= static_cast<std::size_t>(payload[at + static_cast<std::size_t>(i)]) << (8 * i);
  at += 4;
  // `n` is compared with what is left rather than added to `at`, so a huge length cannot overflow
  // the sum. An empty part is refused, as it is when encoding.
  if (n == 0 || n > limit || n > payload.size() - at)
    return false;
  part.assign(reinterpret_cast<const char*>(payload.data() + at), n);
  at += n;
  return true;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string Base64UrlEncode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Four characters per three bytes, rounded up and without padding: 1 byte takes 2 characters, 2
  // take 3 and 3 take 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (rest == 2)
      v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    if (rest == 2)
      out.push_back(kAlphabet[(v >> 6) & 63]);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view text) {
  // A lone last character carries 6 bits, too few for a byte, so no encoding has this length.
  if (text.size() % 4 == 1)
    return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int v = SextetOf(c);
    if (v < 0)
      return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> held));
      // Drops the bits already written out, so at most 4 are left waiting and `bits` cannot
      // overflow.
      bits &= (1u << held) - 1;
    }
  }
  // This gives each byte sequence one spelling: "QQ" decodes to 0x41, while "QR" leaves a 1 behind
  // and is refused.
  if (bits != 0)  // a canonical encoding leaves the last bits clear
    return std::nullopt;
  return out;
}

// Takes a whole address or just the part after its '#'; text without one is only trimmed.
std::string_view LinkFragment(std::string_view text) {
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos)
    text.remove_prefix(hash + 1);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::vector<std::uint8_t>> EncodeLinkPayload(const LinkContent& content,
                                                           std::string& error) {
  if (content.levels.empty() || content.levels.size() > kMaxLinkLevelBytes) {
    error = "a link holds a level file of 1 to " + std::to_string(kMaxLinkLevelBytes) + " bytes";
    return std::nullopt;
  }
  if (content.recording &&
      (content.recording->empty() || content.recording->size() > kMaxLinkRecordingBytes)) {
    error = "a link holds a recording of 1 to " + std::to_string(kMaxLinkRecordingBytes) + " bytes";
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  out.push_back(content.recording ? kHasRecording : 0);
  PutLength(out, content.levels.size());
  out.insert(out.end(), content.levels.begin(), content.levels.end());
  if (content.recording) {
    PutLength(out, content.recording->size());
    out.insert(out.end(), content.recording->begin(), content.recording->end());
  }
  return out;
}

std::string SealLink(std::span<const std::uint8_t> deflated) {
  std::vector<std::uint8_t> body(deflated.begin(), deflated.end());
  const std::uint32_t crc = Crc32(deflated);
  // The checksum goes highest byte first, unlike the lengths in the payload; OpenLink rebuilds it
  // in the same order.
  for (int s = 24; s >= 0; s -= 8) body.push_back(static_cast<std::uint8_t>(crc >> s));
  return std::string(kLinkPrefix) + std::to_string(kLinkVersion) + "." + Base64UrlEncode(body);
}

LinkRead OpenLink(std::string_view text) {
  text = LinkFragment(text);
  if (!text.starts_with(kLinkPrefix)) {
    LinkRead read;
    read.error =
        "this is not a Dravick 2 level link (it starts \"" + std::string(kLinkPrefix) + "\")";
    return read;
  }
  // Checked before decoding, so the length of pasted text bounds the work and memory spent on it.
  if (text.size() > kMaxLinkChars)
    return Damaged("longer than any link Dravick 2 makes");
  text.remove_prefix(kLinkPrefix.size());
  const std::size_t dot = text.find('.');
  // At most four digits, so the number fits an int.
  if (dot == std::string_view::npos || dot == 0 || dot > 4)
    return Damaged("no version number");
  int version = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + dot, version);
  // The digits must reach right up to the dot: "1a." stops early and is refused.
  if (fault != std::errc() || end != text.data() + dot || version < 1)
    return Damaged("no version number");
  // Judged before the body is decoded, since a later version may lay it out differently.
  if (version > kLinkVersion) {
    LinkRead read;
    read.status = LinkRead::Status::kNewer;
    read.error = "the link was made by a newer Dravick 2 (link version " + std::to_string(version) +
                 "; this one reads version " + std::to_string(kLinkVersion) + ")";
    return read;
  }
  auto body = Base64UrlDecode(text.substr(dot + 1));
  if (!body)
    return Damaged("a character that does not belong, or cut short");
  // At least one byte must remain besides the checksum.
  if (body->size() <= kCrcBytes)
    return Damaged("cut short");
  std::uint32_t crc = 0;
  for (std::size_t i = body->size() - kCrcBytes; i < body->size(); ++i)
    crc = (crc << 8) | (*body)[i];
  body->resize(body->size() - kCrcBytes);
  if (Crc32(*body) != crc)
    return Damaged("its checksum does not match");
  LinkRead read;
  read.status = LinkRead::Status::kRead;
  read.deflated = std::move(*body);
  return read;
}

LinkRead DecodeLinkPayload(std::span<const std::uint8_t> payload) {
  if (payload.empty() || payload.size() > kMaxLinkPayloadBytes)
    return Damaged("its content has no valid size");
  const std::uint8_t flags = payload[0];
  // A bit this reader does not know could change the layout, so it refuses instead of guessing.
  if ((flags & ~kHasRecording) != 0)
    return Damaged("unknown flags");
  LinkRead read;
  std::size_t at = 1;
  if (!TakePart(payload, at, kMaxLinkLevelBytes, read.content.levels))
    return Damaged("the level file's size does not fit");
  if (flags & kHasRecording) {
    std::string recording;
    if (!TakePart(payload, at, kMaxLinkRecordingBytes, recording))
      return Damaged("the recording's size does not fit");
    read.content.recording = std::move(recording);
  }
  // The parts must fill the payload exactly; leftover bytes count as damage.
  if (at != payload.size())
    return Damaged("bytes after its content");
  read.status = LinkRead::Status::kRead;
  return read;
}

}  // namespace host
