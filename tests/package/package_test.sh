#!/usr/bin/env bash
# Validates the desktop file and the AppStream metainfo, builds the Debian package and checks
# that, unpacked, it holds the programs and files where its desktop file says.
# Usage: package_test.sh BUILD_DIR APP_SOURCE_DIR VERSION
set -euo pipefail
build=$1 app=$2 version=$3

desktop-file-validate "$app/io.heatload.Heatload.desktop"
appstreamcli validate --no-net "$app/io.heatload.Heatload.metainfo.xml"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; exit 1; }
deb="$work/out/heatload_${version}_amd64.deb"
[[ -f $deb ]] || { echo "no $deb"; ls "$work/out"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libc6 qt6-translations-l10n; do
    [[ $depends == *"$needed"* ]] || { echo "the package does not depend on $needed"; exit 1; }
done

root="$work/root"
dpkg -x "$deb" "$root"
entry="$root/usr/share/applications/io.heatload.Heatload.desktop"
[[ -f $entry ]] || { echo "no desktop file in the package"; exit 1; }
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
for program in "$exec_name" heatload-cli; do
    [[ -x "$root/usr/bin/$program" ]] || { echo "no usr/bin/$program"; exit 1; }
done
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ]] ||
    { echo "no icon $icon_name"; exit 1; }
[[ -f "$root/usr/share/metainfo/io.heatload.Heatload.metainfo.xml" ]] ||
    { echo "no metainfo"; exit 1; }
[[ -f "$root/usr/share/doc/heatload/руководство.md" ]] || { echo "no user's guide"; exit 1; }
climate="$root/usr/share/heatload/climate"
[[ -f "$climate/README.md" ]] || { echo "no climate directory's provenance"; exit 1; }
echo "cbcd3e29f29960b0a78a137f2439f0fa813a24e027e7964266180b3f0f415642  $climate/sp131-2012-cold.csv" |
    sha256sum --check --quiet || { echo "the packaged climate directory is not the shipped one"; exit 1; }
"$root/usr/bin/heatload-cli" --set main.Edit3=2000 | grep -q '"main.Edit8": "0,0650844519638958"'
"$root/usr/bin/heatload-cli" --locality Тверь | grep -q '"main.Edit2": "-29"'
echo "package $deb: programs, desktop file, icon, metainfo and climate directory in place"
