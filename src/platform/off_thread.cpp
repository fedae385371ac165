#include "off_thread.h"

#include <QThread>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace vantrel {

QThreadPool *backgroundThreadPool() {
    static QThreadPool pool;
    return &pool;
}

void lowerCurrentThreadPriority() {
#ifdef __linux__
    // On Linux the nice value belongs to the thread; it can be raised but never given back,
    // which is why these threads do nothing else.
    setpriority(PRIO_PROCESS, 0, 19);
#else
    QThread::currentThread()->setPriority(QThread::LowestPriority);
#endif
}

} // namespace vantrel
