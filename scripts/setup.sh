#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with, then builds.
# Idempotent and quiet when everything is already there.
#   scripts/setup.sh            install packages, configure and build the default preset
#   scripts/setup.sh --no-build install packages only
#   scripts/setup.sh PRESET     install packages, configure and build PRESET
#   --office (with any of them) also installs the office suite a candidate edits his task files
#   in (LibreOffice Writer, Calc and Impress, in Chinese); the run command asks for it, the tests do not.
set -euo pipefail

office=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--office" ]; then office=1; else args+=("$arg"); fi
done
set -- "${args[@]+"${args[@]}"}"

packages=(
  build-essential cmake ninja-build ccache pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  libmdb3 mdbtools-dev
  libzip-dev libpugixml-dev libdeflate-dev libgumbo-dev
  bubblewrap
  p7zip-full python3-openpyxl python3-docx python3-lxml
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-webengine-dev
  qt6-translations-l10n
  fonts-wqy-microhei xvfb xauth libxcb1-dev
  xdg-utils desktop-file-utils file
)
# Documents open in the program the desktop names for their type (xdg-mime, which reads the
# types desktop-file-utils records and asks file(1) a file's type); folders open in the client's
# own folder window.
# The suite's headless builds (the -nogui packages), which serve the converter of old formats,
# cannot stand beside it: installing it takes them away.
replaced=()
if [ "$office" = 1 ]; then
  packages+=(libreoffice-writer libreoffice-calc libreoffice-impress libreoffice-l10n-zh-cn)
  replaced=(libreoffice-core-nogui- libreoffice-writer-nogui- libreoffice-calc-nogui-
            libreoffice-impress-nogui- libreoffice-draw-nogui-)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    "${replaced[@]+"${replaced[@]}"}" >/dev/null
fi

[ "${1:-}" = "--no-build" ] && exit 0
preset=${1:-default}
cd "$(dirname "$0")/.."
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
