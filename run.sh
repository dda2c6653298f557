#!/usr/bin/env bash
# Install what is missing, build, and start the editor: ./run.sh [document]
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
velmora_install_packages
# Only the program and the files it reads when it runs (translations, the
# canvas scene and its compiled shaders, built as its dependencies): the tests
# and benchmarks are test.sh's.
velmora_build velmora
velmora_headless_if_needed
exec "$VELMORA_BUILD_DIR/velmora" "$@"
