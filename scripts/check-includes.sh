#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every #include of a project header stays inside what the layer table of
# docs/architecture.md allows its folder: the table is this check's input, so the page
# and the build cannot drift apart. Names each include that leaves its row, and each
# source folder the table has no row for.
set -euo pipefail
cd "$(dirname "$0")/.."
table=docs/architecture.md

# One line per row: "folder folder ... <TAB> allowed allowed ...", taken from the
# backticked names of the first and last columns of the "## Layers" table.
rows=$(awk '
  /^## / { in_layers = ($0 == "## Layers") }
  in_layers && /^\| `/ {
    n = split($0, cell, "|")
    folders = ""; allowed = ""
    s = cell[2]
    while (match(s, /`[^`]+`/)) { folders = folders " " substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH) }
    s = cell[n - 1]
    while (match(s, /`[^`]+`/)) { allowed = allowed " " substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH) }
    print folders "\t" allowed
  }' "$table")
[ -n "$rows" ] || { echo "check-includes: no layer table found in $table" >&2; exit 1; }

# "file:line:path" for every quoted include of every source file git tracks.
mapfile -t sources < <(git ls-files -- '*.cpp' '*.hpp' '*.h' '*.cc')
includes=$(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${sources[@]}" |
  sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)".*/\1:\2:\3/' || true)
folders=$(printf '%s\n' "${sources[@]}" | xargs -n1 dirname | sort -u)

printf '%s\n' "$rows" | awk -v table="$table" -v folders="$folders" -v includes="$includes" '
  BEGIN { FS = "\t" }
  # The row of a path: the longest folder of the table that holds it.
  function row_of(path,    f, best) {
    best = ""
    for (f in row)
      if (index(path "/", f "/") == 1 && length(f) > length(best)) best = f
    return best
  }
  {
    n = split($1, names, " "); split($2, uses, " ")
    for (i = 1; i <= n; i++) {
      f = names[i]; sub(/\/$/, "", f)
      row[f] = 1
      for (j in uses) { u = uses[j]; sub(/\/$/, "", u); allow[f, u] = 1 }
    }
  }
  END {
    bad = 0
    split(folders, list, "\n")
    for (i in list) {
      if (list[i] == "" || row_of(list[i]) != "") continue
      printf "%s: no row for this folder in %s\n", list[i], table
      bad = 1
    }
    m = split(includes, lines, "\n")
    for (i = 1; i <= m; i++) {
      if (lines[i] == "") continue
      split(lines[i], part, ":")
      file = part[1]; line = part[2]; header = part[3]
      # A header outside every row is not the project'"'"'s (every source folder has one).
      to = row_of(header)
      from = row_of(file)
      if (from == "" || to == "" || to == from || allow[from, "*"] || allow[from, to]) continue
      printf "%s:%s: includes \"%s\" (%s/), which %s/ may not use (%s)\n", file, line, header, to, from, table
      bad = 1
    }
    exit bad
  }'
