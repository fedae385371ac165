#!/bin/sh
# Runs a test in a private D-Bus session with the system's usual service files and no service
# started: the Secret Service is activatable but not running.
set -eu
here=$(dirname "$0")
exec "$here/run_private.sh" dbus-run-session -- "$@"
