#!/usr/bin/env bash
# Stages the Windows program with exactly the Qt libraries and plugins it needs, then writes
# the NSIS installer and the portable zip of the same files into build-windows/.
#   package.sh BUILD_DIR QT_PREFIX VERSION
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 qt=$2 version=$3
out=$root/build-windows
stage=$out/stage/heatload-$version
runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
rm -rf "$out/stage"
mkdir -p "$stage"/{plugins/platforms,plugins/styles,translations,fonts}

cp "$build"/bin/heatload.exe "$build"/bin/heatload-cli.exe "$stage/"
# Widgets and print support for the windows, Gui for the report, Core under all of them; the
# mingw runtime they are built against.
for library in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do cp "$qt/bin/$library.dll" "$stage/"; done
cp "$runtime/libstdc++-6.dll" "$runtime/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
# The Windows platform and its native style; the report on the command line draws offscreen.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$stage/plugins/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
# The report's font, so that a report made on Windows has the sheets and breaks it has on Linux.
for face in DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique; do
    cp "/usr/share/fonts/truetype/dejavu/$face.ttf" "$stage/fonts/"
done
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/fonts/DejaVu-copyright.txt"
cp "$root/app/windows/qt.conf" "$stage/"
cp "$build/app/heatload.ico" "$out/stage/heatload.ico"
x86_64-w64-mingw32-strip "$stage"/*.exe

# Every DLL an executable or plugin names must be one shipped or one of Windows' own.
missing=$(for file in "$stage"/*.exe "$stage"/*.dll "$stage"/plugins/*/*.dll; do
    x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ {print $3}'
done | sort -u | while read -r dll; do
    [[ -f $stage/$dll ]] && continue
    case ${dll,,} in
        kernel32.dll|user32.dll|gdi32.dll|shell32.dll|ole32.dll|oleaut32.dll|advapi32.dll|comdlg32.dll|\
        winspool.drv|imm32.dll|winmm.dll|ws2_32.dll|dwmapi.dll|uxtheme.dll|version.dll|shlwapi.dll|\
        netapi32.dll|userenv.dll|mpr.dll|msvcrt.dll|d3d9.dll|d3d11.dll|dxgi.dll|dwrite.dll|d2d1.dll|\
        setupapi.dll|wtsapi32.dll|authz.dll|rpcrt4.dll|comctl32.dll|opengl32.dll|shcore.dll|api-ms-win-*) ;;
        *) echo "$dll" ;;
    esac
done)
if [[ -n $missing ]]; then
    echo "package: DLLs named but not shipped: $missing" >&2
    exit 1
fi

# The installer's lists of its files, made from the staged folder.
(cd "$stage" && find . -type d ! -name . | sed 's|^\./||') | while read -r folder; do
    printf 'CreateDirectory "$INSTDIR\\%s"\n' "${folder//\//\\}"
done >"$out/stage/files.nsh"
(cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
    printf 'SetOutPath "$INSTDIR\\%s"\nFile "%s"\n' "$(dirname "$file" | sed 's|^\.$||; s|/|\\|g')" "$stage/$file"
    printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}" >>"$out/stage/unfiles.nsh.part"
done >>"$out/stage/files.nsh"
sed -i 's|\$INSTDIR\\"|$INSTDIR"|' "$out/stage/files.nsh"
{
    cat "$out/stage/unfiles.nsh.part"
    (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r folder; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
    done
} >"$out/stage/unfiles.nsh"
rm "$out/stage/unfiles.nsh.part"

size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$out/stage" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$out/heatload-$version-setup.exe" "$root/app/windows/heatload.nsi"
rm -f "$out/heatload-$version-windows.zip"
(cd "$out/stage" && zip -qr -X "$out/heatload-$version-windows.zip" "heatload-$version")
echo "package: $out/heatload-$version-setup.exe and $out/heatload-$version-windows.zip"
