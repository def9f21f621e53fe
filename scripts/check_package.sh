#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, lists it, and checks it as a
# desktop would see it once installed: every file in place and nothing else, the declared
# dependencies, the menu entry and the metainfo through their validators, the game file type
# through the MIME database, the icons at their sizes, the manual pages rendered without a warning
# and naming every option the programs take, and the installed brain answering.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "== cpack"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack did not build the package"
  exit 1
fi
debs=("$work"/out/olvar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single olvar_*.deb"; exit 1; }
deb=${debs[0]}
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb --contents "$deb"

echo "== installed files"
app=org.olvar.Olvar
mime=application/x-olvar-game
expected=(
  usr/bin/olvar
  usr/bin/pbrain-olvar
  "usr/share/applications/$app.desktop"
  "usr/share/metainfo/$app.metainfo.xml"
  usr/share/mime/packages/olvar.xml
  usr/share/man/man6/olvar.6.gz
  usr/share/man/man6/pbrain-olvar.6.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/olvar.png")
  expected+=("usr/share/icons/hicolor/${size}x${size}/mimetypes/${mime//\//-}.png")
done
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/files"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then
  fail "the package's files differ from the list above (- missing, + unexpected)"
fi
root=$work/root
dpkg-deb --extract "$deb" "$root"
for f in usr/bin/olvar usr/bin/pbrain-olvar; do
  [ -x "$root/$f" ] || fail "$f is not executable"
done

echo "== control"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
# The Qt libraries come from the programs' links, the font from the list of run-time needs.
for d in libqt6widgets6 libqt6gui6 libc6 fonts-wqy-microhei; do
  [[ ", $depends," == *", $d"[\ ,]* ]] || fail "Depends lacks $d"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "Section is not games"

echo "== desktop-file-validate"
desktop=$root/usr/share/applications/$app.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate"
[ -z "$out" ] || { echo "$out"; fail "desktop-file-validate has remarks"; }
grep -qx 'Exec=olvar %f' "$desktop" || fail "Exec is not 'olvar %f'"
grep -qx 'Icon=olvar' "$desktop" || fail "Icon is not olvar"
grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "Categories are not Game;BoardGame;"
grep -qx "MimeType=$mime;" "$desktop" || fail "MimeType is not $mime"

echo "== appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" ||
  fail "appstreamcli validate"
# The tree's check also matches the launchable with the desktop entry beside it.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || { echo "$out"; fail "appstreamcli validate-tree"; }

echo "== game file type"
XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime"
grep -qx "$mime:\*\.gmq" "$root/usr/share/mime/globs" || fail "*.gmq is not $mime"

echo "== icons"
for size in 16 22 24 32 48 64 128 256; do
  for f in "$root/usr/share/icons/hicolor/${size}x${size}"/*/*.png; do
    got=$(identify -format '%m %wx%h' "$f" 2>&1) || true
    [ "$got" = "PNG ${size}x${size}" ] || fail "${f#"$root"/} is '$got'"
  done
done

echo "== manual pages"
for program in olvar pbrain-olvar; do
  page=$root/usr/share/man/man6/$program.6.gz
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" 2>"$work/man.err") ||
    fail "man -l $program.6.gz"
  [ -s "$work/man.err" ] && { cat "$work/man.err"; fail "man -l $program.6.gz warns"; }
  grep -q "^ *$program - " <<<"$text" || fail "$program.6 has no NAME line"
  echo "$program.6: $(wc -l <<<"$text") lines"
  printf '%s\n' "$text" >"$work/$program.txt"
done
# Every option in pbrain-olvar's usage is described.
usage=$("$root/usr/bin/pbrain-olvar" --no-such-option 2>&1 || true)
for option in $(grep -o -- '--[a-z-]*' <<<"${usage#*usage:}" | sort -u); do
  grep -q -- "$option" "$work/pbrain-olvar.txt" || fail "pbrain-olvar.6 lacks $option"
done

echo "== installed brain"
reply=$(printf 'START 15\nBEGIN\nEND\n' | timeout 60 "$root/usr/bin/pbrain-olvar" --grade Monk)
[ "$reply" = $'OK\n7,7' ] || fail "pbrain-olvar answered '$reply'"

if [ "$failures" -ne 0 ]; then
  echo "check_package: $failures failures"
  exit 1
fi
echo "check_package: the package is complete"
