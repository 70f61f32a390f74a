# SPDX-License-Identifier: MIT
# The configure of the GCC build, sourced by tools/run.sh and tools/test.sh. Both give it the
# same compiler and settings, so that either may run first: a compiler other than the cached one
# makes CMake drop the whole cache, and with it the access codes, the advanced level and -Werror.
#   configure_gcc_for_run DIR     as run.sh builds (the tests only when GoogleTest is installed)
#   configure_gcc_for_tests DIR   as test.sh builds
zendal_source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The compiler cache, for the other builds of test.sh too. CI builds a fresh clone once: an
# empty cache would only cost its look-ups.
compiler_launcher=()
if [ -z "${CI:-}" ] && command -v ccache >/dev/null; then
  compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# configure_gcc DIR BUILD_TESTING
configure_gcc() {
  local codes
  # This user's advanced-mode codes and level: every advanced tool can then be opened, by the
  # user and by the rig, which types the code.
  codes="$(bash "$zendal_source_dir/tools/vendor-codes.sh")" || return
  # Line tables are all a failure's report needs; full debug information doubles what the linker moves.
  cmake -S "$zendal_source_dir" -B "$1" -G Ninja "${compiler_launcher[@]}" -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DZENDAL_WERROR=ON \
    -DBUILD_TESTING="$2" -DZENDAL_VENDOR_CODES_FILE="$codes" -DZENDAL_ADVANCED_LEVEL=3
}

configure_gcc_for_run() {
  # run.sh does not install GoogleTest: without it the tests are left out.
  local testing=ON
  dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed" || testing=OFF
  configure_gcc "$1" "$testing"
}

configure_gcc_for_tests() { configure_gcc "$1" ON; }
