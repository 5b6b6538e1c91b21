#!/usr/bin/env bash
# Installs what is missing, builds and starts Quenvo, optionally with a file to open.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh"
# Window placement only works on X11.
if [[ -z "${QT_QPA_PLATFORM:-}" ]]; then export QT_QPA_PLATFORM=xcb; fi
exec "$here/build/bin/quenvo" "$@"
