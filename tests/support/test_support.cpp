#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel::test {

QString testDataDirectory() {
    return qEnvironmentVariable("VANTREL_TEST_DATA");
}

FileState fileStateOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll(), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

} // namespace vantrel::test
