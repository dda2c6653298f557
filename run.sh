#!/usr/bin/env bash
# Install what is missing, build, and start the editor: ./run.sh [document]
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
velmora_install_packages
velmora_build
velmora_headless_if_needed
exec "$VELMORA_BUILD_DIR/velmora" "$@"
