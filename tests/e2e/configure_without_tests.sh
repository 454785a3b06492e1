#!/usr/bin/env bash
# BUILD_TESTING=OFF configures the game and its tools with GoogleTest and
# Google Benchmark made unfindable, and leaves out every test and benchmark.
# Needs SOURCE (the source tree).
set -euo pipefail
: "${SOURCE:?the source tree}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$SOURCE" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.txt" 2>&1 ||
    { cat "$work/configure.txt" >&2; fail "configuring without the test packages failed"; }
ninja -C "$work/build" -t targets all >"$work/targets.txt"
for target in game/cake-decorating tools/render/cake-render; do
    grep -q "^$target:" "$work/targets.txt" || fail "no target $target"
done
! grep -E '^(tests|bench)/' "$work/targets.txt" | head -3 | grep . || fail "tests or benchmarks are still built"
grep -q "^add_test" "$work/build/CTestTestfile.cmake" 2>/dev/null && fail "CTest still lists tests"
echo "PASS: the game and its tools configure without GoogleTest or Benchmark"
