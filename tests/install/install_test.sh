#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a packager installs it: `cmake --install` with DESTDIR into a fresh prefix, made
# read-only.
#   install_test.sh BUILD_DIR VERSION SOURCE_DIR codes    a build with access codes refuses to install
#   install_test.sh BUILD_DIR VERSION SOURCE_DIR layout   the files, their checkers, --version and --help
#   install_test.sh BUILD_DIR VERSION SOURCE_DIR start    the launcher started as a user (needs a display)
#   install_test.sh BUILD_DIR VERSION SOURCE_DIR uninstall   the README's uninstall commands leave nothing
set -euo pipefail
build="$1"
version="$2"
source_dir="$3"
mode="$4"
work="$(mktemp -d)"
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL -- "-$pid" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The codes a build may hold, one a line.
codes_of() { grep -v '^[[:space:]]*$' "$1"; }

if [ "$mode" = codes ]; then
  codes_file="$(sed -n 's/^ZENDAL_VENDOR_CODES_FILE:FILEPATH=//p' "$build/CMakeCache.txt")"
  [ -s "$codes_file" ] || fail "the build names no codes file"
  # The codes are in the built program: what an install would carry.
  strings -n 12 "$build/bin/zendal" >"$work/strings"
  grep -qxF "$(codes_of "$codes_file" | tail -1)" "$work/strings" ||
    fail "the third code is not in the built program: this check would see nothing"
  set +e
  DESTDIR="$work/dest" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1
  rc=$?
  set -e
  [ "$rc" != 0 ] || fail "a build with access codes was installed"
  grep -q "ZENDAL_INSTALL_CODES" "$work/install.log" || fail "the refusal names no option: $(cat "$work/install.log")"
  grep -qF "$codes_file" "$work/install.log" || fail "the refusal names no codes file: $(cat "$work/install.log")"
  [ -z "$(find "$work" -path "$work/dest/*" -type f 2>/dev/null)" ] || fail "files were installed: $(find "$work/dest" -type f)"
  echo "ok"
  exit 0
fi

if [ "$mode" = uninstall ]; then
  # Into a prefix of the test's own, without DESTDIR: the manifest names the files where they are.
  own="$work/prefix"
  cmake --install "$build" --prefix "$own" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
  manifest="$build/install_manifest.txt"
  [ -s "$manifest" ] || fail "the install wrote no manifest"
  # Another install of this build would have rewritten it: nothing outside the prefix is removed.
  ! grep -v "^$own/" "$manifest" >/dev/null || fail "the manifest names files outside $own"
  steps="$(sed -n '/^To uninstall/,/^What each user/p' "$source_dir/README.md" | sed -n 's/^    //p')"
  [ -n "$steps" ] || fail "the README shows no uninstall commands"
  steps="${steps//\/usr\/local/$own}"
  steps="${steps//build-install/$build}"
  bash -euo pipefail -c "$steps" || fail "the README's uninstall commands failed:
$steps"
  [ ! -e "$own" ] || fail "left behind: $(find "$own")"
  [ -z "$(ls -A "$work" | grep -vx 'install.log')" ] || fail "beside the prefix: $(ls -A "$work")"
  echo "ok"
  exit 0
fi

prefix="$work/dest/usr/local"
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
chmod -R a-w "$work/dest"
# As root a read-only mode stops nothing: what the prefix holds is compared after the runs too.
listing() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before="$(listing)"
mkdir -p "$work/home" "$work/elsewhere" "$work/run"
chmod 700 "$work/run"
# The user's environment as a desktop session gives it, without the XDG folders but the runtime one.
run_env=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME "HOME=$work/home" "XDG_RUNTIME_DIR=$work/run")
# As root a read-only prefix is still writable: the program runs as a user who is not.
as_user=()
if [ "$(id -u)" = 0 ]; then
  user_name=nobody
  user_id=$(id -u nobody)
  chmod 755 "$work"
  chown "$user_id:$user_id" "$work/home" "$work/elsewhere" "$work/run"
  as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups)
fi
no_display=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY "HOME=$work/home")

if [ "$mode" = layout ]; then
  for f in bin/zendal lib/zendal/zendal lib/zendal/vscpd lib/zendal/devsim; do
    [ -x "$prefix/$f" ] || fail "$f is not an installed program"
  done
  # Nothing beside the program is written: the block presets' folder is seeded into each user's.
  [ -z "$(ls -A "$prefix/lib/zendal" | grep -vx 'zendal\|vscpd\|devsim')" ] || fail "more than the programs in lib/zendal: $(ls "$prefix/lib/zendal")"
  [ -d "$prefix/share/zendal/Processor Preset" ] || fail "no Processor Preset folder among the resources"
  # No access code of this user's (the ones tools/run.sh builds with) in any installed program.
  codes_file="$(bash "$source_dir/tools/vendor-codes.sh")"
  while read -r code; do
    for f in lib/zendal/zendal lib/zendal/vscpd lib/zendal/devsim; do
      strings -n 12 "$prefix/$f" >"$work/strings"
      ! grep -qF "$code" "$work/strings" || fail "$f holds an access code"
    done
  done < <(codes_of "$codes_file")
  # The licence, for the package's copyright file, and as the program states it.
  grep -q "^MIT License" "$prefix/share/doc/zendal/LICENSE" || fail "no LICENSE installed"
  grep -q "The Zendal developers" "$prefix/share/doc/zendal/LICENSE" || fail "the LICENSE names another holder"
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
  man="$prefix/share/man/man1/zendal.1"
  th="$(sed -n '/^\.TH/{p;q}' "$man")"
  grep -q "\"Zendal $version\"" <<<"$th" || fail "the manual page names another version: $th"
  grep -Eq '^\.TH ZENDAL 1 "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' <<<"$th" || fail "the manual page has no date: $th"
  grep -q "MIT licence" "$man" || fail "the manual page names no licence"
  warnings="$(groff -ww -man -z "$man" 2>&1)"
  [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
  # The software centres' record validates, and its screenshot is a picture that is installed.
  metainfo="$prefix/share/metainfo/org.zendal.Zendal.metainfo.xml"
  [ -s "$metainfo" ] || fail "no AppStream metainfo"
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli refuses the metainfo"; }
  grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names another licence"
  shot="$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")"
  [ -n "$shot" ] && [ -s "$prefix/share/zendal/screenshots/$shot" ] || fail "the screenshot '$shot' is not installed"
  [ "$(od -An -c -j1 -N3 "$prefix/share/zendal/screenshots/$shot" | tr -d ' ')" = PNG ] || fail "the screenshot is no PNG"
  desktop="$prefix/share/applications/zendal.desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the entry"
  grep -qx 'Categories=AudioVideo;Audio;' "$desktop" || fail "the entry's categories"
  grep -qx 'Icon=zendal' "$desktop" || fail "the entry's icon"
  grep -qx 'Exec=zendal' "$desktop" || fail "the entry's command"

  # Asked for its version or help, without a display, it prints and writes nothing anywhere.
  cd "$work/elsewhere"
  out="$("${no_display[@]}" "$prefix/bin/zendal" --version)" || fail "--version ended with $?"
  [[ "$(head -1 <<<"$out")" =~ ^Zendal\ ${version//./\\.}\ \(build\ [^\)]+\)$ ]] || fail "--version printed: $out"
  grep -qx "Licence: MIT (see the LICENSE file)" <<<"$out" || fail "--version names no licence: $out"
  out="$("${no_display[@]}" "$prefix/bin/zendal" --help)" || fail "--help ended with $?"
  grep -q -- '--version' <<<"$out" || fail "--help printed: $out"
  grep -q 'XDG_DATA_HOME/zendal' <<<"$out" || fail "--help does not name the installed working folder: $out"
  set +e
  err="$("${no_display[@]}" "$prefix/bin/zendal" --no-such-option 2>&1 >/dev/null)"
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "an unknown option ended with $rc"
  grep -q "no-such-option" <<<"$err" || fail "an unknown option was not named: $err"
  [ -z "$(ls -A "$work/elsewhere")$(ls -A "$work/home")$(ls -A "$work/run")" ] || fail "files were written: $(cd "$work" && find elsewhere home run)"
elif [ "$mode" = start ]; then
  [ -n "${DISPLAY:-}" ] || fail "no display"
  # Every wait ends on what it waits for, or fails after 60 s.
  alive() { kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program ended: $*"; }; }
  window() {  # the id of the shown top-level window named NAME
    local id
    for _ in $(seq 1 600); do
      id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
      [ -n "$id" ] && { echo "$id"; return 0; }
      alive "waiting for the window '$1'"
      sleep 0.1
    done
    fail "no window '$1' after 60 s"
  }
  active() {  # NAME's window shown and holding the keyboard: keys sent now reach it
    local id
    id="$(window "$1")"
    for _ in $(seq 1 600); do
      [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$id" ] && { echo "$id"; return 0; }
      xdotool windowactivate "$id" 2>/dev/null || true
      alive "waiting for the window '$1' to be active"
      sleep 0.1
    done
    fail "the window '$1' did not become active in 60 s"
  }
  gone() {
    for _ in $(seq 1 600); do
      [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
      sleep 0.1
    done
    fail "the window '$1' stayed for 60 s"
  }
  appears() {  # a file matching PATTERN in FOLDER
    for _ in $(seq 1 600); do
      [ -n "$(find "$1" -maxdepth 1 -name "$2" -size +0 2>/dev/null)" ] && return 0
      alive "waiting for $1/$2"
      sleep 0.1
    done
    fail "no $2 in $1 after 60 s: $(ls -A "$1" 2>&1)"
  }
  cd "$work/elsewhere"
  folder="$work/home/.local/share/zendal"
  setsid "${as_user[@]}" "${run_env[@]}" "$prefix/bin/zendal" >"$work/out.log" 2>&1 &
  pid=$!
  # The program writes its settings, options and vendor record at once when it finds none.
  for _ in $(seq 1 600); do
    [ -s "$folder/Zendalapp.set" ] && [ -s "$folder/Zendalapp.opt" ] && [ -s "$folder/Resources/vdrdt.001" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program ended at start"; }
    sleep 0.1
  done
  [ -s "$folder/Zendalapp.set" ] || { cat "$work/out.log" >&2; fail "no settings in the per-user folder after 60 s"; }
  main="$(window ZENDAL)"
  for n in 101 102 103; do
    cmp -s "$prefix/share/zendal/Resources/splzndal.$n" "$folder/Resources/splzndal.$n" || fail "splzndal.$n not seeded"
  done
  "${as_user[@]}" test -w "$folder/Resources/splzndal.101" || fail "a seeded resource kept the installation's read-only mode"
  "${as_user[@]}" test -d "$folder/Processor Preset" -a -w "$folder/Processor Preset" || fail "no Processor Preset folder of the user's"
  [ -n "$(ls "$work/run" | grep '^Zendal-')" ] || fail "no lock in the runtime folder: $(ls -A "$work/run")"

  # Saved through the program's own dialogs, driven by real keys and clicks: a data file and the
  # desktop (the dialogs start in the documents folder, here the home folder) and a block preset
  # (in the working folder's "Processor Preset").
  active ZENDAL >/dev/null
  xdotool key F10 Right Right Down Return   # Device > Add Virtual Device
  add="$(active "Add new device")"
  # A click on Add (its first type, a VORN-P01): Return would press the button only after GTK's
  # activation delay, behind the Escape (Done) that follows.
  xdotool mousemove --window "$add" 51 94 click 1
  xdotool key Escape
  gone "Add new device"
  active ZENDAL >/dev/null
  # The unit in the tree, its control panel opened: the device the file commands act on.
  xdotool mousemove --window "$main" 100 500 click 1
  xdotool key End Return
  xdotool key ctrl+s
  active "Save Current data file" >/dev/null
  xdotool key Return
  appears "$work/home" '*.zcf'
  active ZENDAL >/dev/null
  xdotool key F10 Down Down Down Down Return   # File > Save Desktop
  active "Save Current Desktop" >/dev/null
  xdotool key Return
  appears "$work/home" mydesktop.dkt
  active ZENDAL >/dev/null
  xdotool key ctrl+e
  edit="$(active "ID1:VORN-P01-VIRTUAL")"
  xdotool key ctrl+Next                        # the PEQ page
  # A right click in the equaliser panel, beside its first row, opens the block menu: once the
  # page is shown the menu's window appears.
  shown=$(xdotool search --onlyvisible --class zendal | wc -l || true)
  menu=0
  for _ in $(seq 1 30); do
    xdotool mousemove --window "$edit" 221 480 click 3
    for _ in $(seq 1 20); do
      [ "$(xdotool search --onlyvisible --class zendal | wc -l)" -gt "$shown" ] && { menu=1; break; }
      sleep 0.1
    done
    [ "$menu" = 1 ] && break
  done
  [ "$menu" = 1 ] || fail "no block menu on the PEQ page"
  xdotool key Down Down Down Return            # Save to File
  active "Store Eq. Preset" >/dev/null
  xdotool key ctrl+a
  xdotool type --delay 20 myeq
  # The name field's completion may take the first Return: Return until the dialog closes.
  for _ in $(seq 1 10); do
    [ -z "$(xdotool search --onlyvisible --name '^Store Eq. Preset$' 2>/dev/null)" ] && break
    xdotool key Return
    for _ in $(seq 1 50); do
      [ -z "$(xdotool search --onlyvisible --name '^Store Eq. Preset$' 2>/dev/null)" ] && break
      sleep 0.1
    done
  done
  appears "$folder/Processor Preset" myeq.peq
  for f in "$folder/Processor Preset/myeq.peq" "$work/home/mydesktop.dkt" "$work/home/"*.zcf; do
    [ "$(stat -c %u "$f")" = "$(id -u "${user_name:-$(id -un)}")" ] || fail "$f is not the user's"
  done
  kill -TERM -- "-$pid" 2>/dev/null || true
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$pid" 2>/dev/null || true
  pid=
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "files were written into the folder it was started from: $(ls -A "$work/elsewhere")"
  for f in Zendalapp.set Zendalapp.opt Resources zendallog.txt "Processor Preset"; do
    [ ! -e "$work/home/$f" ] || fail "$f was written into the home folder"
  done
else
  fail "mode $mode"
fi
[ "$(listing)" = "$before" ] || fail "the installed files changed"
echo "ok"
