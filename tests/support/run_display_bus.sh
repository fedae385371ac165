#!/bin/sh
# Runs a test against a real X server (Xvfb) in a private D-Bus session whose bus knows no
# activatable services: a desktop session of its own, for what the app does on the bus.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export VANTREL_TEST_QPA=xcb
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$here/run_bare_bus.sh" "$@"
