/*
 * Reads and edits the Dock's recent list through Core Foundation preferences. Reading keeps the
 * original array and gives the filter converted values; writing picks elements from that kept
 * array, so the lossy conversion does not reach the Dock's settings. A write therefore needs an
 * earlier read that found an array, and its positions refer to the latest read.
 */
#ifdef __APPLE__

#include "dock_recents_cleaner.h"

#include <QByteArray>
#include <QProcess>

#include <CoreFoundation/CoreFoundation.h>

namespace vantrel::host {

namespace {

// Converts what the Dock stored into plain values for the filter. A dictionary with a key
// that is not text becomes a non-map value, which makes the whole list unreadable.
QVariant toVariant(CFPropertyListRef value) {
    if (!value)
        return {};
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID())
        return QString::fromCFString(static_cast<CFStringRef>(value));
    if (type == CFBooleanGetTypeID())
        return bool(CFBooleanGetValue(static_cast<CFBooleanRef>(value)));
    if (type == CFNumberGetTypeID()) {
        // Integers beyond 2^53 can lose exactness as doubles, which affects only the filter's view
        // of them.
        double number = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &number);
        return number;
    }
    // The byte array refers to the CFData's bytes without copying them, so the result must not be
    // used after the next read releases the source.
    if (type == CFDataGetTypeID())
        return QByteArray::fromRawCFData(static_cast<CFDataRef>(value));
    if (type == CFArrayGetTypeID()) {
        const auto array = static_cast<CFArrayRef>(value);
        QVariantList list;
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
            list.append(toVariant(CFArrayGetValueAtIndex(array, i)));
        return list;
    }
    if (type == CFDictionaryGetTypeID()) {
        const auto dictionary = static_cast<CFDictionaryRef>(value);
        const CFIndex count = CFDictionaryGetCount(dictionary);
        QList<const void *> keys(count), values(count);
        CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
        QVariantMap map;
        for (CFIndex i = 0; i < count; ++i) {
            // A QStringList is not a map, so as an element of the list it makes recentAppsFrom
            // return nothing; nested deeper, it is just a value in its entry.
            if (CFGetTypeID(keys[i]) != CFStringGetTypeID())
                return QStringList{QStringLiteral("dictionary with a key that is not text")};
            map.insert(QString::fromCFString(static_cast<CFStringRef>(keys[i])),
                       toVariant(values[i]));
        }
        return map;
    }
    return QStringList{QStringLiteral("value of another kind")};
}

class DockPreferencesStore final : public DockRecentsStore {
public:
    ~DockPreferencesStore() override { release(); }

    QVariant readRecentApps() override {
        // The copy function below hands over a reference to own, so the previous one is released
        // first or it would leak.
        release();
        m_lastRead = CFPreferencesCopyAppValue(CFSTR("recent-apps"), CFSTR("com.apple.dock"));
        return toVariant(m_lastRead);
    }

    bool writeRecentApps(const QList<qsizetype> &keptPositions) override {
        if (!m_lastRead || CFGetTypeID(m_lastRead) != CFArrayGetTypeID())
            return false;
        const auto source = static_cast<CFArrayRef>(m_lastRead);
        CFMutableArrayRef kept =
            CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
        // Positions must lie within the source array. The new array retains what is appended.
        for (qsizetype position : keptPositions)
            CFArrayAppendValue(kept, CFArrayGetValueAtIndex(source, CFIndex(position)));
        CFPreferencesSetAppValue(CFSTR("recent-apps"), kept, CFSTR("com.apple.dock"));
        CFRelease(kept);
        // Setting alone does not save the value; synchronising writes it out, which must happen
        // before the Dock restarts and rereads it.
        return CFPreferencesAppSynchronize(CFSTR("com.apple.dock"));
    }

    void refreshDock() override {
        QProcess killall;
        killall.setProgram(QStringLiteral("/usr/bin/killall"));
        killall.setArguments({QStringLiteral("Dock")});
        killall.setStandardOutputFile(QProcess::nullDevice());
        killall.setStandardErrorFile(QProcess::nullDevice());
        // Started detached, killall outlives the local QProcess and is not waited for.
        killall.startDetached();
    }

private:
    void release() {
        // CFRelease must not be given null.
        if (m_lastRead)
            CFRelease(m_lastRead);
        m_lastRead = nullptr;
    }

    CFPropertyListRef m_lastRead = nullptr;
};

} // namespace

std::unique_ptr<DockRecentsStore> createPlatformDockRecentsStore() {
    return std::make_unique<DockPreferencesStore>();
}

} // namespace vantrel::host

#endif
