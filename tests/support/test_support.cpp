#include "support/test_support.h"

namespace vantrel::test {

QString testDataDirectory() {
    return qEnvironmentVariable("VANTREL_TEST_DATA");
}

} // namespace vantrel::test
