#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine: installs what is missing, then builds and tests
#   host       native core and its tests (clang)
#   host-asan  the same with AddressSanitizer + UBSan, plus short libFuzzer runs over the seed corpora
#   host-tsan  the threaded tests (expander, search input watch) under ThreadSanitizer (those targets only: seconds)
#   windows    the MinGW build; unit tests and end-to-end tests of paromin.exe under Wine (private prefix + Xvfb)
# Exits non-zero if any step failed; ends with CTest's summary of the Windows run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh || exit 1

failed=()
jobs=$(nproc)

echo "=== format: clang-format --dry-run --Werror over the C++ sources"
if ! git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror; then
    failed+=("format")
fi

echo "=== includes: every subsystem stands on base; storage and ui never reach up"
if ! bash scripts/check-includes.sh; then
    failed+=("includes")
fi

run_preset() {  # PRESET CTEST_OPTIONS [WRAPPER...]
    local preset=$1
    local -a options
    read -r -a options <<<"$2"
    shift 2
    echo "=== $preset: configure and build"
    if ! cmake --preset "$preset" >/dev/null; then
        failed+=("$preset (configure)")
        return
    fi
    if ! cmake --build --preset "$preset" -j"$jobs"; then
        failed+=("$preset (build)")
        return
    fi
    echo "=== $preset: test"
    if ! "$@" ctest --preset "$preset" "${options[@]}"; then
        failed+=("$preset (tests)")
    fi
}

run_preset host ""
run_preset host-asan ""
run_preset host-tsan ""
# Tests labelled "manual" are run by hand (README, "manual" end-to-end tests).
run_preset windows "-LE manual" scripts/wine-session build/windows

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
fi
exit 0
