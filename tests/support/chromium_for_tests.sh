#!/bin/sh
# The browser executable the tests give the runner: Chromium as root in a container needs its
# sandbox off, and the tests run it headless with only the loopback address resolvable. The
# runner's own arguments follow.
#
# Fault injection for the tests: when VANTREL_TEST_BROWSER_LOG names a file, every launch
# appends one line with its arguments separated by tabs; when VANTREL_TEST_BROWSER_EXIT_FOR is
# set and the first argument (the profile directory) contains it, the browser exits at once;
# when VANTREL_TEST_BROWSER_HANG_FOR is set and the first argument contains it, the browser never
# gets ready: a shell sleeps in its place with all the arguments on its command line, so that it
# shows in the process table with the profile until it is ended; when
# VANTREL_TEST_BROWSER_SLOW_PAGE_FOR is set and the first argument contains it, a stand-in
# (devtools_page_stand_in.py) serves DevTools in its place and its page gives the first answer
# only after VANTREL_TEST_PAGE_FIRST_ANSWER_MS milliseconds, or never. When
# VANTREL_TEST_BROWSER_WINDOWED is 1, the browser opens real windows on the display instead of
# running headless. For the benchmarks, VANTREL_TEST_BROWSER_SWITCHES adds switches (separated by
# spaces) before the runner's arguments (features to leave off join the runner's list), and
# VANTREL_TEST_BROWSER_DROP removes every argument it names (separated by spaces) from them: the
# runner's launch without some of its own switches.
# Browsers start concurrently, so the line is built first and appended in one write: separate
# writes of several launches would interleave.
if [ -n "${VANTREL_TEST_BROWSER_LOG:-}" ]; then
    tab=$(printf '\t')
    line=launch
    for argument in "$@"; do line="$line$tab$argument"; done
    printf '%s\n' "$line" >>"$VANTREL_TEST_BROWSER_LOG"
fi
if [ -n "${VANTREL_TEST_BROWSER_EXIT_FOR:-}" ]; then
    case "${1:-}" in
    *"$VANTREL_TEST_BROWSER_EXIT_FOR"*) exit 1 ;;
    esac
fi
if [ -n "${VANTREL_TEST_BROWSER_HANG_FOR:-}" ]; then
    case "${1:-}" in
    *"$VANTREL_TEST_BROWSER_HANG_FOR"*) exec /bin/sh -c 'while :; do sleep 1; done' hanging-browser "$@" ;;
    esac
fi
if [ -n "${VANTREL_TEST_BROWSER_SLOW_PAGE_FOR:-}" ]; then
    case "${1:-}" in
    *"$VANTREL_TEST_BROWSER_SLOW_PAGE_FOR"*) exec python3 "$(dirname "$0")/devtools_page_stand_in.py" "$@" ;;
    esac
fi
if [ -n "${VANTREL_TEST_BROWSER_DROP:-}" ]; then
    for argument in "$@"; do
        shift
        case " $VANTREL_TEST_BROWSER_DROP " in
        *" $argument "*) ;;
        *) set -- "$@" "$argument" ;;
        esac
    done
fi
# The extra switches go before the runner's arguments. Chromium reads only the last
# --disable-features, so the lists of both become one.
# shellcheck disable=SC2086
set -- ${VANTREL_TEST_BROWSER_SWITCHES:-} "$@"
features=
for argument in "$@"; do
    shift
    case "$argument" in
    --disable-features=*) features="${features:+$features,}${argument#--disable-features=}" ;;
    *) set -- "$@" "$argument" ;;
    esac
done
if [ -n "$features" ]; then set -- "--disable-features=$features" "$@"; fi
mode=--headless=new
# --test-type keeps the bar about the resolver rules off the windows.
if [ "${VANTREL_TEST_BROWSER_WINDOWED:-0}" = 1 ]; then mode=--test-type; fi
exec /usr/lib/chromium/chromium --no-sandbox "$mode" --password-store=basic --log-level=3 --disable-dev-shm-usage "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost" "$@"
