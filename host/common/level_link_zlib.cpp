// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/level_link_zlib.hpp"

#include <zlib.h>

#include <vector>

namespace host {

// Joins the text rules of a link to zlib. Encoding goes from payload to deflated stream to sealed
// text, and decoding runs the same stages backwards, ending in DecodeLinkPayload. A stage that
// fails ends the work there, with its own error or status.
std::string EncodeLink(const LinkContent& content, std::string& error) {
  const auto payload = EncodeLinkPayload(content, error);
  if (!payload)
    return {};
  // The bound is the worst case for a payload of this length, so compress2 has room enough; it
  // then overwrites `size` with the length it used, which the later resize needs.
  uLongf size = compressBound(static_cast<uLong>(payload->size()));
  std::vector<std::uint8_t> deflated(size);
  if (compress2(deflated.data(), &size, payload->data(), static_cast<uLong>(payload->size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    error = "the link could not be compressed";
    return {};
  }
  deflated.resize(size);
  return SealLink(deflated);
}

LinkRead DecodeLink(std::string_view text) {
  LinkRead opened = OpenLink(text);
  if (!opened.ok())
    return opened;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    LinkRead failed;
    failed.status = LinkRead::Status::kDamaged;
    failed.error = "the link could not be inflated";
    return failed;
  }
  // One byte more than the largest payload: filling it means the content is too large.
  std::vector<std::uint8_t> payload(kMaxLinkPayloadBytes + 1);
  stream.next_in = opened.deflated.data();
  stream.avail_in = static_cast<uInt>(opened.deflated.size());
  stream.next_out = payload.data();
  stream.avail_out = static_cast<uInt>(payload.size());
  const int result = inflate(&stream, Z_FINISH);
  const std::size_t produced = payload.size() - stream.avail_out;
  // Reaching the stream's end is not enough: input left over means bytes follow the zlib stream,
  // and those are refused as well.
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) {
    LinkRead failed;
    failed.status = LinkRead::Status::kDamaged;
    failed.error = produced > kMaxLinkPayloadBytes
                       ? "the link is damaged (its content is larger than a link may hold)"
                       : "the link is damaged (its compressed content does not inflate)";
    return failed;
  }
  // Cut to what inflate wrote, or the buffer's unused zeros would be read as payload.
  payload.resize(produced);
  return DecodeLinkPayload(payload);
}

}  // namespace host
