// SPDX-License-Identifier: GPL-3.0-or-later
// The texts we ship that name the settings by hand (the manual page, the sample settings
// files of the install and of the Windows zip) against the options' table: a new option
// or setting that one of them forgets, or a name they keep after the table dropped it,
// fails here by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.hpp"
#include "host/common/host_actions.hpp"
#include "host/common/settings_table.hpp"
#include "tests/support/read_file.hpp"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const fs::path kSource = D2_SOURCE_DIR;

using testing_support::ReadFile;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The manual page's lines as a reader sees its words: "\-" a hyphen, no font changes.
std::vector<std::string> ManualLines() {
  std::string text = ReadFile(kSource / "dist/dravick2.6.in");
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\-") == 0) {
      plain += '-';
      ++i;
    } else if (text.compare(i, 2, "\\f") == 0 && i + 2 < text.size()) {
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return LinesOf(plain);
}

// The lines of the manual page's section `title` (after ".SH title", up to the next).
std::vector<std::string> Section(const std::vector<std::string>& lines, std::string_view title) {
  std::vector<std::string> section;
  bool in = false;
  for (const std::string& line : lines) {
    if (line.starts_with(".SH "))
      in = line.substr(4) == title;
    else if (in)
      section.push_back(line);
  }
  return section;
}

// The words of a font macro's line (.B, .BR, .RB, .BI, ...): the quoted roman parts and
// the punctuation around the names dropped.
std::vector<std::string> BoldWords(std::string line) {
  std::vector<std::string> words;
  if (!line.starts_with(".B") && !line.starts_with(".RB"))
    return words;
  for (std::size_t quote; (quote = line.find('"')) != std::string::npos;) {
    const std::size_t end = line.find('"', quote + 1);
    line.replace(quote, end == std::string::npos ? std::string::npos : end - quote + 1, " ");
  }
  std::istringstream in(line.substr(line.find(' ') + 1));
  for (std::string word; in >> word;) {
    std::erase_if(word,
                  [](char c) { return std::string_view("(),;").find(c) != std::string::npos; });
    if (!word.empty())
      words.push_back(word);
  }
  return words;
}

// What `have` lacks of `want` and what it holds beyond it, as one line each.
std::string Difference(const Names& want, const Names& have, std::string_view where) {
  std::string said;
  for (const std::string& name : want) {
    if (!have.contains(name))
      said += std::string(where) + " lacks " + name + "\n";
  }
  for (const std::string& name : have) {
    if (!want.contains(name))
      said += std::string(where) + " names " + name + ", which the program does not know\n";
  }
  return said;
}

// The settings file's keys (the controls' patterns aside), and the patterns' prefixes.
Names SettingsFileKeys() {
  Names keys;
  for (const host::SettingSpec& row : app::SettingsTable()) {
    if (row.home == host::SettingHome::kSettingsFile && row.kind != host::SettingKind::kBindings)
      keys.emplace(row.name);
  }
  return keys;
}
Names BindingPrefixes() {
  Names prefixes;
  for (const host::SettingSpec& row : app::SettingsTable()) {
    if (row.kind == host::SettingKind::kBindings)
      prefixes.emplace(row.name.substr(0, row.name.find('-') + 1));
  }
  return prefixes;
}

TEST(ShippedSettings, TheManualPageDescribesEveryOptionOnceAndNoOther) {
  Names described;
  bool tag = false;
  for (const std::string& line : Section(ManualLines(), "OPTIONS")) {
    if (tag) {
      for (const std::string& word : BoldWords(line)) {
        if (word.starts_with("--"))
          described.insert(word);
      }
    }
    tag = line.starts_with(".TP");
  }
  const std::vector<std::string> options = app::CommandLineOptionNames();
  EXPECT_EQ(Difference({options.begin(), options.end()}, described, "the manual page's OPTIONS"),
            "");
}

