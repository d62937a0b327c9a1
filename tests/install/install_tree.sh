#!/usr/bin/env bash
# Installs into a scratch prefix and checks what a desktop sees: the program, its pictures, a
# desktop entry and AppStream file that validate, icons at the usual sizes; then plays a game with
# the installed program started from / (its pictures found beside it, its data in XDG_DATA_HOME).
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "install_tree: $tool is missing (scripts/deps.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/root/usr"
id=io.playroom.Playroom

[ -x "$usr/bin/playroom" ] || { echo "no program in bin"; exit 1; }
pictures=$(ls "$usr/share/playroom/png" | wc -l)
[ "$pictures" -gt 100 ] || { echo "only $pictures pictures installed"; exit 1; }
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || { echo "no ${size}x${size} icon"; exit 1; }
done
[ -s "$usr/share/icons/hicolor/scalable/apps/$id.svg" ] || { echo "no scalable icon"; exit 1; }
desktop-file-validate "$usr/share/applications/$id.desktop"
grep -q '^Categories=Game;KidsGame;$' "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$usr/share/metainfo/$id.metainfo.xml"

# Started from / with no hint where the pictures are: they must come from the prefix.
home="$work/home"
mkdir -p "$home"
(cd / && env -u PLAYROOM_ASSETS HOME="$home" XDG_DATA_HOME="$home/data" \
   "$usr/bin/playroom" --headless --scene 14 --autoplay --seconds 60) >"$work/out.txt" 2>&1
grep -q 'dict \[result, win\]' "$work/out.txt" || { echo "the installed game did not win"; cat "$work/out.txt"; exit 1; }
if grep -q 'missing picture' "$work/out.txt"; then
  echo "the installed game misses pictures:"; grep 'missing picture' "$work/out.txt" | head -3; exit 1
fi
[ -f "$home/data/playroom/store.txt" ] || { echo "the store is not in XDG_DATA_HOME/playroom"; exit 1; }
echo "install_tree: ok ($pictures pictures)"
