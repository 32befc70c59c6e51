# The player's build, shared by scripts/play and scripts/test so that what the tests build is
# exactly what a player runs: the release preset's `hollowmere` program and the generated
# content, nothing else (no tests, fuzzers or benchmarks). Source this file; it changes nothing
# in the caller's shell but these names.

HM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
HM_RELEASE_GAME=$HM_ROOT/build/release/app/hollowmere

# hm_valid_jobs VALUE: whether VALUE is a count of build jobs (a whole number from 1 to 9999).
hm_valid_jobs() {
  [[ $1 =~ ^[1-9][0-9]{0,3}$ ]]
}

# hm_build_game JOBS: configures and builds the release preset; the caller's working folder
# stays as it was.
hm_build_game() {
  (
    cd "$HM_ROOT"
    cmake --preset release >/dev/null
    cmake --build --preset release --target hollowmere content -j "$1"
  )
}