TEST(ShippedSettings, TheManualPageListsTheSettingsFilesKeysAndTheHostsActions) {
  const std::vector<std::string> files = Section(ManualLines(), "FILES");
  // The keys: the bold words from "The window's options" to "may stand there".
  Names keys;
  bool in_list = false, list_seen = false;
  // The actions: the bold lines after "the actions are".
  Names actions;
  bool in_actions = false;
  std::string text;  // the section in one, for the patterns
  for (const std::string& line : files) {
    text += line + '\n';
    if (line.starts_with("The window's options"))
      in_list = list_seen = true;
    if (line.starts_with("may stand there"))
      in_list = false;
    if (in_list) {
      for (const std::string& word : BoldWords(line)) keys.insert(word);
    }
    if (in_actions && !line.starts_with(".BR"))
      in_actions = false;
    if (in_actions) {
      for (const std::string& word : BoldWords(line)) actions.insert(word);
    }
    if (line.ends_with("the actions are"))
      in_actions = true;
  }
  ASSERT_TRUE(list_seen) << "the FILES section's list of keys starts with \"The window's "
                            "options\"";
  EXPECT_EQ(Difference(SettingsFileKeys(), keys, "the manual page's list of settings"), "");
  Names names;
  for (const host::HostAction action : host::AllHostActions())
    names.emplace(host::HostActionName(action));
  EXPECT_EQ(Difference(names, actions, "the manual page's list of actions"), "");
  for (const std::string& prefix : BindingPrefixes())
    EXPECT_NE(text.find(".BI " + prefix + " "), std::string::npos) << "no " << prefix << " lines";
}

TEST(ShippedSettings, TheReadmeListsTheSettingsFilesKeys) {
  // The names in backquotes from "**Settings** live in" to "On/off values".
  const std::string readme = ReadFile(kSource / "README.md");
  const std::size_t from = readme.find("**Settings** live in");
  ASSERT_NE(from, std::string::npos);
  const std::string list = readme.substr(from, readme.find("On/off values", from) - from);
  Names keys;
  for (std::size_t open = list.find('`'); open != std::string::npos;
       open = list.find('`', open + 1)) {
    const std::size_t close = list.find('`', open + 1);
    if (close == std::string::npos)
      break;
    const std::string word = list.substr(open + 1, close - open - 1);
    if (std::ranges::all_of(word, [](unsigned char c) { return std::islower(c) || c == '-'; }) &&
        word.find_first_not_of('-') != std::string::npos)
      keys.insert(word);
    open = close;
  }
  EXPECT_EQ(Difference(SettingsFileKeys(), keys, "README's list of settings"), "");
}

// The sample settings files: every setting of the file with a value the program takes,
// but those a build reads and has no use for yet.
struct Sample {
  const char* file;
  Names not_here;
  // Keys whose values only that build takes, so this one leaves them unread.
  Names other_system;
};

TEST(ShippedSettings, TheSamplesShowEverySettingWithAValueTheProgramTakes) {
  const Sample samples[] = {
      {"dist/dravick2.conf", {}, {}},
      {"dist/windows/dravick2.conf",
       {
           "soundfont", "gain", "reverb", "chorus",  // no synthesiser of its own (docs/sound.md)
           "speak",                                  // speech-dispatcher is Linux's
       },
       {"midi"}},  // winmm
  };
  for (const Sample& sample : samples) {
    Names shown, controls_shown;
    // The sample's settings with the "# " taken off, on their lines, so that a warning's
    // line is the sample's.
    std::string settings;
    for (const std::string& line : LinesOf(ReadFile(kSource / sample.file))) {
      const std::size_t eq = line.find(" = ");
      const bool setting = line.starts_with("# ") && eq != std::string::npos &&
                           line.find(' ', 2) == eq &&
                           std::isalpha(static_cast<unsigned char>(line[2]));
      const std::string key = setting ? line.substr(2, eq - 2) : "";
      if (setting) {  // else a comment for the reader
        const std::string prefix = key.substr(0, key.find('-') + 1);
        if (BindingPrefixes().contains(prefix))
          controls_shown.insert(prefix);
        else
          shown.insert(key);
      }
      if (setting && !sample.other_system.contains(key))
        settings += line.substr(2);
      settings += '\n';
    }
    Names want;
    std::ranges::set_difference(SettingsFileKeys(), sample.not_here,
                                std::inserter(want, want.end()));
    EXPECT_EQ(Difference(want, shown, sample.file), "");
    EXPECT_EQ(
        Difference(BindingPrefixes(), controls_shown, std::string(sample.file) + "'s controls"),
        "");
    std::vector<std::string> warnings;
    app::ApplySettings(settings, {}, warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{}) << sample.file;
  }
}

}  // namespace
