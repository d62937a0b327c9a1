#!/usr/bin/env bash
# The Debian package made by CPack from the same install: its files and its dependencies.
set -euo pipefail
build=$1
command -v dpkg-shlibdeps >/dev/null || { echo "install_deb: dpkg-dev is missing (scripts/deps.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX="$work" -B "$work/cpack" >/dev/null)
deb=$(ls "$work"/playroom_*.deb)
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/playroom ./usr/share/applications/io.playroom.Playroom.desktop \
         ./usr/share/metainfo/io.playroom.Playroom.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/io.playroom.Playroom.png \
         ./usr/share/playroom/png/; do
  grep -qF " $f" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 fonts-dejavu-core fonts-wqy-microhei; do
  grep -q "$dep" <<<"$depends" || { echo "Depends does not name $dep: $depends"; exit 1; }
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || { echo "not in section games"; exit 1; }
echo "install_deb: ok ($(basename "$deb"); Depends: $depends)"
