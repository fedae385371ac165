#!/bin/sh
# Runs a test against a real X server (Xvfb) for rendering that the offscreen platform skips.
set -eu
here=$(dirname "$0")
export VANTREL_TEST_QPA=xcb
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$here/run_private.sh" "$@"
