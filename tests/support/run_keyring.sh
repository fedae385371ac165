#!/bin/sh
# Runs a test in a private D-Bus session with an unlocked gnome-keyring Secret Service.
# The daemon runs in the foreground under this script: the test starts only once the daemon
# owns org.freedesktop.secrets on the bus (otherwise a first request could start a second,
# locked daemon through D-Bus activation), and the daemon is stopped when the test ends (a
# daemon that had not reached the bus yet would otherwise outlive the session).
set -eu
here=$(dirname "$0")
exec "$here/run_private.sh" dbus-run-session -- sh -c '
printf %s vantrel-test | gnome-keyring-daemon --foreground --unlock --components=secrets \
  >/dev/null 2>&1 &
keyring=$!
stop_keyring() { kill "$keyring" 2>/dev/null || true; wait "$keyring" 2>/dev/null || true; }
trap stop_keyring EXIT
trap "exit 143" INT TERM
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q "boolean true"; do
  if ! kill -0 "$keyring" 2>/dev/null; then
    echo "run_keyring.sh: gnome-keyring-daemon exited before it reached the bus" >&2
    exit 1
  fi
  tries=$((tries + 1))
  if [ "$tries" -ge 200 ]; then
    echo "run_keyring.sh: no Secret Service on the bus after 20 s" >&2
    exit 1
  fi
  sleep 0.1
done
status=0
"$@" || status=$?
exit "$status"
' sh "$@"
