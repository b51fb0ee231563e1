# Shared by the scripts: the project root and the build helpers.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel jobs of the build and the tests; JOBS=3 scripts/test keeps to three.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The compiler cache serves every clone on this machine: paths under the
# clone are hashed relative to it, so a fresh clone in another folder finds
# what this one compiled for the same sources. The sanitizer tree alone is
# several gigabytes of objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-25G}"

configure_and_build() {  # <build dir> <cmake args...>
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$JOBS"
}
