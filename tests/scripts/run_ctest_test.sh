#!/usr/bin/env bash
# scripts/run-ctest against a made-up test tree: a test that lost the display
# runs again and the log says so; a test that failed on its own is not run
# again, even when a second run would pass, and fails the run.
set -uo pipefail
scripts="${1:?usage: run_ctest_test.sh <scripts dir>}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree"
# The display is the caller's: the stand-in runs the command as it is.
cat > "$work/bin/xvfb-run" <<'STUB'
#!/usr/bin/env bash
shift 3
exec "$@"
STUB
chmod +x "$work/bin/xvfb-run"
export PATH="$work/bin:$PATH"

# Each made-up test fails its first run only; "words" is what it prints then.
tree() {  # <name:words>...
  : > "$work/tree/CTestTestfile.cmake"
  rm -f "$work"/tree/*.ran
  local entry name words
  for entry in "$@"; do
    name="${entry%%:*}"; words="${entry#*:}"
    printf 'add_test(%s "sh" "-c" "if [ -e %s.ran ]; then exit 0; fi; touch %s.ran; echo %s; exit 1")\n' \
      "$name" "$name" "$name" "'$words'" >> "$work/tree/CTestTestfile.cmake"
  done
}
run() { (cd "$work/tree" && JOBS=2 "$scripts/run-ctest") > "$work/log" 2>&1; }
fail=0
check() {  # <what> <condition...>
  local what="$1"; shift
  if ! "$@"; then echo "FAILED: $what"; sed 's/^/  | /' "$work/log"; fail=1; fi
}

tree "Lost.Xcb:qt.qpa.xcb: could not connect to display :9" "Lost.Plugin:no Qt platform plugin could be initialized" "Passes:fine"
rm -f "$work/tree/Passes.ran"; sed -i 's/^add_test(Passes .*/add_test(Passes "true")/' "$work/tree/CTestTestfile.cmake"
run; status=$?
check "a run whose only failures lost the display passes" test "$status" -eq 0
check "the retry of each is in the log" grep -q "retrying Lost.Xcb: its run could not reach the virtual display" "$work/log"
check "the retry of each is in the log" grep -q "retrying Lost.Plugin:" "$work/log"
check "a passing test is not retried" bash -c "! grep -q 'retrying Passes' '$work/log'"

tree "Lost.Xcb:qt.qpa.xcb: could not connect to display :9" "Flaky:expected 3, got 4"
run; status=$?
check "a test that failed on its own fails the run" test "$status" -ne 0
check "the log names it" grep -q "Flaky failed on its own (not retried)" "$work/log"
check "it was not run again" bash -c "! grep -q 'retrying Flaky' '$work/log'"

tree "Flaky:display lost? no: expected 3, got 4"
run; status=$?
check "a lone failure of its own fails the run" test "$status" -ne 0
exit "$fail"
