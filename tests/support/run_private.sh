#!/bin/sh
# Runs a test with a private home, XDG directories and TMPDIR, removed afterwards, so that no
# test reads or writes the user's own data.
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-test.XXXXXX")
# A test that dies before it has stopped its browsers leaves them running on profiles in the
# private folders: whatever still runs from there ends with the test.
trap 'pkill -KILL -f -- "$root/" 2>/dev/null || true; rm -rf "$root"' EXIT INT TERM
mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/tmp" "$root/runtime"
chmod 0700 "$root/runtime"
export HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
export QT_QPA_PLATFORM="${VANTREL_TEST_QPA:-offscreen}"
# Nor the desktop's look: a platform theme chosen for it (by name or by the desktop in use)
# could bring the desktop's file chooser, which waits for a person.
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Without a session bus nothing may wait on the desktop's services.
unset DBUS_SESSION_BUS_ADDRESS
"$@"
