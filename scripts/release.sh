#!/usr/bin/env bash
# Builds the Windows release and writes dist/paromin-<version>-win-x64.zip with dist/SHA256SUMS.
# The same commit gives the same bytes in any folder on any machine with the same toolchain: the build maps its
# folders away and writes no timestamps, and the zip takes its one date from the commit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
export SOURCE_DATE_EPOCH
# A build folder of its own, configured afresh, so nothing cached from a development build reaches the release.
build_dir="$root/build/release"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build_dir" --target paromin paromin-data -j"$(nproc)"
rm -rf dist
zip=$(python3 scripts/lib/package_release.py "$build_dir" "$root" dist)
echo "Release: $zip"
(cd dist && sha256sum -c SHA256SUMS)
