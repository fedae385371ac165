#!/bin/sh
# The test wrapper with the test's own host names: "crm.vantrel.test", another host of the same
# site "other.vantrel.test", the look-alike "crm.vantrel.test.evil.test" and "other.example"
# reach the server at 127.0.0.1 on the port in VANTREL_TEST_HOSTS_PORT, while their pages keep
# the default port in their origin; every other name still resolves to nothing. Chromium takes
# the last --host-resolver-rules it is given.
port=${VANTREL_TEST_HOSTS_PORT:?}
rules="MAP crm.vantrel.test 127.0.0.1:$port, MAP other.vantrel.test 127.0.0.1:$port, MAP crm.vantrel.test.evil.test 127.0.0.1:$port, MAP other.example 127.0.0.1:$port, MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost"
exec "$(dirname "$0")/chromium_for_tests.sh" "$@" "--host-resolver-rules=$rules"
