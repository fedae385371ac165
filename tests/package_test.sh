#!/bin/sh
# The Debian package as a user's package manager meets it: built with CPack from this build tree,
# its files only where a desktop application's belong, its dependencies declared, every run path
# relative to the file itself, lintian and the desktop and AppStream validators without a
# complaint; then the program, unpacked elsewhere, started to its first frame without touching
# anything of the build or source tree.
#   package_test.sh <build tree> <source tree>
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-package.XXXXXX")
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "== Building the package"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb=$(ls "$work"/out/vantrel_*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

echo "== Files"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | while read -r path; do
    case $path in
    "" | /usr | /usr/bin | /usr/lib | /usr/lib/"$multiarch" | /usr/share | /usr/share/icons | /usr/share/doc) ;;
    /usr/bin/* | /usr/lib/"$multiarch"/vantrel | /usr/lib/"$multiarch"/vantrel/*) ;;
    /usr/share/applications | /usr/share/applications/*) ;;
    /usr/share/icons/hicolor | /usr/share/icons/hicolor/*) ;;
    /usr/share/metainfo | /usr/share/metainfo/*) ;;
    /usr/share/doc/vantrel | /usr/share/doc/vantrel/*) ;;
    *) echo "$path" ;;
    esac
done >"$work/stray"
if [ -s "$work/stray" ]; then
    fail "files outside the application's places:"
    cat "$work/stray" >&2
fi
for expected in /usr/bin/vantrel /usr/lib/"$multiarch"/vantrel/libvantrel_app.so \
    /usr/share/applications/org.orbelund.Vantrel.desktop \
    /usr/share/metainfo/org.orbelund.Vantrel.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/org.orbelund.Vantrel.png \
    /usr/share/doc/vantrel/copyright /usr/share/doc/vantrel/changelog.gz; do
    dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -x ".$expected" >/dev/null || fail "missing $expected"
done

echo "== Depends"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libsecret-1-0 qt6-translations-l10n qml6-module-qtquick qml6-module-qtqml \
    qml6-module-qtqml-models qml6-module-qtquick-controls qml6-module-qtquick-layouts \
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-dialogs \
    qml6-module-qt-labs-folderlistmodel qml6-module-qtqml-workerscript libqt6core6 libqt6quick6; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" ||
        fail "Depends lacks $package"
done
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "Suggests: $(dpkg-deb -f "$deb" Suggests)"

echo "== Run paths"
root=$work/root
dpkg-deb -x "$deb" "$root"
elves=0
for file in $(find "$root" -type f); do
    if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" != "177ELF" ]; then
        continue
    fi
    elves=$((elves + 1))
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
    if readelf -S "$file" | grep -q '\.debug_info'; then
        fail "$file is not stripped"
    fi
    [ -n "$paths" ] || { [ "$file" = "$root/usr/bin/vantrel" ] && fail "$file has no run path"; }
    for entry in $(echo "$paths" | tr ':' ' '); do
        case $entry in
        '$ORIGIN' | '$ORIGIN/'*) ;;
        *) fail "$file has the run path $entry" ;;
        esac
    done
done
[ "$elves" -ge 7 ] || fail "only $elves ELF files in the package"
echo "$elves ELF files, every run path relative to the file"

echo "== lintian"
lintian "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -q '^E:' "$work/lintian"; then
    fail "lintian reports errors"
fi

echo "== Validators"
entry=$root/usr/share/applications/org.orbelund.Vantrel.desktop
validation=$(desktop-file-validate "$entry" 2>&1) || true
if [ -n "$validation" ]; then
    fail "desktop-file-validate: $validation"
fi
# The only remark allowed is the one on the capitals of the reverse-domain id.
appstreamcli validate --pedantic --no-net --no-color \
    "$root/usr/share/metainfo/org.orbelund.Vantrel.metainfo.xml" >"$work/appstream" 2>&1 || true
cat "$work/appstream"
if grep -E '^[EWI]: ' "$work/appstream" | grep -v 'cid-contains-uppercase-letter' | grep -q .; then
    fail "appstreamcli reports more than the note on upper-case letters in the id"
fi

echo "== The unpacked program to its first frame"
# Every frame the scene graph renders is logged; the first such line is the first frame.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true" \
    "$root/usr/bin/vantrel" >"$work/app.log" 2>&1 &
app=$!
tries=0
until grep -q "Frame rendered" "$work/app.log" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -ge 300 ] || ! kill -0 "$app" 2>/dev/null; then
        cat "$work/app.log" >&2
        fail "the unpacked program showed no frame within 30 s"
        break
    fi
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    cp "/proc/$app/maps" "$work/maps"
    awk '{ print $6 }' "$work/maps" | grep '^/' | sort -u >"$work/mapped"
    if grep -e "^$build/" -e "^$source/" "$work/mapped" >"$work/from-trees"; then
        fail "the installed program maps files of the build or source tree:"
        cat "$work/from-trees" >&2
    fi
    grep -q "^$root/usr/lib/$multiarch/vantrel/libvantrel_app.so" "$work/mapped" ||
        fail "the program did not load the packaged libraries"
    echo "$(wc -l <"$work/mapped") files mapped, none of the build or source tree"
    kill "$app"
    wait "$app" 2>/dev/null || true
fi
app=""

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "The package passes."
