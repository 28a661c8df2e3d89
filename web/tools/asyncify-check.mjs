// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the page's game to what its Asyncify build takes for granted
// (ASYNCIFY_IGNORE_INDIRECT, web/CMakeLists.txt): Asyncify instruments only the functions
// that reach one of the page's turns through direct calls, so a function that can reach
// a turn must never be called through a pointer (a virtual call, a std::function, a
// function pointer). Its caller would not be instrumented, and the first turn taken
// through it would leave a stack that cannot be rewound: a game that stops in the browser.
//
// The check reads the wasm's text (binaryen's wasm-dis, on a build that keeps its
// function names: the check build, --profiling-funcs) and finds every function that
// reaches a turn by direct calls, or an invoke_* (the call into the program's run from
// RunUntilProgramEnd's setjmp, which Asyncify counts as a turn too). None of them may be
// in the function table or taken by ref.func, except the run's body, which only its run
// calls, through invoke_*; none may be exported but main, which the page starts.
//
//   node web/tools/asyncify-check.mjs FILE.wasm     # prints what it found; status 1 if wrong
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

// The imports where the game's stack unwinds (host/web/host_turn.cpp).
export const kTurns = ['d2_turn_until_due', 'd2_turn_now'];
const kInvoke = /^invoke_/;

// The bodies of the program's run (the game's, and the fatal error's key prompt after
// it), called from RunUntilProgramEnd through invoke_*.
const kRunBody = /^(int\\20)?machine::RunUntilProgramEnd[<\\].*::__invoke\\28void\*\\29$/;
const kEntries = new Set(['main', '__main_argc_argv']);

const name = (token) => token.slice(1);
const names = (text) => (text.match(/\$[^\s()]+/g) ?? []).map(name);

// Functions, their direct callees, the imports, what the table and ref.func hold and the
// exports, from wasm-dis's text.
export function readModule(wat) {
  const calls = new Map();
  const imports = new Set();
  const addressed = new Set();
  const exported = new Map(); // export name -> function
  let current = null;
  for (const line of wat.split('\n')) {
    let m;
    if ((m = /^ \(import "[^"]*" "[^"]*" \(func (\$[^\s()]+)/.exec(line))) {
      imports.add(name(m[1]));
      current = null;
    } else if ((m = /^ \(func (\$[^\s()]+)/.exec(line))) {
      current = name(m[1]);
      calls.set(current, new Set());
    } else if (/^ \(elem /.test(line)) {
      // The offset's expression comes first; every name after it is a table entry.
      for (const entry of names(line.replace(/^ \(elem (\$\S+ )?\([^)]*\)/, '')))
        addressed.add(entry);
      current = null;
    } else if ((m = /^ \(export "([^"]*)" \(func (\$[^\s()]+)\)/.exec(line))) {
      exported.set(m[1], name(m[2]));
      current = null;
    } else if (/^ \(/.test(line)) {
      current = null;
    } else if (current) {
      for (const callee of line.matchAll(/\((?:return_)?call (\$[^\s()]+)/g)) {
        calls.get(current).add(name(callee[1]));
      }
      for (const taken of line.matchAll(/\(ref\.func (\$[^\s()]+)/g)) addressed.add(name(taken[1]));
    }
  }
  return { calls, imports, addressed, exported };
}

// Every function that reaches one of `turns` through direct calls, and what is wrong.
export function checkTurns(wat, turns = kTurns) {
  const { calls, imports, addressed, exported } = readModule(wat);
  const callers = new Map();
  for (const [caller, callees] of calls) {
    for (const callee of callees) {
      if (!callers.has(callee)) callers.set(callee, []);
      callers.get(callee).push(caller);
    }
  }
  const reaching = new Set();
  const turnsImported = turns.filter((turn) => imports.has(turn));
  const todo = [...turnsImported, ...[...imports].filter((fn) => kInvoke.test(fn))];
  while (todo.length > 0) {
    for (const caller of callers.get(todo.pop()) ?? []) {
      if (!reaching.has(caller)) {
        reaching.add(caller);
        todo.push(caller);
      }
    }
  }
  const problems = [];
  for (const turn of turnsImported) {
    if (addressed.has(turn)) problems.push(`the turn ${turn} is called through a pointer`);
  }
  for (const fn of reaching) {
    if (addressed.has(fn) && !kRunBody.test(fn)) {
      problems.push(`${fn} can reach a turn and is called through a pointer`);
    }
  }
  for (const [as, fn] of exported) {
    if (reaching.has(fn) && !kEntries.has(fn)) {
      problems.push(`${fn} can reach a turn and is exported as "${as}" for the page to call`);
    }
  }
  return { reaching, turnsImported, problems };
}

export function disassemble(wasmFile) {
  return execFileSync('wasm-dis', [wasmFile], { encoding: 'utf8', maxBuffer: 1 << 30 });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const file = process.argv[2];
  if (!file) {
    console.error('usage: asyncify-check.mjs FILE.wasm');
    process.exit(2);
  }
  const { reaching, turnsImported, problems } = checkTurns(disassemble(file));
  console.log(`turns imported: ${turnsImported.join(', ') || 'none'}`);
  console.log(`functions that reach a turn: ${reaching.size}`);
  for (const fn of [...reaching].sort()) console.log(`  ${fn}`);
  for (const problem of problems) console.error(`asyncify-check: ${problem}`);
  process.exit(problems.length > 0 ? 1 : 0);
}
