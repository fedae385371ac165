#!/bin/sh
# Runs a test against a real X server (Xvfb) in a private D-Bus session whose bus knows no
# activatable services, with the accessibility bus of at-spi2-core on it: the bus launcher owns
# org.a11y.Bus, the registry daemon owns org.a11y.atspi.Registry on the accessibility bus, and
# org.a11y.Status IsEnabled is true. The test starts only once all of that answers; both daemons
# are stopped when it ends.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export VANTREL_TEST_QPA=xcb
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$here/run_private.sh" \
  dbus-run-session --config-file="$here/bare_session_bus.conf" -- sh -c '
set -eu
fail() { echo "run_atspi.sh: $*" >&2; exit 1; }
# Nothing here may read or write the desktop settings of the machine.
export GSETTINGS_BACKEND=memory
launcher=""
registry=""
stop_daemons() {
  for pid in $registry $launcher; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_daemons EXIT
trap "exit 143" INT TERM

# Waits until the bus (--session or --bus=ADDRESS) has an owner for <name>; gives up after 20 s.
wait_for_name() {
  bus=$1 name=$2 pid=$3 tries=0
  until dbus-send "$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner "string:$name" 2>/dev/null | grep -q "boolean true"; do
    kill -0 "$pid" 2>/dev/null || fail "the daemon for $name exited before it reached the bus"
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "no owner of $name on the bus after 20 s"
    sleep 0.1
  done
}

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
wait_for_name --session org.a11y.Bus "$launcher"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null || fail "org.a11y.Status IsEnabled could not be set"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled 2>/dev/null |
  grep -q "boolean true" || fail "org.a11y.Status IsEnabled is not true"
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d " ") || fail "org.a11y.Bus gave no address"
[ -n "$address" ] || fail "org.a11y.Bus gave an empty address"

AT_SPI_BUS_ADDRESS=$address /usr/libexec/at-spi2-registryd >/dev/null 2>&1 &
registry=$!
wait_for_name --bus="$address" org.a11y.atspi.Registry "$registry"

status=0
"$@" || status=$?
exit "$status"
' sh "$@"
