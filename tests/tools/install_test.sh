#!/usr/bin/env bash
# The program as a packager installs it: `cmake --install` into a fresh prefix, made read-only.
#   install_test.sh BUILD_DIR VERSION layout   the files, the desktop entry, --version and --help
#   install_test.sh BUILD_DIR VERSION start    the launcher started from another folder (needs a display)
set -euo pipefail
build="$1"
version="$2"
mode="$3"
work="$(mktemp -d)"
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL -- "-$pid" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
chmod -R a-w "$prefix"
# As root a read-only mode stops nothing: what the prefix holds is compared after the runs too.
listing() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before="$(listing)"
mkdir -p "$work/home" "$work/elsewhere"
# The user's environment as a desktop session gives it, without the XDG folders.
run_env=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME "HOME=$work/home")
no_display=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY "HOME=$work/home")

if [ "$mode" = layout ]; then
  for f in bin/zendal lib/zendal/zendal lib/zendal/vscpd lib/zendal/devsim; do
    [ -x "$prefix/$f" ] || fail "$f is not an installed program"
  done
  [ -d "$prefix/lib/zendal/Processor Preset" ] || fail "no Processor Preset folder beside the program"
  for f in share/zendal/Resources/splzndal.101 share/zendal/Resources/splzndal.102 share/zendal/Resources/splzndal.103 \
           share/man/man1/zendal.1 share/icons/hicolor/scalable/apps/zendal.svg; do
    [ -s "$prefix/$f" ] || fail "$f is missing"
  done
  [ ! -e "$prefix/bin/vscpd" ] && [ ! -e "$prefix/bin/devsim" ] || fail "the daemon or the simulator is on the PATH"
  # Each PNG icon is as large as its theme folder says (width and height of the IHDR chunk).
  for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/zendal.png"
    [ -s "$png" ] || fail "no ${size}x${size} icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
  done
  grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/zendal.svg" || fail "the scalable icon is no SVG"
  head -1 "$prefix/share/man/man1/zendal.1" | grep -q "\"Zendal $version\"" || fail "the manual page names another version"
  desktop="$prefix/share/applications/zendal.desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the entry"
  grep -qx 'Categories=AudioVideo;Audio;' "$desktop" || fail "the entry's categories"
  grep -qx 'Icon=zendal' "$desktop" || fail "the entry's icon"
  grep -qx 'Exec=zendal' "$desktop" || fail "the entry's command"

  # Asked for its version or help, without a display, it prints and writes nothing anywhere.
  cd "$work/elsewhere"
  out="$("${no_display[@]}" "$prefix/bin/zendal" --version)" || fail "--version ended with $?"
  [[ "$out" =~ ^Zendal\ ${version//./\\.}\ \(build\ [^\)]+\)$ ]] || fail "--version printed: $out"
  out="$("${no_display[@]}" "$prefix/bin/zendal" --help)" || fail "--help ended with $?"
  grep -q -- '--version' <<<"$out" || fail "--help printed: $out"
  set +e
  err="$("${no_display[@]}" "$prefix/bin/zendal" --no-such-option 2>&1 >/dev/null)"
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "an unknown option ended with $rc"
  grep -q "no-such-option" <<<"$err" || fail "an unknown option was not named: $err"
  [ -z "$(ls -A "$work/elsewhere")$(ls -A "$work/home")" ] || fail "files were written: $(cd "$work" && find elsewhere home)"
elif [ "$mode" = start ]; then
  [ -n "${DISPLAY:-}" ] || fail "no display"
  cd "$work/elsewhere"
  folder="$work/home/.local/share/zendal"
  setsid "${run_env[@]}" "$prefix/bin/zendal" >"$work/out.log" 2>&1 &
  pid=$!
  # The program writes its settings, options and vendor record at once when it finds none.
  for _ in $(seq 1 600); do
    [ -s "$folder/Zendalapp.set" ] && [ -s "$folder/Zendalapp.opt" ] && [ -s "$folder/Resources/vdrdt.001" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program ended at start"; }
    sleep 0.1
  done
  [ -s "$folder/Zendalapp.set" ] || { cat "$work/out.log" >&2; fail "no settings in the per-user folder after 60 s"; }
  for _ in $(seq 1 600); do
    xwininfo -root -tree 2>/dev/null | grep -q '"ZENDAL"' && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program ended at start"; }
    sleep 0.1
  done
  xwininfo -root -tree | grep -q '"ZENDAL"' || fail "no main window after 60 s"
  for n in 101 102 103; do
    cmp -s "$prefix/share/zendal/Resources/splzndal.$n" "$folder/Resources/splzndal.$n" || fail "splzndal.$n not seeded"
  done
  [ -w "$folder/Resources/splzndal.101" ] || fail "a seeded resource kept the installation's read-only mode"
  kill -TERM -- "-$pid" 2>/dev/null || true
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$pid" 2>/dev/null || true
  pid=
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "files were written into the folder it was started from: $(ls -A "$work/elsewhere")"
  for f in Zendalapp.set Zendalapp.opt Resources zendallog.txt; do
    [ ! -e "$work/home/$f" ] || fail "$f was written into the home folder"
  done
else
  fail "mode $mode"
fi
[ "$(listing)" = "$before" ] || fail "the installed files changed"
echo "ok"
