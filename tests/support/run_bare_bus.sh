#!/bin/sh
# Runs a test in a private D-Bus session whose bus knows no activatable services, so that no
# Secret Service is registered or can be started.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/run_private.sh" dbus-run-session --config-file="$here/bare_session_bus.conf" -- "$@"
