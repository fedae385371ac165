#pragma once

// The named states of the real window: the render tool draws each of them and tests walk them.
// A state is the window's size, the catalog the app starts with and what then brings the
// window into the state (a page, a dialog, a menu, the language). The catalog files and the
// backup a state opens are found in the test data named by VANTREL_TEST_DATA.

#include "platform/secure_store.h"
#include "support/ui_driver.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vantrel::test {

struct RenderState {
    QSize size;
    // A catalog file in the test data to start with; none for a first start.
    QString catalog;
    // Brings the started window into the state; none for the window as it starts.
    std::function<void(UiDriver &)> prepare;
    // The catalog's bytes, where no file in the test data is named.
    QByteArray catalogBytes = {};
    // The system store the app finds, where the state needs passwords in it.
    std::shared_ptr<SecureStore> secureStore = {};
    // Launches stay starting, for the launch overlay.
    bool holdLaunches = false;
    // Texts the state puts on screen itself, as a caller of the app's dialogs would.
    QStringList callerTexts = {};
};

// Every named state, in name order; a state with a text to read comes as "<name>-en" and
// "<name>-zh". Built on first use, which needs the application object.
const std::map<QString, RenderState> &renderStates();

// The window started in the state and settled there: the catalog loaded, then the state
// prepared. No browser is started (launches complete at once, or stay starting where the state
// holds them). Warnings fail the current test when asked for, which only a test function can.
// The states may be started one after another in one process; what a state changes for the
// whole process (the environment, the file dialogs) is undone when its driver ends.
enum class Settling { forPicture, forUse };
// Without a language every state is shown in its own (English, or Chinese for a "-zh" state);
// with a code of the list, every state starts in that language and a "-zh" state changes to it.
void showStatesIn(std::optional<QString> languageCode);
std::unique_ptr<UiDriver> startInRenderState(const RenderState &state, bool failOnWarnings,
                                             Settling settling = Settling::forPicture);

} // namespace vantrel::test
