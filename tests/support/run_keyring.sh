#!/bin/sh
# Runs a test in a private D-Bus session with an unlocked gnome-keyring Secret Service.
set -eu
here=$(dirname "$0")
exec "$here/run_private.sh" dbus-run-session -- sh -c \
  'printf %s vantrel-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec "$@"' \
  sh "$@"
