# Shared by scripts/run and scripts/test: package lists and the install step.
# Sourced, not executed.

VANTREL_ROOT=$(cd "$(dirname "$0")/.." && pwd)

VANTREL_BUILD_PACKAGES="cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-declarative-dev qt6-websockets-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qt5compat-graphicaleffects
  libxcb1-dev qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 nlohmann-json3-dev libssl-dev libargon2-dev
  libcmark-gfm-dev libcmark-gfm-extensions-dev fonts-noto-cjk qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools"

VANTREL_TEST_PACKAGES="chromium xvfb xauth gnome-keyring dbus-daemon libsecret-1-0
  clang libclang-rt-14-dev argon2 python3 procps at-spi2-core python3-pyatspi
  dpkg-dev file lintian desktop-file-utils appstream"

# Installs the packages of the list that are missing; installs nothing when all are present.
vantrel_install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    if [ -z "$missing" ]; then
        return 0
    fi
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    else
        sudo="sudo"
    fi
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

vantrel_configure() {
    build_dir=$1
    shift
    cmake -S "$VANTREL_ROOT" -B "$build_dir" -G Ninja "$@"
}
