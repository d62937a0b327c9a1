#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian system and plays a game with it, the way a family's
# computer would get it: a minimal bookworm made with debootstrap (kept in build/deb-root-base and
# copied for each run), `apt-get install ./playroom_*.deb`, a game won by a plain user from `/`,
# the desktop entry validated, and `apt-get remove --purge` leaving nothing behind but that user's
# own data folder. Needs root and the network (Debian's mirror); takes a few minutes the first time.
#
#   bash scripts/check-deb.sh [PACKAGE.deb]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "check-deb: needs root (debootstrap, chroot, mount)" >&2
  exit 77
fi
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap >/dev/null

deb=${1:-}
if [ -z "$deb" ]; then
  bash scripts/build.sh playroom playroom_icons
  (cd build && cpack -G DEB >/dev/null)
  deb=$(ls -t build/packages/playroom_*.deb | head -n 1)
fi
deb=$(realpath "$deb")
echo "check-deb: package $deb"

base=build/deb-root-base
if [ ! -x "$base/usr/bin/apt-get" ]; then
  echo "check-deb: making a minimal Debian system in $base"
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >/dev/null
fi

root=$(mktemp -d /tmp/playroom-deb-root.XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
cp -a "$base/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }

before=$(mktemp)
in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print | sort > "$before"

in_root apt-get update >/dev/null
in_root apt-get install -y --no-install-recommends "/tmp/$name" >/dev/null
in_root apt-get install -y --no-install-recommends desktop-file-utils >/dev/null
echo "check-deb: installed"

in_root desktop-file-validate /usr/share/applications/io.playroom.Playroom.desktop
echo "check-deb: the desktop entry validates"

in_root useradd --create-home child
log=$(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/child \
      /bin/sh -c 'cd / && su child -s /bin/sh -c "HOME=/home/child playroom --headless --scene 14 --autoplay --seconds 60"')
printf '%s\n' "$log" | grep -q 'dict \[result, win\]' || { echo "check-deb: the feeding game was not won" >&2; printf '%s\n' "$log" >&2; exit 1; }
[ -f "$root/home/child/.local/share/playroom/store.txt" ] || { echo "check-deb: no store in the user's XDG data folder" >&2; exit 1; }
echo "check-deb: a plain user won the feeding game from /, its store is in ~/.local/share/playroom"

in_root apt-get remove --purge -y playroom desktop-file-utils >/dev/null
in_root apt-get autoremove --purge -y >/dev/null
after=$(mktemp)
in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print | sort > "$after"
left=$(comm -13 "$before" "$after" | grep -v -E '^/home/child(/|$)|^/etc/(passwd|group|shadow|gshadow|subuid|subgid)-?$|^/var/mail/child$|^/etc/resolv.conf$' || true)
if [ -n "$left" ]; then
  echo "check-deb: removing the package left files behind:" >&2
  printf '%s\n' "$left" >&2
  exit 1
fi
echo "check-deb: removed cleanly; only the player's own data folder stays"
