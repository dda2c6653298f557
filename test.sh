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
# Background helpers started below (Xvfb, PulseAudio) are stopped on exit.
velmora_helper_pids=()
velmora_stop_helpers() {
  for pid in "${velmora_helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${velmora_pulse_dir:-}" ]; then rm -rf "$velmora_pulse_dir"; fi
  if [ -n "${velmora_xdg_data_dir:-}" ]; then rm -rf "$velmora_xdg_data_dir"; fi
}
trap velmora_stop_helpers EXIT
# Tests that need a real screen (the main window screenshot) use an X server
# of their own: Xvfb on a free display, stopped when the tests end.
if [ -z "${VELMORA_TEST_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
      velmora_helper_pids+=("$!")
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      export VELMORA_TEST_DISPLAY=":$n"
      break
    fi
  done
fi
export QT_MEDIA_BACKEND="${QT_MEDIA_BACKEND:-ffmpeg}"
# The program writes the project file association (a MIME package and a
# desktop entry) into the user's XDG data folder: the tests get a scratch one,
# and the association question and silent refresh stay off except in the
# association's own tests, which turn them on themselves.
velmora_xdg_data_dir=$(mktemp -d)
export XDG_DATA_HOME="$velmora_xdg_data_dir"
export VELMORA_DISABLE_ASSOCIATION_PROMPT=1
export VELMORA_DISABLE_ASSOCIATION_MAINTENANCE=1
# Tests that play sound need an audio device: a private PulseAudio server
# with a null sink, on a socket folder of its own so that it neither meets
# nor disturbs another server.  Without it those tests skip and the
# program plays silently.
if [ -z "${VELMORA_TEST_NO_AUDIO:-}" ] && command -v pulseaudio >/dev/null 2>&1; then
  velmora_pulse_dir=$(mktemp -d)
  PULSE_RUNTIME_PATH="$velmora_pulse_dir" pulseaudio --daemonize=no --exit-idle-time=-1 --system=false \
    --use-pid-file=false -n --load="module-null-sink sink_name=velmora_null" \
    --load="module-native-protocol-unix" >"$velmora_pulse_dir/log" 2>&1 &
  velmora_helper_pids+=("$!")
  for _ in $(seq 1 50); do [ -S "$velmora_pulse_dir/native" ] && break; sleep 0.1; done
  export PULSE_RUNTIME_PATH="$velmora_pulse_dir"
fi
cd "$VELMORA_BUILD_DIR"
status=0
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" "$@" || status=$?
echo "Build time: $build_times"
exit "$status"
