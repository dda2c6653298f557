# Shared set-up for run.sh and test.sh: install what is missing, configure, build.
# Sourced, not run.  Idempotent: a second run installs nothing and reuses build/.
set -euo pipefail

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_BUILD_DIR="${VELMORA_BUILD_DIR:-$VELMORA_ROOT/build}"

velmora_missing_packages() {
  local pkg missing=()
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    case "$pkg" in \#*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$VELMORA_ROOT/scripts/debian-packages.txt"
  echo "${missing[@]:-}"
}

velmora_install_packages() {
  local missing
  missing="$(velmora_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# velmora_build [target...]: configure once, then build the targets named
# (every target when none is named).
velmora_build() {
  local jobs target targets=()
  # VELMORA_BUILD_JOBS caps the compile jobs (each takes up to a gigabyte of
  # memory), for a machine that builds several trees at once.
  jobs="${VELMORA_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  if [ ! -f "$VELMORA_BUILD_DIR/CMakeCache.txt" ]; then
    # Ninja starts each compile directly; the makefiles' recursive make and
    # per-directory dependency steps cost CPU minutes of their own.  A build
    # folder keeps the generator it was made with.
    local generator=()
    if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$VELMORA_BUILD_DIR" --parallel "$jobs" "${targets[@]}"
}

velmora_headless_if_needed() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
  fi
  # The GStreamer backend of Qt Multimedia crashes here; keep the user's choice if set.
  export QT_MEDIA_BACKEND="${QT_MEDIA_BACKEND:-ffmpeg}"
}
