#!/usr/bin/env bash
# Install what is missing, build, and run every test headless: ./test.sh
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
velmora_install_packages
velmora_build
export QT_QPA_PLATFORM=offscreen
export QT_MEDIA_BACKEND="${QT_MEDIA_BACKEND:-ffmpeg}"
cd "$VELMORA_BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" "$@"
