# Shared by the scripts: the project root and the build helpers.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel jobs of the build and the tests; JOBS=3 scripts/test keeps to three.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

configure_and_build() {  # <build dir> <cmake args...>
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$JOBS"
}
