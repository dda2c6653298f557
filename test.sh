#!/usr/bin/env bash
# Install what is missing, build, and run every test headless: ./test.sh
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
velmora_install_packages
# The build's wall and CPU time (compilers included) are printed at the end,
# so a slow build shows in every CI log.
exec 3>&1 4>&2
build_times=$( { TIMEFORMAT='wall %1R s, CPU %1U s user + %1S s system'; time velmora_build 1>&3 2>&4; } 2>&1 )
exec 3>&- 4>&-
export QT_QPA_PLATFORM=offscreen
export QT_MEDIA_BACKEND="${QT_MEDIA_BACKEND:-ffmpeg}"
cd "$VELMORA_BUILD_DIR"
status=0
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" "$@" || status=$?
echo "Build time: $build_times"
exit "$status"
