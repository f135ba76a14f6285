#!/usr/bin/env bash
# The main job: installs what is missing and builds both programs and the tools.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
echo "Sestaveno do složky build/."
