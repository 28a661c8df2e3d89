// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  std::string text;
  std::string json;
};

TEST(JsonString, Utf8PassesThroughAndEverythingElseIsMadeValid) {
  const Case cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
      {"tab\there\nnew line\r", R"("tab\u0009here\u000anew line\u000d")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"\x1f\x7f", R"("\u001f\u007f")"},
      // Whole characters of two, three and four bytes stay as they are.
      {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xae",
       "\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xae\""},
      // A code page 437 byte of a level file, a lone continuation byte, a character cut
      // short at the end, an overlong form, a surrogate half: each bad byte is U+FFFD.
      {"'\xb2'", R"("'\ufffd'")"},
      {"\x80x", R"("\ufffdx")"},
      {"end \xe2\x80", R"("end \ufffd\ufffd")"},
      {"\xc0\xaf", R"("\ufffd\ufffd")"},
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(machine::JsonString(c.text), c.json) << c.text;
}

TEST(JsonString, AppendsToWhatIsThere) {
  std::string out = "[";
  machine::AppendJsonString(out, "a");
  out += ',';
  machine::AppendJsonString(out, "\xff");
  EXPECT_EQ(out, R"(["a","\ufffd")");
}

}  // namespace
