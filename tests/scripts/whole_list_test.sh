#!/usr/bin/env bash
# CI runs the whole test list: the test command and CI's script pass ctest no
# filter of their own, and every test program of the build tree (each
# GoogleTest program and each corpus replay) has its tests in the list, each
# of a GoogleTest program's tests once.
set -uo pipefail
root="${1:?usage: whole_list_test.sh <source root> <build tree>}"
tree="${2:?usage: whole_list_test.sh <source root> <build tree>}"
fail=0
say() { echo "FAILED: $*"; fail=1; }

# The scripts hand ctest only what their caller gave.
if grep -nE '(^|[[:space:]])(-L|-LE|-E|-R|--label-regex|--label-exclude|--exclude-regex|--tests-regex|-I)([[:space:]=]|$)' \
     "$root/scripts/test" "$root/.ci/run"; then
  say "the test command or CI's script filters the tests"
fi
grep -q 'exec scripts/test' "$root/.ci/run" || say "CI's script does not run the README's test command"

list="$(cd "$tree" && ctest --show-only=json-v1)" || { say "ctest cannot list the tests"; exit 1; }
commands="$(printf '%s\n' "$list" | tr '\n' ' ' | grep -oE '"command" *: *\[ *"[^"]*"' | sed 's/.*"\([^"]*\)"$/\1/')"
mapfile -t programs < <(find "$tree" -type f -perm -u+x \( -name '*_tests' -o -name '*_replay' \) \
                          -not -path '*/CMakeFiles/*' | sort)
[ "${#programs[@]}" -gt 0 ] || say "no test program in $tree"
for program in "${programs[@]}"; do
  listed="$(printf '%s\n' "$commands" | grep -cxF "$program")"
  if [ "$listed" -eq 0 ]; then
    say "$program has no test in the list"
  elif [[ "$program" == *_tests ]]; then
    # Each discovered test once: as many as the program itself lists.
    own="$(ASAN_OPTIONS=detect_leaks=0 "$program" --gtest_list_tests 2>/dev/null | grep -c '^  ')"
    [ "$listed" -eq "$own" ] || say "$program lists $own tests, the run has $listed"
  fi
done
[ "$fail" -eq 0 ] && echo "whole list: ${#programs[@]} test programs, $(printf '%s\n' "$commands" | grep -c .) tests"
exit "$fail"
